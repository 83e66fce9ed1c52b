/*
 * Checks the built-in factory data against tables rebuilt here by hand: the 512-byte global block
 * and 16 control-mapping blocks of 2048 bytes, both in device form. getFactoryGlobalBlock and
 * getFactoryControlMapping hand out pointers to them; the latter gives null outside slots 0-15.
 * Two tests also run the factory bytes through the GlobalParameters and ControlMappings
 * converters, so the data, the device layouts and the converters must agree.
 */
#include "sequencer/data/FactoryData.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data;

namespace
{
    using Bytes = std::vector<Byte>;

    using test_support::bytesOf;

    void append (Bytes& to, const Bytes& more) { to.insert (to.end(), more.begin(), more.end()); }

    Bytes repeat (Byte value, int count) { return Bytes ((size_t) count, value); }

    // Takes the first four characters as raw bytes with no terminating zero.
    Bytes tag (const char* text) { return { Byte (text[0]), Byte (text[1]), Byte (text[2]), Byte (text[3]) }; }

    // The factory global block, byte by byte: section tags, the factory
    // values at their bytes, 0 at the six non-parameter bytes, 1 elsewhere.
    Bytes expectedGlobalBlock()
    {
        Bytes block;
        append (block, tag ("GLOB"));
        // bytes 4-29
        append (block, { 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 4, 1, 1, 1, 0, 0 });
        append (block, repeat (1, 18)); // 30-47

        // The three sections differ only in their tag and in the section number at value bytes 9
        // and 12.
        for (Byte section = 0; section < 3; ++section)
        {
            append (block, tag (section == 0 ? "GL A" : section == 1 ? "GL B"
                                                                     : "GL C"));
            append (block, { 0, 1, 3, 100, 48, 0, 50, 100, 0, section, 1, 1, section, 1, 1, 1 });
            append (block, repeat (1, 12));
        }

        append (block, tag ("GL D"));
        append (block, { 1, 0, 10, 1, 1, 10, 1, 1, 1 });
        append (block, repeat (1, 19)); // 157-175

        // Each section is 19 bytes (tag, five values, ten 1s), so the sixteen fill 176-479 and
        // GLCT starts at 480.
        const char* glsTags[] = { "GLS0", "GLS1", "GLS2", "GLS3", "GLS4", "GLS5", "GLS6", "GLS7",
                                  "GLS8", "GLS9", "GLSA", "GLSB", "GLSC", "GLSD", "GLSE", "GLSF" };
        for (Byte k = 0; k < 16; ++k)
        {
            append (block, tag (glsTags[k]));
            append (block, { 0, 9, Byte (36 + k), 9, Byte (35 + k) });
            append (block, repeat (1, 10));
        }

        append (block, tag ("GLCT"));
        append (block, { 0, 7, 0 });
        append (block, repeat (1, 25));
        return block;
    }

    // clang-format off
    Bytes knobEntry (Byte ccNumber)
    {
        // A 30-byte device knob entry: 21 bytes the editor carries, its first three in device
        // order, then nine zero bytes the editor form does not hold.
        Bytes entry { 1, 0, 0,  0, ccNumber, 0, 127,  0, 0, 127,  0, 0, 127,  0, 0, 127,  0, 127,  0, 0, 127 };
        append (entry, repeat (0, 9));
        return entry;
    }

    Bytes trackPadEntry (Byte assignType, Byte ccNumber, Byte note)
    {
        // A 23-byte device track/pad entry; byte 10 (0xff) and the last five bytes are the ones
        // the editor form does not hold.
        return { assignType, 0, 0,  1, ccNumber, 127, 0,  1, note, 64,  0xff,  0, 0, 127,  0, 0, 0, 127,  0, 0, 0, 0, 0 };
    }
    // clang-format on

    Bytes expectedMappingBlock()
    {
        Bytes block = tag ("CTRL");
        // Knob k takes cc[k % 4], so each bank of four repeats 43, 39, 16, 17; track t takes cc[t]
        // and note 48 + t; pads take assign type 2, CC 0 and note 48 + p.
        const Byte cc[] = { 43, 39, 16, 17 };
        for (int knob = 0; knob < 16; ++knob)
            append (block, knobEntry (cc[knob % 4]));
        for (Byte track = 0; track < 4; ++track)
            append (block, trackPadEntry (1, cc[track], Byte (48 + track)));
        for (Byte pad = 0; pad < 64; ++pad)
            append (block, trackPadEntry (2, 0, Byte (48 + pad)));
        return block;
    }
}

