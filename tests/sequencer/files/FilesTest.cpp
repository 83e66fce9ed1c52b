/*
 * Tests the data-file layer under the editor: the factory load, the factory image resource,
 * whole-device files, single-item files and the keys of the result codes. A whole-device file is a
 * 256-byte header followed by a ZIP archive whose entries hold projects, scales, controls and
 * global data; the tests walk that archive byte by byte. The container arrays are global state, so
 * each test first loads the factory defaults and then writes to the arrays or reads them back
 * directly.
 */
#include "sequencer/files/Files.h"
#include "core/resources/ResourceIndex.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/FactoryData.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/files/FileFormats.h"
#include "sequencer/files/MemoryBasedZip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data;
using namespace plavion_editor::q2150::data::file;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // True also for size 0, since all_of over an empty range is true.
    bool allZero (const void* from, size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*> (from);
        return std::all_of (bytes, bytes + size, [] (std::uint8_t b) { return b == 0; });
    }

    std::uint16_t le16 (const Bytes& b, size_t at) { return (std::uint16_t) (b[at] | (b[at + 1] << 8)); }
    // Joins two 16-bit halves, the low half first, as ZIP stores its 32-bit fields.
    std::uint32_t le32 (const Bytes& b, size_t at) { return (std::uint32_t) le16 (b, at) | ((std::uint32_t) le16 (b, at + 2) << 16); }

    struct FilesTest : ::testing::Test
    {
        void SetUp() override
        {
            folder = juce::File::createTempFile ("sequencer-container-files");
            ASSERT_TRUE (folder.createDirectory());
            // Every test starts from the same factory container state, because earlier tests leave
            // the global arrays changed.
            ASSERT_EQ (loadFactoryDefaults(), success);
        }

        void TearDown() override { folder.deleteRecursively(); }

        juce::File folder;
    };
}

TEST_F (FilesTest, FactoryDefaultsAreTheFactoryState)
{
    // Scales are zeroed by the factory load, and only there.
    std::memset (getScales(), 0x33, sizeof (ScaleRecord) * numScales);
    getProjects()[10].bytes[100] = 9;
    ASSERT_EQ (loadFactoryDefaults(), success);

    EXPECT_TRUE (allZero (getProjects(), sizeof (ProjectRecord) * numProjects));
    EXPECT_TRUE (allZero (getScales(), sizeof (ScaleRecord) * numScales));

    // Every editor slot holds the factory mapping: knob 1 and pad 2 by hand.
    for (int slot = 0; slot < numControlMappings; ++slot)
    {
        const auto* mapping = getControlMapping (slot);
        // Every slot starts with "CTRL". The two byte runs below are compared at offsets 25 and 17
        // * 25 of each mapping.
        EXPECT_EQ (0, std::memcmp (mapping->bytes, "CTRL", 4)) << slot;
        const Byte knob1[] = { 0, 0, 1, 0, 39, 0, 127, 0, 0, 127, 0, 0, 127, 0, 0, 127, 0, 127, 0, 0, 127 };
        EXPECT_EQ (0, std::memcmp (mapping->bytes + 25, knob1, sizeof (knob1))) << slot;
        const Byte pad2[] = { 0, 0, 2, 1, 0, 127, 0, 1, 49, 64, 0, 0, 127, 0, 0, 0, 127 };
        EXPECT_EQ (0, std::memcmp (mapping->bytes + 17 * 25, pad2, sizeof (pad2))) << slot;
    }

    // The device forms are the factory blocks.
    for (int slot = 0; slot < numControlMappings; ++slot)
        EXPECT_EQ (0, std::memcmp (getDeviceControlMappings()[slot].bytes, getFactoryControlMapping (slot)->bytes, 2048)) << slot;
    EXPECT_EQ (0, std::memcmp (getDeviceGlobalBlock()->bytes, getFactoryGlobalBlock()->bytes, 512));

    // The global set with its bounds: factory values and the non-parameter
    // triples' own bounds.
    const auto* set = getGlobalParameters();
    struct Triple
    {
        int id;
        Byte minimum, maximum, value;
    };
    // clang-format off
    const Triple triples[] = {
        {  2, 1,   4,   1 }, { 17, 0,   9,  4 }, { 31, 0, 129, 0 }, { 34, 0, 255, 0 }, { 47, 0, 129, 0 },
        { 50, 0, 255,   0 }, { 63, 0, 129,  0 }, { 66, 0, 255, 0 }, { 51, 0,  15, 1 }, { 70, 0,  15, 2 },
        { 85, 0, 128,  36 }, { 87, 0, 128, 35 }, { 162, 0, 128, 50 }, { 166, 0, 1, 1 },
    };
    // clang-format on
    for (const auto& t : triples)
    {
        SCOPED_TRACE (t.id);
        EXPECT_EQ (set->bytes[3 * t.id], t.minimum);
        EXPECT_EQ (set->bytes[3 * t.id + 1], t.maximum);
        EXPECT_EQ (set->bytes[3 * t.id + 2], t.value);
    }
}

