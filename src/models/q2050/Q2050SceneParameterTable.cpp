#include "models/q2050/Q2050SceneParameterTable.h"

#include "models/q2050/Q2050Layout.h"

#include <array>

/*
    The row ids keep the numbering of the first small keyboard (Q2010) this
    one follows: 0, then 2 to 11, its id 1 (the CC-mode channel) gone. They
    stay so on purpose, although the "ParameterNames" list is dense (items
    0-10): a row's id no longer picks its own name there, and id 11 names
    nothing. Nothing in the editor shows those names.
*/
namespace
{
    // id, byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    const std::array<ParameterTableEntry, 1>& commonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0, 15, 0, 1, "Value" },            // key-mode MIDI channel
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 1>& pitchButtonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 2, 2, 0, 0xff, 0, 3, 0, 3, "PitchBendSpeed" },    // pitch-bend response
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 3>& keyboardRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 3,  8, 0, 0xff, -12,  12, 64, 1, "Value" },         // transpose
            { 4,  9, 0, 0xff,   0,   3,  0, 3, "VelocityCurve" }, // velocity curve
            { 5, 10, 0, 0xff,   0, 127,  0, 1, "Value" },         // constant velocity value
            // clang-format on
        } };
        return rows;
    }

    // Relative to the button's block. The string table has no "OnOffSpeed"
    // list: the switch speed has no value texts.
    const std::array<ParameterTableEntry, 6>& buttonRows()
    {
        static const std::array<ParameterTableEntry, 6> rows { {
            // clang-format off
            {  6, 0, 0, 0xff, 0,   1, 0, 3, "AssignType" },     // assign type
            {  7, 1, 0, 0xff, 0, 127, 0, 1, "Value" },          // CC number
            {  8, 2, 0, 0xff, 0,   1, 0, 3, "ButtonBehavior" }, // button behaviour
            {  9, 3, 0, 0xff, 0, 127, 0, 1, "Value" },          // off value
            { 10, 4, 0, 0xff, 0, 127, 0, 1, "Value" },          // on value
            { 11, 5, 0, 0xff, 0,   3, 0, 3, "OnOffSpeed" },     // on/off switch speed
            // clang-format on
        } };
        return rows;
    }
}

Q2050SceneParameterTable::Q2050SceneParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { commonRows(),      1, 0,                        0 },
          { keyboardRows(),    1, 0,                        0 },
          { buttonRows(),      1, q2050::modButtonBase,     q2050::buttonStride },
          { buttonRows(),      1, q2050::sustainButtonBase, q2050::buttonStride },
          { pitchButtonRows(), 1, 0,                        0 },
        // clang-format on
    })
{
}
