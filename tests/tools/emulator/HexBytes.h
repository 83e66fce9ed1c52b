#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace emulator_test
{

    /** "F0 42 40" -> { 0xf0, 0x42, 0x40 }: golden messages read as the
    protocol's tables write them. */
    inline std::vector<std::uint8_t> hex (const std::string& text)
    {
        std::vector<std::uint8_t> bytes;
        std::istringstream stream (text);
        std::string item;

        while (stream >> item)
            bytes.push_back (static_cast<std::uint8_t> (std::stoul (item, nullptr, 16)));

        return bytes;
    }

    inline std::vector<std::uint8_t> concat (std::initializer_list<std::vector<std::uint8_t>> parts)
    {
        std::vector<std::uint8_t> all;

        for (const auto& part : parts)
            all.insert (all.end(), part.begin(), part.end());

        return all;
    }

    /** The packed form of `size` bytes that are all FF, written out from the
    packing rule: every full group is a 7F header and seven 7F bytes; a short
    last group of r bytes has the header with its r low bits set. */
    inline std::vector<std::uint8_t> packedAllOnes (int size)
    {
        std::vector<std::uint8_t> packed;

        for (int group = 0; group < size / 7; ++group)
            packed.insert (packed.end(), 8, 0x7f);

        if (const int rest = size % 7; rest > 0)
        {
            packed.push_back (static_cast<std::uint8_t> ((1 << rest) - 1));
            packed.insert (packed.end(), static_cast<std::size_t> (rest), 0x7f);
        }

        return packed;
    }

} // namespace emulator_test
