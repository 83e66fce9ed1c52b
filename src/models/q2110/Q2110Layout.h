#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2110 as numbers: its controller types and the parameter ids of each,
    the values its rules test, its global groups and their parameters, the
    edit pages, the parameter types the panel boxes show, and where each box
    sits on the panel picture. Plain constants, shared by the model's tables,
    accessors, pages and operators and by the drawing of its panel picture.
*/
namespace q2110
{
    enum ControllerType {
        common = 0, ///< bytes 0-11: the scene name
        keyboard = 1, ///< byte 16
        triggerPad = 2, ///< eight pads of eight bytes from 32
        chordPad = 3, ///< byte 96
        knob = 4, ///< eight knobs of eight bytes from 104
        xyPad = 5, ///< the touch pad as an X-Y pad, bytes 168-180
        pitchMod = 6, ///< the touch pad as a modulation pad, bytes 184-187
        touchScale = 7, ///< the touch pad as a touch scale, bytes 192-196
        sustain = 8, ///< the sustain button, bytes 200-205
        placeholder = 9 ///< reports one controller of three parameters and has no rows
    };

    inline constexpr int numControllerTypes = 10;
    inline constexpr int numPads = 8;
    inline constexpr int numKnobs = 8;
    inline constexpr int sceneNameLength = 12;
    inline constexpr int placeholderParameters = 3;

    /** Every controller's channel: 0-15 channels 1-16, 16 the global channel. */
    inline constexpr int globalChannel = 16;

    enum PadParameter {
        padMidiChannel = 0,
        padAssignType = 1,
        padNumber = 2, ///< the note, CC or program number; the chord's notes 2-4 follow
        padNumber2 = 3,
        padNumber3 = 4,
        padNumber4 = 5,
        padBehaviour = 6
    };

    inline constexpr int numPadParameters = 7;

    /** A pad's assign types (not those of the list "AssignType"). */
    inline constexpr int padNote = 0;
    inline constexpr int padControlChange = 1;
    inline constexpr int padProgramChange = 2;
    inline constexpr int padNoAssign = 3;

    /** A chord note that is not played: stored, and as its slider shows it. */
    inline constexpr int chordNoteOff = 255;
    inline constexpr int chordNoteOffShown = 128;

    enum KnobParameter {
        knobMidiChannel = 0,
        knobEnable = 1,
        knobCcNumber = 2,
        knobLeftValue = 3,
        knobRightValue = 4
    };

    inline constexpr int numKnobParameters = 5;

    /** The enables of the knobs and of the touch pad's groups. */
    inline constexpr int enabled = 0;
    inline constexpr int disabled = 1;

    enum XyPadParameter {
        xyMidiChannel = 0,
        touchAssignType = 1,
        touchCcNumber = 2,
        touchOffValue = 3,
        touchOnValue = 4,
        xAssignType = 5,
        xCcNumber = 6,
        xLeftValue = 7,
        xRightValue = 8,
        yAssignType = 9,
        yCcNumber = 10,
        yLowerValue = 11,
        yUpperValue = 12
    };

    inline constexpr int numXyPadParameters = 13;

    enum PitchModParameter {
        modEnable = 0,
        modCcNumber = 1,
        modLowerValue = 2,
        modUpperValue = 3
    };

    inline constexpr int numPitchModParameters = 4;

    enum TouchScaleParameter {
        touchScaleMidiChannel = 0,
        touchScaleYEnable = 1,
        touchScaleYCcNumber = 2,
        touchScaleLowerValue = 3,
        touchScaleUpperValue = 4
    };

    inline constexpr int numTouchScaleParameters = 5;

    enum SustainParameter {
        sustainMidiChannel = 0,
        sustainAssignType = 1,
        sustainNumber = 2,
        sustainOffValue = 3,
        sustainOnValue = 4,
        sustainBehaviour = 5
    };

    inline constexpr int numSustainParameters = 6;

    /** The sustain button's assign types. */
    inline constexpr int sustainControlChange = 0;
    inline constexpr int sustainNote = 1;
    inline constexpr int sustainNoAssign = 2;

    /** The keyboard's and the chord pad's one parameter. */
    inline constexpr int channelParameter = 0;

    //==============================================================================
    // The global data: groups 0, 2 and 4 (1, 3 and 5 have no parameters).
    enum GlobalGroup {
        globalCommon = 0,
        globalController = 2,
        globalPower = 4
    };

    inline constexpr int numGlobalGroups = 6;

    enum GlobalCommonParameter {
        globalMidiChannel = 0,
        firstDeviceNameCharacter = 1, ///< characters 1-26 are ids 1-26
        clockSource = 27,
        tempoLow = 28, ///< low byte of the tempo in tenths of a BPM
        tempoHigh = 29,
        batteryType = 30,
        chordPadOctave = 31, ///< stored + 64
        easyScaleOctave = 32
    };

