#pragma once

#include "models/families/dunmar/DunmarControls.h"
#include "models/kit/TableAccessor.h"

#include <array>
#include <span>

/*
    What the Dunmar keyboards' scenes are made of, control by control: the
    table rows of each shared control, its part of the factory image, the
    parameters its blocks keep, which parameter each box type shows and what
    enables what. A model puts them together under its own controller type
    numbers and adds what is its own.
*/
namespace dunmar
{
    //==============================================================================
    // Rows (whole bytes, absolute offsets; the row ids are the members'
    // "ParameterNames" items, the same in every member).

    std::span<const ParameterTableEntry> commonRows(); ///< byte 0
    std::span<const ParameterTableEntry> keyboardRows(); ///< bytes 8-10
    std::span<const ParameterTableEntry> modWheelRows(); ///< bytes 16, 17, 19, 20: ids 4-7

    /** The upper direction lies where the wheel of the members that have one
        does, row for row (ids 4-7 at 16, 17, 19, 20). */
    std::span<const ParameterTableEntry> joystickUpperRows();
    std::span<const ParameterTableEntry> joystickLowerRows(); ///< ids 8-11 at 24, 25, 27, 28
    std::span<const ParameterTableEntry> joystickButtonRows(); ///< ids 12-16 at 32-36
    std::span<const ParameterTableEntry> sustainButtonRows(); ///< ids 17-21 at 40-44

    using WirelessRows = std::array<ParameterTableEntry, (size_t) numWirelessParameters>;

    /** The 28 wireless rows: auto power off (row id `firstRowId`), the
        battery type (the next id) and the 26 name characters (the id after). */
    WirelessRows makeWirelessRows (int firstRowId);

    /** The same, kept for the program's lifetime: the members name their
        wireless rows from different ids. */
    template <int firstRowId>
    std::span<const ParameterTableEntry> wirelessRows()
    {
        static const auto rows = makeWirelessRows (firstRowId);
        return rows;
    }

    //==============================================================================
    // The factory image.

    /** The members' scene size; each member asserts its own against it. */
    inline constexpr int sceneSize = model_traits::q2040.sceneSize;

    using SceneImage = std::array<juce::uint8, (size_t) sceneSize>;

    /** Every byte the device does not use erased (FF), and the keyboard
        settings: channel 1, transpose 0, "Curve 4", constant velocity 100. */
    constexpr SceneImage erasedKeyboardScene()
    {
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff;

        image[0] = 0;
        image[8] = 64;
        image[9] = 3;
        image[10] = 100;
        return image;
    }

    /** The wheel enabled, CC 1, from 0 to 127 (byte 18 stays erased). */
    constexpr void putModWheel (SceneImage& image)
    {
        image[16] = 1;
        image[17] = 1;
        image[19] = 0;
        image[20] = 127;
    }

    /** The joystick up and down sending CC 1 and 2 from 0 at the centre to
        127 at the end (bytes 18 and 26 stay erased); the joystick button
        (soft pedal, CC 67) and the sustain button (damper, CC 64) sending
        control changes, momentary, off 0, on 127. */
    constexpr void putJoystickAndButtons (SceneImage& image)
    {
        const auto direction = [&image] (size_t base, juce::uint8 cc) {
            image[base + directionAssign] = assignedToControlChange;
            image[base + directionCcNumber] = cc;
            image[base + 3] = 0; // the centre value, after the unused byte
            image[base + 4] = 127; // the end value
        };
        const auto button = [&image] (size_t base, juce::uint8 cc) {
            image[base + buttonAssign] = assignedToControlChange;
            image[base + buttonCcNumber] = cc;
            image[base + buttonBehaviour] = 0;
            image[base + offValue] = 0;
            image[base + onValue] = 127;
        };
        direction (16, 1);
        direction (24, 2);
        button (32, 67);
        button (40, 64);
    }

    /** 1/16, one octave, key sync on, no swing, played by the joystick, MIDI
        clock "Auto", 120.0 BPM (1200 tenths = 0x04B0, low byte first). */
    constexpr void putArpeggiator (SceneImage& image)
    {
        image[128] = 2;
        image[129] = 0;
        image[130] = 1;
        image[131] = (juce::uint8) swingCentre;
        image[132] = 0;
        image[136] = 0;
        image[137] = 0xb0;
        image[138] = 0x04;
    }

