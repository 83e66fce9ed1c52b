// The kit's standard roles made from other models' traits: the bindings every
// model of every family needs (both protocol generations, the mode check, the
// sub id from the device, the write with a scene change, global data with and
// without a dump, single-scene files without an extension).

#include "ChunkedFile.h"
#include "ModelFacts.h"
#include "support/FileBytes.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "midi/commands/ConnectionCommandWithModeCheck.h"
#include "midi/commands/DeviceCommands.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <gtest/gtest.h>

using Bytes = std::vector<std::uint8_t>;

namespace
{
    // Backing store for every all-zero image: documentOf takes the first sceneSize or globalSize
    // bytes, so each model used here must need no more than 1024 (the largest scene below,
    // Q2090's, is 640).
    const Bytes zeros (1024, 0);

    /** A document of the model's shape with all-zero images. */
    std::unique_ptr<StandardDataCenter> documentOf (const ModelTraits& traits)
    {
        // Spans cut to the model's own sizes; every expectation below assumes documents built from
        // zeros.
        return std::make_unique<StandardDataCenter> (traits, ModelImages { std::span (zeros).first ((size_t) traits.sceneSize), std::span (zeros).first ((size_t) traits.globalSize) });
    }

    using model_fixture::factsOf;
    using test_support::bytesOf;

    Bytes zeroBytes (int count) { return Bytes ((std::size_t) count, 0); }

    // Clamps to the vector's size, so comparing the head of a short or empty dump never reads past
    // its end; a 5-byte frame against a 10-byte head yields those 5 bytes.
    Bytes head (const Bytes& bytes, std::size_t count) { return Bytes (bytes.begin(), bytes.begin() + (std::ptrdiff_t) std::min (count, bytes.size())); }

    /** Publishes an environment of the model for a device of that member code. */
    struct OpenDevice
    {
        // Only memberCode varies between tests; the device-derived sub ids checked below come from
        // it.
        OpenDevice (const ModelTraits& traits, int memberCode)
            : environment (DeviceId (traits.modelId, true, 0, "In", 0, "Out", 1, 0, memberCode))
        {
            // Makes this environment the current one, which commands and generators that take
            // their sub id from the device rely on.
            setCurrentDeviceEnvironment (&environment);
        }

        // Clears the pointer before the member environment is destroyed, so no later test sees a
        // dangling current environment.
        ~OpenDevice() { setCurrentDeviceEnvironment (nullptr); }

        DeviceEnvironment environment;
    };

    template <typename Command>
    int subIdOf (ConnectionCommandBase* command)
    {
        auto* typed = dynamic_cast<Command*> (command);
        // Yields -1 for a command of another type, so a wrong type fails the comparison instead of
        // dereferencing null.
        return typed != nullptr ? typed->getCommunicator().getSubId() : -1;
    }
}

