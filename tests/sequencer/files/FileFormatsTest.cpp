/*
 * Tests the device's file formats end to end: a 256-byte header holding a 32-byte type text and a
 * SHA-256 digest of the body, then either one record or a ZIP archive of four entries named
 * projects, scales, controls and global. AllData fills the records from a seeded formula so that a
 * write, a read into differently seeded records and a byte comparison show a round trip, and equal
 * seeds show that a refused read changed nothing. Cases build bad files by changing bytes,
 * building archives by hand or patching ZIP headers, and then resealing the digest with withHeader
 * so that only the rule under test can fail. Memory limits run in a child process, and failed
 * saves are forced through file permissions, RLIMIT_FSIZE, injected save steps and a small mounted
 * file system.
 */
#include "sequencer/files/FileFormats.h"
#include "ZipArchive.h"
#include "platform/AtomicSave.h"
#include "sequencer/files/MemoryBasedZip.h"
#include "support/FileBytes.h"
#include "support/PathKinds.h"
#include "support/Sanitizers.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data::file;

namespace built_programs
{
    /** tests/sequencer/files/CappedRead.cpp */
    extern const char* const cappedRead;
}

namespace
{
    using Bytes = std::vector<std::uint8_t>;
    using sequencer_test::archiveOf;

    // Adds a seeded fill and a byte-for-byte equality to the device records, so the tests can
    // compare the projects, scales, control mappings and global block in one step.
    struct AllData : WholeDeviceRecords
    {
        /** Every byte from a simple formula, different per seed. */
        void fill (unsigned seed)
        {
            // Every byte of the object is written, padding included, so the memcmp in operator==
            // compares only bytes that fill set or that a read wrote. With seed 5, for example,
            // byte 100 is (1 + 500) % 253 = 248.
            auto* bytes = reinterpret_cast<std::uint8_t*> (this);
            for (size_t i = 0; i < sizeof (*this); ++i)
                bytes[i] = (std::uint8_t) ((i / 97 + i * seed) % 253);
        }

        // Equal only when every byte matches. Two objects filled with the same seed compare equal,
        // and the reader tests rely on that to show that a failed read left the target untouched.
        bool operator== (const AllData& other) const { return std::memcmp (this, &other, sizeof (*this)) == 0; }
    };

    // Allocated on the heap because the projects alone take 15,896,832 bytes (64 records of
    // 248,388).
    std::unique_ptr<AllData> makeData (unsigned seed)
    {
        auto data = std::make_unique<AllData>();
        data->fill (seed);
        return data;
    }

    using test_support::bytesOf;

    // The old file is deleted first so that no bytes from an earlier, longer case remain behind
    // the new content.
    void writeBytes (const juce::File& file, const Bytes& bytes)
    {
        file.deleteFile();
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }

    // FileHeader::make computes the digest over the given body, so any body changed by hand
    // becomes a file whose digest matches again. The body is copied only when it is non-empty, so
    // an empty vector's data pointer is never passed to memcpy.
    Bytes withHeader (FileKind kind, const Bytes& body)
    {
        const auto header = FileHeader::make (kind, body.data(), body.size());
        Bytes file (header.size() + body.size());
        std::memcpy (file.data(), header.data(), header.size());
        if (! body.empty())
            std::memcpy (file.data() + header.size(), body.data(), body.size());
        return file;
    }

    /** Runs a program; its exit code, with its output in `output`. */
    int run (const juce::StringArray& command, juce::String& output)
    {
        // Returns -1 when the program cannot be started. Otherwise the output is collected before
        // the exit code is read, and the wait is bounded at 60,000 ms.
        juce::ChildProcess process;
        if (! process.start (command))
            return -1;
        output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        return (int) process.getExitCode();
    }

    // Each test gets a fresh temporary folder. TearDown first clears read-only flags recursively,
    // because a test that fails after making the folder read-only would otherwise leave it
    // undeletable.
    struct FileFormatsTest : ::testing::Test
    {
        void SetUp() override
        {
            folder = juce::File::createTempFile ("sequencer-files");
            ASSERT_TRUE (folder.createDirectory());
        }

        void TearDown() override
        {
            folder.setReadOnly (false, true);
            folder.deleteRecursively();
        }

        juce::File folder;
    };

    // Reads under a data limit, each in a process of its own that holds no
    // memory an earlier case freed (CappedRead.cpp). The sanitizers'
    // allocators do not run under such a limit: CI runs these in the
    // optimised build.
    struct FileFormatsWithoutSanitizers : FileFormatsTest
    {
        /** The result code of reading the file in a fresh process whose data
            may grow by headroom bytes once it holds the records. */
        int readWithHeadroom (const juce::File& file, size_t headroom)
        {
            juce::String output;
            // The headroom goes to the child process in whole KiB, rounded down: 4 MiB becomes
            // 4096.
            const auto code = run ({ built_programs::cappedRead, file.getFullPathName(), juce::String ((juce::int64) (headroom / 1024)) }, output);
            // Codes of 100 and above mean the child failed before it reached the read (bad
            // arguments, no VmData, getrlimit or setrlimit failing), so the test reports the
            // child's output instead of treating that code as a read result.
            EXPECT_LT (code, 100) << output;
            return code;
        }
    };
}

