#include "models/q2070/Q2070SceneParameterTable.h"

#include "models/q2070/Q2070Layout.h"

#include <array>

namespace
{
    using namespace q2070;

    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    const std::array<ParameterTableEntry, 3>& commonRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0,  15, 0, 1, "Value" },       // scene MIDI channel
            { 1, 1, 0, 0xff, 0,   5, 0, 1, "Value" },       // control mode
            { 2, 2, 0, 0xff, 0, 127, 0, 1, "Value" },       // LED mode
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 1>& groupCommonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            { 3, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" }, // group MIDI channel
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& knobRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            {  8,  7, 0, 0xff, 0,   1, 0, 3, "AssignType" },  // enable
            {  9,  9, 0, 0xff, 0, 127, 0, 1, "Value" },       // CC number
            { 10, 10, 0, 0xff, 0, 127, 0, 1, "Value" },       // left value
            { 11, 11, 0, 0xff, 0, 127, 0, 1, "Value" },       // right value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& sliderRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 4, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" },    // enable
            { 5, 3, 0, 0xff, 0, 127, 0, 1, "Value" },         // CC number
            { 6, 4, 0, 0xff, 0, 127, 0, 1, "Value" },         // lower value
            { 7, 5, 0, 0xff, 0, 127, 0, 1, "Value" },         // upper value
            // clang-format on
        } };
        return rows;
    }

    // The solo, mute and rec buttons have the same five rows at their own
    // field of the group, with their own ids.
    template <int firstId, int field>
    const std::array<ParameterTableEntry, 5>& buttonRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { firstId,     field,     0, 0xff, 0,   2, 0, 3, "AssignType" },  // assign type
            { firstId + 1, field + 1, 0, 0xff, 0,   1, 0, 3, "SwType" },      // behaviour
            { firstId + 2, field + 2, 0, 0xff, 0, 127, 0, 1, "Value" },       // CC/note number
            { firstId + 3, field + 3, 0, 0xff, 0, 127, 0, 1, "Value" },       // off value
            { firstId + 4, field + 4, 0, 0xff, 0, 127, 0, 1, "Value" },       // on value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 1>& transportCommonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            { 27, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" }, // transport MIDI channel
        } };
        return rows;
    }

    // The strings have no list "TransportAssign": the assign type has no value texts.
    const std::array<ParameterTableEntry, 6>& transportRows()
    {
        static const std::array<ParameterTableEntry, 6> rows { {
            // clang-format off
            { 28, 0, 0, 0xff, 0,   2, 0, 3, "TransportAssign" }, // assign type
            { 29, 1, 0, 0xff, 0,   1, 0, 3, "SwType" },          // behaviour
            { 30, 2, 0, 0xff, 0, 127, 0, 1, "Value" },           // CC/note number
            { 31, 3, 0, 0xff, 0, 127, 0, 1, "Value" },           // off value
            { 32, 4, 0, 0xff, 0, 127, 0, 1, "Value" },           // on value
            { 33, 5, 0, 0xff, 0, 127, 0, 1, "Value" },           // DAW-function item
            // clang-format on
        } };
        return rows;
    }

    ControllerTypeLayout inGroups (std::span<const ParameterTableEntry> rows)
    {
        return { rows, numGroups, groupBase, groupStride, IndexPolicy::checked };
    }
}

Q2070SceneParameterTable::Q2070SceneParameterTable()
    : StandardParameterTable ({
        { commonRows(), 1, 0, 0, IndexPolicy::ignored },
        inGroups (groupCommonRows()),
        inGroups (knobRows()),
        inGroups (sliderRows()),
        inGroups (buttonRows<12, soloField>()),
        inGroups (buttonRows<17, muteField>()),
        inGroups (buttonRows<22, recField>()),
        { transportCommonRows(), 1, transportChannelByte, 1, IndexPolicy::checked },
        { transportRows(), numTransportButtons, transportBase, transportStride, IndexPolicy::checked },
        { {}, 1, 0, 0, IndexPolicy::checked },
    })
{
}
