// The Q2080 bound to the rest of the program: what the registry says of it,
// its scene-set file, its dump and the sub id its commands and dumps carry.
// Every byte expected here is typed out from the device's layout.

#include "ModelTestFixtures.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "midi/commands/DeviceCommands.h"
#include "midi/protocol/ProtocolTestBytes.h"
#include "models/q2080/Q2080SceneData.h"
#include "models/q2080/Q2080Support.h"

#include <gtest/gtest.h>

namespace q2080_binding_test
{
    namespace
    {
        using Bytes = std::vector<std::uint8_t>;

        Bytes bytesOf (const void* data, std::size_t size)
        {
            const auto* bytes = static_cast<const std::uint8_t*> (data);
            return { bytes, bytes + size };
        }

        using protocol_test::hexBytes;

        /** An environment of a connected Q2080 of that member code, published
            as the current one. */
        struct OpenDevice
        {
            explicit OpenDevice (int memberCode)
                : environment (DeviceId (10, true, 0, "Dunmar-25 MIDI 1 Out", 0, "Dunmar-25 MIDI 1 In", 1, 7, memberCode))
            {
                setCurrentDeviceEnvironment (&environment);
            }

            ~OpenDevice() { setCurrentDeviceEnvironment (nullptr); }

            DeviceEnvironment environment;
        };

        // The factory scene in 7-bit packing: 36 groups of seven bytes and one of
        // four, each after a byte whose bit k is bit 7 of the group's byte k.
        // All-FF groups pack to 7F x 8 (groups 7-17 cover bytes 49-125, groups
        // 20-35 bytes 140-251).
        Bytes packedFactoryScene()
        {
            const char* const ff = "7F 7F 7F 7F 7F 7F 7F 7F";
            Bytes packed;
            const auto add = [&packed] (const char* group) {
                const auto bytes = hexBytes (group);
                packed.insert (packed.end(), bytes.begin(), bytes.end());
            };

            add ("7E 00 7F 7F 7F 7F 7F 7F"); //   0-6:  00 FF FF FF FF FF FF
            add ("71 7F 40 03 64 7F 7F 7F"); //   7-13: FF 40 03 64 FF FF FF
            add ("13 7F 7F 01 01 7F 00 7F"); //  14-20: FF FF 01 01 FF 00 7F
            add ("27 7F 7F 7F 01 02 7F 00"); //  21-27: FF FF FF 01 02 FF 00
            add ("0E 7F 7F 7F 7F 01 43 00"); //  28-34: 7F FF FF FF 01 43 00
            add ("1C 00 7F 7F 7F 7F 01 40"); //  35-41: 00 7F FF FF FF 01 40
            add ("78 00 00 7F 7F 7F 7F 7F"); //  42-48: 00 00 7F FF FF FF FF
            for (int group = 7; group <= 17; ++group)
                add (ff);
            add ("03 7F 7F 02 00 01 40 00"); // 126-132: FF FF 02 00 01 40 00
            add ("57 7F 7F 7F 00 30 04 7F"); // 133-139: FF FF FF 00 B0 04 FF
            for (int group = 20; group <= 35; ++group)
                add (ff);
            add ("0F 7F 7F 7F 7F"); //          252-255: FF FF FF FF
            return packed;
        }

        struct Q2080BindingTest : model_fixture::BindingFixture
        {
        };
    }

    TEST_F (Q2080BindingTest, TheRegistryKnowsItAsTheDunmar25WithOneKindOfFile)
    {
        const auto* information = SupportedModels::peek()->getModelInformation (10);
        ASSERT_NE (information, nullptr);
        EXPECT_EQ (information->getDeviceName(), "Dunmar-25");
        EXPECT_EQ (information->getNumScenes(), 1);
        EXPECT_FALSE (information->hasGlobalData());
        EXPECT_EQ (information->getSceneSetExtension(), ".dunmar25_data");
        EXPECT_EQ (information->getSceneSetDescription(), "Dunmar-25 Scene Data File");
        EXPECT_EQ (information->getSceneDataExtension(), juce::String());
        EXPECT_EQ (information->getSceneDataDescription(), juce::String());
        EXPECT_EQ (information->getGlobalDataExtension(), juce::String());
        EXPECT_EQ (information->getSmallImage().getBounds(), juce::Rectangle<int> (240, 160));
        EXPECT_EQ (information->getListIcon().getBounds(), juce::Rectangle<int> (130, 46));

        Q2080DataCenter document;
        EXPECT_EQ (document.getSceneSet()->size(), 1);
        EXPECT_EQ (document.getGlobalData(), nullptr);
    }

