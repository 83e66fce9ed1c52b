/*
 * Connects the Q2130 to the standard GUI controller. The base gets the traits, the panel boxes and
 * the default parameter type. This class picks the edit page for each edit type and the display
 * operator for each panel box.
 */
#include "models/q2130/gui/Q2130GuiController.h"

#include "models/q2130/Q2130Layout.h"
#include "models/q2130/gui/Q2130EditComponents.h"
#include "models/q2130/gui/Q2130ParameterDisplayOperators.h"

Q2130GuiController::Q2130GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2130, stringTable, q2130::panelBoxes, q2130::defaultParameterType)
{
}

// The page is chosen by the box's edit type; each page is built for the given targets.
ParameterEditComponent* Q2130GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2130::commonPage: return new Q2130CommonEditComponent (targets);
        case q2130::keyboardPage: return new Q2130KeyboardEditComponent (targets);
        case q2130::modWheelPage: return new Q2130ModWheelEditComponent (targets);
        case q2130::pedalPage: return new Q2130PedalEditComponent (targets);
        case q2130::batteryPage: return new Q2130BatteryEditComponent (targets);
        // An edit type outside 0-4 gets no page.
        default: return nullptr;
    }
}

int Q2130GuiController::getNumEditTypes()
{
    return q2130::numEditTypes;
}

// The operator is chosen by controller type, not by page.
ParameterDisplayOperator* Q2130GuiController::createDisplayOperator (const PanelBox& box)
{
    switch (box.controllerType)
    {
        case q2130::modWheel: return new Q2130ModWheelParameterDisplayOperator();
        case q2130::assignableSwitch: return new Q2130PedalParameterDisplayOperator();
        // The Keyboard and Wireless operators are aliases of the Common one. These cases build the
        // same class as the default.
        case q2130::keyboard: return new Q2130KeyboardParameterDisplayOperator();
        case q2130::wireless: return new Q2130BatteryParameterDisplayOperator();
        default: return new Q2130CommonParameterDisplayOperator();
    }
}
