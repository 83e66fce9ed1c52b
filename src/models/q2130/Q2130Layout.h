#pragma once

#include "gui/panel/PanelBox.h"
#include "models/families/dunmar/DunmarControls.h"

#include <array>

/*
    The Q2130 as numbers: its controller types (one controller each), the
    parameter ids of each, the edit pages, the parameter types the panel
    boxes show, and where each box sits on the panel picture. Plain
    constants, shared by the model's table, accessor, pages and operators and
    by the drawing of its panel picture.
*/
namespace q2130
{
    enum ControllerType {
        common = 0, ///< byte 0: MIDI channel
        keyboard = 1, ///< bytes 8-10
        modWheel = 2, ///< bytes 16, 17, 19, 20
        assignableSwitch = 3, ///< bytes 41 and 45: the pedal jack
        wireless = 4 ///< bytes 240, 241 and the device name at 208-233
    };

    inline constexpr int numControllerTypes = 5;

    // The parameter ids of the common, keyboard, wheel and wireless settings
    // and the values their rules test are the Dunmar keyboards'
    // (DunmarControls.h).
    using namespace dunmar;

    /** The assignable switch: a pedal's CC number and its polarity. */
    enum PedalParameter {
        pedalCcNumber = 0,
        pedalPolarity = 1 ///< 0 automatic, 1 minus, 2 plus
    };

    /** Edit type n edits controller type n - 1. */
    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        modWheelPage = 3,
        pedalPage = 4,
        batteryPage = 5 ///< "EditTypes" names only 0-3: no name
    };

    inline constexpr int numEditTypes = 6;

    /** What the boxes show: the wheel's parameters, in their order; the
        assignable switch shows its CC number with the wheel's. */
    enum ParameterType {
        showWheelEnable = 0,
        showCcNumber = 1,
        showLowerValue = 2,
        showUpperValue = 3
    };

    inline constexpr int numParameterTypes = 4;
    inline constexpr int defaultParameterType = showCcNumber;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order.
    inline constexpr int panelWidth = 705;
    inline constexpr int panelHeight = 183;

    inline constexpr std::array<PanelBox, numControllerTypes> panelBoxes { {
        { commonPage, common, 0, 67, 14 },
        { keyboardPage, keyboard, 0, 333, 118 },
        { modWheelPage, modWheel, 0, 67, 70 },
        { pedalPage, assignableSwitch, 0, 17, 14 },
        { batteryPage, wireless, 0, 117, 14 },
    } };
} // namespace q2130