//==============================================================================
TEST_F (FileFormatsTest, HeaderLayoutAndDigest)
{
    // A scale "INIT" with all twelve notes on, at value 0.
    ScaleRecord scale {};
    // The scale body is 36 bytes: the name is at its start, and each of the twelve notes has its
    // enable byte at ScaleRecord::enableOffset.
    std::memcpy (scale.bytes, "INIT", 4);
    for (int note = 0; note < 12; ++note)
        scale.bytes[ScaleRecord::enableOffset (note)] = 1;

    const auto file = folder.getChildFile ("init.ostrscale");
    ASSERT_EQ (writeSingleItemFile (file, FileKind::scale, scale.bytes), success);
    const auto bytes = bytesOf (file);
    // 256 header bytes plus the 36-byte scale body.
    ASSERT_EQ (bytes.size(), 292u);

    Bytes expected;
    // The 31 visible characters plus the literal's terminating zero make up the 32 type-text bytes
    // copied on the next line.
    const char typeText[] = "OSTR Scale File                "; // 31 characters, then 0
    expected.insert (expected.end(), typeText, typeText + 32);
    expected.insert (expected.end(), { 0x01, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00 });
    // SHA-256 of the 36 body bytes (sha256sum of the same bytes).
    juce::MemoryBlock digestBytes;
    digestBytes.loadFromHexString ("b5316223fdd5bdcbcab7619abe447d9f43a360625f768e765b717ef61f052dfd");
    const auto* d = static_cast<const std::uint8_t*> (digestBytes.getData());
    expected.insert (expected.end(), d, d + 32);
    // 32 type-text bytes, 8 fixed bytes, 32 digest bytes and 184 bytes of 0xff make up the
    // 256-byte header, and the body follows it.
    expected.insert (expected.end(), 184, 0xff);
    expected.insert (expected.end(), std::begin (scale.bytes), std::end (scale.bytes));

    EXPECT_EQ (bytes, expected);
}

TEST_F (FileFormatsTest, TypeTextsAndSingleItemSizes)
{
    struct Case
    {
        FileKind kind;
        // The project literal spells out one zero and adds its own terminator, so all three texts
        // provide exactly 32 bytes for memcmp.
        const char* text; // the 32 type-text bytes, zeros included
        size_t fileSize;
    };
    // clang-format off
    const Case cases[] = {
        { FileKind::project,        "OSTR Project File             \0",  248644 },
        { FileKind::scale,          "OSTR Scale File                ",    292 },
        { FileKind::controlMapping, "OSTR Control Mapping File      ",   1796 },
    };
    // clang-format on

    auto data = makeData (3);
    // One record of each kind, taken from the middle of the arrays so that a write of the wrong
    // record would show.
    const void* records[] = { data->projects + 5, data->scales + 2, data->controlMappings + 7 };

    for (int i = 0; i < 3; ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.text);
        const auto file = folder.getChildFile ("item" + juce::String (i));
        ASSERT_EQ (writeSingleItemFile (file, c.kind, records[i]), success);
        const auto bytes = bytesOf (file);
        ASSERT_EQ (bytes.size(), c.fileSize);
        EXPECT_EQ (0, std::memcmp (bytes.data(), c.text, 32));
        // Whatever the text, its last byte is zero.
        EXPECT_EQ (bytes[31], 0);
        // Everything after the header is the record as it lies in memory: 248,644 - 256 = 248,388
        // bytes for a project, 36 for a scale and 1,540 for a control mapping.
        EXPECT_EQ (0, std::memcmp (bytes.data() + 256, records[i], c.fileSize - 256));
    }

    // The project's type text is one space shorter: bytes 30 and 31 are 0.
    const auto project = bytesOf (folder.getChildFile ("item0"));
    EXPECT_EQ (project[29], ' ');
    EXPECT_EQ (project[30], 0);

    // The whole-device file's text.
    Bytes whole;
    ASSERT_EQ (makeWholeDeviceFile (data->view(), whole), success);
    // Checked on the bytes made in memory, with nothing written to disk.
    EXPECT_EQ (0, std::memcmp (whole.data(), "OSTR ALL                       ", 32));
}

