#include "models/q2140/Q2140SceneParameterTable.h"

#include "models/families/dunmar/DunmarScene.h"

#include <array>

namespace
{
    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    // The swing's range is the page's (-100 to 100); the byte holds 64 + swing / 2.
    // Both tempo bytes are named "BPM " and name the list "BPM", which the
    // strings lack as they lack "Resolution" and "OnOff"; the pages write
    // the tempo's bytes whole, past the rows' 127.
    const std::array<ParameterTableEntry, 8>& arpeggiatorRows()
    {
        static const std::array<ParameterTableEntry, 8> rows { {
            // clang-format off
            { 22, 128, 0, 0xff,    0,   8, 0, 3, "Resolution" },    // Resolution
            { 23, 129, 0, 0xff,    0,   3, 0, 3, "OctaveRange" },   // Octave Range
            { 24, 130, 0, 0xff,    0,   1, 0, 3, "OnOff" },         // Key Sync
            { 25, 131, 0, 0xff, -100, 100, 0, 1, "Value" },         // Swing
            { 28, 132, 0, 0xff,    0,   3, 0, 3, "ArpType" },       // Arpeggiator Type
            { 26, 136, 0, 0xff,    0,   2, 0, 3, "MidiClock" },     // MIDI Clock
            { 27, 137, 0, 0xff,    0, 127, 0, 1, "BPM" },           // "BPM " (low byte)
            { 27, 138, 0, 0xff,    0, 127, 0, 1, "BPM" },           // "BPM " (high byte)
            // clang-format on
        } };
        return rows;
    }

    // "Auto Power Off", "Battery Type" and "Device Name" are names 29-31.
    constexpr int firstWirelessRowId = 29;

    ControllerTypeLayout single (std::span<const ParameterTableEntry> rows)
    {
        return { rows, 1, 0, 0, IndexPolicy::ignored };
    }
}

Q2140SceneParameterTable::Q2140SceneParameterTable()
    : StandardParameterTable ({
        single (dunmar::commonRows()),
        single (dunmar::keyboardRows()),
        single (dunmar::joystickUpperRows()),
        single (dunmar::joystickLowerRows()),
        single (dunmar::joystickButtonRows()),
        single (dunmar::sustainButtonRows()),
        single (arpeggiatorRows()),
        single (dunmar::wirelessRows<firstWirelessRowId>()),
    })
{
}
