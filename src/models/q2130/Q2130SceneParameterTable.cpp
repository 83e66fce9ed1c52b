#include "models/q2130/Q2130SceneParameterTable.h"

#include "models/families/dunmar/DunmarScene.h"

#include <array>

namespace
{
    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    const std::array<ParameterTableEntry, 2>& assignableSwitchRows()
    {
        static const std::array<ParameterTableEntry, 2> rows { {
            // clang-format off
            { 5, 41, 0, 0xff, 0, 127, 0, 1, "Value" },              // CC Number
            { 8, 45, 0, 0xff, 0,   2, 0, 3, "PedalPolarity" },      // Pedal Polarity
            // clang-format on
        } };
        return rows;
    }

    // "Auto Power Off", "Battery Type" and "Device Name" are names 9-11.
    constexpr int firstWirelessRowId = 9;

    ControllerTypeLayout single (std::span<const ParameterTableEntry> rows)
    {
        return { rows, 1, 0, 0, IndexPolicy::ignored };
    }
}

Q2130SceneParameterTable::Q2130SceneParameterTable()
    : StandardParameterTable ({
        single (dunmar::commonRows()),
        single (dunmar::keyboardRows()),
        single (dunmar::modWheelRows()),
        single (assignableSwitchRows()),
        single (dunmar::wirelessRows<firstWirelessRowId>()),
    })
{
}
