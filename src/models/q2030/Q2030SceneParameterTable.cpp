#include "models/q2030/Q2030SceneParameterTable.h"

#include "models/q2030/Q2030Layout.h"

#include <array>

namespace
{
    using namespace q2030;

    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 2 name character, 3 choice.
    const std::array<ParameterTableEntry, 13>& commonRows()
    {
        static const std::array<ParameterTableEntry, 13> rows = [] {
            std::array<ParameterTableEntry, 13> r {};
            for (int i = 0; i < sceneNameLength; ++i)
                r[(size_t) i] = { i, i, 0, 0xff, 0, 127, 0, 2, "Ascii" }; // Scene Name 1-12
            r[12] = { 12, 12, 0, 0xff, 0, 15, 0, 1, "Value" }; // Scene MIDI Channel
            return r;
        }();
        return rows;
    }

    const std::array<ParameterTableEntry, 1>& groupCommonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 13, 0, 0, 0xff, 0, 16, 0, 1, "MidiCh" },          // Group MIDI Channel
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& knobRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 18, 5, 0, 0xff, 0,   1, 0, 3, "AssignType" },     // Knob Enable
            { 19, 6, 0, 0xff, 0, 127, 0, 1, "Value" },          // CC Number
            { 20, 7, 0, 0xff, 0, 127, 0, 1, "Value" },          // Left Value
            { 21, 8, 0, 0xff, 0, 127, 0, 1, "Value" },          // Right Value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 4>& sliderRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 14, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" },     // Slider Enable
            { 15, 2, 0, 0xff, 0, 127, 0, 1, "Value" },          // CC Number
            { 16, 3, 0, 0xff, 0, 127, 0, 1, "Value" },          // Lower Value
            { 17, 4, 0, 0xff, 0, 127, 0, 1, "Value" },          // Upper Value
            // clang-format on
        } };
        return rows;
    }

    /** A button's seven rows from its first byte and first row id. */
    template <int firstByte, int firstId>
    const std::array<ParameterTableEntry, 7>& buttonRows()
    {
        static const std::array<ParameterTableEntry, 7> rows { {
            // clang-format off
            { firstId + 0, firstByte + 0, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // Assign Type
            { firstId + 1, firstByte + 1, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC/Note Number
            { firstId + 2, firstByte + 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // Off Value
            { firstId + 3, firstByte + 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // On Value
            { firstId + 4, firstByte + 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // Attack Time
            { firstId + 5, firstByte + 5, 0, 0xff, 0, 127, 0, 1, "Value" },      // Release Time
            { firstId + 6, firstByte + 6, 0, 0xff, 0,   1, 0, 3, "SwType" },     // Button Behavior
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 1>& transportCommonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 36, transportChannelByte, 0, 0xff, 0, 16, 0, 1, "MidiCh" }, // Transport MIDI Channel
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 5>& transportRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 37, 0, 0, 0xff, 0,   2, 0, 3, "TransportAssign" }, // Assign Type
            { 38, 1, 0, 0xff, 0, 127, 0, 1, "Value" },           // CC Number
            { 39, 2, 0, 0xff, 0,  12, 0, 3, "MmcCommand" },      // MMC Command
            { 40, 3, 0, 0xff, 0, 127, 0, 1, "Value" },           // MMC Device ID
            { 41, 4, 0, 0xff, 0,   1, 0, 3, "SwType" },          // Button Behavior
            // clang-format on
        } };
        return rows;
    }

    ControllerTypeLayout single (std::span<const ParameterTableEntry> rows)
    {
        return { rows, 1, 0, 0, IndexPolicy::ignored };
    }

    ControllerTypeLayout perGroup (std::span<const ParameterTableEntry> rows)
    {
        return { rows, numGroups, groupBase, groupStride, IndexPolicy::checked };
    }
}

Q2030SceneParameterTable::Q2030SceneParameterTable()
    : StandardParameterTable ({
        single (commonRows()),
        perGroup (groupCommonRows()),
        perGroup (knobRows()),
        perGroup (sliderRows()),
        perGroup (buttonRows<9, 22>()),
        perGroup (buttonRows<16, 29>()),
        single (transportCommonRows()),
        { transportRows(), numTransportButtons, transportBase, transportStride, IndexPolicy::checked },
    })
{
}
