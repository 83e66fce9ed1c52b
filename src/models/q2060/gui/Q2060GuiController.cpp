/*
 * Connects the Q2060 to the shared GUI controller. The constructor passes the model's traits,
 * string table, panel boxes and default parameter type. Each factory returns a newly created
 * object to its caller. Only the trigger-pad edit type gets a page, and every panel box gets a
 * trigger-pad display operator.
 */
#include "models/q2060/gui/Q2060GuiController.h"

#include "models/q2060/Q2060Layout.h"
#include "models/q2060/gui/Q2060EditComponents.h"
#include "models/q2060/gui/Q2060GlobalEditComponent.h"
#include "models/q2060/gui/Q2060ParameterDisplayOperators.h"

Q2060GuiController::Q2060GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2060, stringTable, q2060::panelBoxes, q2060::defaultParameterType)
{
}

ParameterEditComponent* Q2060GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    // Any other edit type returns nullptr.
    if (editType == q2060::triggerPadPage)
        return new Q2060TriggerPadEditComponent (targets);
    return nullptr;
}

GlobalEditComponent* Q2060GuiController::createGlobalEditComponent()
{
    return new Q2060GlobalEditComponent();
}

ParameterDisplayOperator* Q2060GuiController::createDisplayOperator (const PanelBox&)
{
    // The box is not read, because every box shows a trigger pad.
    return new Q2060TriggerPadsParameterDisplayOperator();
}
