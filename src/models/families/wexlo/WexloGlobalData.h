#pragma once

#include "core/roles/SceneParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>

namespace wexlo
{
    /** The global bytes 0-63 both keyboards share, factory settings: what
        no row addresses is erased (FF). Byte 24 is the Q2100's local
        control and holds 0 on the Q2090 (which has no row for it); the
        member fills its own bytes from 64. */
    template <size_t size>
    constexpr std::array<juce::uint8, size> makeSharedGlobalImage (juce::uint8 byte24)
    {
        static_assert (size >= 64);

        std::array<juce::uint8, size> image {};
        for (auto& byte : image)
            byte = 0xff;

        image[0] = 0; // global channel 1
        image[8] = 3; // keys: "Curve4"
        image[9] = 100;
        image[10] = 1; // pads: "Normal"
        image[11] = 100;
        image[12] = 100; // the touch scale's velocity
        image[16] = 0; // routing "Controller"
        image[17] = 0; // clock "Auto"
        image[24] = byte24;
        image[32] = 2; // retrigger "All"
        image[40] = 1; // tap click on
        image[41] = 0; // scroll "Normal"
        image[56] = 4; // brightness "5"
        image[57] = 1; // auto display off on
        return image;
    }

    // The rows of the global groups both keyboards share, whole bytes, their
    // row ids from firstId (the Q2100 counts its local control before them).
    // Only "Value" is in the strings; the pages name the other values.

    /** Group 1 (bytes 8-12): the keys' and the pads' curves and constant
        velocities, the touch scale's note-on velocity. */
    template <int firstId>
    const std::array<ParameterTableEntry, 5>& velocityRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { firstId,     0, 0, 0xff, 0,   8, 0, 3, "VerocityCurve" }, // keys' curve
            { firstId + 1, 1, 0, 0xff, 1, 127, 0, 1, "Value" },         // keys' constant velocity
            { firstId + 2, 2, 0, 0xff, 0,   3, 0, 3, "VerocityCurve" }, // pads' curve
            { firstId + 3, 3, 0, 0xff, 1, 127, 0, 1, "Value" },         // pads' constant velocity
            { firstId + 4, 4, 0, 0xff, 1, 127, 0, 1, "Value" },         // the touch scale's note-on velocity
            // clang-format on
        } };
        return rows;
    }

    /** Group 2 (bytes 32-57): the pads' retrigger, the tap click, the scroll
        direction, a flag no page shows, the brightness and auto display off. */
    template <int firstId>
    const std::array<ParameterTableEntry, 6>& commonRows()
    {
        static const std::array<ParameterTableEntry, 6> rows { {
            // clang-format off
            { firstId,      0, 0, 0xff, 0, 2, 0, 3, "OnOff" },      // pad retrigger
            { firstId + 1,  8, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // tap click
            { firstId + 2,  9, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // scroll direction
            { firstId + 3, 16, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // a flag no page shows
            { firstId + 4, 24, 0, 0xff, 0, 9, 0, 1, "Brightness" }, // brightness
            { firstId + 5, 25, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // auto display off
            // clang-format on
        } };
        return rows;
    }
}
