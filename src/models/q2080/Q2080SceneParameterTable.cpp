#include "models/q2080/Q2080SceneParameterTable.h"

#include "models/families/dunmar/DunmarScene.h"

#include <array>

namespace
{
    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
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
        single (dunmar::commonRows()),
        single (dunmar::keyboardRows()),
        single (dunmar::joystickUpperRows()),
        single (dunmar::joystickLowerRows()),
        single (dunmar::joystickButtonRows()),
        single (dunmar::sustainButtonRows()),
        single (arpeggiatorRows()),
    })
{
}
