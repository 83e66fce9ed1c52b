/*
 * Round-trips archives between MemoryBasedZipBuilder, which writes entries into a stream, and
 * MemoryBasedZipUncompressor, which reads them back from a memory stream. Some archives come from
 * the builder through archiveOf. Others are put together by hand with storedArchive and then
 * altered byte by byte, breaking one reader rule at a time. The entry count and names can be asked
 * for as soon as the uncompressor is built, while entry data is read only after uncompressAll. In
 * these tests uncompressAll reports success even for damaged input, so damage shows only as
 * missing entries or short data.
 */
#include "sequencer/files/MemoryBasedZip.h"
#include "ZipArchive.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace plavion_editor::q2150::data::file;

namespace
{
    using Bytes = std::vector<std::uint8_t>;
    using sequencer_test::archiveOf;

    // Deterministic test data: byte i is (i * 31 + seed) mod 251, so values stay within 0..250 and
    // the sequence repeats every 251 bytes, which deflate compresses well. Seed 1 gives 1, 32, 63
    // and so on; another seed shifts the sequence so that blocks differ.
    Bytes pattern (size_t size, unsigned seed)
    {
        Bytes bytes (size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = (std::uint8_t) ((i * 31 + seed) % 251);
        return bytes;
    }

    // One stored entry, as a byte-exact archive: local header, name, data,
    // central record, end record.
    Bytes storedArchive (const std::string& name, const Bytes& data, std::uint32_t crc)
    {
        // Every length and offset is written as a single byte, so the name, the data and
        // everything before the central directory must each stay under 256 bytes; anything larger
        // would be cut to its low byte by these casts.
        const auto nameLength = (std::uint8_t) name.size();
        const auto size = (std::uint8_t) data.size();
        // Four bytes, least significant first, as every multi-byte field of the format is stored.
        auto le32 = [] (std::uint32_t v) { return Bytes { (std::uint8_t) v, (std::uint8_t) (v >> 8), (std::uint8_t) (v >> 16), (std::uint8_t) (v >> 24) }; };

        // Fixed start of the local header: signature, version needed 10, flags 0, method 0
        // (stored), time 0 and the two date bytes; the CRC, the sizes and the name length follow.
        Bytes a { 0x50, 0x4b, 0x03, 0x04, 10, 0, 0, 0, 0, 0, 0, 0, 0x21, 0x42 };
        auto c = le32 (crc);
        a.insert (a.end(), c.begin(), c.end());
        // Compressed and uncompressed size are both the data length, because stored data is not
        // transformed; the extra length is 0, which ends the fixed header at 30 bytes.
        a.insert (a.end(), { size, 0, 0, 0, size, 0, 0, 0, nameLength, 0, 0, 0 });
        a.insert (a.end(), name.begin(), name.end());
        a.insert (a.end(), data.begin(), data.end());

        // The local part ends here, so its length is where the central directory begins: 30 + 1 +
        // 3 = 34 for the name "x" and three data bytes.
        const auto directoryStart = (std::uint8_t) a.size();
        // Central record start: signature, made by 20, needed 10, flags, method, time and date,
        // mirroring the local header, with the same CRC added next.
        a.insert (a.end(), { 0x50, 0x4b, 0x01, 0x02, 20, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0x21, 0x42 });
        a.insert (a.end(), c.begin(), c.end());
        a.insert (a.end(), { size, 0, 0, 0, size, 0, 0, 0, nameLength, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
        a.insert (a.end(), name.begin(), name.end());
        // The central record is 46 fixed bytes plus the name, so 47 for "x".
        const auto directorySize = (std::uint8_t) (a.size() - directoryStart);

        // End record: disk numbers 0, one entry on this disk and in total, the directory size and
        // offset, and no comment. At 22 bytes it makes the archive for "x" 34 + 47 + 22 = 103
        // bytes.
        a.insert (a.end(), { 0x50, 0x4b, 0x05, 0x06, 0, 0, 0, 0, 1, 0, 1, 0, directorySize, 0, 0, 0, directoryStart, 0, 0, 0, 0, 0 });
        return a;
    }

    // Couples a reader to an archive. stream is declared before zip, so it is built first and zip
    // is handed a stream that already exists. The stream is told not to copy, so the vector passed
    // in must outlive the Read.
    struct Read
    {
        explicit Read (const Bytes& archive) : stream (archive.data(), archive.size(), false), zip (stream) {}

        juce::MemoryInputStream stream;
        MemoryBasedZipUncompressor zip;
    };
}

// Pins every byte the builder writes for a stored entry at level 0, fixed time and date included,
// so the builder's output must not depend on the clock.
TEST (MemoryBasedZip, StoredEntryIsByteExact)
{
    MemoryBasedZipBuilder builder;
    builder.add ("x", "abc", 3, 0);

    // clang-format off
    const Bytes expected {
        // local header: signature, version 10, flags, method 0, time, date 2013-01-01,
        // CRC-32 of "abc", sizes 3 and 3, name length 1, no extra field
        0x50, 0x4b, 0x03, 0x04,  0x0a, 0x00,  0x00, 0x00,  0x00, 0x00,  0x00, 0x00,  0x21, 0x42,
        0xc2, 0x41, 0x24, 0x35,  0x03, 0x00, 0x00, 0x00,  0x03, 0x00, 0x00, 0x00,  0x01, 0x00,  0x00, 0x00,
        'x',  'a', 'b', 'c',
        // central record: signature, made by 20, the same 26 bytes, comment, disk,
        // attributes, local header offset 0
        0x50, 0x4b, 0x01, 0x02,  0x14, 0x00,  0x0a, 0x00,  0x00, 0x00,  0x00, 0x00,  0x00, 0x00,  0x21, 0x42,
        0xc2, 0x41, 0x24, 0x35,  0x03, 0x00, 0x00, 0x00,  0x03, 0x00, 0x00, 0x00,  0x01, 0x00,  0x00, 0x00,
        0x00, 0x00,  0x00, 0x00,  0x00, 0x00,  0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,
        'x',
        // end record: one entry, directory of 47 bytes at offset 34
        0x50, 0x4b, 0x05, 0x06,  0x00, 0x00,  0x00, 0x00,  0x01, 0x00,  0x01, 0x00,
        0x2f, 0x00, 0x00, 0x00,  0x22, 0x00, 0x00, 0x00,  0x00, 0x00,
    };
    // clang-format on

    EXPECT_EQ (archiveOf (builder), expected);
    // 30 + 1 + 3 for the local part, 46 + 1 for the central record and 22 for the end record.
    EXPECT_EQ (expected.size(), 103u);
}

// Four blocks of very different sizes, one of them all zeros, deflated at level 5 and expected
// back in the order they were added.
TEST (MemoryBasedZip, FourEntriesAtLevelFiveReadBackInOrder)
{
    const Bytes blocks[] = { pattern (150000, 1), Bytes (216, 0), pattern (24640, 2), pattern (504, 3) };
    const char* names[] = { "projects", "scales", "controls", "global" };

    MemoryBasedZipBuilder builder;
    for (int i = 0; i < 4; ++i)
        builder.add (names[i], blocks[i].data(), blocks[i].size(), 5);
    const auto archive = archiveOf (builder);

    Read read (archive);
    // The count is known straight from the central directory, before anything is inflated.
    ASSERT_EQ (read.zip.getNumEntries(), 4);
    EXPECT_TRUE (read.zip.uncompressAll().wasOk());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (read.zip.getEntryName (i), names[i]);
        EXPECT_EQ (read.zip.getData (names[i]), blocks[i]) << names[i];
    }
    // Indices outside 0..3 give an empty name rather than failing, and an unknown name gives empty
    // data.
    EXPECT_EQ (read.zip.getEntryName (4), juce::String());
    EXPECT_EQ (read.zip.getEntryName (-1), juce::String());
    EXPECT_TRUE (read.zip.getData ("missing").empty());

    // Deflated: method 8, and the first entry's data is smaller than its bytes.
    EXPECT_EQ (archive[8], 8);
    // In the first local header the method sits at offset 8 and the compressed size at offsets 18
    // to 21, little-endian.
    const auto compressedSize = (std::uint32_t) archive[18] | ((std::uint32_t) archive[19] << 8) | ((std::uint32_t) archive[20] << 16) | ((std::uint32_t) archive[21] << 24);
    EXPECT_LT (compressedSize, 150000u);
}

// Starts from the 103-byte hand-built archive and breaks one thing per case. entries is the count
// the reader must report, and data is what getData must give for name.
TEST (MemoryBasedZip, ReaderRules)
{
    const Bytes abc { 'a', 'b', 'c' };
    const auto single = storedArchive ("x", abc, 0x352441c2);

    struct Case
    {
        const char* rule;
        Bytes archive;
        int entries;
        const char* name;
        Bytes data;
    };

    // Appends spaces after the end record, moving it away from the stream's end. With 1,002 extra
    // bytes the record starts 1,002 + 22 = 1,024 bytes before the end and is still found; with
    // 1,003 it starts 1,025 before and the archive reads as empty.
    auto withTail = [&] (size_t extra) {
        auto a = single;
        a.insert (a.end(), extra, 0x20);
        return a;
    };
    auto changed = [&] (size_t at, std::uint8_t value) {
        auto a = single;
        a.at (at) = value;
        return a;
    };
    // The last six bytes of the end record are the four-byte directory offset followed by the
    // two-byte comment length, so this rewrites the offset little-endian.
    auto directoryOffset = [&] (std::uint32_t offset) {
        auto a = single;
        for (int i = 0; i < 4; ++i)
            a.at (a.size() - 6 + (size_t) i) = (std::uint8_t) (offset >> (8 * i));
        return a;
    };

    // A broken local signature keeps the entry listed from the central directory but yields no
    // data. A directory offset with bit 31 set, or equal to the 103-byte length, lists no entries
    // at all.
    const Case cases[] = {
        { "plain", single, 1, "x", abc },
        // The end record is looked for in the last 1,024 bytes only.
        { "1,000 bytes appended", withTail (1000), 1, "x", abc },
        { "1,002 bytes appended", withTail (1002), 1, "x", abc },
        { "1,003 bytes appended", withTail (1003), 0, "x", {} },
        { "1,100 bytes appended", withTail (1100), 0, "x", {} },
        { "local header without its signature", changed (0, 0x51), 1, "x", {} },
        { "directory offset with bit 31", directoryOffset (0x80000022u), 0, "x", {} },
        { "directory offset past the end", directoryOffset (103), 0, "x", {} },
        { "empty stream", {}, 0, "x", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rule);
        Read read (c.archive);
        EXPECT_EQ (read.zip.getNumEntries(), c.entries);
        // Every case, the empty stream included, still reports success; failure shows only as
        // fewer entries or empty data.
        EXPECT_TRUE (read.zip.uncompressAll().wasOk());
        EXPECT_EQ (read.zip.getData (c.name), c.data);
    }

    // A stored size (in the central record) beyond the stream: the data ends
    // where the stream does, 72 bytes after the local header's 31.
    const auto longer = changed (34 + 20, 200);
    // Offset 20 of the central record, which starts at 34, is its compressed size, now 200. The
    // local header still says 3, so getting 72 bytes shows the size is taken from the central
    // record and cut at the stream's end.
    Read read (longer);
    EXPECT_TRUE (read.zip.uncompressAll().wasOk());
    const auto& data = read.zip.getData ("x");
    ASSERT_EQ (data.size(), 72u);
    // Only the first three of those bytes belong to the entry; the rest are the central and end
    // records that follow it.
    EXPECT_EQ (Bytes (data.begin(), data.begin() + 3), abc);
}

// Two entries named "a" and one added with a folder path. The folder path is the name read back,
// and that entry gives no data.
TEST (MemoryBasedZip, SameNamesAndFolders)
{
    MemoryBasedZipBuilder builder;
    builder.add ("a", "first", 5, 0);
    builder.add ("a", "second", 6, 5);
    builder.add ("b", "folder", 6, 0, "dir/");
    const auto archive = archiveOf (builder);

    Read read (archive);
    ASSERT_EQ (read.zip.getNumEntries(), 3);
    EXPECT_EQ (read.zip.getEntryName (0), "a");
    EXPECT_EQ (read.zip.getEntryName (1), "a");
    EXPECT_EQ (read.zip.getEntryName (2), "dir/");
    EXPECT_TRUE (read.zip.uncompressAll().wasOk());
    // With duplicate names, lookup by name gives the first entry's bytes, not the second's.
    EXPECT_EQ (read.zip.getData ("a"), (Bytes { 'f', 'i', 'r', 's', 't' }));
    EXPECT_TRUE (read.zip.getData ("dir/").empty());
}

// An entry's name is bytes another program wrote: it reads as text with a
// mark for each stretch that is not UTF-8, the letters kept, and the entry's
// bytes are found under the name read.
TEST (MemoryBasedZip, EntryNamesThatAreNotTextReadWithMarks)
{
    const Bytes abc { 'a', 'b', 'c' };
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        // The name bytes go unchanged into both the local and the central record, so the reader
        // alone decides how they become text.
        const auto archive = storedArchive (c.bytes, abc, 0x352441c2);
        Read read (archive);
        ASSERT_EQ (read.zip.getNumEntries(), 1);
        EXPECT_EQ (read.zip.getEntryName (0), test_support::textOf (c.shown));
        EXPECT_TRUE (read.zip.uncompressAll().wasOk());
        // Looking the entry up by the name as read, rather than by the raw bytes, must find its
        // data.
        EXPECT_EQ (read.zip.getData (read.zip.getEntryName (0)), abc);
    }
}

// Level 0 must write method 0, equal compressed and uncompressed sizes, and the bytes copied right
// after the 30-byte header and the one-byte name.
TEST (MemoryBasedZip, LevelZeroStoresTheBytes)
{
    const auto data = pattern (5000, 9);
    MemoryBasedZipBuilder builder;
    builder.add ("s", data.data(), data.size(), 0);
    const auto archive = archiveOf (builder);

    EXPECT_EQ (archive[8], 0); // method stored
    EXPECT_EQ (Bytes (archive.begin() + 18, archive.begin() + 22), Bytes (archive.begin() + 22, archive.begin() + 26));
    EXPECT_EQ (Bytes (archive.begin() + 31, archive.begin() + 31 + 5000), data);
    // Local header 30, name 1, data 5000, central record 46 plus name 1, end record 22.
    EXPECT_EQ (archive.size(), 30u + 1 + 5000 + 46 + 1 + 22);
}

TEST (MemoryBasedZip, NoEntryIsInflatedPastItsLimit)
{
    // 64 MB of zeros deflate to about 64 KB: a small archive that would
    // take a lot of memory to read whole.
    const Bytes zeros (64 * 1024 * 1024, 0);
    MemoryBasedZipBuilder builder;
    builder.add ("bomb", zeros.data(), zeros.size(), 9);
    builder.add ("small", "abc", 3, 9);
    const auto archive = archiveOf (builder);
    EXPECT_LT (archive.size(), 100000u);

    Read read (archive);
    // The limit function gets each entry's index and returns the most bytes to keep: 1,000 for the
    // first entry and 10 for the second, whose 3 bytes fit within it.
    EXPECT_TRUE (read.zip.uncompressAll ([] (int index) { return index == 0 ? size_t (1000) : size_t (10); }).wasOk());
    EXPECT_EQ (read.zip.getData ("bomb"), Bytes (1000, 0));
    EXPECT_EQ (read.zip.getData ("small"), (Bytes { 'a', 'b', 'c' }));

    // Without a limit function an entry is kept up to the default bound.
    Read whole (archive);
    EXPECT_TRUE (whole.zip.uncompressAll().wasOk());
    // std::min keeps the check valid whether defaultEntryLimit lies above or below the 64 MB of
    // input.
    EXPECT_EQ (whole.zip.getData ("bomb").size(), std::min<size_t> (zeros.size(), MemoryBasedZipUncompressor::defaultEntryLimit));
}

// Letters drawn from four symbols with a fixed seed, so every run builds the same data, which
// deflates but not to almost nothing.
TEST (MemoryBasedZip, ACutDeflateStreamGivesWhatCameBefore)
{
    Bytes data (100000);
    std::mt19937 random (4);
    for (auto& b : data)
        b = (std::uint8_t) ('a' + random() % 4);
    MemoryBasedZipBuilder builder;
    builder.add ("d", data.data(), data.size(), 5);
    auto archive = archiveOf (builder);

    // Halve the compressed size the central record gives.
    const auto directory = (size_t) archive.at (archive.size() - 6) | ((size_t) archive.at (archive.size() - 5) << 8);
    std::uint32_t compressedSize = 0;
    for (int i = 3; i >= 0; --i)
        compressedSize = (compressedSize << 8) | archive.at (directory + 20 + (size_t) i);
    compressedSize /= 2;
    for (int i = 0; i < 4; ++i)
        archive.at (directory + 20 + (size_t) i) = (std::uint8_t) (compressedSize >> (8 * i));

    Read read (archive);
    EXPECT_TRUE (read.zip.uncompressAll().wasOk());
    const auto& got = read.zip.getData ("d");
    // With half the compressed bytes the reader must give a proper prefix: shorter than the whole,
    // longer than a quarter of it, and equal to the start of the original.
    EXPECT_LT (got.size(), data.size());
    EXPECT_GT (got.size(), data.size() / 4);
    EXPECT_TRUE (std::equal (got.begin(), got.end(), data.begin()));
}
