#pragma once

#include "gui/panel/PanelBox.h"
#include "models/families/dunmar/DunmarControls.h"

#include <array>

/*
    The Q2140 as numbers: the joystick keyboards' controller types and pages
    and its wireless settings after them, the parameter types the panel
    boxes show, and where each box sits on the panel picture. Plain
    constants, shared by the model's table, accessor, pages and operators and
    by the drawing of its panel picture.
*/
namespace q2140
{
    // The controllers it shares with the Q2080, their parameter ids, the
    // values their rules test and the parameter types of the boxes are the
    // Dunmar keyboards' (DunmarControls.h).
    using namespace dunmar;
    using namespace dunmar::joystick_keyboard;

    /** Bytes 240, 241 and the device name at 208-233. */
    inline constexpr int wireless = numJoystickControllerTypes;
    inline constexpr int numControllerTypes = wireless + 1;

    /** "EditTypes" names it not: its name is empty. */
    inline constexpr int wirelessPage = arpeggiatorPage + 1;
    inline constexpr int numEditTypes = wirelessPage + 1;

    inline constexpr int numParameterTypes = numJoystickParameterTypes;
    inline constexpr int defaultParameterType = showCcNumber;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order.
    inline constexpr int panelWidth = 598;
    inline constexpr int panelHeight = 211;

    inline constexpr std::array<PanelBox, numControllerTypes> panelBoxes { {
        { commonPage, common, 0, 80, 20 },
        { keyboardPage, keyboard, 0, 298, 145 },
        { joystickUpperPage, joystickUpper, 0, 45, 55 },
        { joystickLowerPage, joystickLower, 0, 45, 113 },
        { joystickButtonPage, joystickButton, 0, 10, 85 },
        { joystickButtonPage, sustainButton, 0, 64, 178 },
        { arpeggiatorPage, arpeggiator, 0, 24, 178 },
        { wirelessPage, wireless, 0, 10, 20 },
    } };
} // namespace q2140
