/*
 * Checks the three control-mapping routines byte by byte against each other. initControlMapping
 * writes the 1540-byte editor form: tag, 16 knob parts of 21 bytes, 68 track/pad parts of 17 bytes
 * and a 44-byte item buffer at 1496. convertControlMappingFromDevice fills that form from the
 * 2048-byte device form: tag, 16 knob entries of 30 bytes and 68 track/pad entries of 23 bytes.
 * convertControlMappingToDevice writes back only the bytes the editor form carries. Records start
 * as 0xaa or seeded random bytes, so a skipped or stray write shows.
 */
#include "sequencer/data/ControlMappings.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data;

namespace
{
    using test_support::bytesOf;

    // Seeds a Mersenne Twister and keeps the low 8 bits of each draw, so a seed always gives the
    // same bytes and different seeds give records that do not agree by chance.
    template <typename Record>
    void fillRandom (Record& record, unsigned seed)
    {
        std::mt19937 random (seed);
        for (auto& byte : record.bytes)
            byte = static_cast<Byte> (random());
    }
}

TEST (ControlMappings, NewMappingHoldsTheDefaults)
{
    ControlMappingRecord mapping;
    // Every byte starts at 0xaa, so any byte the initializer leaves unwritten fails the
    // comparisons below.
    std::memset (mapping.bytes, 0xaa, sizeof (mapping.bytes));
    initControlMapping (mapping);

    // clang-format off
    const std::vector<Byte> knob  { 0, 0, 0,  0, 0, 0, 127,  0, 0, 127,  0, 0, 127,  0, 0, 127,  0, 127,  0, 0, 128 };
    const std::vector<Byte> other { 0, 0, 0,  0, 0, 127, 0,  0, 60, 64,  0, 0, 127,  0, 0, 0, 127 };
    // clang-format on

    EXPECT_EQ (bytesOf (mapping.bytes, 4), (std::vector<Byte> { 'C', 'T', 'R', 'L' }));
    for (int item = 0; item < 16; ++item)
        EXPECT_EQ (bytesOf (mapping.bytes + 4 + 21 * item, 21), knob) << item;
    // Track/pad parts follow the knobs at 17 * (n + 4): item 16 starts at 340, right after the
    // last knob part ends (4 + 21 * 16), and item 83 ends at 1496.
    for (int item = 16; item < 84; ++item)
        EXPECT_EQ (bytesOf (mapping.bytes + 17 * (item + 4), 17), other) << item;

    // The item buffer: index 0, both default parts, two zero bytes.
    std::vector<Byte> buffer { 0, 0, 0, 0 };
    buffer.insert (buffer.end(), knob.begin(), knob.end());
    buffer.insert (buffer.end(), other.begin(), other.end());
    buffer.insert (buffer.end(), { 0, 0 });
    EXPECT_EQ (bytesOf (mapping.bytes + 1496, 44), buffer);
}

TEST (ControlMappings, FromDeviceMovesTheCarriedBytes)
{
    DeviceControlMapping device;
    for (int i = 0; i < DeviceControlMapping::size; ++i)
        device.bytes[i] = static_cast<Byte> (i * 7 + 3);

    ControlMappingRecord editor;
    std::memset (editor.bytes, 0xaa, sizeof (editor.bytes));
    convertControlMappingFromDevice (device, editor);

    EXPECT_EQ (bytesOf (editor.bytes, 4), bytesOf (device.bytes, 4));

    // Knob 5: entry at 154, part at 109. The common bytes are reversed.
    const int knobEntry = 154, knobPart = 109;
    EXPECT_EQ (editor.bytes[knobPart + 0], device.bytes[knobEntry + 2]);
    EXPECT_EQ (editor.bytes[knobPart + 1], device.bytes[knobEntry + 1]);
    EXPECT_EQ (editor.bytes[knobPart + 2], device.bytes[knobEntry + 0]);
    // Knob bytes 3-20 copy in order; device bytes 21-29 have no place in the editor form.
    EXPECT_EQ (bytesOf (editor.bytes + knobPart + 3, 18), bytesOf (device.bytes + knobEntry + 3, 18));

    // Pad 64 (item 83): entry at 2025, part at 1479; entry byte 10 is skipped.
    const int padEntry = 2025, padPart = 1479;
    EXPECT_EQ (editor.bytes[padPart + 0], device.bytes[padEntry + 2]);
    EXPECT_EQ (editor.bytes[padPart + 2], device.bytes[padEntry + 0]);
    EXPECT_EQ (bytesOf (editor.bytes + padPart + 3, 7), bytesOf (device.bytes + padEntry + 3, 7));
    // Part bytes 10-16 come from entry bytes 11-17, one place lower, because entry byte 10 is
    // dropped.
    EXPECT_EQ (bytesOf (editor.bytes + padPart + 10, 7), bytesOf (device.bytes + padEntry + 11, 7));

    // The item buffer is not touched.
    for (int i = 1496; i < 1540; ++i)
        EXPECT_EQ (editor.bytes[i], 0xaa) << i;
}

TEST (ControlMappings, ToDeviceKeepsTheBytesTheEditorDoesNotCarry)
{
    ControlMappingRecord editor;
    fillRandom (editor, 1);
    DeviceControlMapping device;
    fillRandom (device, 2);
    const auto before = device;

    convertControlMappingToDevice (editor, device);

    // The tag, knob bytes 21-29 and track/pad bytes 10 and 18-22 stay.
    EXPECT_EQ (bytesOf (device.bytes, 4), bytesOf (before.bytes, 4));
    for (int knob = 0; knob < 16; ++knob)
    {
        // For knob k = 5 this gives entry 154 and part 109, the numbers used in the from-device
        // test.
        const int entry = 4 + 30 * knob, part = 4 + 21 * knob;
        EXPECT_EQ (bytesOf (device.bytes + entry + 21, 9), bytesOf (before.bytes + entry + 21, 9)) << knob;
        EXPECT_EQ (device.bytes[entry + 0], editor.bytes[part + 2]) << knob;
        EXPECT_EQ (device.bytes[entry + 2], editor.bytes[part + 0]) << knob;
    }
    for (int item = 16; item < 84; ++item)
    {
        // Track/pad entries begin at 484, after 16 knob entries of 30 bytes; item 83 gives 484 +
        // 23 * 67 = 2025.
        const int entry = 484 + 23 * (item - 16), part = 17 * (item + 4);
        EXPECT_EQ (device.bytes[entry + 10], before.bytes[entry + 10]) << item;
        EXPECT_EQ (bytesOf (device.bytes + entry + 18, 5), bytesOf (before.bytes + entry + 18, 5)) << item;
        EXPECT_EQ (bytesOf (device.bytes + entry + 11, 7), bytesOf (editor.bytes + part + 10, 7)) << item;
    }
}

TEST (ControlMappings, DeviceToEditorToDeviceIsUnchanged)
{
    // The editor record starts as unrelated random bytes, so the device bytes only come back whole
    // if every byte the write-back reads was first filled from the device.
    for (const unsigned seed : { 3u, 4u, 5u })
    {
        DeviceControlMapping device;
        fillRandom (device, seed);
        ControlMappingRecord editor;
        fillRandom (editor, seed + 100);

        convertControlMappingFromDevice (device, editor);
        // Written onto a copy of the device bytes, since the bytes the editor does not carry are
        // kept from the target rather than rebuilt.
        auto back = device;
        convertControlMappingToDevice (editor, back);
        EXPECT_EQ (0, std::memcmp (device.bytes, back.bytes, sizeof (device.bytes))) << seed;
    }
}
