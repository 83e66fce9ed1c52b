/*
 * Checks the byte layout StandardPlavionFileAccessor writes for scene, set and global chunks, and
 * how it reads them back, broken input included. Expected files are either written by the accessor
 * and parsed with readLE32 and idAt, or assembled by hand with appendHeader so that a header can
 * disagree with its payload. Failures are compared by key through errorKeyOf, and each failing
 * case also checks that the target data keeps its earlier bytes. LimitedOutputStream makes writes
 * fail after a set number of bytes.
 */
#include "ChunkTestModel.h"

#include "core/files/StandardPlavionFileAccessor.h"

#include <gtest/gtest.h>

namespace chunk_test
{
    namespace
    {
        // Accepts `limit` bytes, then refuses every write (a full disk).
        class LimitedOutputStream : public juce::OutputStream
        {
        public:
            explicit LimitedOutputStream (size_t limitToUse) : limit (limitToUse) {}

            void flush() override {}
            // Seeking is refused, so a writer cannot go back and patch bytes it has already
            // written to this stream.
            bool setPosition (juce::int64) override { return false; }
            juce::int64 getPosition() override { return (juce::int64) written.size(); }

            bool write (const void* data, size_t numBytes) override
            {
                // Each write is all or nothing. A call that would pass the limit stores none of
                // its bytes, so `written` only ever holds whole, accepted writes.
                if (written.size() + numBytes > limit)
                    return false;

                const auto* bytes = static_cast<const juce::uint8*> (data);
                written.insert (written.end(), bytes, bytes + numBytes);
                return true;
            }

            Bytes written;

        private:
            size_t limit;
        };

        juce::uint32 readLE32 (const Bytes& bytes, size_t offset)
        {
            // Reads four bytes from offset with no bounds check, so callers assert the buffer size
            // first.
            return (juce::uint32) bytes[offset] | ((juce::uint32) bytes[offset + 1] << 8)
                | ((juce::uint32) bytes[offset + 2] << 16) | ((juce::uint32) bytes[offset + 3] << 24);
        }

        std::string idAt (const Bytes& bytes, size_t offset)
        {
            return std::string (bytes.begin() + (std::ptrdiff_t) offset, bytes.begin() + (std::ptrdiff_t) offset + 8);
        }

        template <int sceneSize>
        Bytes writeSet (int numScenes, const char* sceneId, const char* setId)
        {
            Set<sceneSize> set (numScenes);
            juce::MemoryOutputStream out;
            // A fresh accessor writes the set. The template size and the scene count alone decide
            // the layout returned.
            StandardPlavionFileAccessor().writeSceneSet (set, out, sceneId, setId, 0);
            return bytesOf (out);
        }

        // One shared accessor serves all tests through const member functions.
        const StandardPlavionFileAccessor files;
    }

    TEST (ChunkedFileTest, SceneChunkIsTheHeaderThenTheBlock)
    {
        Scene<16> scene;
        juce::MemoryOutputStream out;
        files.writeData (scene, out, "2030ScnD", 0);

        // 32 header bytes followed by the 16-byte counting image, 48 bytes in all. A single scene
        // chunk has count 1, and its data size equals its item size.
        const Bytes expected {
            0x32,
            0x30,
            0x33,
            0x30,
            0x53,
            0x63,
            0x6e,
            0x44, // "2030ScnD"
            0x20,
            0x00, // header size 32
            0x10,
            0x00,
            0x00,
            0x00, // data size 16
            0x00,
            0x00, // reserved
            0x00,
            0x00, // version
            0xff,
            0xff, // marker
            0x01,
            0x00,
            0x00,
            0x00, // count 1
            0x10,
            0x00,
            0x00,
            0x00, // item size 16
            0xff,
            0xff,
            0xff,
            0xff, // marker
            1,
            2,
            3,
            4,
            5,
            6,
            7,
            8,
            9,
            10,
            11,
            12,
            13,
            14,
            15,
            16,
        };
        EXPECT_EQ (bytesOf (out), expected);
    }