TEST_F (FileFormatsTest, WholeDeviceRoundTrip)
{
    auto source = makeData (5);
    const auto file = folder.getChildFile ("all.ostr");
    // The target is filled with a different seed, so equality afterwards can only come from the
    // read.
    ASSERT_EQ (writeWholeDeviceFile (file, source->view()), success);

    auto target = makeData (6);
    ASSERT_EQ (readWholeDeviceFile (file, target->view()), success);
    EXPECT_TRUE (*target == *source);

    // A second save replaces the first and leaves nothing else behind.
    auto other = makeData (7);
    ASSERT_EQ (writeWholeDeviceFile (file, other->view()), success);
    ASSERT_EQ (readWholeDeviceFile (file, target->view()), success);
    EXPECT_TRUE (*target == *other);
    // Counts files and folders, ignoring hidden ones. The check below lists files including hidden
    // ones, so a temporary file left over from the replacing save fails one of the two counts
    // whatever its name.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (FileFormatsTest, WholeDeviceReaderRules)
{
    auto source = makeData (11);
    Bytes good;
    ASSERT_EQ (makeWholeDeviceFile (source->view(), good), success);
    // The archive alone, without the header, for cases that append to the body and reseal it.
    const Bytes goodBody (good.begin() + 256, good.end());

    // Entry i of an archiveWith call takes its bytes from sources[i] whatever its name, so a
    // renamed or reordered entry still holds the data of its position. The fifth pointer serves
    // the three-byte extra entry.
    const void* sources[] = { source->projects, source->scales, source->controlMappings, &source->global, source->scales };
    // Level 0 stores the entries, and the default level 5 deflates them.
    auto archiveWith = [&] (std::vector<std::pair<const char*, size_t>> entries, int level = 5) {
        MemoryBasedZipBuilder builder;
        for (size_t i = 0; i < entries.size(); ++i)
            builder.add (entries[i].first, sources[i], entries[i].second, level);
        return withHeader (FileKind::wholeDevice, archiveOf (builder));
    };
    // The sizes of the four blocks: 64 projects of 248,388 bytes, 216 bytes of scales (6 x 36),
    // 24,640 bytes of control mappings (16 x 1,540) and the 504-byte global block.
    const size_t full[] = { 15896832, 216, 24640, 504 };

    struct Case
    {
        const char* rule;
        Bytes file;
        int code;
    };

    auto changed = [&] (size_t at) {
        auto f = good;
        // Flips the lowest bit of one byte without resealing, so a change past the type text
        // breaks either the body or the stored digest.
        f.at (at) ^= 0x01;
        return f;
    };
    // An archive whose name `written` is made `name`, bytes of the same
    // length, in its local header and its directory; the digest made to fit.
    auto withNameBytes = [&] (const Bytes& file, const std::string& written, const std::string& name) {
        // The body is patched and then resealed, so the digest still fits.
        Bytes body (file.begin() + 256, file.end());
        // A placeholder name of the same length is built and then overwritten, so every length and
        // offset in the archive stays right. The count must be 2: once in the local header and
        // once in the central directory.
        int found = 0;
        for (auto at = std::search (body.begin(), body.end(), written.begin(), written.end()); at != body.end();
             at = std::search (at + 1, body.end(), written.begin(), written.end()), ++found)
            std::copy (name.begin(), name.end(), at);
        EXPECT_EQ (found, 2) << written;
        return withHeader (FileKind::wholeDevice, body);
    };
    auto withTail = [&] (size_t extra) {
        // Zero bytes appended after the archive's end, resealed so that only their number matters.
        auto body = goodBody;
        body.insert (body.end(), extra, 0);
        return withHeader (FileKind::wholeDevice, body);
    };

    // Entry n's CRC-32 made wrong in its local header and in the directory
    // alike, the digest made to fit again: only the checksum tells.
    auto withWrongChecksum = [&] (int n) {
        auto body = goodBody;
        int local = 0, central = 0;
        // Scans the body for ZIP signatures, read little-endian: 0x04034b50 starts a local header
        // and 0x02014b50 a central directory entry.
        for (size_t at = 0; at + 4 <= body.size(); ++at)
        {
            const auto signature = (std::uint32_t) body[at] | (std::uint32_t) body[at + 1] << 8
                | (std::uint32_t) body[at + 2] << 16 | (std::uint32_t) body[at + 3] << 24;
            // The post-increment makes the n-th local header and the n-th directory entry match.
            // Their CRC-32 fields sit at offset 14 and offset 16, and the same XOR keeps the two
            // copies equal.
            if ((signature == 0x04034b50 && local++ == n) || (signature == 0x02014b50 && central++ == n))
                body[at + (signature == 0x04034b50 ? 14u : 16u)] ^= 0x5a;
        }
        // Four local headers found means the scan saw exactly the four entries.
        EXPECT_EQ (local, 4);
        return withHeader (FileKind::wholeDevice, body);
    };

    // clang-format off
    const Case cases[] = {
        { "as written", good, success },
        { "type text changed", changed (0), success },
        { "header byte 100 changed", changed (100), success },
        { "one body byte changed", changed (300), badContents },
        { "one digest byte changed", changed (45), badContents },
        { "header only, digest of the empty body", withHeader (FileKind::wholeDevice, {}), badContents },
        { "255 bytes", Bytes (good.begin(), good.begin() + 255), badContents },
        { "body cut short", Bytes (good.begin(), good.end() - 1), badContents },
        { "stored entries", archiveWith ({ { "projects", full[0] }, { "scales", full[1] }, { "controls", full[2] }, { "global", full[3] } }, 0), success },
        { "six bytes more in the scales", archiveWith ({ { "projects", full[0] }, { "scales", full[1] + 6 }, { "controls", full[2] }, { "global", full[3] } }), success },
        { "five entries", archiveWith ({ { "projects", full[0] }, { "scales", full[1] }, { "controls", full[2] }, { "global", full[3] }, { "more", 3 } }), badContents },
        { "three entries", archiveWith ({ { "projects", full[0] }, { "scales", full[1] }, { "controls", full[2] } }), badContents },
        { "global one byte short", archiveWith ({ { "projects", full[0] }, { "scales", full[1] }, { "controls", full[2] }, { "global", 503 } }), badContents },
        { "projects one byte short", archiveWith ({ { "projects", full[0] - 1 }, { "scales", full[1] }, { "controls", full[2] }, { "global", full[3] } }), badContents },
        { "other names, right order", archiveWith ({ { "a", full[0] }, { "b", full[1] }, { "c", full[2] }, { "d", full[3] } }), badContents },
        { "all four named projects", archiveWith ({ { "projects", full[0] }, { "projects", full[1] }, { "projects", full[2] }, { "projects", full[3] } }), badContents },
        { "two entries of one name", archiveWith ({ { "projects", full[0] }, { "projects", full[1] }, { "controls", full[2] }, { "global", full[3] } }), badContents },
        { "names in another order", archiveWith ({ { "projects", full[0] }, { "controls", full[1] }, { "scales", full[2] }, { "global", full[3] } }), badContents },
        { "name in another case", archiveWith ({ { "Projects", full[0] }, { "scales", full[1] }, { "controls", full[2] }, { "global", full[3] } }), badContents },
        { "a zero byte after a right name", withNameBytes (archiveWith ({ { "projectsZ", full[0] }, { "scales", full[1] }, { "controls", full[2] }, { "global", full[3] } }), "projectsZ", std::string ("projects\0", 9)), badContents },
        { "a Latin-1 letter in a name", withNameBytes (archiveWith ({ { "projects", full[0] }, { "scalZs", full[1] }, { "controls", full[2] }, { "global", full[3] } }), "scalZs", "scal\xe9s"), badContents },
        { "wrong CRC-32 of the projects", withWrongChecksum (0), badContents },
        { "wrong CRC-32 of the scales", withWrongChecksum (1), badContents },
        { "wrong CRC-32 of the controls", withWrongChecksum (2), badContents },
        { "wrong CRC-32 of the global block", withWrongChecksum (3), badContents },
        { "500 bytes after the archive", withTail (500), success },
        { "1,100 bytes after the archive", withTail (1100), badContents },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Rules shown by the cases: the type text and the 0xff padding are not checked, while a
        // body or digest byte, a short file, entry names, their order and case, entry sizes and
        // CRCs are. Up to 500 trailing bytes read, but 1,100 are refused.
        SCOPED_TRACE (c.rule);
        const auto file = folder.getChildFile ("case.ostr");
        writeBytes (file, c.file);

        // Two copies filled with the same seed: one is read into and the other stays as it was.
        auto target = makeData (12);
        const auto before = makeData (12);
        EXPECT_EQ (readWholeDeviceFile (file, target->view()), c.code);

        if (c.code != success)
        {
            // A refused read must leave every record as it was, with no partial copy.
            EXPECT_TRUE (*target == *before) << "a failed read changed the data";
        }
        else
        {
            // For the success cases that archiveWith built, the first bytes of each entry are the
            // source's own bytes, so a read of the sizes the records hold reproduces the source.
            EXPECT_TRUE (*target == *source);
        }
    }

    // A path with no file and a path that is a folder both give cannotOpen.
    EXPECT_EQ (readWholeDeviceFile (folder.getChildFile ("missing.ostr"), source->view()), cannotOpen);
    EXPECT_EQ (readWholeDeviceFile (folder, source->view()), cannotOpen);
}

TEST_F (FileFormatsTest, HugeBodiesAndDeflateBombsAreBounded)
{
    auto source = makeData (13);

    // A body above the cap is refused before anything is read into memory
    // (a sparse file: it takes no disk space).
    const auto huge = folder.getChildFile ("huge.ostr");
    // A header sealed for an empty body. Extending the file with zeros then makes a body one byte
    // over maxWholeDeviceBodySize without writing those bytes.
    writeBytes (huge, withHeader (FileKind::wholeDevice, {}));
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), (std::uintmax_t) (256 + maxWholeDeviceBodySize + 1));
    auto target = makeData (14);
    // The body's size alone decides here: the zeros do not match the empty-body digest either, but
    // the read must be refused before any of them are read.
    EXPECT_EQ (readWholeDeviceFile (huge, target->view()), badContents);

    // A "projects" entry of 64 MB of zeros deflates to 64 KB: refused by the
    // size its directory records, before anything is inflated. One that
    // records a size that fits but inflates to more is refused at that size.
    Bytes zeros (64 * 1024 * 1024, 0);
    auto bombWith = [&] (size_t projectsSize) {
        MemoryBasedZipBuilder builder;
        // 64 MiB of zeros at level 9 compress to well under 100,000 bytes, as the size check on
        // the bomb file below confirms.
        builder.add ("projects", zeros.data(), projectsSize, 9);
        builder.add ("scales", source->scales, sizeof (source->scales), 5);
        builder.add ("controls", source->controlMappings, sizeof (source->controlMappings), 5);
        builder.add ("global", &source->global, sizeof (source->global), 5);
        return withHeader (FileKind::wholeDevice, archiveOf (builder));
    };
    auto recordedSizeOfProjects = [] (Bytes file, std::uint32_t size) {
        // The uncompressed size in the local header and in the directory.
        for (size_t at = 256; at + 46 <= file.size(); ++at)
        {
            // Byte checks for the two ZIP signatures. A header is patched only when its name
            // starts with 'p', which only "projects" does among the four names. The name begins at
            // offset 30 in a local header and at offset 46 in a directory entry.
            const bool local = file[at] == 0x50 && file[at + 1] == 0x4b && file[at + 2] == 3 && file[at + 3] == 4;
            const bool central = file[at] == 0x50 && file[at + 1] == 0x4b && file[at + 2] == 1 && file[at + 3] == 2;
            // Writes the size little-endian into the uncompressed-size field: offset 22 in a local
            // header and offset 24 in a directory entry.
            if ((local || central) && file[at + (local ? 30u : 46u)] == 'p')
                for (int i = 0; i < 4; ++i)
                    file[at + (local ? 22u : 24u) + (size_t) i] = (std::uint8_t) (size >> (8 * i));
        }
        // Removes the old header and reseals the patched archive.
        const Bytes body (file.begin() + 256, file.end());
        return withHeader (FileKind::wholeDevice, body);
    };

    const auto bomb = folder.getChildFile ("bomb.ostr");
    writeBytes (bomb, bombWith (zeros.size()));
    // Shows that the bomb is small on disk, so its refusal depends on the recorded size or the
    // inflated output and not on the file's size.
    EXPECT_LT (bomb.getSize(), 100000);
    EXPECT_EQ (readWholeDeviceFile (bomb, target->view()), badContents);

    // The recorded size becomes 15,896,832 + 100 = 15,896,932 bytes, while the data still inflates
    // to 64 MiB.
    writeBytes (bomb, recordedSizeOfProjects (bombWith (zeros.size()), (std::uint32_t) (15896832 + 100)));
    EXPECT_EQ (readWholeDeviceFile (bomb, target->view()), badContents);

    // One that records a size that fits but inflates to less is refused
    // too: the output made at the recorded size is not filled.
    writeBytes (bomb, recordedSizeOfProjects (bombWith (15896832), (std::uint32_t) (15896832 + 100)));
    // The data inflates to exactly 15,896,832 bytes against the recorded 15,896,932, leaving 100
    // bytes of the output unfilled.
    EXPECT_EQ (readWholeDeviceFile (bomb, target->view()), badContents);

    // The same archive of exactly the projects' size opens.
    writeBytes (bomb, bombWith (15896832));
    // Releases the 64 MiB buffer before the last read.
    zeros = Bytes();
    EXPECT_EQ (readWholeDeviceFile (bomb, target->view()), success);
    // The last byte of the 64th project, which came from the zeros.
    EXPECT_EQ (target->projects[63].bytes[ProjectRecord::size - 1], 0);
    EXPECT_EQ (0, std::memcmp (target->scales, source->scales, sizeof (target->scales)));
}

