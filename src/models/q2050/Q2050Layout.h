#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2050 as numbers: its controller types and where they lie in the
    scene, the parameter ids of each type, the edit pages, the parameter
    types the panel boxes show, and where each box sits on the panel picture.
    Plain constants, shared by the model's table, accessor, pages and
    operators and by the drawing of its panel picture.
*/
namespace q2050
{
    enum ControllerType {
        common = 0, ///< byte 0: the key-mode MIDI channel
        keyboard = 1, ///< bytes 8-10: transpose, velocity curve, constant velocity
        modButton = 2, ///< bytes 16-21, laid out as a button
        sustainButton = 3, ///< bytes 24-29, laid out as a button
        pitchButton = 4 ///< byte 2: the pitch-bend response
    };

    inline constexpr int modButtonBase = 16;
    inline constexpr int sustainButtonBase = 24;
    inline constexpr int buttonStride = 8;

    /** Parameter ids of each controller type. */
    enum CommonParameter {
        keyModeChannel = 0
    };

    enum KeyboardParameter {
        transpose = 0,
        velocityCurve = 1,
        constVelocity = 2
    };

    /** The Mod and Sustain Buttons. */
    enum ButtonParameter {
        assignType = 0,
        ccNumber = 1,
        buttonBehaviour = 2,
        offValue = 3,
        onValue = 4,
        switchSpeed = 5
    };

    enum PitchButtonParameter {
        pitchBendResponse = 0
    };

    inline constexpr int velocityCurveConst = 3;
    inline constexpr int assignedToControlChange = 1;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        buttonsPage = 3,
        pitchPage = 4
    };

    /** The string table names edit types 0-3 only; the Pitch page is the fifth. */
    inline constexpr int numEditTypes = 5;

    /** What the boxes show, in their order. */
    enum ParameterType {
        buttonEnableType = 0,
        buttonBehaviourType = 1,
        ccNumberType = 2,
        onValueType = 3,
        offValueType = 4,
        switchSpeedType = 5
    };

    inline constexpr int numParameterTypes = 6;
    inline constexpr int defaultParameterType = ccNumberType;

    /** How the editor names a switch speed or pitch-bend response of 0-3 (the
        string table has no list for the switch speed, and its pitch-bend
        names are not the ones shown). */
    inline constexpr const char* speedNames[] { "Immediate", "Fast", "Normal", "Slow" };

    //==============================================================================
    // The panel picture and its boxes.
    inline constexpr int panelWidth = 705;
    inline constexpr int panelHeight = 185;

    inline constexpr std::array<PanelBox, 5> panelBoxes { {
        { commonPage, common, 0, 58, 50 },
        { keyboardPage, keyboard, 0, 370, 112 },
        { pitchPage, pitchButton, 0, 40, 130 },
        { buttonsPage, sustainButton, 0, 88, 94 },
        { buttonsPage, modButton, 0, 88, 130 },
    } };
} // namespace q2050