    TEST (ChunkedFileTest, SceneSetSizesCountPaddingThatIsNotWritten)
    {
        // 4 scenes of 240 bytes: 32 + 4 * (32 + 240) bytes, data size 1088.
        const auto q2020Like = writeSet<240> (4, "2020ScnD", "2020ScnS");
        // 240 is a multiple of 16, so here the bytes written and the declared data size agree.
        ASSERT_EQ (q2020Like.size(), 1120u);
        EXPECT_EQ (idAt (q2020Like, 0), "2020ScnS");
        EXPECT_EQ (readLE32 (q2020Like, 10), 1088u);
        EXPECT_EQ (readLE32 (q2020Like, 20), 4u);
        // The item size at offset 24 is the scene's own size, not the size of the inner chunk that
        // wraps it.
        EXPECT_EQ (readLE32 (q2020Like, 24), 240u);

        // 4 scenes of 97 bytes: 548 bytes follow, but the data size counts each
        // scene as 32 + 112.
        const auto q2060Like = writeSet<97> (4, "2060ScnD", "2060ScnS");
        // 548 = 32 + 4 * (32 + 97), while 576 = 4 * (32 + 112), because 97 rounds up to 112, the
        // next multiple of 16.
        ASSERT_EQ (q2060Like.size(), 548u);
        EXPECT_EQ (readLE32 (q2060Like, 10), 576u);
        EXPECT_EQ (readLE32 (q2060Like, 24), 97u);

        for (size_t k = 0; k < 4; ++k)
        {
            // The outer header takes 32 bytes and each inner chunk 129, so chunk 3 starts at 32 +
            // 3 * 129 = 419.
            const size_t inner = 32 + k * (32 + 97);
            EXPECT_EQ (idAt (q2060Like, inner), "2060ScnD");
            EXPECT_EQ (readLE32 (q2060Like, inner + 10), 97u); // data size
            EXPECT_EQ (readLE32 (q2060Like, inner + 20), 1u); // count
            // The data starts right after each inner header, which shows no padding lies between
            // the header and the data.
            EXPECT_EQ (q2060Like[inner + 32], 1); // first scene byte
        }
    }

    TEST (ChunkedFileTest, GlobalDataIsPaddedWithFFToSixteen)
    {
        Global<47> odd;
        juce::MemoryOutputStream oddOut;
        files.writeGlobalData (odd, oddOut, "2060GlbD", 0);
        const auto oddBytes = bytesOf (oddOut);
        // 32 + 48: the 47 data bytes plus one 0xff byte, so the global chunk's padding is written
        // but not counted, the opposite of the scene set.
        ASSERT_EQ (oddBytes.size(), 80u);
        EXPECT_EQ (readLE32 (oddBytes, 10), 47u); // the padding is not counted
        // Offset 78 holds the last data byte, which the counting image sets to 47. Offset 79 is
        // the single padding byte.
        EXPECT_EQ (oddBytes[32 + 46], 47);
        EXPECT_EQ (oddBytes[79], 0xff);

        Global<48> even;
        juce::MemoryOutputStream evenOut;
        files.writeGlobalData (even, evenOut, "2020GlbD", 0);
        EXPECT_EQ (evenOut.getDataSize(), 80u); // 48 is a multiple of 16: no padding
    }