    TEST_F (Q2080BindingTest, TheSceneSetFileIsOneSceneChunkInASetChunk)
    {
        Q2080DataCenter document;
        auto& scene = *document.getSceneData (0);
        scene.getData()[131] = 0x0e; // swing -100
        scene.getData()[255] = 0x12;

        juce::MemoryOutputStream out;
        Q2080FileAccessor().writeSceneSet (*document.getSceneSet(), out);
        const auto file = bytesOf (out.getData(), out.getDataSize());
        ASSERT_EQ (file.size(), 320u);

        // "2080ScnS", header size 32, data size 288 = 32 + 256, 0, version 0,
        // FFFF, one item of 256 bytes, FFFFFFFF; then "2080ScnD" with 256 bytes.
        const auto headers = hexBytes ("32 30 38 30 53 63 6E 53  20 00  20 01 00 00  00 00  00 00  FF FF  01 00 00 00  00 01 00 00  FF FF FF FF "
                                       "32 30 38 30 53 63 6E 44  20 00  00 01 00 00  00 00  00 00  FF FF  01 00 00 00  00 01 00 00  FF FF FF FF");
        EXPECT_EQ (Bytes (file.begin(), file.begin() + 64), headers);
        EXPECT_EQ (Bytes (file.begin() + 64, file.end()), bytesOf (scene.getData(), 256));

        Q2080DataCenter reopened;
        juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
        Q2080FileAccessor().readSceneSet (*reopened.getSceneSet(), in);
        EXPECT_EQ (bytesOf (reopened.getSceneData (0)->getData(), 256), bytesOf (scene.getData(), 256));

        // No single-scene file, no global file.
        Q2080FileAccessor files;
        juce::MemoryOutputStream single;
        files.writeSceneData (scene, single);
        EXPECT_EQ (single.getDataSize(), 0u);
    }

    TEST_F (Q2080BindingTest, TheDumpCarriesTheDevicesMemberCodeAndNothingIsExportedWithoutADevice)
    {
        Q2080SceneData scene;
        Q2080SysExGenerator generator;
        juce::MemoryBlock dump ("stale", 5);

        generator.createSceneDump (dump, scene, 0);
        EXPECT_EQ (dump.getSize(), 0u) << "no device, no sub id: an empty export";

        OpenDevice device (0x0002);
        generator.createSceneDump (dump, scene, 0);

        // F0, maker 42, channel 0 as 40, family 0x10B as 00 01 0B, sub 02 (member
        // code 0x0002), dump marker 7F, long length 7F 02 02 26 (the function byte
        // and 293 packed bytes: 294 = 2 x 128 + 38), function 40 (scene dump).
        auto expected = hexBytes ("F0 42 40 00 01 0B 02 7F 7F 02 02 26 40");
        const auto packed = packedFactoryScene();
        ASSERT_EQ (packed.size(), 293u);
        expected.insert (expected.end(), packed.begin(), packed.end());
        expected.push_back (0xf7);

        EXPECT_EQ (bytesOf (dump.getData(), dump.getSize()), expected);
        EXPECT_EQ (dump.getSize(), 307u);

        // Only the channel's low four bits go into the status byte.
        generator.createSceneDump (dump, scene, 0x13);
        ASSERT_GT (dump.getSize(), 3u);
        EXPECT_EQ ((std::uint8_t) dump[2], 0x43);
    }

    TEST_F (Q2080BindingTest, CommandsStartFromTheMemberCodeOrFromOneWithoutADevice)
    {
        CVWBMidi* port = nullptr;
        Q2080DataCenter document;
        Q2080ConnectionManager commands;

        const auto subIdOf = [] (ConnectionCommandBase* command) {
            if (auto* receive = dynamic_cast<PlavionReceiveSceneDataCommand*> (command))
                return std::pair { receive->getCommunicator().getFamilyId(), receive->getCommunicator().getSubId() };
            if (auto* write = dynamic_cast<PlavionWriteSceneDataCommand*> (command))
                return std::pair { write->getCommunicator().getFamilyId(), write->getCommunicator().getSubId() };
            return std::pair { -1, -1 };
        };

        // No mode check: the commands themselves; the set is its one scene.
        std::unique_ptr<ConnectionCommandBase> command (commands.createWriteSceneSetCommand (port, document.getSceneSet()));
        EXPECT_EQ (subIdOf (command.get()), std::pair (0x10b, 1));

        {
            OpenDevice device (0x0002);
            command.reset (commands.createReceiveSceneSetCommand (port, &device.environment));
            EXPECT_EQ (command, nullptr) << "an environment without a document receives nothing";

            command.reset (commands.createReceiveSceneDataCommand (port, &device.environment, 0));
            EXPECT_EQ (subIdOf (command.get()), std::pair (0x10b, 2));
            command.reset (commands.createWriteSceneDataCommand (port, document.getSceneData (0), 0));
            EXPECT_EQ (subIdOf (command.get()), std::pair (0x10b, 2));
        }

        command.reset (commands.createReceiveSceneDataCommand (port, nullptr, 0));
        EXPECT_EQ (subIdOf (command.get()), std::pair (0x10b, 1));
        EXPECT_EQ (commands.createReceiveGlobalDataCommand (port, nullptr), nullptr);
        EXPECT_EQ (commands.createWriteGlobalDataCommand (port, nullptr), nullptr);
    }
}
