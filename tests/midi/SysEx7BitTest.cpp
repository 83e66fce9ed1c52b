/*
 * Tests a SysEx 7-bit packing in which each group of up to seven raw bytes becomes one header byte
 * followed by those bytes with their top bits cleared. Bit i of the header holds the top bit of
 * byte i of the group. The tests cover the packed length, pack and unpack of one traced example,
 * empty and negative counts, and round trips. They also check that neither direction writes past
 * its end.
 */
#include "midi/SysEx7Bit.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Bytes = std::vector<juce::uint8>;

TEST (SysEx7Bit, WorkedExamplePacksAndUnpacks)
{
    // Traced: 81, FF and 80 sit at offsets 0, 2 and 4 of the first group, so its header is 0x15
    // (bits 0, 2 and 4). 90 starts the two-byte second group, so that header is 0x01.
    const Bytes raw { 0x81, 0x02, 0xFF, 0x7F, 0x80, 0x00, 0x01, 0x90, 0x55 };
    const Bytes packed { 0x15, 0x01, 0x02, 0x7F, 0x7F, 0x00, 0x00, 0x01, 0x01, 0x10, 0x55 };

    // The two 0xEE guard bytes past the packed size expose any overrun.
    Bytes out (packed.size() + 2, 0xEE);
    packSysEx7Bit (out.data(), raw.data(), (int) raw.size());
    EXPECT_EQ (Bytes (out.begin(), out.begin() + (long) packed.size()), packed);
    EXPECT_EQ (out[packed.size()], 0xEE) << "wrote past the packed size";

    Bytes back (raw.size() + 1, 0xEE);
    // Unpack is given the raw count, not the packed one.
    unpackSysEx7Bit (back.data(), packed.data(), (int) raw.size());
    EXPECT_EQ (Bytes (back.begin(), back.begin() + (long) raw.size()), raw);
    EXPECT_EQ (back[raw.size()], 0xEE);
}

TEST (SysEx7Bit, PackedSizes)
{
    // Packed length is n plus one header per started group of seven, e.g. 88 → 88 + 13 = 101. Zero
    // or negative gives 0.
    const std::pair<int, int> cases[] {
        { 0, 0 },
        { -3, 0 },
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
    for (const auto& [raw, packed] : cases)
        EXPECT_EQ (packedSysExLength (raw), packed) << raw;
}

TEST (SysEx7Bit, NothingIsWrittenForNoBytes)
{
    Bytes out (4, 0xEE);
    const juce::uint8 in[1] { 0x80 };
    packSysEx7Bit (out.data(), in, 0);
    packSysEx7Bit (out.data(), in, -1);
    unpackSysEx7Bit (out.data(), in, 0);
    EXPECT_EQ (out, Bytes (4, 0xEE));
}

TEST (SysEx7Bit, HighBitsOnlyGiveFullHeaders)
{
    const Bytes raw (10, 0xFF);
    Bytes out ((size_t) packedSysExLength (10));
    packSysEx7Bit (out.data(), raw.data(), 10);
    // 7F then seven 7F; then the short group: header 07 and three 7F.
    EXPECT_EQ (out, (Bytes { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x07, 0x7F, 0x7F, 0x7F }));
}

TEST (SysEx7Bit, UnpackKeepsHighBitOfPackedBytes)
{
    // Header 00 adds no bits, yet 0x85 comes back unchanged, so unpack leaves the data byte's own
    // top bit in place.
    const Bytes packed { 0x00, 0x85, 0x01 };
    Bytes out (2);
    unpackSysEx7Bit (out.data(), packed.data(), 2);
    EXPECT_EQ (out, (Bytes { 0x85, 0x01 }));
}

TEST (SysEx7Bit, RoundTripOfEveryLengthUpTo1000)
{
    // A fixed seed makes any failing length repeatable.
    std::mt19937 random (20261214);
    for (int n = 0; n <= 1000; ++n)
    {
        Bytes raw ((size_t) n);
        for (auto& byte : raw)
            byte = juce::uint8 (random());

        // One guard byte past the packed length. Every byte before it must also be below 0x80 to
        // be valid inside SysEx.
        Bytes packed ((size_t) packedSysExLength (n) + 1, 0xEE);
        packSysEx7Bit (packed.data(), raw.data(), n);
        ASSERT_EQ (packed.back(), 0xEE) << n;
        for (size_t i = 0; i + 1 < packed.size(); ++i)
            ASSERT_LT (packed[i], 0x80) << "length " << n << " byte " << i;

        Bytes back ((size_t) n + 1, 0xEE);
        unpackSysEx7Bit (back.data(), packed.data(), n);
        ASSERT_EQ (Bytes (back.begin(), back.begin() + n), raw) << n;
        ASSERT_EQ (back.back(), 0xEE) << n;
    }
}
