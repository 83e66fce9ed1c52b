/*
 * Pins the sizes and byte layouts of the records the sequencer data lives in, so each record
 * matches the byte size of the file or dump it is read from. The cases check the offset helpers of
 * ProjectRecord, ControlMappingRecord, DeviceControlMapping and ScaleRecord against worked
 * numbers. They also check ControlItem's signed little-endian index, the one-byte exists flag, and
 * what initProject and initProjectData write into a project filled with 0x5a.
 */
#include "sequencer/data/Records.h"
#include "sequencer/data/Projects.h"

#include <gtest/gtest.h>

#include <memory>

using namespace plavion_editor::q2150;

// The array cases show records pack with no padding: 64, 6 and 16 records take exactly 64, 6 and
// 16 times the size of one.
TEST (SequencerRecords, SizesAreThoseOfTheFilesAndDumps)
{
    struct Case
    {
        const char* record;
        size_t size, expected;
    };
    // clang-format off
    const Case cases[] = {
        { "project",                sizeof (ProjectRecord),        248388 },
        { "melody pattern",         ProjectRecord::melodyPatternSize, 3104 },
        { "rhythm pattern",         ProjectRecord::rhythmPatternSize, 6176 },
        { "project block",          ProjectRecord::blockSize,      512 },
        { "scale",                  sizeof (ScaleRecord),          36 },
        { "mapping, editor form",   sizeof (ControlMappingRecord), 1540 },
        { "control item",           sizeof (ControlItem),          44 },
        { "mapping, device form",   sizeof (DeviceControlMapping), 2048 },
        { "global parameters",      sizeof (GlobalParameterSet),   504 },
        { "global block",           sizeof (DeviceGlobalBlock),    512 },
        { "64 projects",            sizeof (ProjectRecord[64]),    15896832 },
        { "6 scales",               sizeof (ScaleRecord[6]),       216 },
        { "16 mappings",            sizeof (ControlMappingRecord[16]), 24640 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (c.size, c.expected) << c.record;
}

TEST (SequencerRecords, ProjectLayout)
{
    EXPECT_EQ (ProjectRecord::melodyFlagsOffset, 4);
    EXPECT_EQ (ProjectRecord::rhythmFlagsOffset, 52);
    EXPECT_EQ (ProjectRecord::blockOffset, 68);
    // Melody patterns start right after the 512-byte block at 68 (68 + 512 = 580) and lie 3104
    // bytes apart.
    EXPECT_EQ (ProjectRecord::melodyPatternOffset (0), 580);
    EXPECT_EQ (ProjectRecord::melodyPatternOffset (47), 580 + 3104 * 47);
    // The rhythm patterns start where 48 melody patterns end (580 + 48 * 3104 = 149572), and
    // rhythm pattern 15 ends at the record's last byte.
    EXPECT_EQ (ProjectRecord::rhythmPatternOffset (0), 149572);
    EXPECT_EQ (ProjectRecord::rhythmPatternOffset (15) + 6176, 248388);
}

TEST (SequencerRecords, ControlMappingPartsAcrossBanksAndItemBuffer)
{
    struct Case
    {
        int item, editorOffset, editorSize, deviceOffset;
    };
    // clang-format off
    const Case cases[] = {
        {  0,    4, 21,  4 },
        {  3,   67, 21, 94 },
        {  4,   88, 21, 124 },  // bank 1 begins at byte 88
        { 15,  319, 21, 454 },
        { 16,  340, 17, 484 },  // track A
        { 19,  391, 17, 553 },  // track D
        { 20,  408, 17, 576 },  // pad 1
        { 83, 1479, 17, 2025 }, // pad 64
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        // Knob parts sit at 4 + 21n and entries at 4 + 30n; track/pad parts at 17 * (n + 4) and
        // entries at 484 + 23 * (n - 16), so item 20 gives 408 and 576.
        EXPECT_EQ (ControlMappingRecord::partOffset (c.item), c.editorOffset);
        EXPECT_EQ (ControlMappingRecord::partSize (c.item), c.editorSize);
        EXPECT_EQ (DeviceControlMapping::entryOffset (c.item), c.deviceOffset);
    }

    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (ControlMappingRecord::partOffset (k), 4 + 21 * k);

    // Item 83's part ends exactly where the item buffer begins.
    EXPECT_EQ (ControlMappingRecord::partOffset (83) + 17, 1496);
    EXPECT_EQ (ControlMappingRecord::itemBufferOffset, 1496);
    // The last device entry ends exactly at the 2048-byte block size.
    EXPECT_EQ (DeviceControlMapping::entryOffset (83) + 23, 2048);
}

TEST (SequencerRecords, ControlItemIndexIsSigned32BitLittleEndian)
{
    ControlItem item {};
    item.setIndex (83);
    EXPECT_EQ (item.bytes[0], 83);
    EXPECT_EQ (item.bytes[1], 0);
    // -1 in two's complement fills all four bytes with 0xff and reads back negative.
    item.setIndex (-1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (item.bytes[i], 0xff);
    EXPECT_EQ (item.getIndex(), -1);

    const Byte raw[4] = { 0x04, 0x03, 0x02, 0x01 };
    std::copy (raw, raw + 4, item.bytes);
    // Read low byte first, 04 03 02 01 gives 0x01020304.
    EXPECT_EQ (item.getIndex(), 0x01020304);
}

TEST (SequencerRecords, ScaleValuesAreSignedBytes)
{
    ScaleRecord scale {};
    scale.bytes[ScaleRecord::valueOffset (0)] = 0xce;
    scale.bytes[ScaleRecord::valueOffset (11)] = 0x31;
    scale.bytes[ScaleRecord::enableOffset (11)] = 7;

    EXPECT_EQ (ScaleRecord::enableOffset (0), 12);
    EXPECT_EQ (ScaleRecord::valueOffset (11), 35);
    // 0xce read as a signed byte is -50 and 0x31 is 49.
    EXPECT_EQ (scale.getNoteValue (0), -50);
    EXPECT_EQ (scale.getNoteValue (11), 49);
    EXPECT_TRUE (scale.isNoteEnabled (11));
    EXPECT_FALSE (scale.isNoteEnabled (0));
}

TEST (SequencerRecords, ExistsFlagIsOneByte)
{
    // Allocated on the heap because the record is 248388 bytes.
    auto project = std::make_unique<ProjectRecord>();
    for (int i = 0; i < 4; ++i)
        project->bytes[i] = 0xaa;

    project->setExists (true);
    EXPECT_EQ (project->bytes[0], 1);
    project->setExists (false);
    EXPECT_EQ (project->bytes[0], 0);
    EXPECT_FALSE (project->exists());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ (project->bytes[i], 0xaa) << i;
}

TEST (SequencerRecords, InitProjectClearsTheFlagsOnly)
{
    auto project = std::make_unique<ProjectRecord>();
    std::fill (std::begin (project->bytes), std::end (project->bytes), Byte (0x5a));

    data::initProject (*project);
    // Byte 0 and bytes 4-67 become 0; bytes 1-3 keep 0x5a.
    for (int i = 0; i < 68; ++i)
        EXPECT_EQ (project->bytes[i], i >= 1 && i < 4 ? 0x5a : 0) << i;
    // Nothing from the block on is touched; one byte in every 997 is sampled.
    for (int i = 68; i < ProjectRecord::size; i += 997)
        EXPECT_EQ (project->bytes[i], 0x5a) << i;
}

TEST (SequencerRecords, InitProjectDataIsTheInitProjectState)
{
    auto project = std::make_unique<ProjectRecord>();
    std::fill (std::begin (project->bytes), std::end (project->bytes), Byte (0x5a));

    data::initProjectData (*project);

    // The block's first 20 bytes: the tag, the text Init Project and four zeros; 0xff fills the
    // rest of the 512-byte block.
    const Byte expectedHead[] = { 'P', 'R', 'O', 'J', 'I', 'n', 'i', 't', ' ', 'P', 'r', 'o', 'j', 'e', 'c', 't', 0, 0, 0, 0 };
    EXPECT_EQ (project->bytes[0], 0);
    for (int i = 4; i < 68; ++i)
        EXPECT_EQ (project->bytes[i], 0) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (project->bytes[68 + i], expectedHead[i]) << i;
    for (int i = 20; i < 512; ++i)
        EXPECT_EQ (project->bytes[68 + i], 0xff) << i;
    // The patterns are left as they are.
    EXPECT_EQ (project->bytes[580], 0x5a);
    EXPECT_EQ (project->bytes[ProjectRecord::size - 1], 0x5a);
}
