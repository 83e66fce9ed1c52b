/*
 * Builds the Q2140's editor pieces on top of the shared standard controller. It maps each edit
 * type to the page that edits it, and each panel box's controller type to the operator that draws
 * that box's readout. Every call makes a new page or operator.
 */
#include "models/q2140/gui/Q2140GuiController.h"

#include "models/q2140/Q2140Layout.h"
#include "models/q2140/gui/Q2140EditComponents.h"
#include "models/q2140/gui/Q2140ParameterDisplayOperators.h"

// Hands the model's traits, its panel boxes and its default parameter type to
// StandardGuiController, which does everything this class does not override.
Q2140GuiController::Q2140GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2140, stringTable, q2140::panelBoxes, q2140::defaultParameterType)
{
}

ParameterEditComponent* Q2140GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2140::commonPage: return new Q2140CommonEditComponent (targets);
        case q2140::keyboardPage: return new Q2140KeyboardEditComponent (targets);
        case q2140::joystickUpperPage: return new Q2140JoystickUpperEditComponent (targets);
        case q2140::joystickLowerPage: return new Q2140JoystickLowerEditComponent (targets);
        // The joystick button's and the sustain button's edit types fall through to the same page,
        // so selecting both buttons together edits them on one page.
        case q2140::joystickButtonPage:
        case q2140::sustainButtonPage: return new Q2140JoystickButtonEditComponent (targets);
        case q2140::arpeggiatorPage: return new Q2140ArpeggiatorEditComponent (targets);
        case q2140::wirelessPage: return new Q2140BatteryEditComponent (targets);
        // An edit type missing from this switch gets no page: the result is nullptr.
        default: return nullptr;
    }
}

int Q2140GuiController::getNumEditTypes()
{
    return q2140::numEditTypes;
}

ParameterDisplayOperator* Q2140GuiController::createDisplayOperator (const PanelBox& box)
{
    // The choice depends only on the box's controller type, not on the box's place on the panel.
    switch (box.controllerType)
    {
        case q2140::joystickUpper: return new Q2140JoystickUpperParameterDisplayOperator();
        case q2140::joystickLower: return new Q2140JoystickLowerParameterDisplayOperator();
        case q2140::joystickButton: return new Q2140JoystickButtonParameterDisplayOperator();
        case q2140::sustainButton: return new Q2140SustainButtonParameterDisplayOperator();
        case q2140::keyboard: return new Q2140KeyboardParameterDisplayOperator();
        case q2140::arpeggiator: return new Q2140ArpeggiatorParameterDisplayOperator();
        case q2140::wireless: return new Q2140BatteryParameterDisplayOperator();
        // The Common box, and any controller type not listed here, get the dash operator. The
        // keyboard, arpeggiator and wireless operators above are that same operator under other
        // names.
        default: return new Q2140CommonParameterDisplayOperator();
    }
}