TEST (KitConnectionManager, CommandsFollowGenerationModeCheckAndSceneCount)
{
    // A null port suffices: commands are only created and inspected here, never run.
    CVWBMidi* port = nullptr;
    const auto q2060 = documentOf (model_traits::q2060);
    const auto q2110 = documentOf (model_traits::q2110);
    const auto q2010 = documentOf (model_traits::q2010);

    // Second generation inside the second generation's mode check.
    StandardConnectionManager q2110Commands (model_traits::q2110);
    // Q2110's commands come wrapped in the second generation's mode check; the inner command is
    // what decides the protocol.
    std::unique_ptr<ConnectionCommandBase> command (q2110Commands.createReceiveSceneSetCommand (port, nullptr));
    auto* wrapper = dynamic_cast<ConnectionCommandWithModeCheck2G*> (command.get());
    ASSERT_NE (wrapper, nullptr);
    EXPECT_NE (dynamic_cast<Plavion2GReceiveSceneSetCommand*> (wrapper->getInnerCommand()), nullptr);
    command.reset (q2110Commands.createWriteGlobalDataCommand (port, q2110->getGlobalData()));
    wrapper = dynamic_cast<ConnectionCommandWithModeCheck2G*> (command.get());
    ASSERT_NE (wrapper, nullptr);
    EXPECT_NE (dynamic_cast<Plavion2GWriteGlobalDataCommand*> (wrapper->getInnerCommand()), nullptr);

    // A single write that ends with a scene change, in the first generation's check.
    StandardConnectionManager q2060Commands (model_traits::q2060);
    // Scene index 1 with scene 1's data; Q2060's single-scene write comes as the scene-change
    // variant.
    command.reset (q2060Commands.createWriteSceneDataCommand (port, q2060->getSceneData (1), 1));
    auto* firstWrapper = dynamic_cast<ConnectionCommandWithModeCheck*> (command.get());
    ASSERT_NE (firstWrapper, nullptr);
    EXPECT_NE (dynamic_cast<PlavionWriteSceneDataSceneChangeCommand*> (firstWrapper->getInnerCommand()), nullptr);
    command.reset (q2060Commands.createWriteSceneSetCommand (port, q2060->getSceneSet()));
    firstWrapper = dynamic_cast<ConnectionCommandWithModeCheck*> (command.get());
    ASSERT_NE (firstWrapper, nullptr);
    EXPECT_NE (dynamic_cast<PlavionWriteSceneSetCommand*> (firstWrapper->getInnerCommand()), nullptr);

    // No check: the commands themselves; one scene: the scene-set commands are scene 0's.
    StandardConnectionManager q2020Commands (model_traits::q2020);
    // Q2020 gets no mode-check wrapper, so the command is cast directly.
    command.reset (q2020Commands.createReceiveGlobalDataCommand (port, nullptr));
    EXPECT_NE (dynamic_cast<PlavionReceiveGlobalDataCommand*> (command.get()), nullptr);

    StandardConnectionManager q2010Commands (model_traits::q2010);
    command.reset (q2010Commands.createWriteSceneSetCommand (port, q2010->getSceneSet()));
    EXPECT_NE (dynamic_cast<PlavionWriteSceneDataCommand*> (command.get()), nullptr);
    // Q2010 has no scene-set receive and no global data commands: each of these factories returns
    // null for it.
    EXPECT_EQ (q2010Commands.createReceiveSceneSetCommand (port, nullptr), nullptr);
    EXPECT_EQ (q2010Commands.createReceiveGlobalDataCommand (port, nullptr), nullptr);
    EXPECT_EQ (q2010Commands.createWriteGlobalDataCommand (port, nullptr), nullptr);

    // The family goes with every command.
    command.reset (q2010Commands.createReceiveSceneDataCommand (port, nullptr, 0));
    auto* receive = dynamic_cast<PlavionReceiveSceneDataCommand*> (command.get());
    ASSERT_NE (receive, nullptr);
    // Compared against the record factsOf keeps for Q2010, not the traits the manager was built
    // from.
    EXPECT_EQ (receive->getCommunicator().getFamilyId(), factsOf ("Q2010").familyId);
}

TEST (KitConnectionManager, ASubIdFromTheDeviceIsItsMemberCodeOrOneWithoutADevice)
{
    CVWBMidi* port = nullptr;
    const auto document = documentOf (model_traits::q2040);
    StandardConnectionManager commands (model_traits::q2040);

    // No device is given, so the sub id is the one recorded for Q2040.
    std::unique_ptr<ConnectionCommandBase> command (commands.createWriteSceneDataCommand (port, document->getSceneData (0), 0));
    EXPECT_EQ (subIdOf<PlavionWriteSceneDataCommand> (command.get()), factsOf ("Q2040").subId);

    {
        OpenDevice device (model_traits::q2040, 0x0123);
        command.reset (commands.createReceiveSceneDataCommand (port, &device.environment, 0));
        // Member code 0x0123 gives sub id 0x23, its low byte.
        EXPECT_EQ (subIdOf<PlavionReceiveSceneDataCommand> (command.get()), 0x23);
    }

    // A fixed sub id does not look at the device.
    OpenDevice device (model_traits::q2050, 0x0123);
    StandardConnectionManager q2050Commands (model_traits::q2050);
    command.reset (q2050Commands.createReceiveSceneDataCommand (port, &device.environment, 0));
    EXPECT_EQ (subIdOf<PlavionReceiveSceneDataCommand> (command.get()), factsOf ("Q2050").subId);
}