TEST_F (FileFormatsWithoutSanitizers, RunningOutOfMemoryIsCodeOne)
{
    PLAVION_SKIP_UNDER_SANITIZERS ("the sanitizers' allocators do not run under a data limit");

    auto source = makeData (15);
    const auto file = folder.getChildFile ("stored.ostr");
    MemoryBasedZipBuilder builder;
    // Level 0 stores the entries, so the body is about 16 MB and the memory needed for the
    // projects cannot come from a small archive.
    builder.add ("projects", source->projects, sizeof (source->projects), 0);
    builder.add ("scales", source->scales, sizeof (source->scales), 0);
    builder.add ("controls", source->controlMappings, sizeof (source->controlMappings), 0);
    builder.add ("global", &source->global, sizeof (source->global), 0);
    writeBytes (file, withHeader (FileKind::wholeDevice, archiveOf (builder)));

    // A few megabytes: reading the 16 MB body cannot get its memory. With
    // room for it, the same file reads.
    EXPECT_EQ (readWithHeadroom (file, 4 * 1024 * 1024), outOfMemory);
    // With 4 MiB of headroom (4096 KiB), the read reports outOfMemory instead of failing in
    // another way. With 64 MiB (65,536 KiB), the same file reads.
    EXPECT_EQ (readWithHeadroom (file, 64 * 1024 * 1024), success);
}

