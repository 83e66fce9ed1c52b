#include "models/q2010/Q2010SceneParameterTable.h"

#include "models/q2010/Q2010Layout.h"

#include <array>

namespace
{
    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    const std::array<ParameterTableEntry, 3>& commonRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0, 15, 0, 1, "Value" },            // Global MIDI Channel
            { 1, 1, 0, 0xff, 0, 15, 0, 1, "Value" },            // CC Mode MIDI Channel
            { 2, 2, 0, 0xff, 0,  3, 0, 3, "PitchBendSpeed" },   // Pitch Bend Speed
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 3>& keyboardRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 3,  8, 0, 0xff, -12,  12, 64, 1, "Value" },         // Transpose
            { 4,  9, 0, 0xff,   0,   3,  0, 3, "VelocityCurve" }, // Velocity Curve
            { 5, 10, 0, 0xff,   0, 127,  0, 1, "Value" },         // Const Velocity Value
            // clang-format on
        } };
        return rows;
    }

    // Relative to the key's block.
    const std::array<ParameterTableEntry, 5>& keyRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            {  6, 0, 0, 0xff, 0,   1, 0, 3, "AssignType" },       // Assign Type
            {  7, 1, 0, 0xff, 0, 127, 0, 1, "Value" },            // CC Number
            {  8, 2, 0, 0xff, 0,   1, 0, 3, "ButtonBehavior" },   // Key Behavior
            {  9, 3, 0, 0xff, 0, 127, 0, 1, "Value" },            // Off Value
            { 10, 4, 0, 0xff, 0, 127, 0, 1, "Value" },            // On Value
            // clang-format on
        } };
        return rows;
    }
}

Q2010SceneParameterTable::Q2010SceneParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { commonRows(),   1,               0,                 0 },
          { keyboardRows(), 1,               0,                 0 },
          { keyRows(),      1,               q2010::modKeyBase, q2010::keyStride },
          { keyRows(),      q2010::numKeys,  q2010::keyBase,    q2010::keyStride },
        // clang-format on
    })
{
}