TEST_F (FilesTest, FactoryImageIsAWholeDeviceFileWithALongerScalesEntry)
{
    const auto image = ResourceIndex::find ("q2150_factory_reset_data_ostr");
    ASSERT_TRUE (image.exists());
    // The first 32 bytes are a space-padded tag that ends in a NUL.
    EXPECT_EQ (0, std::memcmp (image.data, "OSTR ALL                       \0", 32));

    // Its digest fits (loading the factory state does not check it).
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (image.data);
    // The digest covers everything after the 256-byte header, the same span the archive is read
    // from below.
    EXPECT_TRUE (FileHeader::digestMatches (bytes, bytes + 256, (size_t) image.size - 256));

    // false means the stream reads the resource's bytes in place instead of copying them.
    juce::MemoryInputStream body (bytes + 256, (size_t) image.size - 256, false);
    MemoryBasedZipUncompressor zip (body);
    ASSERT_EQ (zip.getNumEntries(), 4);
    EXPECT_TRUE (zip.uncompressAll().wasOk());
    EXPECT_EQ (zip.getData ("projects").size(), 15896832u);
    EXPECT_EQ (zip.getData ("scales").size(), 222u);
    EXPECT_EQ (zip.getData ("controls").size(), 24640u);
    EXPECT_EQ (zip.getData ("global").size(), 504u);
}

