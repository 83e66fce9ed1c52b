#include "models/q2020/Q2020ParameterTables.h"

#include "models/q2020/Q2020Layout.h"

#include <array>

namespace
{
    using Rows12 = std::array<ParameterTableEntry, q2020::sceneNameLength>;

    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 2 character, 3 choice.
    const Rows12& commonRows()
    {
        static const Rows12 rows = [] {
            Rows12 r {};
            for (int k = 0; k < q2020::sceneNameLength; ++k)
                r[(size_t) k] = { k, k, 0, 0xff, 0, 127, 0, 2, "Ascii" }; // Scene Name 1-12
            return r;
        }();
        return rows;
    }

    const std::array<ParameterTableEntry, 7>& xyPadCommonRows()
    {
        static const std::array<ParameterTableEntry, 7> rows { {
            // clang-format off
            { 12, 16, 0, 0xff, 0,  16, 0, 1, "MidiCh" },          // MIDI Channel
            { 13, 23, 0, 0xff, 0,   1, 0, 3, "TouchAssignType" }, // X-Y Pad Touch/Release Enable
            { 14, 24, 0, 0xff, 0, 127, 0, 1, "Value" },           // Control Change Number
            { 15, 25, 0, 0xff, 0, 127, 0, 1, "Value" },           // Off Value
            { 16, 26, 0, 0xff, 0, 127, 0, 1, "Value" },           // On Value
            { 17, 27, 0, 0xff, 0, 127, 0, 1, "Value" },           // Attack Time
            { 18, 28, 0, 0xff, 0, 127, 0, 1, "Value" },           // Release Time
            // clang-format on
        } };
        return rows;
    }

    // Relative to the axis's three bytes.
    const std::array<ParameterTableEntry, 3>& xyPadRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 19, 0, 0, 0xff, 0,   2, 0, 3, "XyAssignType" }, // Assign Type
            { 20, 1, 0, 0xff, 0, 127, 0, 1, "Value" },        // Control Change Number
            { 21, 2, 0, 0xff, 0,   1, 0, 3, "Polarity" },     // Polarity
            // clang-format on
        } };
        return rows;
    }

    // Relative to the pad's sixteen bytes.
    const std::array<ParameterTableEntry, 14>& triggerPadRows()
    {
        static const std::array<ParameterTableEntry, 14> rows { {
            // clang-format off
            { 22,  0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },        // MIDI Channel
            { 23,  1, 0, 0xff, 0,   2, 0, 3, "PadAssignType" }, // Assign Type
            { 24,  2, 0, 0xff, 0, 128, 0, 1, "Value" },         // CC/Note Number 1
            { 25,  3, 0, 0xff, 0, 128, 0, 1, "Value" },
            { 26,  4, 0, 0xff, 0, 128, 0, 1, "Value" },
            { 27,  5, 0, 0xff, 0, 128, 0, 1, "Value" },
            { 28,  6, 0, 0xff, 0, 128, 0, 1, "Value" },
            { 29,  7, 0, 0xff, 0, 128, 0, 1, "Value" },
            { 30,  8, 0, 0xff, 0, 128, 0, 1, "Value" },
            { 31,  9, 0, 0xff, 0, 128, 0, 1, "Value" },         // CC/Note Number 8
            { 32, 10, 0, 0xff, 0,   1, 0, 3, "SwitchType" },    // Pad Behavior
            { 33, 11, 0, 0xff, 0, 127, 0, 1, "Value" },         // Off Value
            { 34, 12, 0, 0xff, 0, 127, 0, 1, "Value" },         // On Value
            { 35, 13, 0, 0xff, 0,   1, 0, 3, "EnaDis" },        // Roll/Flam Enable
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, q2020::numGlobalParameters>& globalRows()
    {
        static const std::array<ParameterTableEntry, q2020::numGlobalParameters> rows { {
            // clang-format off
            { 36, 0, 0, 0xff, 0,  15, 0, 1, "MidiCh" },        // Global MIDI Channel
            { 37, 1, 0, 0xff, 0,   3, 0, 3, "VelocityCurve" }, // Velocity Curve
            { 38, 2, 0, 0xff, 1, 127, 0, 1, "Value" },         // Const Velocity Value
            // clang-format on
        } };
        return rows;
    }
}

Q2020SceneDataParameterTable::Q2020SceneDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { commonRows(),      1,               0,               0 },
          { xyPadCommonRows(), 1,               0,               0 },
          { xyPadRows(),       q2020::numAxes,  q2020::axisBase, q2020::axisStride },
          { triggerPadRows(),  q2020::numPads,  q2020::padBase,  q2020::padStride },
        // clang-format on
    })
{
}

Q2020GlobalDataParameterTable::Q2020GlobalDataParameterTable()
    : StandardParameterTable ({ { globalRows(), 1, 0, 0 } })
{
}
