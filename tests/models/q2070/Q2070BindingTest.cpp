// What the Q2070's binding does beyond its traits: the DAW functions' codes
// re-derived on reading a file and before a write, kept as they stand on
// saving and in an exported dump. Every byte expected here is typed out from
// the device's layout; the model's facts, files, dumps and commands as such
// are the contract suite's.

#include "ChunkedFile.h"
#include "FactoryImages.h"
#include "ModelFacts.h"

#include "ModelTestFixtures.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/DataFiles.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "midi/commands/ConnectionCommandWithModeCheck.h"
#include "midi/commands/DeviceCommands.h"
#include "midi/protocol/ProtocolTestBytes.h"
#include "models/q2070/Q2070SceneData.h"
#include "models/q2070/Q2070Support.h"

#include <gtest/gtest.h>

namespace q2070_binding_test
{
    namespace
    {
        using Bytes = std::vector<std::uint8_t>;

        Bytes bytesOf (const void* data, std::size_t size)
        {
            const auto* bytes = static_cast<const std::uint8_t*> (data);
            return { bytes, bytes + size };
        }

        Bytes bytesOf (const Data& data) { return bytesOf (data.getData(), (std::size_t) data.getSize()); }

        using protocol_test::hexBytes;

        // The items 3, 0, 8, 1, 5 on "Track Rew", "Track FF", "Set", "Marker
        // Rew" and "Marker FF" (bytes 257, 263, 275, 281, 287), and codes that
        // disagree with them (all 7F, the factory's).
        void putItems (Data& scene)
        {
            for (const auto& [at, item] : { std::pair { 257, 3 }, { 263, 0 }, { 275, 8 }, { 281, 1 }, { 287, 5 } })
                scene.getData()[at] = (juce::uint8) item;
        }

        const Bytes codesOfTheItems = hexBytes ("2A 7F 32 FF 2F");

        Bytes codesOf (const Data& scene) { return bytesOf (scene.getData() + 318, 5); }

        // "2070ScnS", header size 32, data size 384 = 32 + 339 rounded up to 16
        // (352), 0, version 0, FFFF, one item of 339 bytes, FFFFFFFF; then
        // "2070ScnD", 32, 339, 0, 0, FFFF, one item of 339 bytes, FFFFFFFF.
        const Bytes setFileHeaders = hexBytes ("32 30 37 30 53 63 6E 53  20 00  80 01 00 00  00 00  00 00  FF FF  01 00 00 00  53 01 00 00  FF FF FF FF "
                                               "32 30 37 30 53 63 6E 44  20 00  53 01 00 00  00 00  00 00  FF FF  01 00 00 00  53 01 00 00  FF FF FF FF");

        /** The factory scene in 7-bit packing, typed from the fixture's image:
            every byte is below 80, so each group of seven goes out after a 00. */
        Bytes packed (const Bytes& image)
        {
            Bytes out;
            for (std::size_t i = 0; i < image.size(); i += 7)
            {
                const auto end = std::min (image.size(), i + 7);
                std::uint8_t high = 0;
                for (auto k = i; k < end; ++k)
                    high = (std::uint8_t) (high | ((image[k] >> 7) << (k - i)));
                out.push_back (high);
                for (auto k = i; k < end; ++k)
                    out.push_back ((std::uint8_t) (image[k] & 0x7f));
            }
            return out;
        }

        struct Q2070BindingTest : model_fixture::BindingFixture
        {
        };
    }