    inline constexpr int numGlobalCommonParameters = 33;
    inline constexpr int deviceNameOffset = 8;
    inline constexpr int deviceNameLength = 26;

    enum GlobalControllerParameter {
        keyVelocityCurve = 0,
        keyConstVelocity = 1,
        padVelocityCurve = 2,
        padConstVelocity = 3,
        padSensitivity = 4, ///< stored 0-2, shown 1-3
        noteOnVelocity = 5,
        returnSpeed = 6
    };

    inline constexpr int numGlobalControllerParameters = 7;
    inline constexpr int velocityCurveConst = 5;

    enum GlobalPowerParameter {
        usbAutoPowerOff = 0, ///< no control shows it
        usbAutoLedOff = 1,
        usbLedBrightness = 2, ///< stored 0-2, shown 1-3
        usbLedIllumination = 3,
        usbLedEcoMode = 4,
        batteryAutoPowerOff = 5,
        batteryAutoLedOff = 6,
        batteryLedBrightness = 7,
        batteryLedIllumination = 8,
        batteryLedEcoMode = 9
    };

    inline constexpr int numGlobalPowerParameters = 10;

    /** The tempo in tenths of a BPM as the page offers it. */
    inline constexpr double tenthsPerBpm = 10.0;
    inline constexpr double tempoMinimum = 20.0;
    inline constexpr double tempoMaximum = 300.0;

    //==============================================================================
    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        triggerPadPage = 3,
        chordScalePage = 4,
        knobPage = 5,
        touchPadPage = 6,
        pitchModPage = 7,
        touchScalePage = 8,
        buttonPage = 9
    };

    inline constexpr int numEditTypes = 10;

    /** The global window's pages and the edit types of their targets. */
    enum GlobalEditType {
        globalCommonPage = 1,
        globalControllerPage = 3,
        globalPowerPage = 5
    };

    /** What the boxes show, items of "ParameterTypes". */
    enum ParameterType {
        showMidiChannel = 0,
        showAssignType = 1,
        showBehaviour = 2,
        showNumber = 3,
        showLowerValue = 4,
        showUpperValue = 5
    };

    inline constexpr int numParameterTypes = 6;
    inline constexpr int defaultParameterType = showNumber;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order. The
    // trigger pads lie right of the chord pad: the picture is 640 pixels wide
    // so that all eight of them are on it.
    inline constexpr int panelWidth = 640;
    inline constexpr int panelHeight = 294;

    constexpr int padBoxX (int pad) noexcept { return 466 + 40 * (pad % 4); }
    constexpr int padBoxY (int pad) noexcept { return 43 + 40 * (pad / 4); }
    constexpr int knobBoxX (int k) noexcept { return 167 + 40 * (k % 4); }
    constexpr int knobBoxY (int k) noexcept { return 45 + 36 * (k / 4); }

    inline constexpr int numBoxes = 2 + numPads + 1 + numKnobs + 4;

    inline constexpr std::array<PanelBox, numBoxes> panelBoxes = [] {
        std::array<PanelBox, numBoxes> boxes {};
        size_t i = 0;
        boxes[i++] = { commonPage, common, 0, 167, 5 };
        boxes[i++] = { keyboardPage, keyboard, 0, 375, 225 };
        for (int p = 0; p < numPads; ++p)
            boxes[i++] = { triggerPadPage, triggerPad, p, padBoxX (p), padBoxY (p) };
        boxes[i++] = { chordScalePage, chordPad, 0, 426, 43 };
        for (int k = 0; k < numKnobs; ++k)
            boxes[i++] = { knobPage, knob, k, knobBoxX (k), knobBoxY (k) };
        boxes[i++] = { touchPadPage, xyPad, 0, 335, 90 };
        boxes[i++] = { pitchModPage, pitchMod, 0, 375, 90 };
        boxes[i++] = { touchScalePage, touchScale, 0, 415, 90 };
        boxes[i++] = { buttonPage, sustain, 0, 207, 140 };
        return boxes;
    }();

    /** The list position (and box) of the first pad and of the first knob. */
    inline constexpr int firstPadBox = 2;
    inline constexpr int chordPadBox = firstPadBox + numPads;
    inline constexpr int firstKnobBox = chordPadBox + 1;
    inline constexpr int xyPadBox = firstKnobBox + numKnobs;
    inline constexpr int pitchModBox = xyPadBox + 1;
    inline constexpr int touchScaleBox = pitchModBox + 1;
    inline constexpr int sustainBox = touchScaleBox + 1;
} // namespace q2110
