#pragma once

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
}
