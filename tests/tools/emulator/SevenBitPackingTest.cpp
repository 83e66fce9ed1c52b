/*
 * Checks the emulator's seven-bit packing, which turns raw bytes into SysEx data bytes and back,
 * against a hand-traced frame, the packed lengths of the models' blocks, data with every top bit
 * set, and a round trip for every size up to three groups of seven.
 */
#include "SevenBitPacking.h"
#include "HexBytes.h"

#include <gtest/gtest.h>

namespace
{

    using emulator_test::hex;

    TEST (SevenBitPacking, WorkedExampleBothWays)
    {
        // Each group of up to seven raw bytes becomes a header of their top bits, bit 0 for the
        // first byte, followed by their low seven bits: in 81 02 FF 7F 80 00 01 the top bits sit
        // at places 0, 2 and 4, giving header 15, and the last group 90 55 gets header 01.
        const auto raw = hex ("81 02 FF 7F 80 00 01 90 55");
        const auto packed = hex ("15 01 02 7F 7F 00 00 01 01 10 55");

        EXPECT_EQ (emulator::packSevenBit (raw), packed);
        EXPECT_EQ (emulator::unpackSevenBit (packed, 9), raw);
    }

    TEST (SevenBitPacking, PackedSizesOfTheModelsBlocks)
    {
        // Packed length is the raw length plus one header per started group of seven: 8 gives 8 +
        // 2 = 10 and 47 gives 47 + 7 = 54.
        const std::pair<int, int> sizes[] = {
            { 0, 0 },
            { 1, 2 },
            { 7, 8 },
            { 8, 10 },
            { 47, 54 },
            { 64, 74 },
            { 88, 101 },
            { 97, 111 },
            { 104, 119 },
            { 128, 147 },
            { 240, 275 },
            { 256, 293 },
            { 339, 388 },
            { 560, 640 },
            { 640, 732 },
        };

        for (const auto& [raw, packed] : sizes)
        {
            EXPECT_EQ (emulator::packedLength (raw), packed) << raw;
            EXPECT_EQ (emulator::packSevenBit (std::vector<std::uint8_t> (static_cast<std::size_t> (raw), 0x80)).size(),
                       static_cast<std::size_t> (packed))
                << raw;
        }
    }

    TEST (SevenBitPacking, AllHighBitsGiveFullHeaders)
    {
        const std::vector<std::uint8_t> raw (256, 0xff);
        EXPECT_EQ (emulator::packSevenBit (raw), emulator_test::packedAllOnes (256));
        EXPECT_EQ (emulator::unpackSevenBit (emulator_test::packedAllOnes (256), 256), raw);
    }

    TEST (SevenBitPacking, UnpackRefusesDataOfAnotherSize)
    {
        const auto packed = hex ("15 01 02 7F 7F 00 00 01 01 10 55");

        // The size asked for must match what the packed bytes hold, so these nine bytes unpack to
        // nothing when eight or ten are asked for.
        EXPECT_TRUE (emulator::unpackSevenBit (packed, 8).empty());
        EXPECT_TRUE (emulator::unpackSevenBit (packed, 10).empty());
        EXPECT_TRUE (emulator::unpackSevenBit ({}, 0).empty());
    }

    TEST (SevenBitPacking, RoundTripForEverySizeUpToThreeGroups)
    {
        for (int size = 1; size <= 21; ++size)
        {
            std::vector<std::uint8_t> raw;

            for (int i = 0; i < size; ++i)
                raw.push_back (static_cast<std::uint8_t> (i * 53 + 7));

            EXPECT_EQ (emulator::unpackSevenBit (emulator::packSevenBit (raw), size), raw) << size;
        }
    }

} // namespace