TEST (KitSysExGenerator, DumpHeadsOfBothGenerations)
{
    // Channel 0, all-zero images: the frames' heads and lengths.
    struct Case
    {
        const ModelTraits* traits;
        bool global;
        Bytes head;
        std::size_t size; ///< 0: an empty dump
    };
    // Sizes are whole frames and each head ends one byte past the length field; packing adds a
    // byte per seven started, so 97 = 13·7 + 6 packs to 13·8 + 7 = 111, and second-generation
    // lengths read low bits first, 276 = 0x14 + 2·128.
    const Case cases[] {
        // 97 bytes pack to 111, length 112 = 70; 47 bytes pack to 54, length 55 = 37.
        { &model_traits::q2060, false, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x12, 0x00, 0x7f, 0x70, 0x40 }, 122 },
        { &model_traits::q2060, true, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x12, 0x00, 0x7f, 0x37, 0x51 }, 65 },
        // 64 bytes pack to 74, length 75 = 4B; sub id 1.
        { &model_traits::q2050, false, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x01, 0x7f, 0x4b, 0x40 }, 85 },
        // 640 bytes pack to 732: long length 7F 02 05 5D (733); no global dump.
        { &model_traits::q2090, false, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x1c, 0x00, 0x7f, 0x7f, 0x02, 0x05, 0x5d, 0x40 }, 746 },
        { &model_traits::q2090, true, {}, 0 },
        { &model_traits::q2100, true, {}, 0 },
        // Second generation: three length bytes, low seven bits first.
        // 240 bytes pack to 275 (length 276); 128 pack to 147 (148).
        { &model_traits::q2110, false, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x14, 0x02, 0x00, 0x40 }, 286 },
        { &model_traits::q2110, true, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x14, 0x01, 0x00, 0x51 }, 158 },
        // 560 bytes pack to 640 (length 641).
        { &model_traits::q2120, false, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x37, 0x01, 0x05, 0x00, 0x40 }, 651 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.traits->code << (c.global ? " global" : " scene"));
        const auto document = documentOf (*c.traits);
        TraitsSysExGenerator generator (*c.traits);
        // Seeded with five stale bytes: the exact size check then proves each call replaces the
        // block, and for the empty cases that it clears it.
        juce::MemoryBlock dump ("stale", 5);
        if (c.global)
            generator.createGlobalDump (dump, *document->getGlobalData(), 0);
        else
            generator.createSceneDump (dump, *document->getSceneData (0), 0);

        const auto bytes = bytesOf (dump);
        // Size is asserted first; for the empty dumps the expected head is empty too, so the head
        // comparison still holds.
        ASSERT_EQ (bytes.size(), c.size);
        EXPECT_EQ (head (bytes, c.head.size()), c.head);
    }
}

TEST (KitSysExGenerator, ASubIdFromTheDeviceNeedsAnOpenDevice)
{
    const auto document = documentOf (model_traits::q2080);
    TraitsSysExGenerator generator (model_traits::q2080);
    juce::MemoryBlock dump ("stale", 5);

    // Q2080 takes its sub id from the device, so with none open the generator leaves an empty
    // dump, not the stale bytes.
    generator.createSceneDump (dump, *document->getSceneData (0), 0);
    EXPECT_TRUE (dump.isEmpty());

    OpenDevice device (model_traits::q2080, 0x0002);
    generator.createSceneDump (dump, *document->getSceneData (0), 0);
    // The seventh byte, 0x02, is the member code 0x0002 of the open device.
    EXPECT_EQ (head (bytesOf (dump), 8), (Bytes { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0b, 0x02, 0x7f }));
}

