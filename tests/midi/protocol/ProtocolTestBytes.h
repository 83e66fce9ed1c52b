#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace protocol_test
{
    using Bytes = std::vector<std::uint8_t>;

    /** "F0 42 40" -> { 0xF0, 0x42, 0x40 }: golden frames typed as hex text. */
    inline Bytes hexBytes (const std::string& text)
    {
        Bytes bytes;
        std::istringstream in (text);
        std::string token;
        while (in >> token)
            bytes.push_back ((std::uint8_t) std::stoul (token, nullptr, 16));
        return bytes;
    }

    inline Bytes concat (std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const auto& part : parts)
            all.insert (all.end(), part.begin(), part.end());
        return all;
    }

    /** The packed form of `count` raw bytes that all equal 0x80: every full
        group is header 7F with seven 00, a short last group has only its low
        header bits set. */
    inline Bytes packedAll80 (int count)
    {
        Bytes packed;
        for (int start = 0; start < count; start += 7)
        {
            const int group = count - start < 7 ? count - start : 7;
            packed.push_back ((std::uint8_t) ((1 << group) - 1));
            packed.insert (packed.end(), (std::size_t) group, 0x00);
        }
        return packed;
    }

    // Family ids of the models the golden frames are written for.
    inline constexpr int q2010Family = 0x102;
    inline constexpr int q2050Family = 0x111;
    inline constexpr int q2110Family = 0x136;
    inline constexpr int q2120Family = 0x137;

    // The nine raw bytes of the packing example and their eleven packed bytes.
    inline const Bytes exampleRaw = hexBytes ("81 02 FF 7F 80 00 01 90 55");
    inline const Bytes examplePacked = hexBytes ("15 01 02 7F 7F 00 00 01 01 10 55");
}
