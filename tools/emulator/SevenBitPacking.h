#pragma once

#include <cstdint>
#include <vector>

namespace emulator
{

    /** The controllers carry 8-bit images in SysEx as groups of seven bytes, each
    group led by a byte holding the group's bit 7s (bit k for the group's
    byte k). A short last group has only as many bytes as are left. */
    int packedLength (int rawSize) noexcept;

    std::vector<std::uint8_t> packSevenBit (const std::vector<std::uint8_t>& raw);

    /** The `rawSize` bytes that `packed` stands for, or an empty vector when
    `packed` does not hold exactly packedLength (rawSize) bytes. */
    std::vector<std::uint8_t> unpackSevenBit (const std::vector<std::uint8_t>& packed, int rawSize);

} // namespace emulator