TEST_F (FileFormatsWithoutSanitizers, AFullDeviceOpensWithOneCopyOfItsProjects)
{
    PLAVION_SKIP_UNDER_SANITIZERS ("the sanitizers' allocators do not run under a data limit");

    // The projects inflate into memory of their own before anything is
    // copied into the records: one copy of them, made once at the size the
    // archive records, and a few megabytes for the rest. A copy grown as
    // the bytes come holds half of it and all of it at once on the way.
    auto source = makeData (16);
    const auto file = folder.getChildFile ("all.ostr");
    ASSERT_EQ (writeWholeDeviceFile (file, source->view()), success);
    // The seeded data compresses to under 1 MiB, so the file's own bytes take little of the
    // headroom.
    ASSERT_LT (file.getSize(), 1024 * 1024);

    // The headroom is 15,896,832 + 4,194,304 = 20,091,136 bytes, passed as 19,620 KiB. One extra
    // copy of the projects fits, but two would not.
    EXPECT_EQ (readWithHeadroom (file, sizeof (source->projects) + 4 * 1024 * 1024), success);
}

//==============================================================================
TEST_F (FileFormatsTest, SingleItemReaderRules)
{
    auto data = makeData (21);
    const auto projectFile = folder.getChildFile ("p.ostrproj");
    const auto scaleFile = folder.getChildFile ("s.ostrscale");
    const auto mappingFile = folder.getChildFile ("c.ostrctrl");
    // Written from record 1 of each kind and read back into record 9 or 4, so a reader that used
    // the wrong index would not match.
    ASSERT_EQ (writeSingleItemFile (projectFile, FileKind::project, data->projects + 1), success);
    ASSERT_EQ (writeSingleItemFile (scaleFile, FileKind::scale, data->scales + 1), success);
    ASSERT_EQ (writeSingleItemFile (mappingFile, FileKind::controlMapping, data->controlMappings + 1), success);

    const auto project = bytesOf (projectFile);
    // A hundred 0x77 bytes after the record: the reader still succeeds, so it accepts trailing
    // bytes.
    auto extended = project;
    extended.insert (extended.end(), 100, 0x77);
    auto changedBody = project;
    // Flips the high bit of byte 1,000 of the body, which breaks the digest.
    changedBody.at (256 + 1000) ^= 0x80;
    auto changedText = project;
    // Changes a byte of the type text only. The success expected for this case shows that the text
    // is not checked.
    changedText.at (3) = 'X';

    struct Case
    {
        const char* rule;
        Bytes file;
        FileKind reader;
        int code;
    };
    const Case cases[] = {
        { "project file", project, FileKind::project, success },
        { "extra bytes after the record", extended, FileKind::project, success },
        { "type text changed", changedText, FileKind::project, success },
        { "one byte short", Bytes (project.begin(), project.end() - 1), FileKind::project, badContents },
        { "header only", Bytes (project.begin(), project.begin() + 256), FileKind::project, badContents },
        { "one body byte changed", changedBody, FileKind::project, badContents },
        { "a scale file read as a mapping", bytesOf (scaleFile), FileKind::controlMapping, badContents },
        { "a mapping file read as a scale", bytesOf (mappingFile), FileKind::scale, badContents },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rule);
        const auto file = folder.getChildFile ("case");
        writeBytes (file, c.file);

        auto target = makeData (22);
        const auto before = makeData (22);
        void* record = c.reader == FileKind::project ? (void*) (target->projects + 9)
            : c.reader == FileKind::scale            ? (void*) (target->scales + 4)
                                                     : (void*) (target->controlMappings + 9);
        // A scale file is 36 bytes of body against the 1,540 a mapping needs. A mapping file has
        // 1,540 bytes where a scale takes 36. Both are refused.
        EXPECT_EQ (readSingleItemFile (file, c.reader, record), c.code);

        if (c.code == success)
        {
            // Only the project reader has success cases, so the comparison always uses the project
            // slot.
            EXPECT_EQ (0, std::memcmp (target->projects + 9, data->projects + 1, sizeof (ProjectRecord)));
        }
        else
        {
            EXPECT_TRUE (*target == *before);
        }
    }

    ScaleRecord scale {};
    // A missing path gives cannotOpen before the scale's bytes are used.
    EXPECT_EQ (readSingleItemFile (folder.getChildFile ("missing.ostrscale"), FileKind::scale, scale.bytes), cannotOpen);
}

