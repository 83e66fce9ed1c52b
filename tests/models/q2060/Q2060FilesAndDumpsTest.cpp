// The Q2060's three files and two dumps, byte for byte as written out here
// from the chunk layout, the frame layout and the factory images.

#include "FactoryImages.h"

#include "midi/protocol/ProtocolTestBytes.h"
#include "models/q2060/Q2060Data.h"
#include "models/q2060/Q2060Support.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

namespace q2060_files_and_dumps_test
{
    namespace
    {
        using Bytes = std::vector<std::uint8_t>;

        using protocol_test::hexBytes;

        Bytes operator+ (Bytes a, const Bytes& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }

        using test_support::bytesOf;

        // Chunk headers: id, header size 32 (20 00), data size, 0, version 0,
        // FF FF, count, item size, FF FF FF FF.
        const Bytes sceneChunkHeader = hexBytes ("32 30 36 30 53 63 6E 44  20 00  61 00 00 00  00 00  00 00  FF FF  01 00 00 00  61 00 00 00  FF FF FF FF");
        const Bytes globalChunkHeader = hexBytes ("32 30 36 30 47 6C 62 44  20 00  2F 00 00 00  00 00  00 00  FF FF  01 00 00 00  2F 00 00 00  FF FF FF FF");
        // The set counts 4 x (32 + 112) = 576 = 0x240 bytes (the scenes' padding
        // to 16 is counted, never written), 4 items of 97.
        const Bytes setChunkHeader = hexBytes ("32 30 36 30 53 63 6E 53  20 00  40 02 00 00  00 00  00 00  FF FF  04 00 00 00  61 00 00 00  FF FF FF FF");

        const Bytes& factoryScene() { return model_fixture::factoryScene ("Q2060"); }
        const Bytes& factoryGlobal() { return model_fixture::factoryGlobal ("Q2060"); }
    }

    TEST (Q2060Files, SceneSetSceneAndGlobalFilesAreTheirChunks)
    {
        Q2060SceneSet set;
        for (int i = 0; i < 4; ++i)
            set.getSceneData (i)->getData()[96] = (juce::uint8) (0xa0 + i);

        juce::MemoryOutputStream setFile;
        Q2060FileAccessor().writeSceneSet (set, setFile);

        Bytes expected = setChunkHeader;
        for (int i = 0; i < 4; ++i)
        {
            auto scene = factoryScene();
            scene[96] = (std::uint8_t) (0xa0 + i);
            expected = expected + sceneChunkHeader + scene;
        }
        ASSERT_EQ (bytesOf (setFile).size(), 548u);
        EXPECT_EQ (bytesOf (setFile), expected);

        Q2060SceneSet readBack;
        juce::MemoryInputStream in (setFile.getData(), setFile.getDataSize(), false);
        Q2060FileAccessor().readSceneSet (readBack, in);
        EXPECT_EQ (readBack.getSceneData (3)->getData()[96], 0xa3);

        Q2060SceneData scene;
        juce::MemoryOutputStream sceneFile;
        Q2060FileAccessor().writeSceneData (scene, sceneFile);
        ASSERT_EQ (bytesOf (sceneFile).size(), 129u);
        EXPECT_EQ (bytesOf (sceneFile), sceneChunkHeader + factoryScene());

        // 47 bytes, then one FF to the next multiple of 16.
        Q2060GlobalData global;
        juce::MemoryOutputStream globalFile;
        Q2060FileAccessor().writeGlobalData (global, globalFile);
        ASSERT_EQ (bytesOf (globalFile).size(), 80u);
        EXPECT_EQ (bytesOf (globalFile), globalChunkHeader + factoryGlobal() + Bytes { 0xff });

        Q2060GlobalData changed;
        changed.getData()[0] = 9;
        juce::MemoryInputStream globalIn (globalFile.getData(), globalFile.getDataSize(), false);
        Q2060FileAccessor().readGlobalData (changed, globalIn);
        EXPECT_EQ (changed.getData()[0], 0);
    }

    TEST (Q2060Dumps, SceneAndGlobalDumpsAreTheFactoryImagesPacked)
    {
        // LEN 70 (112 = function + 111 packed bytes), function 40; each group of
        // seven bytes after the byte of their high bits. Pad p is 48, its note,
        // 80 80 80, 10; the 128s carry the high bits, so the six-byte pads walk
        // through the seven-byte groups in a cycle of six groups.
        const auto expected = hexBytes (R"(
            F0 42 40 00 01 12 00 7F 70 40
            1C 48 25 00 00 00 10 48   0E 27 00 00 00 10 48 29   47 00 00 00 10 48 2B 00
            63 00 00 10 48 2D 00 00   71 00 10 48 2F 00 00 00   38 10 48 31 00 00 00 10
            1C 48 33 00 00 00 10 48   0E 24 00 00 00 10 48 26   47 00 00 00 10 48 28 00
            63 00 00 10 48 2A 00 00   71 00 10 48 2C 00 00 00   38 10 48 2E 00 00 00 10
            1C 48 30 00 00 00 10 48   0E 32 00 00 00 10 00
            F7)");
        ASSERT_EQ (expected.size(), 122u);

        Q2060SceneData scene;
        juce::MemoryBlock dump ("stale", 5);
        Q2060SysExGenerator().createSceneDump (dump, scene, 0);
        EXPECT_EQ (bytesOf (dump), expected);

        // LEN 37 (55 = function + 54 packed bytes), function 51; channel 3 in
        // the second byte.
        const auto expectedGlobal = hexBytes (R"(
            F0 42 43 00 01 12 00 7F 37 51
            10 00 01 64 04 30 00 00   08 01 01 00 7F 01 02 00   60 10 01 10 00 7F 7F 7F
            20 64 01 02 00 10 7F 02   03 7F 7F 0C 00 01 02 03   00 04 05 06 07 08 09 0A
            1E 0B 7F 7F 7F 7F
            F7)");
        ASSERT_EQ (expectedGlobal.size(), 65u);

        Q2060GlobalData global;
        juce::MemoryBlock globalDump;
        Q2060SysExGenerator().createGlobalDump (globalDump, global, 3);
        EXPECT_EQ (bytesOf (globalDump), expectedGlobal);
    }
}
