#include "models/families/wexlo/Q2090SceneDataParameterTable.h"

#include "models/families/wexlo/WexloLayout.h"

#include <array>

namespace
{
    using namespace wexlo;

    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number,
    // 2 name character, 3 choice. Bytes are relative to the controller's block
    // (absolute for the Common controller). The lists "DAWMode", "ArpEnable",
    // "OnOff" and "DAWFunction" are not in the model's strings: the pages
    // name those values themselves.

    const std::array<ParameterTableEntry, 13>& commonRows()
    {
        static const std::array<ParameterTableEntry, 13> rows = [] {
            std::array<ParameterTableEntry, 13> r {};
            for (int c = 0; c < nameLength; ++c)
                r[(size_t) c] = { c, c, 0, 0xff, 0, 127, 0, 2, "Ascii" }; // name character c
            r[12] = { 12, 12, 0, 0xff, 0, 7, 0, 3, "DAWMode" }; // target DAW
            return r;
        }();
        return rows;
    }

    const std::array<ParameterTableEntry, 2>& keyboardRows()
    {
        static const std::array<ParameterTableEntry, 2> rows { {
            // clang-format off
            { 13, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" },    // MIDI channel
            { 14, 1, 0, 0x0f, 0,  1, 0, 3, "ArpEnable" }, // arpeggiator: bits 0-3 only
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& modWheelRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 17, 0, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // assign
            { 18, 1, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC number
            { 19, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // value at the bottom
            { 20, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // value at the top
            // clang-format on
        } };
        return rows;
    }

    /** A pad's eight bytes; bank B's rows are bank A's with ids from 29. */
    template <int firstId>
    const std::array<ParameterTableEntry, 8>& padRows()
    {
        static const std::array<ParameterTableEntry, 8> rows { {
            // clang-format off
            { firstId,     0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { firstId + 1, 1, 0, 0xff, 0,   3, 0, 3, "AssignType" }, // assign
            { firstId + 2, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // number 1
            { firstId + 3, 3, 0, 0xff, 0, 255, 0, 1, "Value" },      // number 2 (128 and above: none)
            { firstId + 4, 4, 0, 0xff, 0, 255, 0, 1, "Value" },      // number 3
            { firstId + 5, 5, 0, 0xff, 0, 255, 0, 1, "Value" },      // number 4
            { firstId + 6, 6, 0, 0xff, 0,   1, 0, 1, "SwType" },     // behaviour
            { firstId + 7, 7, 0, 0xff, 0, 127, 0, 1, "Value" },      // arpeggiator (0 off, 1 on)
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 1>& chordScaleRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { { { 37, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" } } };
        return rows;
    }

    const std::array<ParameterTableEntry, 13>& touchPadRows()
    {
        static const std::array<ParameterTableEntry, 13> rows { {
            // clang-format off
            { 38,  0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { 39,  1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // touch assign
            { 40,  2, 0, 0xff, 0, 127, 0, 1, "Value" },      // touch CC number
            { 41,  3, 0, 0xff, 0, 127, 0, 1, "Value" },      // touch off value
            { 42,  4, 0, 0xff, 0, 127, 0, 1, "Value" },      // touch on value
            { 43,  6, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // X assign
            { 44,  7, 0, 0xff, 0, 127, 0, 1, "Value" },      // X CC number
            { 45,  8, 0, 0xff, 0, 127, 0, 1, "Value" },      // X value at the left
            { 46,  9, 0, 0xff, 0, 127, 0, 1, "Value" },      // X value at the right
            { 47, 11, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // Y assign
            { 48, 12, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y CC number
            { 49, 13, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y value at the low end
            { 50, 14, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y value at the high end
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 6>& touchScaleRows()
    {
        static const std::array<ParameterTableEntry, 6> rows { {
            // clang-format off
            { 51, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { 52, 1, 0, 0xff, 0,   1, 0, 3, "OnOff" },      // gate arpeggiator
            { 54, 2, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // Y assign
            { 55, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y CC number
            { 56, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y value at the bottom
            { 57, 5, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y value at the top
            // clang-format on
        } };
        return rows;
    }

    /** A knob's or slider's five bytes (ids from 58 or 63). */
    template <int firstId>
    const std::array<ParameterTableEntry, 5>& knobRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { firstId,     0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { firstId + 1, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // assign
            { firstId + 2, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC number
            { firstId + 3, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // left or lower value
            { firstId + 4, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // right or upper value
            // clang-format on
        } };
        return rows;
    }

    /** The six bytes of a Solo, Mute or Rec button. */
    const std::array<ParameterTableEntry, 6>& buttonRows()
    {
        static const std::array<ParameterTableEntry, 6> rows { {
            // clang-format off
            { 68, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { 69, 1, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // assign
            { 70, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC or note number
            { 71, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // off value
            { 72, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // on value
            { 73, 5, 0, 0xff, 0,   1, 0, 3, "SwType" },     // behaviour
            // clang-format on
        } };
        return rows;
    }

    /** A transport button's or the switch pedal's seven bytes (ids from 74
        or 81); the pedal has one assign more (damper). */
    template <int firstId, int lastAssign>
    const std::array<ParameterTableEntry, 7>& transportRows()
    {
        static const std::array<ParameterTableEntry, 7> rows { {
            // clang-format off
            { firstId,     0, 0, 0xff, 0,         16, 0, 1, "MidiCh" },      // MIDI channel
            { firstId + 1, 1, 0, 0xff, 0, lastAssign, 0, 3, "AssignType" },  // assign
            { firstId + 2, 2, 0, 0xff, 0,         15, 0, 3, "DAWFunction" }, // DAW function
            { firstId + 3, 3, 0, 0xff, 0,        127, 0, 1, "Value" },       // CC or note number
            { firstId + 4, 4, 0, 0xff, 0,        127, 0, 1, "Value" },       // off value
            { firstId + 5, 5, 0, 0xff, 0,        127, 0, 1, "Value" },       // on value
            { firstId + 6, 6, 0, 0xff, 0,          1, 0, 3, "SwType" },      // behaviour
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 5>& expressionRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 88, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { 89, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // assign
            { 90, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC number
            { 91, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // lower value
            { 92, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // upper value
            // clang-format on
        } };
        return rows;
    }

    constexpr std::span<const ParameterTableEntry> noRows {};
}

Q2090SceneDataParameterTable::Q2090SceneDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { commonRows(),            1,                   0,   0 },
          { keyboardRows(),          1,                  16,   4 },
          { modWheelRows(),          1,                  20,   4 },
          { padRows<21>(),           numPads,            24,   8 },
          { padRows<29>(),           numPads,           152,   8 },
          { chordScaleRows(),        1,                 280,   4 },
          { touchPadRows(),          1,                 284,  16 },
          { touchScaleRows(),        1,                 300,   8 },
          { knobRows<58>(),          numKnobs,          308,   5 },
          { knobRows<63>(),          numKnobs,          348,   5 },
          { buttonRows(),            numButtonsPerRow,  388,   6 },
          { buttonRows(),            numButtonsPerRow,  436,   6 },
          { buttonRows(),            numButtonsPerRow,  484,   6 },
          { transportRows<74, 3>(),  numTransportButtons, 532, 7 },
          { transportRows<81, 4>(),  1,                 609,   7 },
          { expressionRows(),        1,                 616,   5 },
          { noRows,                  1,                   0,   0 }, // Model: the layout, no bytes
        // clang-format on
    })
{
}