TEST (SequencerFactoryData, GlobalBlockIsTheFactoryGlobalData)
{
    const auto* block = getFactoryGlobalBlock();
    ASSERT_NE (block, nullptr);

    const auto expected = expectedGlobalBlock();
    // Guards the hand-built table: one miscounted repeat would shift every later byte.
    ASSERT_EQ (expected.size(), 512u);

    // The head and the GLCT section first, so a failure reads plainly.
    EXPECT_EQ (bytesOf (block->bytes, 30), Bytes (expected.begin(), expected.begin() + 30));
    EXPECT_EQ (bytesOf (block->bytes + 480, 8), (Bytes { 'G', 'L', 'C', 'T', 0, 7, 0, 1 }));

    for (int i = 0; i < 512; ++i)
        EXPECT_EQ (block->bytes[i], expected[(size_t) i]) << "byte " << i;
}

TEST (SequencerFactoryData, GlobalBlockConvertsToTheFactoryValuesAndBack)
{
    const auto* block = getFactoryGlobalBlock();
    ASSERT_NE (block, nullptr);

    GlobalParameterSet set {};
    initGlobalParameters (set);
    // Only the bytes the block carries replace the initial values, so the cases read the factory
    // values as the editor stores them.
    convertGlobalFromDevice (*block, set);

    struct Case
    {
        int id, value;
    };
    // clang-format off
    const Case cases[] = {
        { 0, 1 }, { 2, 1 }, { 17, 4 }, { 26, 0 }, { 29, 100 }, { 35, 0 }, { 38, 0 },
        { 51, 1 }, { 54, 1 }, { 67, 2 }, { 70, 2 }, { 74, 1 }, { 76, 10 },
        { 85, 36 }, { 87, 35 }, { 160, 51 }, { 162, 50 }, { 164, 1 }, { 165, 1 }, { 166, 1 }, { 167, 0 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (getGlobalValue (set, c.id), c.value) << c.id;

    DeviceGlobalBlock back;
    // The write-back starts from a copy of the factory block because bytes holding no parameter
    // are kept from the target; an exact match shows every value returns to the byte it came from.
    std::memcpy (back.bytes, block->bytes, sizeof (back.bytes));
    convertGlobalToDevice (set, back);
    EXPECT_EQ (0, std::memcmp (back.bytes, block->bytes, sizeof (back.bytes)));
}

TEST (SequencerFactoryData, SixteenIdenticalMappingBlocks)
{
    EXPECT_EQ (getFactoryControlMapping (-1), nullptr);
    EXPECT_EQ (getFactoryControlMapping (16), nullptr);

    const auto expected = expectedMappingBlock();
    ASSERT_EQ (expected.size(), 2048u);

    for (int slot = 0; slot < 16; ++slot)
    {
        const auto* block = getFactoryControlMapping (slot);
        ASSERT_NE (block, nullptr) << slot;
        EXPECT_EQ (bytesOf (block->bytes, 2048), expected) << "slot " << slot;
    }
}

TEST (SequencerFactoryData, MappingBlockInTheEditorsForm)
{
    const auto* block = getFactoryControlMapping (3);
    ASSERT_NE (block, nullptr);

    ControlMappingRecord editor {};
    initControlMapping (editor);
    // Each entry's leading 1, 0, 0 reads 0, 0, 1 in editor form, and the track/pad entry's 0xff
    // byte 10 drops out of the 17-byte parts.
    convertControlMappingFromDevice (*block, editor);

    // Knob 6 (bank 1, position 2), track C, pad 64.
    EXPECT_EQ (bytesOf (editor.bytes + 4 + 21 * 6, 21),
               (Bytes { 0, 0, 1, 0, 16, 0, 127, 0, 0, 127, 0, 0, 127, 0, 0, 127, 0, 127, 0, 0, 127 }));
    EXPECT_EQ (bytesOf (editor.bytes + 17 * 22, 17), (Bytes { 0, 0, 1, 1, 16, 127, 0, 1, 50, 64, 0, 0, 127, 0, 0, 0, 127 }));
    // Pad 64 is item 83, whose part starts at 17 * 87 = 1479; its note is 48 + 63 = 111.
    EXPECT_EQ (bytesOf (editor.bytes + 17 * 87, 17), (Bytes { 0, 0, 2, 1, 0, 127, 0, 1, 111, 64, 0, 0, 127, 0, 0, 0, 127 }));
}
