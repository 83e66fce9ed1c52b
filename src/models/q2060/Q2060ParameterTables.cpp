#include "models/q2060/Q2060ParameterTables.h"

#include "models/q2060/Q2060Layout.h"

#include <array>

namespace
{
    using namespace q2060;

    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.

    // Relative to the pad's six bytes.
    const std::array<ParameterTableEntry, numPadParameters>& triggerPadRows()
    {
        static const std::array<ParameterTableEntry, numPadParameters> rows { {
            // clang-format off
            { 0, 0, 5, 7,    0,   3, 0, 1, "AssignType" }, // Assign Type
            { 1, 0, 3, 3,    0,   1, 0, 1, "Enable" },     // Gate Arp Enable (two bits, values 0-1)
            { 2, 0, 1, 3,    0,   1, 0, 3, "Behavior" },   // Pad Behavior (two bits, values 0-1)
            { 3, 0, 0, 1,    0,   1, 0, 1, "Enable" },     // Touch Scale Gate Arp Enable
            { 4, 1, 0, 0xff, 0, 127, 0, 1, "Value" },      // Number 1
            { 5, 2, 0, 0xff, 0, 128, 0, 1, "Value" },      // Number 2
            { 6, 3, 0, 0xff, 0, 128, 0, 1, "Value" },      // Number 3
            { 7, 4, 0, 0xff, 0, 128, 0, 1, "Value" },      // Number 4
            { 8, 5, 0, 0xff, 0,  16, 0, 3, "MidiCh" },     // Pad MIDI Channel
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, numCommonParameters>& commonRows()
    {
        static const std::array<ParameterTableEntry, numCommonParameters> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0,  15, 0, 1, "MidiCh" },        // Global MIDI Channel
            { 1, 1, 0, 0xff, 0,   3, 0, 3, "VelocityCurve" }, // Velocity Curve
            { 2, 2, 0, 0xff, 1, 127, 0, 1, "Value" },         // Const Velocity Value
            { 3, 3, 0, 0xff, 0, 127, 0, 1, "BPM" },           // tempo, high byte
            { 4, 4, 0, 0xff, 0, 127, 0, 1, "BPM" },           // tempo, low byte
            { 5, 5, 0, 0xff, 0,   1, 0, 1, "MidiClock" },     // MIDI Clock
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, numXyPadParameters>& xyPadRows()
    {
        static const std::array<ParameterTableEntry, numXyPadParameters> rows { {
            // clang-format off
            {  7,  7, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // X Assign Type
            {  8,  8, 0, 0xff, 0, 127, 0, 1, "Value" },      // X CC Number
            {  9,  9, 0, 0xff, 0,   1, 0, 3, "Polarity" },   // X Polarity
            { 10, 11, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // Y Assign Type
            { 11, 12, 0, 0xff, 0, 127, 0, 1, "Value" },      // Y CC Number
            { 12, 13, 0, 0xff, 0,   1, 0, 3, "Polarity" },   // Y Polarity
            { 13, 14, 0, 0xff, 0,  16, 0, 3, "MidiCh" },     // X-Y Pad MIDI Channel
            { 14, 15, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // Touch/Release Enable
            { 15, 16, 0, 0xff, 0, 127, 0, 1, "Value" },      // Touch CC Number
            { 16, 17, 0, 0xff, 0, 127, 0, 1, "Value" },      // Touch Off Value
            { 17, 18, 0, 0xff, 0, 127, 0, 1, "Value" },      // Touch On Value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, numTouchScaleParameters>& touchScaleRows()
    {
        static const std::array<ParameterTableEntry, numTouchScaleParameters> rows { {
            // clang-format off
            { 18, 21, 0, 0xff, 0, 127, 0, 3, "Value" },      // Note-On Velocity
            { 19, 22, 0, 0xff, 0,   1, 0, 1, "AssignType" }, // Y-axis CC Enable
            { 20, 23, 0, 0xff, 0, 127, 0, 3, "Value" },      // Y-axis CC Number
            { 21, 24, 0, 0xff, 0,   1, 0, 3, "Polarity" },   // Y-axis Polarity
            { 22, 25, 0, 0xff, 0,  16, 0, 3, "MidiCh" },     // MIDI Channel
            { 23, 27, 0, 0xff, 0,  10, 0, 3, "Speed" },      // Gate Speed
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, numUserScaleParameters>& userScaleRows()
    {
        static const std::array<ParameterTableEntry, numUserScaleParameters> rows = [] {
            std::array<ParameterTableEntry, numUserScaleParameters> r {};
            r[0] = { 24, 30, 0, 0xff, 0, 12, 0, 1, "Value" }; // Length
            for (int k = 1; k <= numScaleNotes; ++k)
                r[(size_t) k] = { 24 + k, 30 + k, 0, 0xff, 0, 127, 0, 1, "Value" }; // Note 1-12
            return r;
        }();
        return rows;
    }

    constexpr std::span<const ParameterTableEntry> noRows {};
}

Q2060SceneDataParameterTable::Q2060SceneDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { noRows,          1,       0, 0 },
          { triggerPadRows(), numPads, 0, padStride },
          { noRows,          1,       0, 0 },
          { noRows,          1,       0, 0 },
          { noRows,          1,       0, 0 },
          { noRows,          1,       0, 0 },
        // clang-format on
    })
{
}

Q2060GlobalDataParameterTable::Q2060GlobalDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { noRows,           1, 0, 0 },
          { noRows,           1, 0, 0 },
          { commonRows(),     1, 0, 0, IndexPolicy::ignored },
          { xyPadRows(),      1, 0, 0, IndexPolicy::ignored },
          { touchScaleRows(), 1, 0, 0, IndexPolicy::ignored },
          { userScaleRows(),  1, 0, 0, IndexPolicy::ignored },
        // clang-format on
    })
{
}