    TEST_F (Q2070BindingTest, TheSceneSetFileIsOneSceneChunkAndSavingKeepsTheCodesAsTheyStand)
    {
        Q2070DataCenter document;
        auto& scene = *document.getSceneData (0);
        putItems (scene); // as a paste leaves them: items without their codes

        juce::MemoryOutputStream out;
        Q2070FileAccessor().writeSceneSet (*document.getSceneSet(), out);
        const auto file = bytesOf (out.getData(), out.getDataSize());
        ASSERT_EQ (file.size(), 403u);
        EXPECT_EQ (Bytes (file.begin(), file.begin() + 64), setFileHeaders);
        EXPECT_EQ (Bytes (file.begin() + 64, file.end()), bytesOf (scene));
        EXPECT_EQ (Bytes (file.begin() + 64 + 318, file.begin() + 64 + 323), hexBytes ("7F 7F 7F 7F 7F"));

        // Reading it back brings the codes in line with the items.
        Q2070DataCenter reopened;
        juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
        Q2070FileAccessor().readSceneSet (*reopened.getSceneSet(), in);
        EXPECT_EQ (codesOf (*reopened.getSceneData (0)), codesOfTheItems);
        auto expected = bytesOf (scene);
        std::copy (codesOfTheItems.begin(), codesOfTheItems.end(), expected.begin() + 318);
        EXPECT_EQ (bytesOf (*reopened.getSceneData (0)), expected);
    }

    TEST_F (Q2070BindingTest, OpeningAFileReDerivesTheCodesOfTheDocumentItOpensInto)
    {
        // The file layer reads into a staged copy and puts it in place whole.
        auto image = model_fixture::factoryScene ("Q2070");
        for (const auto& [at, item] : { std::pair { 257, 3 }, { 263, 0 }, { 275, 8 }, { 281, 1 }, { 287, 5 } })
            image[(std::size_t) at] = (std::uint8_t) item;
        image[300] = 99; // "FF"'s CC number, to see the file arrived

        auto fileBytes = setFileHeaders;
        fileBytes.insert (fileBytes.end(), image.begin(), image.end());
        juce::TemporaryFile temporary (".srnek2_data");
        ASSERT_TRUE (temporary.getFile().replaceWithData (fileBytes.data(), fileBytes.size()));

        Q2070DataCenter document;
        Q2070FileAccessor files;
        DataFiles::readSceneSetFile (temporary.getFile(), files, document);
        EXPECT_EQ (document.getSceneData (0)->getData()[300], 99);
        EXPECT_EQ (codesOf (*document.getSceneData (0)), codesOfTheItems);

        // A single scene file likewise; a file cut short changes nothing.
        Q2070SceneData single;
        const auto singleFile = model_fixture::sceneDataFile ("2070ScnD", image);
        juce::MemoryInputStream singleIn (singleFile.data(), singleFile.size(), false);
        files.readSceneData (single, singleIn);
        EXPECT_EQ (codesOf (single), codesOfTheItems);

        Q2070SceneData untouched;
        const Bytes cut (singleFile.begin(), singleFile.end() - 1);
        juce::MemoryInputStream cutIn (cut.data(), cut.size(), false);
        EXPECT_ANY_THROW (files.readSceneData (untouched, cutIn));
        EXPECT_EQ (bytesOf (untouched), model_fixture::factoryScene ("Q2070"));
    }

    TEST_F (Q2070BindingTest, TheDumpIs402BytesAndCarriesTheSceneAsItStands)
    {
        Q2070SceneData scene;
        Q2070SysExGenerator generator;
        juce::MemoryBlock dump;
        generator.createSceneDump (dump, scene, 0);

        // F0, maker 42, channel 0 as 40, the family as 00 01 13, sub 00, dump
        // marker 7F, long length 7F 02 03 05 (the function byte and 388 packed
        // bytes: 389 = 3 x 128 + 5), function 40; 339 bytes pack to 48 groups of
        // 8 and one of 4.
        auto expected = hexBytes ("F0 42 40 00 01 13 00 7F 7F 02 03 05 40");
        const auto data = packed (model_fixture::factoryScene ("Q2070"));
        ASSERT_EQ (data.size(), 388u);
        expected.insert (expected.end(), data.begin(), data.end());
        expected.push_back (0xf7);
        EXPECT_EQ (bytesOf (dump.getData(), dump.getSize()), expected);
        ASSERT_EQ (dump.getSize(), 402u);

        // The first two groups: 00 00 00 10 01 00 00 and 00 7F 00 01 00 10 00.
        EXPECT_EQ (bytesOf (static_cast<const char*> (dump.getData()) + 13, 16),
                   hexBytes ("00 00 00 00 10 01 00 00  00 00 7F 00 01 00 10 00"));

        // The export does not re-derive: stale codes go out as they are.
        putItems (scene);
        generator.createSceneDump (dump, scene, 0);
        // Group 45 holds bytes 315-321: 00 7F 00 and the codes 7F 7F 7F 7F.
        EXPECT_EQ (bytesOf (static_cast<const char*> (dump.getData()) + 13 + 45 * 8, 8), hexBytes ("00 00 7F 00 7F 7F 7F 7F"));
    }