//==============================================================================
TEST_F (FileFormatsTest, AFailedSaveLeavesTheOldFile)
{
    auto data = makeData (31);
    const auto file = folder.getChildFile ("keep.ostr");
    const Bytes old { 'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e' };
    writeBytes (file, old);

    auto onlyTheOldFileIsThere = [&] {
        EXPECT_EQ (bytesOf (file), old);
        const auto children = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
        EXPECT_EQ (children.size(), 1) << "temporary files left behind";
    };

    // A folder that cannot be written. root ignores permissions, so the
    // attempt runs with an ordinary user's file-system identity.
    {
        // Only the folder itself is made read-only, so no new file, temporary or final, can be
        // created in it.
        ASSERT_TRUE (folder.setReadOnly (true, false));
        const bool root = geteuid() == 0;
        // Only the identity used for file-system checks changes, and it is set back before the
        // asserts below.
        if (root)
            setfsuid (65534);
        const auto result = writeWholeDeviceFile (file, data->view());
        const auto singleResult = writeSingleItemFile (file, FileKind::scale, data->scales);
        // The identity and the folder's write permission are both restored before any EXPECT, so a
        // failed check cannot leave the process or the folder in the restricted state.
        if (root)
            setfsuid (0);
        ASSERT_TRUE (folder.setReadOnly (false, false));

        EXPECT_EQ (result, cannotOpen);
        EXPECT_EQ (singleResult, cannotOpen);
        onlyTheOldFileIsThere();
    }

    // A full disk: writes past 4 KB fail (the signal a process gets for
    // that is ignored here, as the shell's default limit would not raise it).
    {
        // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit
        // fails with an error, and the save must report that error.
        const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit previousLimit {};
        ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previousLimit), 0);
        rlimit limited = previousLimit;
        // 4,096 bytes is below even the smallest whole-device file, and far below the 248,644
        // bytes of a project file.
        limited.rlim_cur = 4096;
        ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

        const auto result = writeWholeDeviceFile (file, data->view());
        const auto singleResult = writeSingleItemFile (file, FileKind::project, data->projects);

        // Restores the limit and the handler before the expectations, so the rest of the test
        // writes without the cap.
        setrlimit (RLIMIT_FSIZE, &previousLimit);
        std::signal (SIGXFSZ, previousHandler);

        EXPECT_EQ (result, writeFailed);
        EXPECT_EQ (singleResult, writeFailed);
        onlyTheOldFileIsThere();
    }

    // A folder where the file should be, and a folder that is not there.
    const auto subfolder = folder.getChildFile ("sub");
    ASSERT_TRUE (subfolder.createDirectory());
    // A folder in the target's place gives cannotOpen, and the folder is still there afterwards.
    EXPECT_EQ (writeWholeDeviceFile (subfolder, data->view()), cannotOpen);
    EXPECT_TRUE (subfolder.isDirectory());
    // A parent folder that does not exist also gives cannotOpen.
    EXPECT_EQ (writeWholeDeviceFile (folder.getChildFile ("nowhere/x.ostr"), data->view()), cannotOpen);
}

//==============================================================================
TEST_F (FileFormatsTest, OtherZipToolsReadOurFiles)
{
    auto data = makeData (41);
    const auto file = folder.getChildFile ("all.ostr");
    ASSERT_EQ (writeWholeDeviceFile (file, data->view()), success);

    // Python's zipfile over the whole file (it allows for the header in
    // front): four entries, every CRC good.
    const char* script = "import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1])\n"
                         "print(z.testzip())\n"
                         "print(' '.join('%s:%d:%d' % (i.filename, i.file_size, i.compress_type) for i in z.infolist()))\n";
    juce::String output;
    // zipfile finds the archive after the 256-byte header. testzip() prints None when every
    // entry's CRC checks out.
    ASSERT_EQ (run ({ "python3", "-c", script, file.getFullPathName() }, output), 0) << output;
    // Each entry is listed as name:size:method. Method 8 is deflate, so all four entries are
    // deflated.
    EXPECT_EQ (output.trim(), "None\nprojects:15896832:8 scales:216:8 controls:24640:8 global:504:8");

    // unzip tests the body on its own.
    const auto body = folder.getChildFile ("body.zip");
    const auto bytes = bytesOf (file);
    // Writes only the bytes after the 256-byte header, so unzip sees a plain archive.
    writeBytes (body, Bytes (bytes.begin() + 256, bytes.end()));
    EXPECT_EQ (run ({ "unzip", "-t", body.getFullPathName() }, output), 0) << output;
    EXPECT_TRUE (output.contains ("No errors detected")) << output;
}

