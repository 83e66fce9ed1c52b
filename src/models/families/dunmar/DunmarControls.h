#pragma once

/*
    The controls the Dunmar keyboards share, as numbers: every member keeps
    one scene, all of one size, whose first bytes are its MIDI channel and
    keyboard settings; the Q2040 and the Q2130 have a modulation wheel at
    16, the Q2080 and the Q2140 a joystick and two buttons from 16 and an
    arpeggiator from 128; the Q2130 and the Q2140 keep their wireless
    settings from 208. Each model numbers its controller types itself;
    these are the parameter ids within each type and the values their rules
    test. Plain constants, so the drawing of the panels may read them too.
*/
namespace dunmar
{
    enum CommonParameter {
        midiChannel = 0 ///< byte 0: channels 1-16 stored 0-15
    };

    /** Bytes 8-10. */
    enum KeyboardParameter {
        transpose = 0, ///< stored + 64
        velocityCurve = 1,
        constVelocity = 2
    };

    /** Curves 0-7 are "Curve 1" to "Curve 8"; 8 plays every note at the constant velocity. */
    inline constexpr int velocityCurveConst = 8;

    /** The modulation wheel, bytes 16, 17, 19 and 20 (18 is not used). */
    enum ModWheelParameter {
        wheelEnable = 0,
        ccNumber = 1,
        bottomValue = 2,
        topValue = 3
    };

    inline constexpr int wheelEnabled = 1;

    /** A joystick direction: the upper from byte 16, the lower from 24. */
    enum DirectionParameter {
        directionAssign = 0,
        directionCcNumber = 1,
        centerValue = 2,
        endValue = 3 ///< the top value of the upper direction, the bottom value of the lower
    };

    /** A button: the joystick's from byte 32, the sustain button from 40. */
    enum ButtonParameter {
        buttonAssign = 0,
        buttonCcNumber = 1,
        buttonBehaviour = 2,
        offValue = 3,
        onValue = 4
    };

    inline constexpr int assignedToControlChange = 1;

    /** What the boxes of the joystick and the buttons show: the button
        parameters, in their order; on a direction the centre and the end
        value stand for the off and on values. */
    enum JoystickParameterType {
        showAssignType = 0,
        showCcNumber = 1,
        showButtonBehaviour = 2,
        showOffOrCenter = 3,
        showOnOrEnd = 4
    };

    inline constexpr int numJoystickParameterTypes = 5;

    /** Bytes 128-132 and 136-138. */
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

    /** The tempo in tenths of a BPM, over two bytes, and the swing in steps of 2. */
    inline constexpr int tempoTenthsMinimum = 200; ///< 20.0 BPM
    inline constexpr int tempoTenthsMaximum = 3000; ///< 300.0 BPM
    inline constexpr int swingMinimum = -100;
    inline constexpr int swingMaximum = 100;
    inline constexpr int swingCentre = 64; ///< the stored byte of swing 0

    constexpr int swingShown (int stored) noexcept { return stored * 2 - 2 * swingCentre; }

    /** Rounds toward zero: -99 is stored as 15, as -98 is. */
    constexpr int swingStored (int shown) noexcept { return shown / 2 + swingCentre; }

    /** The wireless settings: auto power off at 240, the battery type at 241
        and the device name's 26 characters at 208-233, one parameter each. */
    enum WirelessParameter {
        autoPowerOff = 0,
        batteryType = 1,
        firstNameCharacter = 2
    };

    inline constexpr int deviceNameOffset = 208;
    inline constexpr int deviceNameLength = 26; ///< the last byte always 0: 25 characters at most
    inline constexpr int autoPowerOffOffset = 240;
    inline constexpr int batteryTypeOffset = 241;
    inline constexpr int numWirelessParameters = firstNameCharacter + deviceNameLength;

    /** The keyboards with a joystick (Q2080, Q2140) number their controller
        types and pages alike; the wireless one adds its wireless settings
        after them. */
    namespace joystick_keyboard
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

        inline constexpr int numJoystickControllerTypes = 7;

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
    } // namespace joystick_keyboard
} // namespace dunmar