    TEST_F (Q2070BindingTest, CommandsRunInsideTheModeCheckAndAWriteReDerivesTheCodesFirst)
    {
        CVWBMidi* port = nullptr;
        Q2070DataCenter document;
        Q2070ConnectionManager commands;

        const auto inner = [] (ConnectionCommandBase* command) -> ConnectionCommandBase* {
            auto* check = dynamic_cast<ConnectionCommandWithModeCheck*> (command);
            return check != nullptr ? check->getInnerCommand() : nullptr;
        };

        putItems (*document.getSceneData (0));
        std::unique_ptr<ConnectionCommandBase> command (commands.createWriteSceneSetCommand (port, document.getSceneSet()));
        auto* write = dynamic_cast<PlavionWriteSceneDataCommand*> (inner (command.get()));
        ASSERT_NE (write, nullptr);
        EXPECT_EQ (write->getCommunicator().getFamilyId(), model_fixture::factsOf ("Q2070").familyId);
        EXPECT_EQ (write->getCommunicator().getSubId(), model_fixture::factsOf ("Q2070").subId);
        EXPECT_EQ (dynamic_cast<PlavionWriteSceneDataSceneChangeCommand*> (inner (command.get())), nullptr) << "no scene change";
        EXPECT_EQ (codesOf (*document.getSceneData (0)), codesOfTheItems) << "re-derived before the write";

        // The dump the write sends carries them: group 45 is 00 7F 00, 2A 7F 32 FF
        // (FF's bit 7 in the group's header, bit 6).
        juce::MemoryBlock dump;
        Q2070SysExGenerator().createSceneDump (dump, *document.getSceneData (0), 0);
        EXPECT_EQ (bytesOf (static_cast<const char*> (dump.getData()) + 13 + 45 * 8, 8), hexBytes ("40 00 7F 00 2A 7F 32 7F"));

        // A single scene write too.
        document.getSceneData (0)->getData()[320] = 0;
        command.reset (commands.createWriteSceneDataCommand (port, document.getSceneData (0), 0));
        EXPECT_NE (dynamic_cast<PlavionWriteSceneDataCommand*> (inner (command.get())), nullptr);
        EXPECT_EQ (document.getSceneData (0)->getData()[320], 0x32);

        DeviceEnvironment device (DeviceId (model_traits::q2070.modelId, true, 0, "Sarnek2 In", 0, "Sarnek2 Out", 1, 0, 0));
        command.reset (commands.createReceiveSceneSetCommand (port, &device));
        EXPECT_EQ (command, nullptr) << "an environment without a document receives nothing";
        command.reset (commands.createReceiveSceneDataCommand (port, &device, 0));
        EXPECT_NE (dynamic_cast<PlavionReceiveSceneDataCommand*> (inner (command.get())), nullptr);
        EXPECT_EQ (commands.createReceiveGlobalDataCommand (port, &device), nullptr);
        EXPECT_EQ (commands.createWriteGlobalDataCommand (port, nullptr), nullptr);
    }
}
