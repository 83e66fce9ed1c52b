/*
 * Maps the Q2040's edit types and panel boxes to concrete components, and hands the base
 * controller the traits, the layout's three boxes and the CC number as the default parameter type.
 */
#include "models/q2040/gui/Q2040GuiController.h"

#include "models/q2040/Q2040Layout.h"
#include "models/q2040/gui/Q2040EditComponents.h"
#include "models/q2040/gui/Q2040ParameterDisplayOperators.h"

Q2040GuiController::Q2040GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2040, stringTable, q2040::panelBoxes, q2040::defaultParameterType)
{
}

ParameterEditComponent* Q2040GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2040::commonPage: return new Q2040CommonEditComponent (targets);
        case q2040::keyboardPage: return new Q2040KeyboardEditComponent (targets);
        case q2040::modWheelPage: return new Q2040ModWheelEditComponent (targets);
        // Edit type 0 (noPage) and any unknown type get no page.
        default: return nullptr;
    }
}

ParameterDisplayOperator* Q2040GuiController::createDisplayOperator (const PanelBox& box)
{
    switch (box.controllerType)
    {
        case q2040::common: return new Q2040CommonParameterDisplayOperator();
        case q2040::keyboard: return new Q2040KeyboardParameterDisplayOperator();
        // Any controller type other than Common and Keyboard, which here is the Mod Wheel, gets
        // the wheel's box.
        default: return new Q2040ModWheelParameterDisplayOperator();
    }
}
