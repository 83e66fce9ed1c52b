#pragma once

#include "gui/panel/PanelBox.h"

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

    /** Parameter ids of each controller type. */
    enum CommonParameter {
        midiChannel = 0
    };

    enum KeyboardParameter {
        transpose = 0,
        velocityCurve = 1,
        constVelocity = 2
    };

    /** The joystick's upper and lower directions. */
    enum DirectionParameter {
        directionAssign = 0,
        directionCcNumber = 1,
        centerValue = 2,
        endValue = 3 ///< the top value of the upper direction, the bottom value of the lower
    };

    /** The joystick button and the sustain button. */
    enum ButtonParameter {
        buttonAssign = 0,
        buttonCcNumber = 1,
        buttonBehaviour = 2,
        offValue = 3,
        onValue = 4
    };

    enum ArpeggiatorParameter {
        resolution = 0,
        octaveRange = 1,
        keySync = 2,
        swing = 3, ///< stored as 64 + swing / 2
        arpeggiatorType = 4,
        midiClock = 5,
        tempoLow = 6, ///< low byte of the tempo in tenths of a BPM
        tempoHigh = 7 ///< its high byte
    };

    inline constexpr int velocityCurveConst = 8;
    inline constexpr int assignedToControlChange = 1;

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

    /** What the boxes show: the button parameters, in their order; on the
        joystick directions the centre and the end value stand for the off
        and on values. */
    enum ParameterType {
        showAssignType = 0,
        showCcNumber = 1,
        showButtonBehaviour = 2,
        showOffOrCenter = 3,
        showOnOrEnd = 4
    };

    inline constexpr int numParameterTypes = 5;
    inline constexpr int defaultParameterType = showCcNumber;

    //==============================================================================
    // The tempo in tenths of a BPM, over two bytes, and the swing in steps of 2.
    inline constexpr int tempoTenthsMinimum = 200; ///< 20.0 BPM
    inline constexpr int tempoTenthsMaximum = 3000; ///< 300.0 BPM
    inline constexpr int swingMinimum = -100;
    inline constexpr int swingMaximum = 100;
    inline constexpr int swingCentre = 64; ///< the stored byte of swing 0

    constexpr int swingShown (int stored) noexcept { return stored * 2 - 2 * swingCentre; }
    constexpr int swingStored (int shown) noexcept { return shown / 2 + swingCentre; }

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
