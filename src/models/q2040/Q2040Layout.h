#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2040 as numbers: its controller types and where they lie in the
    scene, the parameter ids of each type, the edit pages, the parameter
    types the panel boxes show, and where each box sits on the panel picture.
    Plain constants, shared by the model's table, accessor, pages and
    operators and by the drawing of its panel picture.
*/
namespace q2040
{
    enum ControllerType {
        common = 0, ///< byte 0: the MIDI channel
        keyboard = 1, ///< bytes 8-10: transpose, velocity curve, constant velocity
        modWheel = 2 ///< bytes 16, 17, 19, 20: enable, CC number, bottom and top value
    };

    /** Parameter ids of each controller type. */
    enum CommonParameter {
        midiChannel = 0
    };

    enum KeyboardParameter {
        transpose = 0,
        velocityCurve = 1,
        constVelocity = 2
    };

    enum ModWheelParameter {
        wheelEnable = 0,
        ccNumber = 1,
        bottomValue = 2,
        topValue = 3
    };

    /** Curves 0-7 are "Curve 1" to "Curve 8"; 8 plays every note at the constant velocity. */
    inline constexpr int velocityCurveConst = 8;
    inline constexpr int wheelEnabled = 1;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        modWheelPage = 3
    };

    /** What the boxes show: the wheel's parameters, in their order. */
    inline constexpr int numParameterTypes = 4;
    inline constexpr int defaultParameterType = ccNumber;

    //==============================================================================
    // The panel picture and its boxes.
    inline constexpr int panelWidth = 695;
    inline constexpr int panelHeight = 185;

    inline constexpr std::array<PanelBox, 3> panelBoxes { {
        { commonPage, common, 0, 61, 20 },
        { keyboardPage, keyboard, 0, 335, 118 },
        { modWheelPage, modWheel, 0, 61, 70 },
    } };
} // namespace q2040