    TEST (ChunkedFileTest, WhatIsWrittenReadsBack)
    {
        Set<97> written (4);
        for (int i = 0; i < 4; ++i)
            fill (*written.getSceneData (i), (juce::uint8) (0xa0 + i));

        juce::MemoryOutputStream setOut;
        files.writeSceneSet (written, setOut, "2060ScnD", "2060ScnS", 0);

        // A second chunk behind the set shows that the reader skips the set as its
        // data size says, even though that counts padding that is not there.
        Global<47> global;
        fill (global, 0x5a);
        // Written into the same stream, so the global chunk starts right after the set, at offset
        // 548.
        files.writeGlobalData (global, setOut, "2060GlbD", 0);

        juce::MemoryInputStream in (setOut.getData(), setOut.getDataSize(), false);
        Set<97> read (4);
        files.readSceneSet (read, in, "2060ScnD", "2060ScnS");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (bytesOf (*read.getSceneData (i)), bytesOf (*written.getSceneData (i)));

        // The set's data size took the stream past its end: the global chunk is
        // found again from its own start.
        in.setPosition (548);
        // Seeking to 548 is needed because, by the set's declared data size, its chunk would end
        // at 32 + 576 = 608, which is 60 bytes inside the global chunk.
        Global<47> readGlobal;
        files.readGlobalData (readGlobal, in, "2060GlbD");
        EXPECT_EQ (bytesOf (readGlobal), bytesOf (global));
    }

    TEST (ChunkedFileTest, ReadingSkipsToTheEndOfTheChunk)
    {
        // Two scene chunks whose data size is larger than their item.
        Bytes file;
        // The data size of 24 exceeds the 16-byte item. Unless the reader skips the 8 bytes of
        // 0xee, the second read would start inside them instead of at the second header at offset
        // 56.
        appendHeader (file, "2030ScnD", 16 + 8, 1, 16);
        appendBytes (file, 0x11, 16);
        appendBytes (file, 0xee, 8);
        appendHeader (file, "2030ScnD", 16, 1, 16);
        appendBytes (file, 0x22, 16);

        juce::MemoryInputStream in (file.data(), file.size(), false);
        Scene<16> first, second;
        files.readData (first, in, "2030ScnD");
        files.readData (second, in, "2030ScnD");
        EXPECT_EQ (bytesOf (first), Bytes (16, 0x11));
        EXPECT_EQ (bytesOf (second), Bytes (16, 0x22));
    }

    TEST (ChunkedFileTest, EveryBrokenChunkGivesItsKeyAndLeavesTheBlock)
    {
        // The data size always equals the item size. dataBytes sets how much payload really
        // follows, so one helper builds both short and oversized chunks.
        auto headerThen = [] (const char* id, juce::uint32 itemSize, int dataBytes, juce::uint16 headerSize = 32) {
            Bytes file;
            appendHeader (file, id, itemSize, 1, itemSize, headerSize);
            appendBytes (file, 0x77, dataBytes);
            return file;
        };

        const auto whole = headerThen ("2020ScnD", 240, 240);
        const Bytes idOnly (whole.begin(), whole.begin() + 8);
        // 20 bytes: the header stops just before its count field.
        const Bytes headerCut (whole.begin(), whole.begin() + 20);

        const struct
        {
            const char* what;
            Bytes file;
            const char* key;
        } cases[] = {
            // clang-format off
            { "empty file",               {},                                     "Exception_File_ReadError" },
            { "id cut short",             Bytes (whole.begin(), whole.begin() + 5), "Exception_File_ReadError" },
            { "ends after the id",        idOnly,                                 "Exception_File_DataSizeError" },
            { "header size 16",           headerThen ("2020ScnD", 240, 240, 16),  "Exception_File_DataSizeError" },
            { "header cut short",         headerCut,                              "Exception_File_UnexpectedEoF" },
            { "another model's id",       headerThen ("2030ScnD", 240, 240),      "Exception_File_InvalidHeader" },
            { "item size 256",            headerThen ("2020ScnD", 256, 256),      "Exception_File_DataSizeError" },
            { "item size 256, no data",   headerThen ("2020ScnD", 256, 0),        "Exception_File_DataSizeError" },
            { "data cut short",           headerThen ("2020ScnD", 240, 100),      "Exception_File_ReadError" },
            // clang-format on
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            Scene<240> scene;
            // Filled with 0x42 so that any bytes copied before a failure would show in the check
            // below.
            fill (scene, 0x42);

            juce::MemoryInputStream in (c.file.data(), c.file.size(), false);
            EXPECT_EQ (errorKeyOf ([&] { files.readData (scene, in, "2020ScnD"); }), c.key);
            // Every failing case, whichever its key, leaves all 240 bytes untouched.
            EXPECT_EQ (bytesOf (scene), Bytes (240, 0x42));
        }

        // The whole chunk reads.
        Scene<240> scene;
        juce::MemoryInputStream in (whole.data(), whole.size(), false);
        EXPECT_EQ (errorKeyOf ([&] { files.readData (scene, in, "2020ScnD"); }), "");
        // Only the complete 272-byte chunk replaces the scene, with the 0x77 payload.
        EXPECT_EQ (bytesOf (scene), Bytes (240, 0x77));
    }

