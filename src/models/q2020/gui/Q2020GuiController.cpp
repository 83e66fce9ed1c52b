/*
 * Connects the Q2020's panel to its edit pages and box readouts. The base controller gets the
 * q2020 traits, panel boxes and default parameter type. An edit type selects which page is built,
 * and a box's controller type selects which display operator is built.
 */
#include "models/q2020/gui/Q2020GuiController.h"

#include "models/q2020/Q2020Layout.h"
#include "models/q2020/gui/Q2020EditComponents.h"
#include "models/q2020/gui/Q2020GlobalEditComponent.h"
#include "models/q2020/gui/Q2020ParameterDisplayOperators.h"

Q2020GuiController::Q2020GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2020, stringTable, q2020::panelBoxes, q2020::defaultParameterType)
{
}

ParameterEditComponent* Q2020GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2020::commonPage: return new Q2020CommonEditComponent (targets);
        case q2020::xyPadPage: return new Q2020XyEditComponent (targets);
        case q2020::xyPadCommonPage: return new Q2020XyCommonEditComponent (targets);
        case q2020::triggerPadPage: return new Q2020TriggerPadEditComponent (targets);
        // noPage and any unknown edit type produce no page.
        default: return nullptr;
    }
}

GlobalEditComponent* Q2020GuiController::createGlobalEditComponent()
{
    return new Q2020GlobalEditComponent();
}

ParameterDisplayOperator* Q2020GuiController::createDisplayOperator (const PanelBox& box)
{
    switch (box.controllerType)
    {
        case q2020::common: return new Q2020CommonParameterDisplayOperator();
        case q2020::xyPadCommon: return new Q2020XyCommonParameterDisplayOperator();
        case q2020::xyPad: return new Q2020XyPadParameterDisplayOperator();
        // Trigger pads, and any controller type not listed above, get the trigger-pad readouts.
        default: return new Q2020TriggerPadsParameterDisplayOperator();
    }
}