TEST_F (FileFormatsTest, WeReadArchivesOtherToolsWrite)
{
    // Python writes a deflated and a stored whole-device archive of a known
    // content, and an archive with a folder and a stored entry.
    const char* script = "import sys, zipfile\n"
                         "def block(size, seed):\n"
                         "    b = bytes((i * seed + 7) % 251 for i in range(4096))\n"
                         "    return (b * (size // 4096 + 1))[:size]\n"
                         "sizes = [('projects', 15896832), ('scales', 216), ('controls', 24640), ('global', 504)]\n"
                         "for path, method in ((sys.argv[1], zipfile.ZIP_DEFLATED), (sys.argv[2], zipfile.ZIP_STORED)):\n"
                         "    with zipfile.ZipFile(path, 'w', method) as z:\n"
                         "        for n, (name, size) in enumerate(sizes):\n"
                         "            z.writestr(name, block(size, n + 3))\n"
                         "with zipfile.ZipFile(sys.argv[3], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                         "    z.writestr('folder/', b'')\n"
                         "    z.writestr('text.txt', b'hello ' * 1000)\n"
                         "    z.writestr(zipfile.ZipInfo('raw.bin'), bytes(range(256)), compress_type=zipfile.ZIP_STORED)\n";

    const auto deflated = folder.getChildFile ("deflated.zip");
    const auto stored = folder.getChildFile ("stored.zip");
    const auto mixed = folder.getChildFile ("mixed.zip");
    juce::String output;
    ASSERT_EQ (run ({ "python3", "-c", script, deflated.getFullPathName(), stored.getFullPathName(), mixed.getFullPathName() }, output), 0) << output;

    auto expectedBlock = [] (size_t size, unsigned seed) {
        // Matches the Python block: Python repeats a 4096-byte pattern, so byte i uses i % 4096.
        Bytes b (size);
        for (size_t i = 0; i < size; ++i)
            b[i] = (std::uint8_t) (((i % 4096) * seed + 7) % 251);
        return b;
    };

    // The same content as deflated entries and as stored entries, read through our reader. The
    // seeds 3 to 6 follow Python's n + 3 for the four entries.
    for (const auto& archiveFile : { deflated, stored })
    {
        SCOPED_TRACE (archiveFile.getFileName());
        const auto file = folder.getChildFile ("python.ostr");
        // Our header is put in front of the Python archive, with its digest computed over that
        // archive.
        writeBytes (file, withHeader (FileKind::wholeDevice, bytesOf (archiveFile)));

        auto target = std::make_unique<AllData>();
        ASSERT_EQ (readWholeDeviceFile (file, target->view()), success);
        EXPECT_EQ (0, std::memcmp (target->projects, expectedBlock (15896832, 3).data(), sizeof (target->projects)));
        EXPECT_EQ (0, std::memcmp (target->scales, expectedBlock (216, 4).data(), sizeof (target->scales)));
        EXPECT_EQ (0, std::memcmp (target->controlMappings, expectedBlock (24640, 5).data(), sizeof (target->controlMappings)));
        EXPECT_EQ (0, std::memcmp (&target->global, expectedBlock (504, 6).data(), sizeof (target->global)));
    }

    const auto mixedBytes = bytesOf (mixed);
    juce::MemoryInputStream stream (mixedBytes.data(), mixedBytes.size(), false);
    // The third archive goes straight to the uncompressor, with no header. It holds a folder
    // entry, a deflated text and a stored binary.
    MemoryBasedZipUncompressor zip (stream);
    ASSERT_EQ (zip.getNumEntries(), 3);
    EXPECT_EQ (zip.getEntryName (0), "folder/");
    EXPECT_TRUE (zip.uncompressAll().wasOk());
    // The folder entry holds no data.
    EXPECT_TRUE (zip.getData ("folder/").empty());
    const auto& text = zip.getData ("text.txt");
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) text.data(), (int) text.size()), juce::String::repeatedString ("hello ", 1000));
    Bytes raw (256);
    for (int i = 0; i < 256; ++i)
        raw[(size_t) i] = (std::uint8_t) i;
    EXPECT_EQ (zip.getData ("raw.bin"), raw);
}

