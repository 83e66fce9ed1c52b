/*
 * Maps the Q2080's edit types to pages and its panel boxes' controller types to display operators.
 * The base controller is given the panel box table from Q2080Layout.h and showCcNumber as the
 * default parameter type.
 */
#include "models/q2080/gui/Q2080GuiController.h"

#include "models/q2080/Q2080Layout.h"
#include "models/q2080/gui/Q2080EditComponents.h"
#include "models/q2080/gui/Q2080ParameterDisplayOperators.h"

Q2080GuiController::Q2080GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2080, stringTable, q2080::panelBoxes, q2080::defaultParameterType)
{
}

ParameterEditComponent* Q2080GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2080::commonPage: return new Q2080CommonEditComponent (targets);
        case q2080::keyboardPage: return new Q2080KeyboardEditComponent (targets);
        case q2080::joystickUpperPage: return new Q2080JoystickUpperEditComponent (targets);
        case q2080::joystickLowerPage: return new Q2080JoystickLowerEditComponent (targets);
        case q2080::joystickButtonPage: return new Q2080JoystickButtonEditComponent (targets);
        // This is reached only when the edit type is asked for directly, since no panel box
        // carries it.
        case q2080::sustainButtonPage: return new Q2080SustainButtonEditComponent (targets);
        case q2080::arpeggiatorPage: return new Q2080ArpeggiatorEditComponent (targets);
        // noPage (0) and any unknown edit type give no page, so the caller receives nullptr.
        default: return nullptr;
    }
}

ParameterDisplayOperator* Q2080GuiController::createDisplayOperator (const PanelBox& box)
{
    // Operators are chosen by controller type, not edit type, so the sustain button gets its own
    // operator even though it opens the joystick button's page.
    switch (box.controllerType)
    {
        case q2080::joystickUpper: return new Q2080JoystickUpperParameterDisplayOperator();
        case q2080::joystickLower: return new Q2080JoystickLowerParameterDisplayOperator();
        case q2080::joystickButton: return new Q2080JoystickButtonParameterDisplayOperator();
        case q2080::sustainButton: return new Q2080SustainButtonParameterDisplayOperator();
        case q2080::common: return new Q2080CommonParameterDisplayOperator();
        case q2080::keyboard: return new Q2080KeyboardParameterDisplayOperator();
        // The default covers the arpeggiator and any other controller type, so every box gets an
        // operator.
        default: return new Q2080ArpeggiatorParameterDisplayOperator();
    }
}
