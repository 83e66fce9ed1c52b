// The Q2030 bound to the rest of the program: what the registry says of it,
// its two files and its dump. Every byte expected here is typed out from the
// device's layout and the factory scene.

#include "FactoryImages.h"

#include "ModelTestFixtures.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "midi/protocol/ProtocolTestBytes.h"
#include "models/q2030/Q2030SceneData.h"
#include "models/q2030/Q2030Support.h"

#include <gtest/gtest.h>

namespace q2030_binding_test
{
    namespace
    {
        using Bytes = std::vector<std::uint8_t>;

        using protocol_test::hexBytes;

        Bytes bytesOf (const void* data, std::size_t size)
        {
            const auto* bytes = static_cast<const std::uint8_t*> (data);
            return { bytes, bytes + size };
        }

        Bytes operator+ (Bytes a, const Bytes& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }

        // Chunk headers: id, header size 32 (20 00), data size, 0, version 0,
        // FF FF, count, item size, FF FF FF FF. One scene: 256 bytes; the set:
        // 4 x (32 + 256) = 1152 = 0x480 bytes of four items of 256.
        const Bytes sceneChunkHeader = hexBytes ("32 30 33 30 53 63 6E 44  20 00  00 01 00 00  00 00  00 00  FF FF  01 00 00 00  00 01 00 00  FF FF FF FF");
        const Bytes setChunkHeader = hexBytes ("32 30 33 30 53 63 6E 53  20 00  80 04 00 00  00 00  00 00  FF FF  04 00 00 00  00 01 00 00  FF FF FF FF");

        const Bytes& factoryScene() { return model_fixture::factoryScene ("Q2030"); }

        class Q2030BindingTest : public model_fixture::BindingFixture
        {
        protected:
            void SetUp() override
            {
                BindingFixture::SetUp();
                ASSERT_EQ (factoryScene().size(), 256u);
            }
        };
    }

    TEST_F (Q2030BindingTest, TheRegistryKnowsItAsTheSarnekWithFourScenesAndTwoKindsOfFile)
    {
        const auto* information = SupportedModels::peek()->getModelInformation (14);
        ASSERT_NE (information, nullptr);
        EXPECT_EQ (information->getDeviceName(), "Sarnek");
        EXPECT_EQ (information->getNumScenes(), 4);
        EXPECT_FALSE (information->hasGlobalData());
        EXPECT_EQ (information->getSceneDataExtension(), ".srnek_data");
        EXPECT_EQ (information->getSceneDataDescription(), "Sarnek Scene Data File");
        EXPECT_EQ (information->getSceneSetExtension(), ".srnek_set");
        EXPECT_EQ (information->getSceneSetDescription(), "Sarnek Scene Set File");
        EXPECT_EQ (information->getGlobalDataExtension(), juce::String());
        EXPECT_EQ (information->getSmallImage().getBounds(), juce::Rectangle<int> (240, 160));
        EXPECT_EQ (information->getListIcon().getBounds(), juce::Rectangle<int> (130, 46));

        Q2030DataCenter document;
        EXPECT_EQ (document.getSceneSet()->size(), 4);
        EXPECT_EQ (document.getGlobalData(), nullptr);
        EXPECT_EQ (bytesOf (document.getSceneData (3)->getData(), 256), factoryScene());
    }

    TEST_F (Q2030BindingTest, TheSceneDataFileIs288BytesAndTheSetFile1184)
    {
        Q2030DataCenter document;
        for (int i = 0; i < 4; ++i)
            document.getSceneData (i)->getData()[0] = (juce::uint8) ('A' + i);
        document.getSceneData (2)->getData()[255] = 0x33; // a reserved byte travels as it is

        juce::MemoryOutputStream single;
        Q2030FileAccessor().writeSceneData (*document.getSceneData (1), single);
        auto sceneB = factoryScene();
        sceneB[0] = 'B';
        EXPECT_EQ (bytesOf (single.getData(), single.getDataSize()), sceneChunkHeader + sceneB);
        EXPECT_EQ (single.getDataSize(), 288u);

        juce::MemoryOutputStream set;
        Q2030FileAccessor().writeSceneSet (*document.getSceneSet(), set);
        Bytes expected = setChunkHeader;
        for (int i = 0; i < 4; ++i)
        {
            auto scene = factoryScene();
            scene[0] = (std::uint8_t) ('A' + i);
            if (i == 2)
                scene[255] = 0x33;
            expected = expected + sceneChunkHeader + scene;
        }
        EXPECT_EQ (bytesOf (set.getData(), set.getDataSize()), expected);
        EXPECT_EQ (set.getDataSize(), 1184u);

        Q2030DataCenter reopened;
        juce::MemoryInputStream in (set.getData(), set.getDataSize(), false);
        Q2030FileAccessor().readSceneSet (*reopened.getSceneSet(), in);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (bytesOf (reopened.getSceneData (i)->getData(), 256), bytesOf (document.getSceneData (i)->getData(), 256)) << i;
    }

    TEST_F (Q2030BindingTest, TheSceneDumpIs307BytesOfFamily0x104)
    {
        // F0, maker 42, channel 0 as 40, family 0x104 as 00 01 04, sub 00, dump
        // marker 7F, long length 7F 02 02 26 (the function byte and 293 packed
        // bytes), function 40. No byte of the factory scene reaches 0x80, so each
        // group of seven is a zero byte and the seven bytes as they are; bytes
        // 252-255 (the REC button's MMC command 5, device id 127 and behaviour 0,
        // and the reserved byte) make a last group of four.
        auto expected = hexBytes ("F0 42 40 00 01 04 00 7F 7F 02 02 26 40");
        const auto& image = factoryScene();
        for (std::size_t at = 0; at < image.size(); at += 7)
        {
            expected.push_back (0x00);
            for (std::size_t i = at; i < std::min (at + 7, image.size()); ++i)
                expected.push_back (image[i]);
        }
        expected.push_back (0xf7);
        ASSERT_EQ (expected.size(), 307u);

        Q2030SceneData scene;
        juce::MemoryBlock dump;
        Q2030SysExGenerator generator;
        generator.createSceneDump (dump, scene, 0);
        EXPECT_EQ (bytesOf (dump.getData(), dump.getSize()), expected);

        // The groups of channel and slider of group 1, and the last group.
        EXPECT_EQ (Bytes (expected.begin() + 29, expected.begin() + 37), hexBytes ("00 00 00 10 01 02 00 7F"));
        EXPECT_EQ (Bytes (expected.end() - 6, expected.end()), hexBytes ("00 05 7F 00 00 F7"));
    }
}
