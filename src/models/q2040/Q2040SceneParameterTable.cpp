#include "models/q2040/Q2040SceneParameterTable.h"

#include <array>

namespace
{
    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    const std::array<ParameterTableEntry, 1>& commonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0, 15, 0, 1, "Value" },            // MIDI Channel
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 3>& keyboardRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 1,  8, 0, 0xff, -12,  12, 64, 1, "Value" },         // Transpose
            { 2,  9, 0, 0xff,   0,   8,  0, 3, "VelocityCurve" }, // Velocity Curve
            { 3, 10, 0, 0xff,   0, 127,  0, 1, "Value" },         // Const Velocity Value
            // clang-format on
        } };
        return rows;
    }

    // Byte 18 lies between the CC number and the bottom value and belongs to
    // no parameter.
    const std::array<ParameterTableEntry, 4>& modWheelRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 4, 16, 0, 0xff, 0,   1, 0, 3, "AssignType" },      // Wheel Enable
            { 5, 17, 0, 0xff, 0, 127, 0, 1, "Value" },           // CC Number
            { 6, 19, 0, 0xff, 0, 127, 0, 1, "Value" },           // Bottom Value
            { 7, 20, 0, 0xff, 0, 127, 0, 1, "Value" },           // Top Value
            // clang-format on
        } };
        return rows;
    }
}

Q2040SceneParameterTable::Q2040SceneParameterTable()
    : StandardParameterTable ({
        { commonRows(), 1, 0, 0 },
        { keyboardRows(), 1, 0, 0 },
        { modWheelRows(), 1, 0, 0 },
    })
{
}