TEST_F (FilesTest, SavedNewStateHasTheFourEntries)
{
    const auto file = folder.getChildFile ("new.ostr");
    ASSERT_EQ (writeAllDataFile (file), success);

    juce::MemoryBlock block;
    ASSERT_TRUE (file.loadFileAsData (block));
    const auto* raw = static_cast<const std::uint8_t*> (block.getData());
    const Bytes body (raw + 256, raw + block.getSize());

    struct Entry
    {
        const char* name;
        std::uint32_t size;
        bool knownCrc;
        std::uint32_t crc;
    };
    // The CRCs of the projects and scales entries are fixed values. The other two depend on the
    // factory content, so only their sizes are checked.
    const Entry entries[] = {
        { "projects", 15896832, true, 0x4a7de745 }, // CRC-32 of that many zero bytes
        { "scales", 216, true, 0x84957f6d },
        { "controls", 24640, false, 0 },
        { "global", 504, false, 0 },
    };

    // Walk the local headers.
    size_t at = 0;
    std::vector<size_t> offsets;
    for (const auto& e : entries)
    {
        SCOPED_TRACE (e.name);
        // ASSERT, because the le16 and le32 reads below would otherwise run past the buffer.
        ASSERT_LE (at + 30, body.size());
        offsets.push_back (at);
        // ZIP local file header. Its layout puts the CRC at 14, the compressed size at 18, the
        // uncompressed size at 22, and the name and extra-field lengths at 26 and 28.
        EXPECT_EQ (le32 (body, at), 0x04034b50u);
        EXPECT_EQ (le16 (body, at + 4), 10); // version needed
        EXPECT_EQ (le16 (body, at + 6), 0); // flags
        EXPECT_EQ (le16 (body, at + 8), 8); // deflated
        EXPECT_EQ (le16 (body, at + 10), 0); // time 00:00
        EXPECT_EQ (le16 (body, at + 12), 0x4221); // 2013-01-01
        if (e.knownCrc)
        {
            EXPECT_EQ (le32 (body, at + 14), e.crc);
        }
        EXPECT_EQ (le32 (body, at + 22), e.size);
        const auto nameLength = le16 (body, at + 26);
        EXPECT_EQ (nameLength, std::strlen (e.name));
        EXPECT_EQ (le16 (body, at + 28), 0);
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) body.data() + at + 30, nameLength), e.name);
        at += 30u + nameLength + le32 (body, at + 18);
    }

    // The central directory follows, one record per entry, then the end record.
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (entries[i].name);
        // ZIP central directory record. The local header offset at 42 must equal the offset
        // recorded in the walk above, entry by entry.
        EXPECT_EQ (le32 (body, at), 0x02014b50u);
        EXPECT_EQ (le16 (body, at + 4), 20); // made by
        EXPECT_EQ (le16 (body, at + 6), 10);
        EXPECT_EQ (le16 (body, at + 10), 8);
        EXPECT_EQ (le16 (body, at + 14), 0x4221);
        EXPECT_EQ (le32 (body, at + 24), entries[i].size);
        EXPECT_EQ (le32 (body, at + 42), offsets[i]);
        // Steps over the 46 fixed bytes plus the name length at 28.
        at += 46u + le16 (body, at + 28);
    }
    // The end-of-central-directory record: both entry counts are 4, and its 22 bytes, with no
    // comment, end the file.
    EXPECT_EQ (le32 (body, at), 0x06054b50u);
    EXPECT_EQ (le16 (body, at + 8), 4);
    EXPECT_EQ (le16 (body, at + 10), 4);
    EXPECT_EQ (at + 22, body.size());
}

TEST_F (FilesTest, WholeDeviceFileRoundTripThroughTheContainer)
{
    // Changes a byte in each part of the container, including the exists flag, so the round trip
    // covers all four entries.
    getProjects()[3].setExists (true);
    getProjects()[3].bytes[200000] = 0x42;
    getScales()[5].bytes[0] = 'Q';
    getControlMapping (15)->bytes[1500] = 0x99;
    setGlobalValue (*getGlobalParameters(), 17, 7);
    getDeviceGlobalBlock()->bytes[500] = 0x55; // device forms are not saved

    const auto file = folder.getChildFile ("round.ostr");
    ASSERT_EQ (writeAllDataFile (file), success);
    ASSERT_EQ (loadFactoryDefaults(), success);
    // A value different from the one set before writing. Because 0x66 survives the read, the
    // device block is shown not to come from the file.
    getDeviceGlobalBlock()->bytes[500] = 0x66;

    ASSERT_EQ (readAllDataFile (file), success);
    EXPECT_TRUE (getProjects()[3].exists());
    EXPECT_EQ (getProjects()[3].bytes[200000], 0x42);
    EXPECT_EQ (getScales()[5].bytes[0], 'Q');
    EXPECT_EQ (getControlMapping (15)->bytes[1500], 0x99);
    EXPECT_EQ (getGlobalValue (*getGlobalParameters(), 17), 7);
    EXPECT_EQ (getDeviceGlobalBlock()->bytes[500], 0x66);

    // A damaged file changes nothing.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // Byte 1000 lies inside the archive, so the digest in the header no longer matches.
    static_cast<char*> (bytes.getData())[1000] ^= 1;
    const auto damaged = folder.getChildFile ("damaged.ostr");
    ASSERT_TRUE (damaged.replaceWithData (bytes.getData(), bytes.getSize()));
    ASSERT_EQ (loadFactoryDefaults(), success);
    // Factory defaults were loaded just before, so project 3 not existing shows that the rejected
    // file changed nothing.
    EXPECT_EQ (readAllDataFile (damaged), badContents);
    EXPECT_FALSE (getProjects()[3].exists());
    EXPECT_EQ (readAllDataFile (folder.getChildFile ("missing.ostr")), cannotOpen);

    // unpackAllData takes the archive alone.
    juce::MemoryInputStream archive (static_cast<const char*> (bytes.getData()) + 256, bytes.getSize() - 256, false);
    static_cast<char*> (bytes.getData())[1000] ^= 1;
    EXPECT_EQ (unpackAllData (archive), success);
    EXPECT_TRUE (getProjects()[3].exists());
}