TEST (KitFileAccessor, FileKindsFollowTheTraits)
{
    // Q2070: single scenes without an extension of their own; no global data.
    const auto& q2070Facts = factsOf ("Q2070");
    auto q2070 = documentOf (model_traits::q2070);
    TraitsFileAccessor q2070Files (model_traits::q2070);
    juce::MemoryOutputStream scene;
    q2070Files.writeSceneData (*q2070->getSceneData (0), scene);
    // Compared byte for byte with the fixture's own build of a scene file from the recorded chunk
    // id and a zero image of the recorded size.
    EXPECT_EQ (bytesOf (scene), model_fixture::sceneDataFile (q2070Facts.sceneData.chunk, zeroBytes (q2070Facts.sceneSize)));

    juce::MemoryOutputStream noGlobal;
    // A Q2060 global block is handed to Q2070's accessor: with no global data in Q2070's traits
    // nothing is written, whatever the block.
    q2070Files.writeGlobalData (*documentOf (model_traits::q2060)->getGlobalData(), noGlobal);
    EXPECT_EQ (noGlobal.getDataSize(), 0u);

    // Q2060: several scenes, global data of an odd size padded to an even one.
    const auto& q2060Facts = factsOf ("Q2060");
    auto q2060 = documentOf (model_traits::q2060);
    TraitsFileAccessor q2060Files (model_traits::q2060);
    juce::MemoryOutputStream set, global;
    q2060Files.writeSceneSet (*q2060->getSceneSet(), set);
    q2060Files.writeGlobalData (*q2060->getGlobalData(), global);
    EXPECT_EQ (bytesOf (set), model_fixture::sceneSetFile (q2060Facts.sceneSet.chunk, q2060Facts.sceneData.chunk, std::vector<Bytes> ((std::size_t) q2060Facts.numScenes, zeroBytes (q2060Facts.sceneSize))));
    // The set's length is checked against the recorded file size as well as the fixture's build,
    // so both must agree.
    EXPECT_EQ (bytesOf (set).size(), q2060Facts.sceneSet.fileSize);
    EXPECT_EQ (bytesOf (global), model_fixture::globalDataFile (q2060Facts.globalData.chunk, zeroBytes (q2060Facts.globalSize)));
    EXPECT_EQ (bytesOf (global).size(), q2060Facts.globalData.fileSize);

    // Q2100 files carry the Q2090's chunk ids.
    auto q2100 = documentOf (model_traits::q2100);
    juce::MemoryOutputStream q2100Global;
    TraitsFileAccessor (model_traits::q2100).writeGlobalData (*q2100->getGlobalData(), q2100Global);
    // The expected chunk id is spelled out rather than taken from Q2100's record.
    EXPECT_EQ (bytesOf (q2100Global), model_fixture::globalDataFile ("2090GlbD", zeroBytes (factsOf ("Q2100").globalSize)));

    // Q2130: five-digit ids; a single-scene file is not its kind.
    auto q2130 = documentOf (model_traits::q2130);
    TraitsFileAccessor q2130Files (model_traits::q2130);
    juce::MemoryOutputStream q2130Set, q2130Scene;
    q2130Files.writeSceneSet (*q2130->getSceneSet(), q2130Set);
    q2130Files.writeSceneData (*q2130->getSceneData (0), q2130Scene);
    // The expected set holds a single zero scene.
    EXPECT_EQ (bytesOf (q2130Set), model_fixture::sceneSetFile ("21300SnS", "21300SnD", { zeroBytes (factsOf ("Q2130").sceneSize) }));
    EXPECT_EQ (q2130Scene.getDataSize(), 0u);
}

TEST (KitDataCenter, ScenesAndGlobalDataOfTheTraits)
{
    const auto& facts = factsOf ("Q2060");
    // Scene bytes count up from 0 so any shifted byte shows; only the global's last byte is set,
    // to catch a copy cut short.
    Bytes scene ((std::size_t) facts.sceneSize), global ((std::size_t) facts.globalSize);
    for (std::size_t i = 0; i < scene.size(); ++i)
        scene[i] = (std::uint8_t) i;
    global.back() = 9;

    StandardDataCenter stored (model_traits::q2060, { scene, global });
    auto* document = &stored;
    // Asserted before the loop so it never reads past the set; each scene must then equal the
    // image.
    ASSERT_EQ (document->getSceneSet()->size(), facts.numScenes);
    for (int i = 0; i < facts.numScenes; ++i)
        EXPECT_EQ (Bytes (document->getSceneData (i)->getData(), document->getSceneData (i)->getData() + facts.sceneSize), scene);
    ASSERT_NE (document->getGlobalData(), nullptr);
    EXPECT_EQ (document->getGlobalData()->getData()[facts.globalSize - 1], 9);

    // Writing 0x55 into one new scene leaves the next new scene at the image's 0, so each
    // createSceneData starts afresh from the image.
    auto fresh = document->createSceneData();
    fresh->getData()[0] = 0x55;
    EXPECT_EQ (document->createSceneData()->getData()[0], 0);
    // A new set has numScenes scenes, like the document's own.
    EXPECT_EQ (document->createSceneSet()->size(), facts.numScenes);

    // Q2040 documents have no global data, so the pointer is null.
    EXPECT_EQ (documentOf (model_traits::q2040)->getGlobalData(), nullptr);
}
