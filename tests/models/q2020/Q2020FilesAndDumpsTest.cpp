// The Q2020's three files and two dumps, byte for byte as written out here
// from the chunk layout, the frame layout and the factory images.

#include "FactoryImages.h"
#include "FileErrorKey.h"

#include "core/files/DataFiles.h"
#include "core/files/FileException.h"
#include "midi/protocol/ProtocolTestBytes.h"
#include "models/q2020/Q2020Data.h"
#include "models/q2020/Q2020Support.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace q2020_files_and_dumps_test
{
    using model_fixture::errorKeyOf;

    namespace
    {
        using Bytes = std::vector<std::uint8_t>;

        using protocol_test::hexBytes;

        // Takes the left operand by value and appends the right one to that copy, so expected
        // images can be chained as a + b + c without changing the shared header constants.
        Bytes operator+ (Bytes a, const Bytes& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }

        using test_support::bytesOf;

        // Copies every byte of a model data block into a vector so it can be compared with
        // EXPECT_EQ and printed on failure. It sits beside the stream overload brought in by the
        // using-declaration.
        Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

        // Chunk headers: id, header size 32 (20 00), data size, 0, version 0,
        // FF FF, count, item size, FF FF FF FF.
        const Bytes sceneChunkHeader = hexBytes ("32 30 32 30 53 63 6E 44  20 00  F0 00 00 00  00 00  00 00  FF FF  01 00 00 00  F0 00 00 00  FF FF FF FF");
        // The global chunk has a data size of 0x40 = 64 and one item of 64 bytes. The scene chunk
        // above has 0xF0 = 240 bytes and one item of 240.
        const Bytes globalChunkHeader = hexBytes ("32 30 32 30 47 6C 62 44  20 00  40 00 00 00  00 00  00 00  FF FF  01 00 00 00  40 00 00 00  FF FF FF FF");
        // The set: 4 x (32 + 240) = 1088 = 0x440 bytes follow, 4 items of 240.
        const Bytes setChunkHeader = hexBytes ("32 30 32 30 53 63 6E 53  20 00  40 04 00 00  00 00  00 00  FF FF  04 00 00 00  F0 00 00 00  FF FF FF FF");

        // Fetches the factory images by model name, so the expected files and dumps below always
        // follow the fixture's images.
        Bytes factoryScene() { return model_fixture::factoryScene ("Q2020"); }
        Bytes factoryGlobal() { return model_fixture::factoryGlobal ("Q2020"); }
    }

    // 272 = the 32-byte scene chunk header + the 240-byte factory image.
    TEST (Q2020Files, SceneDataFileIs272BytesOfOneChunk)
    {
        Q2020SceneData scene;
        juce::MemoryOutputStream out;
        // A default-constructed scene is written, so its bytes must match the factory image
        // exactly.
        Q2020FileAccessor().writeSceneData (scene, out);

        const auto file = bytesOf (out);
        // ASSERT rather than EXPECT: on a wrong size the test stops before comparing contents.
        ASSERT_EQ (file.size(), 272u);
        EXPECT_EQ (file, sceneChunkHeader + factoryScene());
    }

    // 1120 = the 32-byte set header + 4 × (32 + 240). The set header's data size of 1088 counts
    // only what follows it.
    TEST (Q2020Files, SceneSetFileIs1120BytesWithAnOuterSizeOf1088)
    {
        Q2020SceneSet set;
        // Each scene's first byte is marked 'A' to 'D', so a file with its scenes swapped or
        // repeated would not compare equal.
        for (int i = 0; i < 4; ++i)
            set.getSceneData (i)->getData()[0] = (juce::uint8) ('A' + i);

        juce::MemoryOutputStream out;
        Q2020FileAccessor().writeSceneSet (set, out);

        Bytes expected = setChunkHeader;
        for (int i = 0; i < 4; ++i)
        {
            auto scene = factoryScene();
            scene[0] = (std::uint8_t) ('A' + i);
            // Inside a set, each scene keeps its own full scene chunk header in front of its 240
            // bytes.
            expected = expected + sceneChunkHeader + scene;
        }
        const auto file = bytesOf (out);
        ASSERT_EQ (file.size(), 1120u);
        EXPECT_EQ (file, expected);

        // Read back into a fresh set.
        Q2020SceneSet readBack;
        // The false tells the stream not to copy the data, so it reads straight from out's buffer,
        // and out must outlive it.
        juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
        Q2020FileAccessor().readSceneSet (readBack, in);
        // Scene index 3 was marked 'A' + 3 = 'D'. Finding it there shows the fourth chunk lands in
        // the fourth scene.
        EXPECT_EQ (readBack.getSceneData (3)->getData()[0], 'D');
    }

    // 96 = 32 + 64. The global image is written as it is, with no fill after it.
    TEST (Q2020Files, GlobalDataFileIs96BytesWithoutPadding)
    {
        Q2020GlobalData global;
        juce::MemoryOutputStream out;
        Q2020FileAccessor().writeGlobalData (global, out);

        const auto file = bytesOf (out);
        ASSERT_EQ (file.size(), 96u);
        EXPECT_EQ (file, globalChunkHeader + factoryGlobal());
    }

    TEST (Q2020Files, AnotherModelsChunkIdIsNotSupportedAndChangesNothing)
    {
        // A Q2010 set header (2010ScnS) in front of the Q2020's scenes.
        auto file = setChunkHeader;
        // Byte 2 is the third character of the id: "2020ScnS" becomes "2010ScnS".
        file[2] = '1';
        for (int i = 0; i < 4; ++i)
            file = file + sceneChunkHeader + Bytes (240, 0x55);

        Q2020SceneSet set;
        juce::MemoryInputStream in (file.data(), file.size(), false);
        // errorKeyOf runs the lambda and returns the key of the exception it throws.
        EXPECT_EQ (errorKeyOf ([&] { Q2020FileAccessor().readSceneSet (set, in); }), "Exception_File_InvalidHeader");
        // The scene payloads are all 0x55, so a factory scene 0 shows that no scene was loaded
        // before the header was refused.
        EXPECT_EQ (bytesOf (*set.getSceneData (0)), factoryScene());
    }

    TEST (Q2020Files, ASetFileOneByteShortLeavesEveryScene)
    {
        Bytes file = setChunkHeader;
        for (int i = 0; i < 4; ++i)
            file = file + sceneChunkHeader + Bytes (240, (std::uint8_t) (0x10 + i));
        // Dropping the last byte leaves 1119 bytes, which cuts off only the fourth scene's final
        // byte.
        file.pop_back();

        juce::TemporaryFile temporary;
        // The bytes go through a real file because DataFiles reads from a juce::File, not from a
        // stream.
        ASSERT_TRUE (temporary.getFile().replaceWithData (file.data(), file.size()));

        Q2020DataCenter document;
        Q2020FileAccessor accessor;
        // The read fails with a read error, not a header error: every header here is valid.
        EXPECT_EQ (errorKeyOf ([&] { DataFiles::readSceneSetFile (temporary.getFile(), accessor, document); }), "Exception_File_ReadError");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (bytesOf (*document.getSceneData (i)), factoryScene()) << "scene " << i;
    }

    //==============================================================================
    TEST (Q2020Dumps, TheFactorySceneDumpIs289Bytes)
    {
        // F0 42 40 00 01 03 00 7F, LEN 7F 02 02 14 (276 = function + 275 packed
        // bytes), function 40, then 35 groups: a byte of the high bits of the
        // next seven image bytes, then their low seven bits. Only the pads'
        // unused numbers (128) carry a high bit.
        const auto expected = hexBytes (R"(
            F0 42 40 00 01 03 00 7F 7F 02 02 14 40
            00 20 20 20 20 20 20 20   00 20 20 20 20 20 00 00   00 00 00 10 02 00 00 01   00 01 00 00 10 00 7F 00
            00 00 00 00 00 10 02 27   7F 00 00 00 00 00 00 00   00 00 00 7F 01 00 00 10   7C 02 30 00 00 00 00 00
            03 00 00 00 00 7F 01 00   70 00 10 02 2D 00 00 00   0F 00 00 00 00 00 00 7F   40 01 00 00 10 02 2B 00
            3F 00 00 00 00 00 00 00   00 00 7F 01 00 00 10 02   7E 33 00 00 00 00 00 00   01 00 00 00 7F 01 00 00
            78 10 02 31 00 00 00 00   07 00 00 00 00 00 7F 01   60 00 00 10 02 24 00 00   1F 00 00 00 00 00 00 00
            00 7F 01 00 00 10 02 26   7F 00 00 00 00 00 00 00   00 00 00 7F 01 00 00 10   7C 02 28 00 00 00 00 00
            03 00 00 00 00 7F 01 00   70 00 10 02 2A 00 00 00   0F 00 00 00 00 00 00 7F   40 01 00 00 10 02 2C 00
            3F 00 00 00 00 00 00 00   00 00 7F 01 00 00 10 02   7E 2E 00 00 00 00 00 00   01 00 00 00 7F 01 00 00
            00 00 00 00 00 00 00 00   00 00 00 00 00 00 00 00   00 00 00
            F7)");
        // Checks the hand-written literal itself: 13 bytes up to the function byte, 34 full groups
        // of 8 plus one group of 3 for the last two image bytes (275), and F7, giving 289.
        ASSERT_EQ (expected.size(), 289u);

        Q2020SceneData scene;
        // The block starts holding "stale", so the comparison also shows that the dump replaces
        // the block's contents rather than appending to them.
        juce::MemoryBlock dump ("stale", 5);
        Q2020SysExGenerator().createSceneDump (dump, scene, 0);
        EXPECT_EQ (bytesOf (dump), expected);
    }

    TEST (Q2020Dumps, TheFactoryGlobalDumpIs85Bytes)
    {
        // LEN 4B (75 = function + 74 packed bytes) in one byte, function 51; the
        // bytes 0 1 127 and 61 zeros pack to 00 00 01 7F 00 00 00 00, eight groups
        // of zeros and 00 00.
        auto expected = hexBytes ("F0 42 40 00 01 03 00 7F 4B 51  00 00 01 7F 00 00 00 00");
        // Once the first group is written, eight more groups of eight zero bytes follow. The last
        // group carries the 64th image byte alone, which is its high-bit byte plus that byte: 00
        // 00.
        expected.insert (expected.end(), 8 * 8 + 2, 0x00);
        expected.push_back (0xf7);
        // 85 = 10 bytes up to function 51, + 74 packed bytes, + F7.
        ASSERT_EQ (expected.size(), 85u);

        Q2020GlobalData global;
        // An empty block here, unlike the stale one in the scene test.
        juce::MemoryBlock dump;
        Q2020SysExGenerator().createGlobalDump (dump, global, 0);
        EXPECT_EQ (bytesOf (dump), expected);
    }
}