    TEST (ChunkedFileTest, SetFileReplacesOnlyTheScenesBothHave)
    {
        auto setFile = [] (int numScenes) {
            Bytes file;
            // The outer data size is exact, numScenes * (32 + 16), and each inner chunk k carries
            // the byte 0xc0 + k.
            appendHeader (file, "2020ScnS", (juce::uint32) numScenes * (32 + 16), (juce::uint32) numScenes, 16);
            for (int k = 0; k < numScenes; ++k)
            {
                appendHeader (file, "2020ScnD", 16, 1, 16);
                appendBytes (file, (juce::uint8) (0xc0 + k), 16);
            }
            return file;
        };

        // Two scenes into a set of four: scenes 2 and 3 keep their content.
        {
            const auto file = setFile (2);
            juce::MemoryInputStream in (file.data(), file.size(), false);
            Set<16> set (4);
            // Scene 2 keeps its counting image and scene 3 gets 0x33, so both kinds of untouched
            // content are checked.
            fill (*set.getSceneData (3), 0x33);

            files.readSceneSet (set, in, "2020ScnD", "2020ScnS");
            EXPECT_EQ (bytesOf (*set.getSceneData (0)), Bytes (16, 0xc0));
            EXPECT_EQ (bytesOf (*set.getSceneData (1)), Bytes (16, 0xc1));
            EXPECT_EQ (bytesOf (*set.getSceneData (2)), bytesOf (Scene<16>()));
            EXPECT_EQ (bytesOf (*set.getSceneData (3)), Bytes (16, 0x33));
        }

        // Four scenes into a set of two: the rest is skipped to the end of the set.
        {
            auto file = setFile (4);
            // One extra byte after the set shows that the reader stopped at the set's end, 32 + 4
            // * 48 = 224, and not at the end of the stream, 225.
            appendBytes (file, 0x99, 1);
            juce::MemoryInputStream in (file.data(), file.size(), false);
            Set<16> set (2);

            files.readSceneSet (set, in, "2020ScnD", "2020ScnS");
            EXPECT_EQ (bytesOf (*set.getSceneData (1)), Bytes (16, 0xc1));
            EXPECT_EQ (in.getPosition(), (juce::int64) file.size() - 1);
        }
    }

    TEST (ChunkedFileTest, BrokenSetFileChangesNoScene)
    {
        auto setFileBrokenAt = [] (int brokenScene, bool wrongId) {
            Bytes file;
            appendHeader (file, "2020ScnS", 4 * (32 + 16), 4, 16);
            for (int k = 0; k < 4; ++k)
            {
                // wrongId gives the broken scene another model's id. Otherwise the broken scene
                // gets only 7 of its 16 data bytes, and the file ends there.
                appendHeader (file, k == brokenScene && wrongId ? "2030ScnD" : "2020ScnD", 16, 1, 16);
                appendBytes (file, 0xc0, k == brokenScene && ! wrongId ? 7 : 16);
                if (k == brokenScene && ! wrongId)
                    break;
            }
            return file;
        };

        Bytes otherModel;
        appendHeader (otherModel, "2030ScnS", 4 * (32 + 16), 4, 16);

        Bytes outerHeaderOnly;
        // The header announces four scenes, but no scene chunk follows it.
        appendHeader (outerHeaderOnly, "2020ScnS", 4 * (32 + 16), 4, 16);

        const struct
        {
            const char* what;
            Bytes file;
            const char* key;
        } cases[] = {
            // clang-format off
            { "another model's set",           otherModel,                "Exception_File_InvalidHeader" },
            { "scene 2 cut short",             setFileBrokenAt (2, false), "Exception_File_ReadError" },
            { "scene 1 of another model",      setFileBrokenAt (1, true),  "Exception_File_InvalidHeader" },
            { "outer header without scenes",  outerHeaderOnly,            "Exception_File_ReadError" },
            // clang-format on
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            Set<16> set (4);
            // Each scene holds its own index. In "scene 2 cut short", scenes 0 and 1 read fully
            // before the failure, and they must still hold 0 and 1 afterwards.
            for (int i = 0; i < 4; ++i)
                fill (*set.getSceneData (i), (juce::uint8) i);

            juce::MemoryInputStream in (c.file.data(), c.file.size(), false);
            EXPECT_EQ (errorKeyOf ([&] { files.readSceneSet (set, in, "2020ScnD", "2020ScnS"); }), c.key);

            for (int i = 0; i < 4; ++i)
                EXPECT_EQ (bytesOf (*set.getSceneData (i)), Bytes (16, (juce::uint8) i));
        }
    }

