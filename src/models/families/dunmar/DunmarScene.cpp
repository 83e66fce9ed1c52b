#include "models/families/dunmar/DunmarScene.h"

#include <array>

namespace dunmar
{
    // id (= name index), byte, shift, mask, min, max, bias, kind, value list. Kind: 1 number, 3 choice.
    std::span<const ParameterTableEntry> commonRows()
    {
        static const std::array<ParameterTableEntry, 1> rows { {
            // clang-format off
            { 0, 0, 0, 0xff, 0, 15, 0, 1, "Value" },                // MIDI Channel
            // clang-format on
        } };
        return rows;
    }

    std::span<const ParameterTableEntry> keyboardRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 1,  8, 0, 0xff, -12,  12, 64, 1, "Value" },           // Transpose
            { 2,  9, 0, 0xff,   0,   8,  0, 3, "VelocityCurve" },   // Velocity Curve
            { 3, 10, 0, 0xff,   0, 127,  0, 1, "Value" },           // Const Velocity Value
            // clang-format on
        } };
        return rows;
    }

    // Byte 18 lies between the CC number and the bottom (or centre) value
    // and belongs to no parameter.
    std::span<const ParameterTableEntry> modWheelRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 4, 16, 0, 0xff, 0,   1, 0, 3, "AssignType" },         // Wheel Enable / Assign Type
            { 5, 17, 0, 0xff, 0, 127, 0, 1, "Value" },              // CC Number
            { 6, 19, 0, 0xff, 0, 127, 0, 1, "Value" },              // Bottom Value / Center Value
            { 7, 20, 0, 0xff, 0, 127, 0, 1, "Value" },              // Top Value
            // clang-format on
        } };
        return rows;
    }

    std::span<const ParameterTableEntry> joystickLowerRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            {  8, 24, 0, 0xff, 0,   1, 0, 3, "AssignType" },        // Assign Type
            {  9, 25, 0, 0xff, 0, 127, 0, 1, "Value" },             // CC Number
            { 10, 27, 0, 0xff, 0, 127, 0, 1, "Value" },             // Center Value
            { 11, 28, 0, 0xff, 0, 127, 0, 1, "Value" },             // "Top Value" (the bottom value)
            // clang-format on
        } };
        return rows;
    }

    std::span<const ParameterTableEntry> joystickButtonRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 12, 32, 0, 0xff, 0,   1, 0, 3, "AssignType" },        // Assign Type
            { 13, 33, 0, 0xff, 0, 127, 0, 1, "Value" },             // CC Number
            { 14, 34, 0, 0xff, 0,   1, 0, 3, "ButtonBehavior" },    // Button Behavior
            { 15, 35, 0, 0xff, 0, 127, 0, 1, "Value" },             // Off Value
            { 16, 36, 0, 0xff, 0, 127, 0, 1, "Value" },             // On Value
            // clang-format on
        } };
        return rows;
    }

    std::span<const ParameterTableEntry> sustainButtonRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 17, 40, 0, 0xff, 0,   1, 0, 3, "AssignType" },        // Assign Type
            { 18, 41, 0, 0xff, 0, 127, 0, 1, "Value" },             // CC Number
            { 19, 42, 0, 0xff, 0,   1, 0, 3, "ButtonBehavior" },    // Button Behavior
            { 20, 43, 0, 0xff, 0, 127, 0, 1, "Value" },             // Off Value
            { 21, 44, 0, 0xff, 0, 127, 0, 1, "Value" },             // On Value
            // clang-format on
        } };
        return rows;
    }

    std::span<const ParameterTableEntry> joystickUpperRows() { return modWheelRows(); }

    WirelessRows makeWirelessRows (int firstRowId)
    {
        WirelessRows rows {};
        rows[autoPowerOff] = { firstRowId, autoPowerOffOffset, 0, 0xff, 0, 1, 0, 3, "AutoPowerOff" };
        rows[batteryType] = { firstRowId + 1, batteryTypeOffset, 0, 0xff, 0, 1, 0, 3, "BatteryType" };

        // One 7-bit character per byte, every one named "Device Name".
        for (int i = 0; i < deviceNameLength; ++i)
            rows[(size_t) (firstNameCharacter + i)] = { firstRowId + 2, deviceNameOffset + i, 0, 0xff, 0, 127, 0, 1, "Value" };
        return rows;
    }
} // namespace dunmar
