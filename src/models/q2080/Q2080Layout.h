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
    enum ControllerType {
        common = 0, ///< byte 0: MIDI channel
        keyboard = 1, ///< bytes 8-10
        joystickUpper = 2, ///< bytes 16-20
        joystickLower = 3, ///< bytes 24-28
        joystickButton = 4, ///< bytes 32-36
        sustainButton = 5, ///< bytes 40-44, laid out as the joystick button
        arpeggiator = 6 ///< bytes 128-138
    };

    inline constexpr int numControllerTypes = 7;

    // The parameter ids of every controller type, the values their rules
    // test, the tempo's and the swing's forms and the parameter types of the
    // joystick's and the buttons' boxes are the Dunmar keyboards'
    // (DunmarControls.h).
    using namespace dunmar;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        joystickUpperPage = 3,
        joystickLowerPage = 4,
        joystickButtonPage = 5, ///< the sustain button's page too
        sustainButtonPage = 6, ///< named, but no controller carries it
        arpeggiatorPage = 7
    };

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