    TEST (ChunkedFileTest, FailedWritesThrowTheWriteKey)
    {
        const struct
        {
            const char* what;
            size_t limit;
        } sceneCases[] = {
            // clang-format off
            { "nothing fits",       0 },
            { "header fits only",   32 },
            { "data cut",           40 },
            // clang-format on
        };

        for (const auto& c : sceneCases)
        {
            SCOPED_TRACE (c.what);
            LimitedOutputStream out (c.limit);
            // Limit 0 refuses the header itself, while 32 and 40 refuse writes that come after the
            // header fits.
            EXPECT_EQ (errorKeyOf ([&] { files.writeData (Scene<16>(), out, "2030ScnD", 0); }), "Exception_File_WriteError");
        }

        // 79 bytes leave room for the header and the 47 data bytes, but not for the 80 bytes the
        // padded chunk needs.
        LimitedOutputStream globalOut (32 + 47);
        EXPECT_EQ (errorKeyOf ([&] { files.writeGlobalData (Global<47>(), globalOut, "2060GlbD", 0); }),
                   "Exception_File_WriteError");

        // 90 = 32 + 48 + 10: the outer header and the first scene chunk fit, and room runs out
        // inside the second scene's header.
        LimitedOutputStream setOut (32 + 32 + 16 + 10);
        EXPECT_EQ (errorKeyOf ([&] { files.writeSceneSet (Set<16> (4), setOut, "2030ScnD", "2030ScnS", 0); }),
                   "Exception_File_WriteError");

        // An empty set is refused before anything is written.
        juce::MemoryOutputStream emptyOut;
        EXPECT_EQ (errorKeyOf ([&] { files.writeSceneSet (Set<16> (0), emptyOut, "2030ScnD", "2030ScnS", 0); }),
                   "Common_InternalError");
        // No bytes reach the stream, not even the outer header.
        EXPECT_EQ (emptyOut.getDataSize(), 0u);
    }

    TEST (ChunkedFileTest, ProbesAnswerOnlyForTheNullIdAndReadNothing)
    {
        Bytes file;
        // A set header with a data size of 288 and one 256-byte item, and nothing after it.
        appendHeader (file, "2010ScnS", 288, 1, 256);
        juce::MemoryInputStream in (file.data(), file.size(), false);

        // Each probe given a named id answers false, even the set probe whose id matches the
        // header. Only the empty id gives true.
        EXPECT_FALSE (files.isSceneSetFile (in, "2010ScnS"));
        EXPECT_FALSE (files.isSceneDataFile (in, "2010ScnD"));
        EXPECT_FALSE (files.isGlobalDataFile (in, "2020GlbD"));
        EXPECT_TRUE (files.isSceneSetFile (in, {}));
        // All four probes leave the stream at its start.
        EXPECT_EQ (in.getPosition(), 0);
    }
}