TEST_F (FilesTest, SingleItemFilesOfTheContainersRecords)
{
    getProjects()[5].bytes[68 + 4] = 'Z';
    getScales()[2].bytes[0] = 'S';
    getControlMapping (4)->bytes[30] = 0x21;

    const auto project = folder.getChildFile ("p.ostrproj");
    const auto scale = folder.getChildFile ("s.ostrscale");
    const auto mapping = folder.getChildFile ("c.ostrctrl");
    ASSERT_EQ (writeProjectFile (project, getProjects, 5), success);
    ASSERT_EQ (writeScaleFile (scale, getScales, 2), success);
    ASSERT_EQ (writeControlMappingFile (mapping, getControlMappings, 4), success);
    // The file sizes are fixed for each item kind.
    EXPECT_EQ (project.getSize(), 248644);
    EXPECT_EQ (scale.getSize(), 292);
    EXPECT_EQ (mapping.getSize(), 1796);

    // Reading into a different index than the one written copies the record there: project 63 must
    // match project 5 byte for byte.
    ASSERT_EQ (readProjectFile (project, getProjects, 63), success);
    ASSERT_EQ (readScaleFile (scale, getScales, 0), success);
    ASSERT_EQ (readControlMappingFile (mapping, getControlMappings, 15), success);
    EXPECT_EQ (0, std::memcmp (getProjects()[63].bytes, getProjects()[5].bytes, sizeof (ProjectRecord)));
    EXPECT_EQ (getScales()[0].bytes[0], 'S');
    EXPECT_EQ (getControlMapping (15)->bytes[30], 0x21);

    // An index outside the array touches neither a file nor a record.
    const auto none = folder.getChildFile ("none.ostrproj");
    // The valid ranges are projects 0 to 63, scales 0 to 5 and mappings 0 to 15. Any index outside
    // them returns cannotOpen before the file is created or read.
    EXPECT_EQ (writeProjectFile (none, getProjects, -1), cannotOpen);
    EXPECT_EQ (writeScaleFile (none, getScales, 6), cannotOpen);
    EXPECT_EQ (writeControlMappingFile (none, getControlMappings, 16), cannotOpen);
    EXPECT_FALSE (none.exists());
    EXPECT_EQ (readProjectFile (project, getProjects, 64), cannotOpen);
    EXPECT_EQ (readScaleFile (scale, getScales, -1), cannotOpen);
    EXPECT_EQ (readControlMappingFile (mapping, getControlMappings, 16), cannotOpen);
}

TEST (SequencerFileResults, KeysOfTheResultCodes)
{
    // success has an empty key; each failure code has its own key.
    EXPECT_STREQ (getResultKey (success), "");
    EXPECT_STREQ (getResultKey (outOfMemory), "error_memory");
    EXPECT_STREQ (getResultKey (cannotOpen), "file_error_open");
    EXPECT_STREQ (getResultKey (badContents), "file_error_file_contents");
    EXPECT_STREQ (getResultKey (writeFailed), "file_error_write");
}
