#include "models/q2080/Q2080SceneParameterTable.h"

#include <array>

namespace
{
    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    const std::array<ParameterTableEntry, 1>& commonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0, 15, 0, 1, "Value" },                // MIDI Channel
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 3>& keyboardRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 1,  8, 0, 0xff, -12,  12, 64, 1, "Value" },           // Transpose
            { 2,  9, 0, 0xff,   0,   8,  0, 3, "VelocityCurve" },   // Velocity Curve
            { 3, 10, 0, 0xff,   0, 127,  0, 1, "Value" },           // Const Velocity Value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& joystickUpperRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 4, 16, 0, 0xff, 0,   1, 0, 3, "AssignType" },         // Assign Type
            { 5, 17, 0, 0xff, 0, 127, 0, 1, "Value" },              // CC Number
            { 6, 19, 0, 0xff, 0, 127, 0, 1, "Value" },              // Center Value
            { 7, 20, 0, 0xff, 0, 127, 0, 1, "Value" },              // Top Value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& joystickLowerRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            {  8, 24, 0, 0xff, 0,   1, 0, 3, "AssignType" },        // Assign Type
            {  9, 25, 0, 0xff, 0, 127, 0, 1, "Value" },             // CC Number
            { 10, 27, 0, 0xff, 0, 127, 0, 1, "Value" },             // Center Value
            { 11, 28, 0, 0xff, 0, 127, 0, 1, "Value" },             // "Top Value" (the bottom value)
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 5>& joystickButtonRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 12, 32, 0, 0xff, 0,   1, 0, 3, "AssignType" },        // Assign Type
            { 13, 33, 0, 0xff, 0, 127, 0, 1, "Value" },             // CC Number
            { 14, 34, 0, 0xff, 0,   1, 0, 3, "ButtonBehavior" },    // Button Behavior
            { 15, 35, 0, 0xff, 0, 127, 0, 1, "Value" },             // Off Value
            { 16, 36, 0, 0xff, 0, 127, 0, 1, "Value" },             // On Value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 5>& sustainButtonRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 17, 40, 0, 0xff, 0,   1, 0, 3, "AssignType" },        // Assign Type
            { 18, 41, 0, 0xff, 0, 127, 0, 1, "Value" },             // CC Number
            { 19, 42, 0, 0xff, 0,   1, 0, 3, "ButtonBehavior" },    // Button Behavior
            { 20, 43, 0, 0xff, 0, 127, 0, 1, "Value" },             // Off Value
            { 21, 44, 0, 0xff, 0, 127, 0, 1, "Value" },             // On Value
            // clang-format on
        } };
        return rows;
    }

    // The swing's range is the page's (-100 to 100); the byte holds 64 + swing / 2.
    // The tempo's two bytes name the lists "BPM", which the strings lack, and
    // the high byte's id names "Arpeggiator Type".
    const std::array<ParameterTableEntry, 8>& arpeggiatorRows()
    {
        static const std::array<ParameterTableEntry, 8> rows { {
            // clang-format off
            { 22, 128, 0, 0xff,    0,   8, 0, 3, "Resolution" },    // Resolution
            { 23, 129, 0, 0xff,    0,   3, 0, 3, "OctaveRange" },   // Octave Range
            { 24, 130, 0, 0xff,    0,   1, 0, 3, "OnOff" },         // Key Sync
            { 25, 131, 0, 0xff, -100, 100, 0, 1, "Value" },         // Swing
            { 29, 132, 0, 0xff,    0,   3, 0, 3, "ArpType" },       // (no name)
            { 26, 136, 0, 0xff,    0,   2, 0, 3, "MidiClock" },     // MIDI Clock
            { 27, 137, 0, 0xff,    0, 255, 0, 1, "BPM" },           // "BPM "
            { 28, 138, 0, 0xff,    0, 127, 0, 1, "BPM" },           // "Arpeggiator Type"
            // clang-format on
        } };
        return rows;
    }

    ControllerTypeLayout single (std::span<const ParameterTableEntry> rows)
    {
        return { rows, 1, 0, 0, IndexPolicy::ignored };
    }
}

Q2080SceneParameterTable::Q2080SceneParameterTable()
    : StandardParameterTable ({
        single (commonRows()),
        single (keyboardRows()),
        single (joystickUpperRows()),
        single (joystickLowerRows()),
        single (joystickButtonRows()),
        single (sustainButtonRows()),
        single (arpeggiatorRows()),
    })
{
}
