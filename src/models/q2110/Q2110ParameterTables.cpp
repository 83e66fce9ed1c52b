#include "models/q2110/Q2110ParameterTables.h"

#include "models/q2110/Q2110Layout.h"

#include <array>

namespace
{
    using namespace q2110;

    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number,
    // 2 name character, 3 choice. Every row is a whole byte; the row id only
    // numbers the empty list "ParameterNames".

    const std::array<ParameterTableEntry, sceneNameLength>& commonRows()
    {
        static const std::array<ParameterTableEntry, sceneNameLength> rows = [] {
            std::array<ParameterTableEntry, sceneNameLength> r {};
            for (int p = 0; p < sceneNameLength; ++p)
                r[(size_t) p] = { p, p, 0, 0xff, 0, 127, 0, 2, "Ascii" }; // scene name, character p
            return r;
        }();
        return rows;
    }

    const ParameterTableEntry keyboardRows[] {
        { 12, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" },
    };

    // Relative to the pad's eight bytes.
    const ParameterTableEntry triggerPadRows[] {
        // clang-format off
        { 13, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
        { 14, 1, 0, 0xff, 0,   3, 0, 3, "AssignType" }, // note, CC, program change, none
        { 15, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // note, CC or program number
        { 16, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // chord note 2 (255 off)
        { 17, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // chord note 3
        { 18, 5, 0, 0xff, 0, 127, 0, 1, "Value" },      // chord note 4
        { 19, 6, 0, 0xff, 0,   1, 0, 3, "SwType" },     // momentary, toggle
        // clang-format on
    };

    const ParameterTableEntry chordPadRows[] {
        { 20, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" },
    };

    // Relative to the knob's eight bytes.
    const ParameterTableEntry knobRows[] {
        // clang-format off
        { 21, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },
        { 22, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // enabled, disabled
        { 23, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC number
        { 24, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // left value
        { 25, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // right value
        // clang-format on
    };

    const ParameterTableEntry xyPadRows[] {
        // clang-format off
        { 26,  0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },
        { 27,  1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // touch: CC, none
        { 28,  2, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 29,  3, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 30,  4, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 31,  5, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // X axis
        { 32,  6, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 33,  7, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 34,  8, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 35,  9, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // Y axis
        { 36, 10, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 37, 11, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 38, 12, 0, 0xff, 0, 127, 0, 1, "Value" },
        // clang-format on
    };

    const ParameterTableEntry pitchModRows[] {
        // clang-format off
        { 39, 0, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // modulation enabled, disabled
        { 40, 1, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 41, 2, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 42, 3, 0, 0xff, 0, 127, 0, 1, "Value" },
        // clang-format on
    };

    const ParameterTableEntry touchScaleRows[] {
        // clang-format off
        { 44, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },
        { 45, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // Y axis enabled, disabled
        { 46, 2, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 47, 3, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 48, 4, 0, 0xff, 0, 127, 0, 1, "Value" },
        // clang-format on
    };

    const ParameterTableEntry sustainRows[] {
        // clang-format off
        { 49, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },
        { 50, 1, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // CC, note, none
        { 51, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC or note number
        { 52, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // off value
        { 53, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // on value
        { 54, 5, 0, 0xff, 0,   1, 0, 3, "SwType" },     // momentary, toggle
        // clang-format on
    };

    static_assert (std::size (triggerPadRows) == numPadParameters && std::size (knobRows) == numKnobParameters
                   && std::size (xyPadRows) == numXyPadParameters && std::size (pitchModRows) == numPitchModParameters
                   && std::size (touchScaleRows) == numTouchScaleParameters && std::size (sustainRows) == numSustainParameters);

    //==============================================================================
    // Absolute offsets.
    const std::array<ParameterTableEntry, numGlobalCommonParameters>& globalCommonRows()
    {
        static const std::array<ParameterTableEntry, numGlobalCommonParameters> rows = [] {
            std::array<ParameterTableEntry, numGlobalCommonParameters> r {};
            r[globalMidiChannel] = { 0, 0, 0, 0xff, 0, 15, 0, 1, "MidiCh" };
            for (int c = 0; c < deviceNameLength; ++c) // the device name, one row per byte
                r[(size_t) (firstDeviceNameCharacter + c)] = { 1 + c, deviceNameOffset + c, 0, 0xff, 0, 127, 0, 2, "Ascii" };
            r[clockSource] = { 33, 56, 0, 0xff, 0, 3, 0, 1, "ClockSource" };
            r[tempoLow] = { 44, 57, 0, 0xff, 0, 127, 0, 3, "Value" }; // the page writes it up to 255
            r[tempoHigh] = { 44, 58, 0, 0xff, 0, 127, 0, 3, "Value" };
            r[batteryType] = { 46, 1, 0, 0xff, 0, 1, 0, 3, "Value" };
            r[chordPadOctave] = { 47, 40, 0, 0xff, -2, 2, 64, 1, "Value" };
            r[easyScaleOctave] = { 48, 41, 0, 0xff, -2, 2, 64, 1, "Value" };
            return r;
        }();
        return rows;
    }

    // From byte 48.
    const ParameterTableEntry globalControllerRows[] {
        // clang-format off
        { 27, 0, 0, 0xff, 0,   5, 0, 3, "VelocityCurve" }, // keyboard
        { 28, 1, 0, 0xff, 1, 127, 0, 1, "Value" },         // keyboard constant velocity
        { 29, 2, 0, 0xff, 0,   5, 0, 3, "VelocityCurve" }, // trigger pads
        { 30, 3, 0, 0xff, 1, 127, 0, 1, "Value" },
        { 31, 4, 0, 0xff, 0,   2, 0, 1, "Value" },         // pad sensitivity
        { 32, 5, 0, 0xff, 0, 127, 0, 1, "Value" },         // touch scale note-on velocity
        { 43, 6, 0, 0xff, 0,   3, 0, 3, "Value" },         // pitch/mod return speed
        // clang-format on
    };

    // From byte 72: the USB group, then the battery group eight bytes on.
    const ParameterTableEntry globalPowerRows[] {
        // clang-format off
        { 34,  0, 0, 0xff, 0, 4, 0, 3, "AutoPowerOffType" },
        { 35,  1, 0, 0xff, 0, 1, 0, 3, "OnOff" },
        { 36,  2, 0, 0xff, 0, 2, 0, 1, "Value" },
        { 37,  3, 0, 0xff, 0, 1, 0, 3, "OnOff" },
        { 45,  4, 0, 0xff, 0, 1, 0, 3, "OnOff" },
        { 38,  8, 0, 0xff, 0, 4, 0, 3, "AutoPowerOffType" },
        { 39,  9, 0, 0xff, 0, 1, 0, 3, "OnOff" },
        { 40, 10, 0, 0xff, 0, 2, 0, 1, "Value" },
        { 41, 11, 0, 0xff, 0, 1, 0, 3, "OnOff" },
        { 45, 12, 0, 0xff, 0, 1, 0, 3, "OnOff" },
        // clang-format on
    };

    static_assert (std::size (globalControllerRows) == numGlobalControllerParameters && std::size (globalPowerRows) == numGlobalPowerParameters);

    constexpr std::span<const ParameterTableEntry> noRows {};
}

Q2110SceneDataParameterTable::Q2110SceneDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { commonRows(),     1,        0,   0 },
          { keyboardRows,     1,        16,  16 },
          { triggerPadRows,   numPads,  32,  8 },
          { chordPadRows,     1,        96,  8 },
          { knobRows,         numKnobs, 104, 8 },
          { xyPadRows,        1,        168, 16 },
          { pitchModRows,     1,        184, 8 },
          { touchScaleRows,   1,        192, 8 },
          { sustainRows,      1,        200, 8 },
          { noRows,           1,        0,   0 },
        // clang-format on
    })
{
}

int Q2110SceneDataParameterTable::getNumParameters (int controllerType) const
{
    // The device reports three parameters of a controller it has no bytes for.
    if (controllerType == placeholder)
        return placeholderParameters;
    return StandardParameterTable::getNumParameters (controllerType);
}

Q2110GlobalDataParameterTable::Q2110GlobalDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { globalCommonRows(),   1, 0,  0 },
          { noRows,               1, 0,  0 },
          { globalControllerRows, 1, 48, 8 },
          { noRows,               1, 0,  0 },
          { globalPowerRows,      1, 72, 16 },
          { noRows,               1, 0,  0 },
        // clang-format on
    })
{
}