    /** An empty device name (26 zero bytes), auto power off on, alkaline batteries. */
    constexpr void putWireless (SceneImage& image)
    {
        for (int i = 0; i < deviceNameLength; ++i)
            image[(size_t) (deviceNameOffset + i)] = 0;
        image[autoPowerOffOffset] = 1;
        image[batteryTypeOffset] = 0;
    }

    //==============================================================================
    // The parameters a control's block keeps, in their order.

    inline constexpr int commonOrder[] { midiChannel };
    inline constexpr int keyboardOrder[] { transpose, velocityCurve, constVelocity };
    inline constexpr int modWheelOrder[] { wheelEnable, ccNumber, bottomValue, topValue };
    inline constexpr int directionOrder[] { directionAssign, directionCcNumber, centerValue, endValue };
    inline constexpr int buttonOrder[] { buttonAssign, buttonCcNumber, buttonBehaviour, offValue, onValue };
    inline constexpr int arpeggiatorOrder[] { resolution, octaveRange, keySync, swing, arpeggiatorType, midiClock, tempoLow, tempoHigh };

    /** Auto power off, battery type, then the 26 name characters. */
    inline constexpr auto wirelessOrder = firstParameterIds<numWirelessParameters>();

    //==============================================================================
    // The parameter each box type shows (-1: none).

    /** The wheel's box types are its parameters. */
    inline constexpr int modWheelOfType[] { wheelEnable, ccNumber, bottomValue, topValue };

    /** A direction has no behaviour; its centre and end values take the off
        and on values' places. */
    inline constexpr int directionOfType[] { directionAssign, directionCcNumber, -1, centerValue, endValue };
    inline constexpr int buttonOfType[] { buttonAssign, buttonCcNumber, buttonBehaviour, offValue, onValue };

    static_assert (std::size (directionOfType) == numJoystickParameterTypes && std::size (buttonOfType) == numJoystickParameterTypes);

    //==============================================================================
    // What enables what, for the controller type a model gives the control.

    /** The constant velocity counts only while the curve is "Const". */
    constexpr EnableRule constVelocityRule (int keyboardType)
    {
        return { keyboardType, constVelocity, constVelocity, velocityCurve, velocityCurveConst };
    }

    /** The wheel's CC number and values count only while it is enabled. */
    constexpr EnableRule modWheelRule (int modWheelType) { return { modWheelType, ccNumber, topValue, wheelEnable, wheelEnabled }; }

    /** Everything after a direction's or button's assign counts only while it sends control changes. */
    constexpr EnableRule directionRule (int directionType)
    {
        return { directionType, directionCcNumber, endValue, directionAssign, assignedToControlChange };
    }

    constexpr EnableRule buttonRule (int buttonType) { return { buttonType, buttonCcNumber, onValue, buttonAssign, assignedToControlChange }; }

    //==============================================================================
    /** The accessor data of the keyboards with a joystick (Q2080, Q2140) for
        the controllers they share; the blocks go by edit type, the sustain
        button's being the joystick button's. */
    namespace joystick_keyboard
    {
        inline constexpr BlockOrder blockOrders[] {
            { commonPage, commonOrder },
            { keyboardPage, keyboardOrder },
            { joystickUpperPage, directionOrder },
            { joystickLowerPage, directionOrder },
            { joystickButtonPage, buttonOrder },
            { sustainButtonPage, buttonOrder },
            { arpeggiatorPage, arpeggiatorOrder },
        };

        inline constexpr WheelMap wheelMaps[] {
            { joystickUpper, directionOfType },
            { joystickLower, directionOfType },
            { joystickButton, buttonOfType },
            { sustainButton, buttonOfType },
        };

        inline constexpr EnableRule enableRules[] {
            constVelocityRule (keyboard),
            directionRule (joystickUpper),
            directionRule (joystickLower),
            buttonRule (joystickButton),
            buttonRule (sustainButton),
        };
    } // namespace joystick_keyboard
} // namespace dunmar