//==============================================================================
TEST_F (FileFormatsTest, EveryReaderAnswersEveryKindOfPathAtOnce)
{
    auto data = makeData (51);
    Bytes whole;
    ASSERT_EQ (makeWholeDeviceFile (data->view(), whole), success);

    struct Reader
    {
        const char* name;
        Bytes file;
        std::function<int (const juce::File&)> read;
    };

    auto singleItem = [&] (FileKind kind, const void* record) {
        const auto* bytes = static_cast<const std::uint8_t*> (record);
        // A file of one record: a header sealed over singleItemSize(kind) bytes taken from the
        // record.
        return withHeader (kind, Bytes (bytes, bytes + singleItemSize (kind)));
    };

    auto target = makeData (52);
    const Reader readers[] = {
        { "whole device", whole, [&] (const juce::File& f) { return readWholeDeviceFile (f, target->view()); } },
        { "project", singleItem (FileKind::project, data->projects),
          [&] (const juce::File& f) { return readSingleItemFile (f, FileKind::project, target->projects); } },
        { "scale", singleItem (FileKind::scale, data->scales),
          [&] (const juce::File& f) { return readSingleItemFile (f, FileKind::scale, target->scales); } },
        { "control mapping", singleItem (FileKind::controlMapping, data->controlMappings),
          [&] (const juce::File& f) { return readSingleItemFile (f, FileKind::controlMapping, target->controlMappings); } },
    };

    for (const auto& reader : readers)
    {
        const auto kindsFolder = folder.getChildFile (reader.name);
        // Each reader gets its own folder, so the path kinds made for one reader do not collide
        // with another's.
        ASSERT_TRUE (kindsFolder.createDirectory().wasOk());

        for (const auto& kind : test_support::makePathKinds (kindsFolder, ".ostr", reader.file))
        {
            SCOPED_TRACE (juce::String (reader.name) + ", " + kind.kind);
            int code = -1;
            // returnsInTime fails if the read blocks, for instance on a path that is not a regular
            // file, instead of returning an error.
            ASSERT_TRUE (test_support::returnsInTime (kindsFolder, [&] { code = reader.read (kind.path); })) << "the reader waited";
            // Only the regular-file kind reads. Every other kind of path gives cannotOpen.
            EXPECT_EQ (code, kind.isRegularFile ? success : cannotOpen);
        }
    }
}

TEST_F (FileFormatsTest, NoSaveReportsSuccessWithoutTheWholeFile)
{
    auto data = makeData (53);

    struct Writer
    {
        const char* name;
        std::function<int (const juce::File&)> write;
        std::function<int (const juce::File&)> readBack;
    };

    auto target = makeData (54);
    const Writer writers[] = {
        { "whole device", [&] (const juce::File& f) { return writeWholeDeviceFile (f, data->view()); },
          [&] (const juce::File& f) { return readWholeDeviceFile (f, target->view()); } },
        { "project", [&] (const juce::File& f) { return writeSingleItemFile (f, FileKind::project, data->projects + 3); },
          [&] (const juce::File& f) { return readSingleItemFile (f, FileKind::project, target->projects); } },
        { "scale", [&] (const juce::File& f) { return writeSingleItemFile (f, FileKind::scale, data->scales + 1); },
          [&] (const juce::File& f) { return readSingleItemFile (f, FileKind::scale, target->scales); } },
        { "control mapping", [&] (const juce::File& f) { return writeSingleItemFile (f, FileKind::controlMapping, data->controlMappings); },
          [&] (const juce::File& f) { return readSingleItemFile (f, FileKind::controlMapping, target->controlMappings); } },
    };

    const Bytes old { 'o', 'l', 'd' };
    auto check = [&] (const juce::File& file, const Writer& writer, int expectedCode) {
        writeBytes (file, old);
        const auto code = writer.write (file);

        EXPECT_EQ (code, expectedCode);

        if (code == success)
        {
            // A reported success is checked by reading the file back with the matching reader,
            // which checks size and digest, so a truncated file would fail.
            EXPECT_EQ (writer.readBack (file), success) << "the whole file";
        }
        else
        {
            // On failure, the bytes "old" must still be there unchanged.
            EXPECT_EQ (bytesOf (file), old) << "the old file as it was";
        }

        // After any outcome, no file in the folder may carry a temporary save name.
        for (const auto& entry : juce::RangedDirectoryIterator (file.getParentDirectory(), false, "*", juce::File::findFiles))
            EXPECT_FALSE (platform::isTemporaryFileName (entry.getFile().getFileName()));
    };

    for (const auto& writer : writers)
    {
        for (const auto step : { platform::SaveStep::open, platform::SaveStep::write, platform::SaveStep::flush,
                                 platform::SaveStep::sizeCheck, platform::SaveStep::rename })
        {
            SCOPED_TRACE (juce::String (writer.name) + ", step " + juce::String ((int) step));
            // Makes the next saves fail at the given step. The step is reset to none right after
            // each check, so later writers are unaffected.
            platform::failSavesAtForTesting (step);
            // Only a failure at opening gives cannotOpen. Failures at writing, flushing, the size
            // check or renaming all give writeFailed.
            check (folder.getChildFile ("target.ostr"), writer, step == platform::SaveStep::open ? cannotOpen : writeFailed);
            platform::failSavesAtForTesting (platform::SaveStep::none);
        }
    }

    // A nearly full disk: 4 KB free, then room for everything.
    test_support::SmallFileSystem disk (2048);
    // The test is skipped when the small file system cannot be mounted, and the reason is
    // reported.
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot().toStdString();

    for (const auto& writer : writers)
    {
        SCOPED_TRACE (juce::String (writer.name) + " on a full disk");
        const auto file = disk.getFolder().getChildFile ("target.ostr");
        writeBytes (file, old);
        // Leaves 4,096 bytes free, next to the old three-byte file.
        const auto filler = disk.fillAllBut (4096);
        // A scale file (292 bytes) and a mapping file (1,796 bytes) fit in 4 KiB, but a project
        // file (248,644 bytes) and a whole-device file do not.
        const bool fits = std::string (writer.name) == "scale" || std::string (writer.name) == "control mapping";
        check (file, writer, fits ? success : writeFailed);

        // With the filler gone there is room again, and every writer must now succeed over the old
        // file.
        filler.deleteFile();
        check (file, writer, success);
    }
}
