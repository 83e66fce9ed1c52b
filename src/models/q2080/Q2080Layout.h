#pragma once

#include "gui/panel/PanelBox.h"
#include "models/families/dunmar/DunmarControls.h"

#include <array>

/*
    The Q2080 as numbers: its controller types (one controller each) and the
    parameter ids of each, the values its rules test, the edit pages, the
    parameter types the panel boxes show, the tempo and swing as the page
    shows them, and where each box sits on the panel picture. Plain
    constants, shared by the model's table, accessor, pages and operators and
    by the drawing of its panel picture.
*/
namespace q2080
{
    // The controller types and pages are those of the Dunmar keyboards with
    // a joystick; the parameter ids of every controller type, the values
    // their rules test, the tempo's and the swing's forms and the parameter
    // types of the joystick's and the buttons' boxes are the family's too
    // (DunmarControls.h).
    using namespace dunmar;
    using namespace dunmar::joystick_keyboard;

    inline constexpr int numControllerTypes = numJoystickControllerTypes;

    inline constexpr int numParameterTypes = numJoystickParameterTypes;
    inline constexpr int defaultParameterType = showCcNumber;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order.
    inline constexpr int panelWidth = 598;
    inline constexpr int panelHeight = 211;

    inline constexpr std::array<PanelBox, numControllerTypes> panelBoxes { {
        { commonPage, common, 0, 80, 20 },
        { keyboardPage, keyboard, 0, 300, 145 },
        { joystickUpperPage, joystickUpper, 0, 40, 57 },
        { joystickLowerPage, joystickLower, 0, 40, 115 },
        { joystickButtonPage, joystickButton, 0, 10, 86 },
        { joystickButtonPage, sustainButton, 0, 62, 178 },
        { arpeggiatorPage, arpeggiator, 0, 20, 178 },
    } };
} // namespace q2080
