/*
 * Converts between 8-bit images and the grouped 7-bit SysEx form. Packing writes each group's
 * header byte and then the group's low 7 bits. Unpacking first demands the exact packed length,
 * then rebuilds each byte from its header bit and its low bits.
 */
#include "SevenBitPacking.h"

namespace emulator
{

    int packedLength (int rawSize) noexcept
    {
        if (rawSize <= 0)
            return 0;

        const auto rest = rawSize % 7;
        // Each full group of 7 takes 8 bytes, and a last group of r bytes takes r + 1. For
        // example, 10 raw bytes give 8 + 4 = 12.
        return (rawSize / 7) * 8 + (rest != 0 ? rest + 1 : 0);
    }

    std::vector<std::uint8_t> packSevenBit (const std::vector<std::uint8_t>& raw)
    {
        std::vector<std::uint8_t> packed;
        packed.reserve (static_cast<std::size_t> (packedLength (static_cast<int> (raw.size()))));

        for (std::size_t start = 0; start < raw.size(); start += 7)
        {
            const auto headerPosition = packed.size();
            // The header byte is reserved first and filled in as the group's bytes go out, since
            // its bits are only known then.
            packed.push_back (0);

            for (std::size_t k = 0; k < 7 && start + k < raw.size(); ++k)
            {
                const auto byte = raw[start + k];
                packed[headerPosition] = static_cast<std::uint8_t> (packed[headerPosition] | ((byte >> 7) << k));
                packed.push_back (static_cast<std::uint8_t> (byte & 0x7f));
            }
        }

        return packed;
    }

    std::vector<std::uint8_t> unpackSevenBit (const std::vector<std::uint8_t>& packed, int rawSize)
    {
        if (rawSize <= 0 || static_cast<int> (packed.size()) != packedLength (rawSize))
            return {};

        std::vector<std::uint8_t> raw;
        raw.reserve (static_cast<std::size_t> (rawSize));

        for (std::size_t header = 0; header < packed.size(); header += 8)
            for (std::size_t k = 0; k < 7 && header + 1 + k < packed.size(); ++k)
                raw.push_back (static_cast<std::uint8_t> (((packed[header] >> k) & 1) << 7
                                                          | (packed[header + 1 + k] & 0x7f)));

        return raw;
    }

} // namespace emulator
