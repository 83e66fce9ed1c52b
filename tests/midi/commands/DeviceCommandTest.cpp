/*
 * Drives every scene and global data command of both device generations through a CommandTestRig,
 * then checks the exact requests sent, the status and detail texts, the progress, the data centre
 * contents, the device memory and the undo history. Expected frames are built from the byte
 * constants and the two Generation tables. expectedRequests turns an operation name into an
 * ordered list, and expectRequests compares that list with what the backend recorded. Commands
 * come from makeCommand, so the same operation is built the same way everywhere. Failures come
 * from emulator fault settings or scripted responders, and time moves only when a test advances
 * the rig's stepped clock or calls runToTimeOut.
 */
#include "CommandTestRig.h"

#include "core/registry/SupportedModels.h"
#include "midi/ReplyCounters.h"
#include "midi/SysExSeen.h"
#include "midi/commands/ConnectionCommandWithModeCheck.h"
#include "midi/commands/DeviceCommands.h"
#include "support/MessageLoop.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace command_tests;
using test_support::SysExSeen;
using ::testing::ElementsAre;

namespace
{
    // Requests to a Q2020 (family 0x103, first generation, member code 0) on
    // channel 0: F0 42 40 00 01 03 00 1F fn arg F7.
    const Bytes q2020SceneChange0 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x14, 0x00, 0xF7 };
    // These scene changes differ from q2020SceneChange0 only in the argument byte before F7, which
    // is the scene number; the function byte 0x14 is the same in all four.
    const Bytes q2020SceneChange1 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x14, 0x01, 0xF7 };
    const Bytes q2020SceneChange2 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x14, 0x02, 0xF7 };
    const Bytes q2020SceneChange3 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x14, 0x03, 0xF7 };
    // The dump and global requests both carry argument 0 and differ only in the function byte, so
    // whole-frame comparisons tell them apart by that byte alone.
    const Bytes q2020DumpRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x10, 0x00, 0xF7 };
    const Bytes q2020GlobalRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x0E, 0x00, 0xF7 };
    // The write request's argument is the target scene, here 1, the scene that makeCommand and
    // expectedRequests use for single-scene writes.
    const Bytes q2020Write1 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x11, 0x01, 0xF7 };
    // The mode request is the first request the mode-check wrapper sends after the identity
    // exchange, and no plain command sends it.
    const Bytes q2020ModeRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x12, 0x00, 0xF7 };

    // A 240-byte scene packs to 275 bytes; LEN = 276 = 7F 02 02 14.
    const Bytes q2020SceneDumpHead { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x7F, 0x7F, 0x02, 0x02, 0x14, 0x40 };
    // The whole frame is the 13 bytes of q2020SceneDumpHead, 275 packed bytes and the closing F7:
    // 13 + 275 + 1 = 289. The 240 bytes form 34 full groups of seven (34 × 8 = 272 packed) plus a
    // header byte and the last 2 bytes, which makes 275.
    constexpr size_t q2020SceneDumpSize = 275 + 14;
    // 64 global bytes pack to 74; LEN = 75 = 4B.
    const Bytes q2020GlobalDumpHead { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x7F, 0x4B, 0x51 };
    // The frame is 10 head bytes, 74 packed bytes and F7: 85 in all. The 64 bytes form 9 groups of
    // seven (72 packed) plus a header and one byte, which makes 74.
    constexpr size_t q2020GlobalDumpSize = 74 + 11;

    // Q2110 (family 0x136, second generation): F0 42 40 00 01 36 LEN21 fn [arg] F7.
    Bytes q2110SceneChange (std::uint8_t scene) { return { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x02, 0x00, 0x00, 0x14, scene, 0xF7 }; }
    // The three bytes after 0x36 are the length field: 01 00 00 when only the function byte
    // follows, and 02 00 00 when an argument follows it, as in q2110SceneChange and q2110Write3.
    const Bytes q2110DumpRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x10, 0xF7 };
    const Bytes q2110GlobalRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x0E, 0xF7 };
    const Bytes q2110ModeRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x12, 0xF7 };
    const Bytes q2110Write3 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x02, 0x00, 0x00, 0x11, 0x03, 0xF7 };
    // 240-byte scene: P = 275, LEN21 (276) = 14 02 00, 286 bytes; 128 global bytes: P = 147, 14 01 00, 158 bytes.
    const Bytes q2110SceneDumpHead { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x14, 0x02, 0x00, 0x40 };
    const Bytes q2110GlobalDumpHead { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x14, 0x01, 0x00, 0x51 };

    // The family values go to each command's constructor, while the Id values are the model ids
    // the rig takes; the two numberings are separate.
    constexpr int q2020Family = 0x103;
    constexpr int q2110Family = 0x136;
    constexpr int q2020Id = 13;
    constexpr int q2110Id = 1;

    // Used for dumps, whose packed payload depends on the data: only the fixed head is compared
    // here, and callers check the size on its own.
    bool startsWith (const Bytes& message, const Bytes& head)
    {
        // The size test comes first so std::equal never reads past a message shorter than the
        // head; an empty head matches any message.
        return message.size() >= head.size() && std::equal (head.begin(), head.end(), message.begin());
    }

    // Builds fixed test data that differs for each seed. For pattern (240, 5), byte i is (37i +
    // 55) & 0xFF: 55, 92, 129, and byte 7 is 314 & 0xFF = 58. Seeds one apart shift every byte by
    // 11 mod 256, so neighbouring scenes of a set never hold equal bytes.
    Bytes pattern (int size, int seed)
    {
        Bytes bytes ((size_t) size);
        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (std::uint8_t) ((i * 37 + seed * 11) & 0xFF);
        return bytes;
    }

    // The precondition is that the sizes match. On a mismatch, ASSERT_EQ returns only from this
    // void helper: the copy is skipped, the calling test keeps running, and its later checks still
    // report.
    void fill (Data& data, const Bytes& bytes)
    {
        ASSERT_EQ ((size_t) data.getSize(), bytes.size());
        std::copy (bytes.begin(), bytes.end(), data.getData());
    }

    // The descriptions of the undo manager's transactions, used to count them and read their
    // names; the list is empty when a command stored nothing undoable.
    juce::StringArray undoSteps (const CommandTestRig& rig)
    {
        return rig.undoManager->getUndoDescriptions();
    }
}

//==============================================================================
TEST (ReceiveCommands, FourSceneSetIsReceivedAsOneUndoStep)
{
    // Each scene costs four requests (identity, scene change, identity, dump request), and after
    // the fourth scene the command changes back to scene 0, which gives 17 frames.
    CommandTestRig rig ("Q2020", q2020Id);
    PlavionReceiveSceneSetCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());

    EXPECT_EQ (rig.run (command), 0);

    const std::vector<Bytes> expected {
        identityRequest, q2020SceneChange0, identityRequest, q2020DumpRequest,
        identityRequest, q2020SceneChange1, identityRequest, q2020DumpRequest,
        identityRequest, q2020SceneChange2, identityRequest, q2020DumpRequest,
        identityRequest, q2020SceneChange3, identityRequest, q2020DumpRequest,
        q2020SceneChange0
    };
    EXPECT_EQ (rig.sent(), expected);
    // Progress starts at 0 and moves by 100 / 4 = 25 after each stored scene.
    EXPECT_THAT (rig.progressSeen(), ElementsAre (0, 25, 50, 75, 100));
    EXPECT_EQ (command.getStatusMessage(), "Scene Set are received.");
    EXPECT_TRUE (command.getDetailMessage().isEmpty());

    // Each received scene must equal the emulated device's memory block of the same number.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (i)), deviceBlock (rig, "scene " + std::to_string (i))) << i;
    EXPECT_TRUE (rig.dataCenter->isModified());

    // One transaction, named after the last scene; one undo brings all four back.
    EXPECT_EQ (undoSteps (rig), juce::StringArray ("ReceiveSceneSet 3"));
    // A single undo puts all four scenes back to the all-zero default of TestDataCenter, which
    // shows the receive was one transaction.
    rig.undoManager->undo();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (i)), Bytes (240, 0)) << i;
}

TEST (ReceiveCommands, SecondGenerationEightScenes)
{
    CommandTestRig rig ("Q2110", q2110Id);
    Plavion2GReceiveSceneSetCommand command (rig.port.get(), q2110Family, 0, rig.environment.get());

    EXPECT_EQ (rig.run (command), 0);

    const auto sent = rig.sent();
    // 8 scenes × 4 requests, plus the closing change to scene 0, gives 33 frames.
    ASSERT_EQ (sent.size(), 33u);
    for (std::uint8_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ (sent[4u * i + 0], identityRequest);
        EXPECT_EQ (sent[4u * i + 1], q2110SceneChange (i));
        EXPECT_EQ (sent[4u * i + 2], identityRequest);
        EXPECT_EQ (sent[4u * i + 3], q2110DumpRequest);
        EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (i)), deviceBlock (rig, "scene " + std::to_string (i)));
    }
    EXPECT_EQ (sent.back(), q2110SceneChange (0));
    // The values step by 12, which is 100 / 8 with the remainder dropped, and the last one is 100
    // rather than 8 × 12 = 96.
    EXPECT_THAT (rig.progressSeen(), ElementsAre (0, 12, 24, 36, 48, 60, 72, 84, 96, 100));
    EXPECT_EQ (undoSteps (rig).size(), 1);
}

TEST (ReceiveCommands, OneSceneOfAMultiSceneModel)
{
    CommandTestRig rig ("Q2020", q2020Id);
    // Only scene 2 is asked for; the other scenes keep the all-zero default, which is checked here
    // for scene 1.
    PlavionReceiveSceneDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get(), 2);

    EXPECT_EQ (rig.run (command), 0);

    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { identityRequest, q2020SceneChange2, identityRequest, q2020DumpRequest }));
    EXPECT_EQ (command.getStatusMessage(), "Scene Data is received.");
    EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (2)), deviceBlock (rig, "scene 2"));
    EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (1)), Bytes (240, 0));
    // A single-scene receive names its undo step without a scene number, unlike the set's
    // "ReceiveSceneSet 3".
    EXPECT_EQ (undoSteps (rig), juce::StringArray ("ReceiveSceneData"));
}

TEST (ReceiveCommands, OneSceneModelSkipsTheSceneChange)
{
    SupportedModels::acquire(); // tells the command that Q2010 keeps one scene
    {
        CommandTestRig rig ("Q2010", 12);
        // isMultiScene is false here, so the command sends no scene change, only the identity
        // exchange and the dump request. The rig sits in an inner scope so that it is destroyed
        // before SupportedModels::release.
        PlavionReceiveSceneDataCommand command (rig.port.get(), 0x102, 0, rig.environment.get(), 0);
        EXPECT_FALSE (command.isMultiScene());

        EXPECT_EQ (rig.run (command), 0);

        const Bytes q2010DumpRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x1F, 0x10, 0x00, 0xF7 };
        EXPECT_EQ (rig.sent(), (std::vector<Bytes> { identityRequest, q2010DumpRequest }));
        EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (0)), deviceBlock (rig, "scene 0"));
    }
    SupportedModels::release();
}

TEST (ReceiveCommands, GlobalDataIsCopiedWithItsFlagAndNoUndoStep)
{
    // One case per generation, each with the global request that generation sends after the
    // identity request.
    struct Case
    {
        const char* model;
        int modelId;
        int family;
        bool secondGeneration;
        Bytes request;
    };
    const Case cases[] {
        { "Q2020", q2020Id, q2020Family, false, q2020GlobalRequest },
        { "Q2110", q2110Id, q2110Family, true, q2110GlobalRequest },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        CommandTestRig rig (c.model, c.modelId);
        std::unique_ptr<ConnectionCommandBase> command;
        // The second generation needs its own command class; both are used through the
        // ConnectionCommandBase interface.
        if (c.secondGeneration)
            command = std::make_unique<Plavion2GReceiveGlobalDataCommand> (rig.port.get(), c.family, 0, rig.environment.get());
        else
            command = std::make_unique<PlavionReceiveGlobalDataCommand> (rig.port.get(), c.family, 0, rig.environment.get());

        EXPECT_EQ (rig.run (*command), 0);
        EXPECT_EQ (rig.sent(), (std::vector<Bytes> { identityRequest, c.request }));
        EXPECT_EQ (command->getStatusMessage(), "Global Data is received.");
        EXPECT_EQ (bytesOf (*rig.dataCenter->getGlobalData()), deviceBlock (rig, "global"));
        // A global receive sets globalModified and leaves isModified false, unlike the scene
        // receives above, and adds no undo step.
        EXPECT_TRUE (rig.dataCenter->globalModified);
        EXPECT_FALSE (rig.dataCenter->isModified());
        EXPECT_TRUE (undoSteps (rig).isEmpty());
    }
}

//==============================================================================
TEST (WriteCommands, OneSceneLandsInTheDeviceScene)
{
    CommandTestRig rig ("Q2020", q2020Id);
    // The scene comes from createSceneData rather than from the data centre's scenes, so the write
    // must leave the data centre unmodified and add no undo step.
    auto scene = rig.dataCenter->createSceneData();
    fill (*scene, pattern (240, 5));
    PlavionWriteSceneDataCommand command (rig.port.get(), q2020Family, 0, scene.get(), 1);

    EXPECT_EQ (rig.run (command), 0);

    const auto sent = rig.sent();
    // Four frames: the identity request, the packed scene dump, the identity request, and the
    // request to write scene 1.
    ASSERT_EQ (sent.size(), 4u);
    EXPECT_EQ (sent[0], identityRequest);
    EXPECT_TRUE (startsWith (sent[1], q2020SceneDumpHead));
    EXPECT_EQ (sent[1].size(), q2020SceneDumpSize);
    EXPECT_EQ (sent[1].back(), 0xF7);
    EXPECT_EQ (sent[2], identityRequest);
    EXPECT_EQ (sent[3], q2020Write1);
    EXPECT_EQ (command.getStatusMessage(), "Scene Data is written.");
    // The emulated device now holds the written bytes in scene 1.
    EXPECT_EQ (deviceBlock (rig, "scene 1"), pattern (240, 5));
    EXPECT_TRUE (undoSteps (rig).isEmpty());
    EXPECT_FALSE (rig.dataCenter->isModified());
}

TEST (WriteCommands, WriteThenSelectSendsTheSceneChangeLast)
{
    CommandTestRig rig ("Q2110", q2110Id);
    auto scene = rig.dataCenter->createSceneData();
    fill (*scene, pattern (240, 9));
    Plavion2GWriteSceneDataSceneChangeCommand command (rig.port.get(), q2110Family, 0, scene.get(), 3);

    EXPECT_EQ (rig.run (command), 0);

    // The scene change is not awaited: the device's answer may come after the end.
    ASSERT_TRUE (rig.backend->waitForSentMessages (rig.device->getEditorOutputIndex(), 5, test_support::hangMilliseconds));
    const auto sent = rig.sent();
    // Five frames: the four of a plain write plus the change to scene 3, which goes out after the
    // write request.
    ASSERT_EQ (sent.size(), 5u);
    EXPECT_TRUE (startsWith (sent[1], q2110SceneDumpHead));
    EXPECT_EQ (sent[1].size(), 286u);
    EXPECT_EQ (sent[3], q2110Write3);
    EXPECT_EQ (sent[4], q2110SceneChange (3));
    EXPECT_EQ (deviceBlock (rig, "scene 3"), pattern (240, 9));
}

TEST (WriteCommands, SceneSetWritesEverySceneThenSelectsTheFirst)
{
    CommandTestRig rig ("Q2020", q2020Id);
    auto set = rig.dataCenter->createSceneSet();
    for (int i = 0; i < 4; ++i)
        fill (*set->getSceneData (i), pattern (240, 20 + i));
    PlavionWriteSceneSetCommand command (rig.port.get(), q2020Family, 0, set.get());

    EXPECT_EQ (rig.run (command), 0);

    const auto sent = rig.sent();
    // A set write sends 4 × 4 frames plus a closing change to scene 0, 17 in all.
    ASSERT_EQ (sent.size(), 17u);
    for (std::uint8_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (sent[4u * i], identityRequest);
        EXPECT_TRUE (startsWith (sent[4u * i + 1], q2020SceneDumpHead));
        EXPECT_EQ (sent[4u * i + 2], identityRequest);
        // Each scene's write request carries that scene's index as its argument.
        EXPECT_EQ (sent[4u * i + 3], (Bytes { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x11, i, 0xF7 }));
        EXPECT_EQ (deviceBlock (rig, "scene " + std::to_string (i)), pattern (240, 20 + i));
    }
    // The last frame selects scene 0 after every scene has been written.
    EXPECT_EQ (sent[16], q2020SceneChange0);
    EXPECT_THAT (rig.progressSeen(), ElementsAre (0, 25, 50, 75, 100));
    EXPECT_EQ (command.getStatusMessage(), "Scene Set are written.");
}

TEST (WriteCommands, GlobalDataBothGenerations)
{
    {
        CommandTestRig rig ("Q2020", q2020Id);
        fill (*rig.dataCenter->getGlobalData(), pattern (64, 3));
        PlavionWriteGlobalDataCommand command (rig.port.get(), q2020Family, 0, rig.dataCenter->getGlobalData());
        EXPECT_EQ (rig.run (command), 0);
        const auto sent = rig.sent();
        // A global write sends only the identity request and the dump, with no separate write
        // request, on both generations.
        ASSERT_EQ (sent.size(), 2u);
        EXPECT_TRUE (startsWith (sent[1], q2020GlobalDumpHead));
        EXPECT_EQ (sent[1].size(), q2020GlobalDumpSize);
        EXPECT_EQ (deviceBlock (rig, "global"), pattern (64, 3));
        EXPECT_EQ (command.getStatusMessage(), "Global Data is written.");
    }
    {
        CommandTestRig rig ("Q2110", q2110Id);
        // The second generation's global data is 128 bytes, against 64 for the first, so its dump
        // head carries a different length field.
        fill (*rig.dataCenter->getGlobalData(), pattern (128, 4));
        Plavion2GWriteGlobalDataCommand command (rig.port.get(), q2110Family, 0, rig.dataCenter->getGlobalData());
        EXPECT_EQ (rig.run (command), 0);
        const auto sent = rig.sent();
        ASSERT_EQ (sent.size(), 2u);
        EXPECT_TRUE (startsWith (sent[1], q2110GlobalDumpHead));
        EXPECT_EQ (sent[1].size(), 158u);
        EXPECT_EQ (deviceBlock (rig, "global"), pattern (128, 4));
    }
}

//==============================================================================
namespace
{
    // These are the seven operations, each mapped by makeCommand onto one command class per
    // generation.
    enum class Op { receiveSet,
                    receiveScene,
                    receiveGlobal,
                    writeScene,
                    writeSceneSelect,
                    writeSet,
                    writeGlobal };

    // Single-scene operations target scene 1, which matches expectedRequests' use of sceneChange
    // (1) and write (1). Receives take the environment, writes take the scene or set passed in,
    // and global writes always take the data centre's own global data. scene and set may be null
    // for operations that do not use them.
    std::unique_ptr<ConnectionCommandBase> makeCommand (Op op, bool secondGeneration, CommandTestRig& rig,
                                                        SceneData* scene, SceneSet* set)
    {
        const int family = secondGeneration ? q2110Family : q2020Family;
        auto* port = rig.port.get();
        auto* env = rig.environment.get();
        auto* global = rig.dataCenter->getGlobalData();

        // For the second generation each enumerator returns from the switch below; the
        // first-generation switch after it is reached only for the first generation, or for a
        // value neither switch names.
        if (secondGeneration)
        {
            switch (op)
            {
                // clang-format off
                case Op::receiveSet:       return std::make_unique<Plavion2GReceiveSceneSetCommand> (port, family, 0, env);
                case Op::receiveScene:     return std::make_unique<Plavion2GReceiveSceneDataCommand> (port, family, 0, env, 1);
                case Op::receiveGlobal:    return std::make_unique<Plavion2GReceiveGlobalDataCommand> (port, family, 0, env);
                case Op::writeScene:       return std::make_unique<Plavion2GWriteSceneDataCommand> (port, family, 0, scene, 1);
                // clang-format on
                case Op::writeSceneSelect: return std::make_unique<Plavion2GWriteSceneDataSceneChangeCommand> (port, family, 0, scene, 1);
                case Op::writeSet: return std::make_unique<Plavion2GWriteSceneSetCommand> (port, family, 0, set);
                case Op::writeGlobal: return std::make_unique<Plavion2GWriteGlobalDataCommand> (port, family, 0, global);
            }
        }
        switch (op)
        {
            // clang-format off
            case Op::receiveSet:       return std::make_unique<PlavionReceiveSceneSetCommand> (port, family, 0, env);
            case Op::receiveScene:     return std::make_unique<PlavionReceiveSceneDataCommand> (port, family, 0, env, 1);
            case Op::receiveGlobal:    return std::make_unique<PlavionReceiveGlobalDataCommand> (port, family, 0, env);
            case Op::writeScene:       return std::make_unique<PlavionWriteSceneDataCommand> (port, family, 0, scene, 1);
            // clang-format on
            case Op::writeSceneSelect: return std::make_unique<PlavionWriteSceneDataSceneChangeCommand> (port, family, 0, scene, 1);
            case Op::writeSet: return std::make_unique<PlavionWriteSceneSetCommand> (port, family, 0, set);
            case Op::writeGlobal: return std::make_unique<PlavionWriteGlobalDataCommand> (port, family, 0, global);
        }
        // Reached only for an Op value that names no enumerator.
        return nullptr;
    }

}

// Every command of both generations: the requests in order, and its success text.

namespace
{
    /** One expected request: a whole frame, or the head and size of a dump. */
    struct Expected
    {
        // This is the whole expected frame, or only its fixed head when dumpSize is set.
        Bytes bytes;
        size_t dumpSize = 0; // 0: `bytes` is the whole frame
    };

    // Holds everything expectedRequests needs to spell out one generation's exchange: frame
    // builders that take a scene number, the fixed requests, the dump heads with their whole-frame
    // sizes, and how many scenes the model holds.
    struct Generation
    {
        const char* model;
        int modelId;
        int family;
        bool second;
        // Each builder takes a scene number and returns the complete frame, so expectedRequests
        // can ask for any scene.
        std::function<Bytes (std::uint8_t)> sceneChange, write;
        Bytes dumpRequest, globalRequest, sceneDumpHead, globalDumpHead;
        size_t sceneDumpSize, globalDumpSize;
        int scenes;
    };

    // The first generation: 4 scenes, with whole dumps of 289 and 85 bytes as worked out above.
    const Generation first {
        "Q2020", q2020Id, q2020Family, false,
        [] (std::uint8_t n) { return Bytes { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x14, n, 0xF7 }; },
        [] (std::uint8_t n) { return Bytes { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1F, 0x11, n, 0xF7 }; },
        q2020DumpRequest, q2020GlobalRequest, q2020SceneDumpHead, q2020GlobalDumpHead,
        q2020SceneDumpSize, q2020GlobalDumpSize, 4
    };

    // The second generation: 8 scenes, with whole dumps of 286 and 158 bytes.
    const Generation second {
        "Q2110", q2110Id, q2110Family, true,
        [] (std::uint8_t n) { return q2110SceneChange (n); },
        [] (std::uint8_t n) { return Bytes { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x02, 0x00, 0x00, 0x11, n, 0xF7 }; },
        q2110DumpRequest, q2110GlobalRequest, q2110SceneDumpHead, q2110GlobalDumpHead,
        286, 158, 8
    };

    // An operation name that matches no branch gives an empty list, which expectRequests accepts
    // only when nothing was sent.
    std::vector<Expected> expectedRequests (const Generation& g, const char* operation)
    {
        const juce::String op (operation);
        // Every step of every exchange begins with an identity request, so one entry is reused.
        const Expected id { identityRequest };
        std::vector<Expected> e;

        if (op == "receiveSet")
        {
            // For each scene: identity, scene change, identity, dump request; then a change back
            // to scene 0. That gives 4 × 4 + 1 = 17 entries for the first generation and 33 for
            // the second.
            for (int i = 0; i < g.scenes; ++i)
                e.insert (e.end(), { id, { g.sceneChange ((std::uint8_t) i) }, id, { g.dumpRequest } });
            e.push_back ({ g.sceneChange (0) });
        }
        else if (op == "receiveScene")
            e = { id, { g.sceneChange (1) }, id, { g.dumpRequest } };
        else if (op == "receiveGlobal")
            e = { id, { g.globalRequest } };
        else if (op == "writeScene")
            e = { id, { g.sceneDumpHead, g.sceneDumpSize }, id, { g.write (1) } };
        else if (op == "writeSceneSelect")
            e = { id, { g.sceneDumpHead, g.sceneDumpSize }, id, { g.write (1) }, { g.sceneChange (1) } };
        else if (op == "writeGlobal")
            e = { id, { g.globalDumpHead, g.globalDumpSize } };
        else if (op == "writeSet")
        {
            // For each scene: identity, dump, identity, write to that scene; then select scene 0.
            // Just above, a global write sends identity and dump only, and writeSceneSelect adds a
            // change to scene 1 after its write request.
            for (int i = 0; i < g.scenes; ++i)
                e.insert (e.end(), { id, { g.sceneDumpHead, g.sceneDumpSize }, id, { g.write ((std::uint8_t) i) } });
            e.push_back ({ g.sceneChange (0) });
        }
        return e;
    }

    /** The sent requests are the expected ones, whole frames or dumps by head and size. */
    void expectRequests (const std::vector<Bytes>& sent, const std::vector<Expected>& expected)
    {
        // The count is checked first so expected[i] stays in range; on a mismatch none of the
        // frames is compared.
        ASSERT_EQ (sent.size(), expected.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            // A dumpSize of 0 means an exact frame comparison; otherwise only the head and the
            // total length are checked, because the packed payload depends on the data.
            if (expected[i].dumpSize == 0)
            {
                EXPECT_EQ (sent[i], expected[i].bytes) << "request " << i;
            }
            else
            {
                EXPECT_TRUE (startsWith (sent[i], expected[i].bytes)) << "request " << i;
                EXPECT_EQ (sent[i].size(), expected[i].dumpSize) << "request " << i;
            }
        }
    }
}

TEST (EveryCommand, SendsItsRequestsInOrderAndSucceeds)
{
    struct Case
    {
        const char* name;
        Op op;
        const char* success;
    };
    const Case cases[] {
        // clang-format off
        { "receiveSet",       Op::receiveSet,       "Scene Set are received." },
        { "receiveScene",     Op::receiveScene,     "Scene Data is received." },
        { "receiveGlobal",    Op::receiveGlobal,    "Global Data is received." },
        { "writeScene",       Op::writeScene,       "Scene Data is written." },
        { "writeSceneSelect", Op::writeSceneSelect, "Scene Data is written." },
        { "writeSet",         Op::writeSet,         "Scene Set are written." },
        { "writeGlobal",      Op::writeGlobal,      "Global Data is written." },
        // clang-format on
    };

    // Both generations times seven operations make fourteen rigs, each built fresh, so no case
    // sees another's device state.
    for (const auto* g : { &first, &second })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (g->model) + " " + c.name);
            CommandTestRig rig (g->model, g->modelId);
            // A fresh all-zero scene and set for each case; the receive operations ignore them.
            auto scene = rig.dataCenter->createSceneData();
            auto set = rig.dataCenter->createSceneSet();
            auto command = makeCommand (c.op, g->second, rig, scene.get(), set.get());

            EXPECT_EQ (rig.run (*command), 0);
            EXPECT_EQ (command->getStatusMessage(), c.success);
            EXPECT_EQ (command->getProgress(), 100);

            const auto expected = expectedRequests (*g, c.name);
            // Waiting for the expected count matters for writeSceneSelect, whose closing scene
            // change may still be on its way when run returns; the other operations have reached
            // it by then.
            ASSERT_TRUE (rig.backend->waitForSentMessages (rig.device->getEditorOutputIndex(), expected.size(), test_support::hangMilliseconds));
            expectRequests (rig.sent(), expected);
        }
    }
}

//==============================================================================
// Failures: the text of the failed step, nothing stored, no undo step.

namespace
{
    // fault edits the emulator's settings before the run, and requestsSent is how many frames the
    // device must have received before the command stopped.
    struct FailureCase
    {
        const char* name;
        Op op;
        bool secondGeneration;
        std::function<void (emulator::DeviceSettings&)> fault;
        const char* status;
        const char* detail;
        size_t requestsSent;
    };

    const char* const timeoutText = "Timeout...";
    const char* const nakText = "Received an error message...";
    const char* const writeErrorText = "Failed to write the scene data.";
    const char* const lowBatteryText = "When the MIDI controller indicates low battery level, replace the batteries and retry communication.";
    const char* const unsupportedText = "Unsupported MIDI device.";
}

TEST (CommandFailures, EachFailureShowsItsTextAndStoresNothing)
{
    const auto silence = [] (emulator::DeviceSettings& s) { s.faults.silence = true; };
    const auto nak = [] (emulator::DeviceSettings& s) { s.faults.negativeAcknowledge = true; };
    const auto writeError = [] (emulator::DeviceSettings& s) { s.faults.writeError = true; };
    // The device reports another family in its identity reply, 0x104 here, and the command answers
    // with the unsupported-device text after one request.
    const auto otherFamily = [] (emulator::DeviceSettings& s) { s.faults.wrongFamilyId = 0x104; };
    const auto garbage = [] (emulator::DeviceSettings& s) { s.faults.garbage = true; };

    // The time-out comes at the first wait, before any silence has sent the
    // request again (ASilentDeviceGetsThreeCopiesThenTheTimeOut has those).
    const FailureCase cases[] {
        // clang-format off
        { "silent device",                  Op::receiveSet,       false, silence,     timeoutText,     "", 1 },
        { "silent device, 2G",              Op::receiveGlobal,    true,  silence,     timeoutText,     "", 1 },
        { "garbage is no answer",           Op::receiveScene,     false, garbage,     timeoutText,     "", 1 },
        { "other family",                   Op::receiveSet,       false, otherFamily, unsupportedText, "", 1 },
        { "other family, 2G write",         Op::writeSet,         true,  otherFamily, unsupportedText, "", 1 },
        { "NAK to the scene change",        Op::receiveSet,       false, nak,         nakText,         "", 2 },
        { "NAK to the scene change, 2G",    Op::receiveScene,     true,  nak,         nakText,         "", 2 },
        { "NAK to the global dump",         Op::writeGlobal,      false, nak,         nakText,         "", 2 },
        { "NAK to the scene dump",          Op::writeScene,       true,  nak,         nakText,         "", 2 },
        { "write error with battery hint",  Op::writeScene,       false, writeError,  writeErrorText,  lowBatteryText, 4 },
        { "write error, 2G: no hint",       Op::writeScene,       true,  writeError,  writeErrorText,  "", 4 },
        { "write error, select: no hint",   Op::writeSceneSelect, false, writeError,  writeErrorText,  "", 4 },
        { "write error in a set: no hint",  Op::writeSet,         false, writeError,  writeErrorText,  "", 4 },
        // clang-format on
    };

    // Each case builds its own rig, so the faults of one case never reach the next.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CommandTestRig rig (c.secondGeneration ? "Q2110" : "Q2020", c.secondGeneration ? q2110Id : q2020Id);
        // The fault is set before the command is built, so even the first identity request meets
        // it.
        rig.device->changeSettings (c.fault);
        // The device's scene 1 is saved before the run, so a refused write can be shown to have
        // left it unchanged.
        const auto deviceScene1 = deviceBlock (rig, "scene 1");

        auto scene = rig.dataCenter->createSceneData();
        // The scene is filled with non-zero bytes so that any write reaching the device, or any
        // copy into the data centre, would show.
        fill (*scene, pattern (scene->getSize(), 7));
        auto set = rig.dataCenter->createSceneSet();
        auto command = makeCommand (c.op, c.secondGeneration, rig, scene.get(), set.get());

        // Only a silence gets its time-out; a refusal must end the command
        // without one, as the rig's clock stands still otherwise.
        const bool timesOut = juce::String (c.status) == timeoutText;
        // Both ways of running must end with 1, the failure result.
        EXPECT_EQ (timesOut ? rig.runToTimeOut (*command) : rig.run (*command), 1);

        EXPECT_EQ (command->getStatusMessage(), c.status);
        EXPECT_EQ (command->getDetailMessage(), c.detail);
        // A request that nothing answers may still be on its way out when a
        // short wait has run out.
        EXPECT_TRUE (rig.backend->waitForSentMessages (rig.device->getEditorOutputIndex(), c.requestsSent, test_support::hangMilliseconds));
        EXPECT_EQ (rig.sent().size(), c.requestsSent);
        // A failed command never reaches 100, whichever step it stopped at.
        EXPECT_LT (command->getProgress(), 100);

        EXPECT_TRUE (undoSteps (rig).isEmpty());
        EXPECT_FALSE (rig.dataCenter->isModified());
        EXPECT_FALSE (rig.dataCenter->globalModified);
        // The data centre stays all zero, so a failed receive stored nothing.
        for (int i = 0; i < rig.dataCenter->numScenes; ++i)
            EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (i)), Bytes ((size_t) rig.dataCenter->sceneSize, 0));
        // getGlobalData may be null for a data centre built without global data, so it is checked
        // only when present.
        if (auto* global = rig.dataCenter->getGlobalData())
        {
            EXPECT_EQ (bytesOf (*global), Bytes ((size_t) global->getSize(), 0));
        }
        if (c.op == Op::writeScene || c.op == Op::writeSceneSelect)
        {
            EXPECT_EQ (deviceBlock (rig, "scene 1"), deviceScene1) << "a refused write leaves the device scene";
        }
    }
}

TEST (CommandFailures, SendFailedWithoutAnOpenOutput)
{
    for (bool secondGeneration : { false, true })
    {
        // The third argument keeps the rig from opening the ports; only the input is opened here,
        // so replies could arrive but the first send has no output to go to.
        CommandTestRig rig (secondGeneration ? "Q2110" : "Q2020", secondGeneration ? q2110Id : q2020Id, false);
        ASSERT_TRUE (rig.port->MidiInOpenByName (rig.device->getEditorInputName()));
        // Null scene and set are enough, because receiveSet uses neither.
        auto command = makeCommand (Op::receiveSet, secondGeneration, rig, nullptr, nullptr);

        EXPECT_EQ (rig.run (*command), 1);
        EXPECT_EQ (command->getStatusMessage(), "Failed to send MIDI messages.");
        EXPECT_TRUE (undoSteps (rig).isEmpty());
    }
}

TEST (CommandFailures, DriverRefusingTheDumpIsASendFailure)
{
    CommandTestRig rig ("Q2020", q2020Id);
    // The backend is told to fail sendLongMessage calls; the command must report this with the
    // same text as a port that was never opened.
    rig.backend->failCall (platform::midi::EmulatedMidiBackend::Call::sendLongMessage, 1000);
    auto scene = rig.dataCenter->createSceneData();
    PlavionWriteSceneDataCommand command (rig.port.get(), q2020Family, 0, scene.get(), 0);

    EXPECT_EQ (rig.run (command), 1);
    EXPECT_EQ (command.getStatusMessage(), "Failed to send MIDI messages.");
}

TEST (CommandFailures, ASilentDeviceGetsThreeCopiesThenTheTimeOut)
{
    // A copy after each three quarters of a second without a reply, and the
    // time-out three seconds after the first request, with no copy at it.
    CommandTestRig rig ("Q2020", q2020Id);
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.faults.silence = true; });
    PlavionReceiveSceneDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get(), 0);
    // The reply counters are shared across the process, so they are cleared before the run that is
    // counted.
    controllerReplyCounters().reset();

    std::vector<std::chrono::milliseconds> copiesSentAt;
    // Each passNextSleep lets one pending sleep of the command's wait end; after each, the backend
    // must have recorded one more frame than before, the original plus that many copies.
    EXPECT_EQ (rig.run (command, [&] {
        for (size_t copies = 1; copies <= 3; ++copies)
        {
            ASSERT_TRUE (rig.clock->passNextSleep());
            ASSERT_TRUE (rig.backend->waitForSentMessages (rig.device->getEditorOutputIndex(), copies + 1, test_support::hangMilliseconds));
            // moved() is the total time the stepped clock has been advanced so far.
            copiesSentAt.push_back (std::chrono::duration_cast<std::chrono::milliseconds> (rig.clock->moved()));
        }
        // The fourth pass reaches 3000 ms, where the wait ends with no further copy.
        ASSERT_TRUE (rig.clock->passNextSleep());
    }),
               1);

    using ms = std::chrono::milliseconds;
    // The copies go out at 750, 1500 and 2250 ms; the next step, at 3000 ms, is the time-out
    // itself.
    EXPECT_THAT (copiesSentAt, ElementsAre (ms (750), ms (1500), ms (2250)));
    EXPECT_EQ (rig.clock->moved(), ms (3000));
    // The original identity request and three copies: the command never gets past its first
    // request.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> (4, identityRequest)));
    EXPECT_EQ (command.getStatusMessage(), "Timeout...");
    // Each copy adds one to the resent counter, and the single time-out adds one to timeOuts.
    EXPECT_EQ (controllerReplyCounters().get (ReplyCounter::resent), 3u);
    EXPECT_EQ (controllerReplyCounters().get (ReplyCounter::timeOuts), 1u);
}

TEST (CommandFailures, RealThreeSecondTimeout)
{
    CommandTestRig rig ("Q2020", q2020Id);
    rig.useSystemClock();
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.faults.silence = true; });
    PlavionReceiveSceneDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get(), 0);
    // The real wait is expected to last replyTimeoutMs, which is 3000 for this command.
    EXPECT_EQ (command.getTiming().replyTimeoutMs, 3000);

    // The millisecond counter is unsigned, which is why the elapsed bounds below are unsigned
    // literals.
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ (rig.run (command), 1);
    const auto elapsed = juce::Time::getMillisecondCounter() - started;

    // One wait of the whole time, whatever copies of the request went out
    // in it: a busy machine makes the end late by a little, a second wait
    // by the whole time again.
    EXPECT_GE (elapsed, 3000u);
    EXPECT_LT (elapsed, 2 * 3000u);
    EXPECT_EQ (command.getStatusMessage(), "Timeout...");
}

TEST (CommandFailures, EmptySetEndsWithTheProcessingText)
{
    CommandTestRig rig ("Q2020", q2020Id);
    // A default SceneSet holds no scenes, unlike one made by createSceneSet.
    SceneSet empty;
    PlavionWriteSceneSetCommand command (rig.port.get(), q2020Family, 0, &empty);

    // The command fails without sending anything, and its status keeps the in-progress text
    // instead of a failure text.
    EXPECT_EQ (rig.run (command), 1);
    EXPECT_EQ (command.getStatusMessage(), "Writing scene set...");
    EXPECT_TRUE (rig.sent().empty());
}

//==============================================================================
// Scripted devices for what a well-behaved emulator never does.

namespace
{
    // Q2020 replies on channel 0, member code 0.
    const Bytes q2020Identity { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x03, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 };
    // These replies stand in for the emulator's: the first-generation model's identity reply, and
    // the acknowledge the scripted device gives a scene change.
    const Bytes q2020Ack { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x5F, 0x23, 0xF7 };

    /** A Q2020 global dump of 64 bytes of 0x11: nine groups of a zero header
        and seven 11s, then a header and one 11 (74 packed bytes), LEN 4B. */
    Bytes q2020GlobalDumpOf11 (int packedBytesToDrop = 0)
    {
        // The head is the same as q2020GlobalDumpHead, so the frame's length field announces 74
        // packed bytes and a full 85-byte frame.
        Bytes frame { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x7F, 0x4B, 0x51 };
        for (int group = 0; group < 9; ++group)
        {
            frame.push_back (0x00);
            frame.insert (frame.end(), 7, 0x11);
        }
        frame.push_back (0x00);
        frame.push_back (0x11);
        // Dropping packed bytes before F7 makes the frame shorter than its length field says; with
        // one dropped it is 84 bytes instead of 85.
        for (int i = 0; i < packedBytesToDrop; ++i)
            frame.pop_back();
        frame.push_back (0xF7);
        return frame;
    }

    /** Answers identity requests, and the global dump request with `dump`;
        with `held`, only once that is signalled. */
    std::function<std::vector<Bytes> (const Bytes&)> globalDevice (Bytes dump, std::shared_ptr<juce::WaitableEvent> held = nullptr)
    {
        // The responder captures the dump and the shared event by value, so it stays valid after
        // this function returns. Each vector it returns is delivered to the editor's input.
        return [dump, held] (const Bytes& request) -> std::vector<Bytes> {
            if (request == identityRequest)
                return { q2020Identity };
            if (request == q2020GlobalRequest)
            {
                // This blocks the sender thread until the test signals, or until hangMilliseconds
                // pass, so the command's own wait can run out first.
                if (held != nullptr)
                    held->wait (test_support::hangMilliseconds);
                return { dump };
            }
            // Any other request gets no reply at all.
            return {};
        };
    }
}

TEST (CommandMends, GlobalDumpOfTheRightSizeIsAccepted)
{
    CommandTestRig rig ("Q2020", q2020Id);
    rig.script (globalDevice (q2020GlobalDumpOf11()));
    PlavionReceiveGlobalDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());

    EXPECT_EQ (rig.run (command), 0);
    // All 64 unpacked bytes are 0x11, as packed in q2020GlobalDumpOf11.
    EXPECT_EQ (bytesOf (*rig.dataCenter->getGlobalData()), Bytes (64, 0x11));
}

TEST (CommandMends, ShortDumpIsBrokenAndChangesNothing)
{
    CommandTestRig rig ("Q2020", q2020Id);
    rig.script (globalDevice (q2020GlobalDumpOf11 (1)));
    PlavionReceiveGlobalDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());

    // The one-byte-short dump gives the broken-message text, and the global data and its flag stay
    // untouched.
    EXPECT_EQ (rig.run (command), 1);
    EXPECT_EQ (command.getStatusMessage(), "Received MIDI messages are broken...");
    EXPECT_EQ (bytesOf (*rig.dataCenter->getGlobalData()), Bytes (64, 0));
    EXPECT_FALSE (rig.dataCenter->globalModified);
}

TEST (CommandMends, LateGlobalDumpAfterTheTimeoutChangesNothing)
{
    // The device answers only once the wait is over, however late that is.
    CommandTestRig rig ("Q2020", q2020Id);
    // Shared so the responder, running on the sender thread, and the test both hold the same
    // event.
    const auto held = std::make_shared<juce::WaitableEvent>();
    rig.script (globalDevice (q2020GlobalDumpOf11(), held));
    PlavionReceiveGlobalDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());

    // SysExSeen records what reaches the port, so the test can tell when the late dump has
    // arrived.
    SysExSeen seen (*rig.port);
    // The wait that runs out is the dump's, not the identity reply's that a
    // busy machine has yet to deliver.
    const auto dumpAsked = [&rig] {
        const auto sent = rig.sent();
        return std::find (sent.begin(), sent.end(), q2020GlobalRequest) != sent.end();
    };
    // With dumpAsked as from, the identity wait ends only by its reply; only the dump's wait is
    // run out.
    EXPECT_EQ (rig.runToTimeOut (command, dumpAsked), 1);
    EXPECT_EQ (command.getStatusMessage(), "Timeout...");

    // Let the late dump arrive while the command still listens.
    held->signal();
    // pumpUntil runs the message loop until the late dump has been seen once, and the command is
    // still listening then.
    EXPECT_TRUE (test_support::pumpUntil ([&] { return seen.count (q2020GlobalDumpOf11()) == 1; }));
    EXPECT_EQ (command.getStatusMessage(), "Timeout...");
    EXPECT_EQ (bytesOf (*rig.dataCenter->getGlobalData()), Bytes (64, 0));
    EXPECT_FALSE (rig.dataCenter->globalModified);
}

TEST (CommandMends, ShortSceneDumpFromTheDeviceIsBroken)
{
    // The emulator cuts one byte off every reply; the identity replies are
    // answered by the script so that only the dump is short.
    CommandTestRig rig ("Q2020", q2020Id);
    // The script answers the identity requests and the change to scene 1 itself, and only the dump
    // comes back short.
    rig.script ([] (const Bytes& request) -> std::vector<Bytes> {
        if (request == identityRequest)
            return { q2020Identity };
        if (request == q2020SceneChange1)
            return { q2020Ack };
        if (request == q2020DumpRequest)
        {
            Bytes dump (q2020SceneDumpHead);
            dump.insert (dump.end(), 274, 0x00); // one packed byte short of 275
            dump.push_back (0xF7);
            return { dump };
        }
        return {};
    });
    // The scene number 1 matches the scene change the script acknowledges.
    PlavionReceiveSceneDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get(), 1);

    EXPECT_EQ (rig.run (command), 1);
    EXPECT_EQ (command.getStatusMessage(), "Received MIDI messages are broken...");
    EXPECT_TRUE (undoSteps (rig).isEmpty());
}

TEST (CommandMends, DuplicatedRepliesNeitherWakeLaterWaitsNorChangeTheExchange)
{
    CommandTestRig rig ("Q2020", q2020Id);
    // With this fault the emulator sends each reply twice.
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.faults.duplicateReplies = true; });
    PlavionReceiveSceneSetCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());

    EXPECT_EQ (rig.run (command), 0);
    // Still 17 frames, as with no fault: the extra replies cause no extra requests.
    EXPECT_EQ (rig.sent().size(), 17u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (i)), deviceBlock (rig, "scene " + std::to_string (i)));
    // The scenes are stored once, in a single undo step.
    EXPECT_EQ (undoSteps (rig).size(), 1);
}

TEST (CommandMends, AnswerWithoutAnOpenWaitIsDropped)
{
    CommandTestRig rig ("Q2020", q2020Id);
    PlavionReceiveSceneDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get(), 0);

    // An acknowledge before anything waits, and a verdict for a wait that is over.
    SysExSeen seen (*rig.port);
    // The acknowledge arrives while no wait is open, so it is dropped and the command stays idle.
    rig.inject (q2020Ack);
    EXPECT_TRUE (test_support::pumpUntil ([&] { return seen.count (q2020Ack) == 1; }));
    EXPECT_EQ (command.getReplyState(), ConnectionCommandBase::replyIdle);

    // beginWaitingForReply opens a wait, and getOpenWait returns the handle that answerWait needs.
    command.beginWaitingForReply();
    const auto first = command.getOpenWait();
    // Answering the open wait with its own handle succeeds.
    EXPECT_TRUE (command.answerWait (first, ConnectionCommandBase::replyAccepted));
    // A second begin opens a new wait, so the handle in first is now stale.
    command.beginWaitingForReply();
    // A verdict for the stale wait is refused, and it changes neither the reply state nor the
    // status text.
    EXPECT_FALSE (command.answerWait (first, ConnectionCommandBase::replyRefused, "stale"));
    EXPECT_EQ (command.getReplyState(), ConnectionCommandBase::replyWaiting);
    EXPECT_NE (command.getStatusMessage(), "stale");
    // With nothing answering the open wait, a zero-length wait ends at once as refused and sets
    // the time-out text.
    EXPECT_EQ (command.waitForReply (0), ConnectionCommandBase::replyRefused);
    EXPECT_EQ (command.getStatusMessage(), "Timeout...");
}

//==============================================================================
TEST (ModeCheck, ModeZeroRunsTheInnerCommandFrom20To100)
{
    struct Case
    {
        const char* model;
        int modelId;
        int family;
        bool secondGeneration;
        Bytes modeRequest;
    };
    const Case cases[] {
        { "Q2020", q2020Id, q2020Family, false, q2020ModeRequest },
        { "Q2110", q2110Id, q2110Family, true, q2110ModeRequest },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        CommandTestRig rig (c.model, c.modelId);
        std::unique_ptr<ConnectionCommandBase> command;
        // The wrapper is given the inner command and runs it after its own mode request.
        if (c.secondGeneration)
            command = std::make_unique<ConnectionCommandWithModeCheck2G> (rig.port.get(), c.family, 0,
                                                                          new Plavion2GReceiveGlobalDataCommand (rig.port.get(), c.family, 0, rig.environment.get()));
        else
            command = std::make_unique<ConnectionCommandWithModeCheck> (rig.port.get(), c.family, 0,
                                                                        new PlavionReceiveGlobalDataCommand (rig.port.get(), c.family, 0, rig.environment.get()));

        EXPECT_EQ (rig.run (*command), 0);
        const auto sent = rig.sent();
        // Four frames: identity and mode request from the wrapper, then identity and the global
        // request from the inner command, whose last frame is not compared here.
        ASSERT_EQ (sent.size(), 4u);
        EXPECT_EQ (sent[0], identityRequest);
        EXPECT_EQ (sent[1], c.modeRequest);
        EXPECT_EQ (sent[2], identityRequest);
        // The wrapper reports the inner command's final progress and status as its own.
        EXPECT_EQ (command->getProgress(), 100);
        EXPECT_EQ (command->getStatusMessage(), "Global Data is received.");
        EXPECT_TRUE (rig.dataCenter->globalModified);
    }
}

TEST (ModeCheck, OtherModeStopsWithTheDetailText)
{
    CommandTestRig rig ("Q2020", q2020Id);
    // The emulated device reports mode 1 instead of mode 0.
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.mode = 1; });
    ConnectionCommandWithModeCheck command (rig.port.get(), q2020Family, 0,
                                            new PlavionReceiveSceneSetCommand (rig.port.get(), q2020Family, 0, rig.environment.get()));

    EXPECT_EQ (rig.run (command), 1);
    // The exchange stops after the mode request, so the inner command sends nothing.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { identityRequest, q2020ModeRequest }));
    // getMode returns the mode the device reported.
    EXPECT_EQ (command.getMode(), 1);
    EXPECT_EQ (command.getStatusMessage(), "Telm Plavion Editor cannot communicate with the device while it is in Telm Native Mode.");
    EXPECT_EQ (command.getDetailMessage(), "Please quit the application that uses Telm Native Mode.");
    EXPECT_TRUE (undoSteps (rig).isEmpty());
}

TEST (ModeCheck, WithoutInnerCommandIsAnInternalError)
{
    CommandTestRig rig ("Q2110", q2110Id);
    // With a null inner command the wrapper fails, reporting an internal error.
    ConnectionCommandWithModeCheck2G command (rig.port.get(), q2110Family, 0, nullptr);

    EXPECT_EQ (rig.run (command), 1);
    EXPECT_EQ (command.getStatusMessage(), "Internal Error...");
}

namespace
{
    /** An inner command that moves its own progress and notes what the
        wrapper reports meanwhile. */
    class ProgressProbe : public ConnectionCommandBase
    {
    public:
        explicit ProgressProbe (CVWBMidi* midi) : ConnectionCommandBase (midi) {}

        // For each of 0, 50 and 100 it sets its own progress and text, then records what the
        // wrapper reports at that moment. It always returns 0.
        int execute() override
        {
            for (int value : { 0, 50, 100 })
            {
                setProgress (value);
                setStatusMessage ("inner " + juce::String (value));
                // wrapper must be set before execute runs, since it is read here without a check.
                seen.push_back (wrapper->getProgress());
                texts.add (wrapper->getStatusMessage());
            }
            return 0;
        }

        ConnectionCommandBase* wrapper = nullptr;
        std::vector<int> seen;
        juce::StringArray texts;
    };
}

TEST (ModeCheck, WrapperMapsTheInnerProgressOnto20To100)
{
    CommandTestRig rig ("Q2020", q2020Id);
    auto* probe = new ProgressProbe (rig.port.get());
    ConnectionCommandWithModeCheck command (rig.port.get(), q2020Family, 0, probe);
    // The wrapper exists only after the probe is built, so the link is set afterwards, before run.
    probe->wrapper = &command;

    // Before the run the wrapper reports 0, not the 20 that its mapping gives for inner progress
    // 0.
    EXPECT_EQ (command.getProgress(), 0);
    EXPECT_EQ (rig.run (command), 0);
    // The inner progress p is shown as 20 + p × 80 / 100: 0 becomes 20, 50 becomes 60, and 100
    // becomes 100.
    EXPECT_THAT (probe->seen, ElementsAre (20, 60, 100));
    EXPECT_EQ (probe->texts, juce::StringArray ({ "inner 0", "inner 50", "inner 100" }));
    EXPECT_EQ (probe->getThread(), command.getThread()) << "the inner command runs on the wrapper's thread";
}

//==============================================================================
// A transport that loses a message, played by the emulator: the Nth message
// the device gets never arrives, or its reply is lost, or its reply comes
// only after the next message. Every request of these commands is harmless
// twice, so the one lost goes out again once a silence has passed.

namespace
{
    /** The requests the command sends when nothing is lost, with the one at
        `copied` sent once more right after it. */
    std::vector<Expected> withCopyOf (std::vector<Expected> requests, size_t copied)
    {
        // The precondition is that copied is below requests.size(). For copied 7, the entry at
        // index 7 appears at both 7 and 8, and every later entry moves up by one.
        requests.insert (requests.begin() + (std::ptrdiff_t) copied + 1, requests[copied]);
        return requests;
    }

    std::uint64_t counted (ReplyCounter counter)
    {
        // The counters are process-wide, so each case resets them before the run it measures.
        return controllerReplyCounters().get (counter);
    }

    using Loss = int emulator::FaultSettings::*;

    /** Once the editor has sent `message` messages and waits for the reply
        to the last, the silence after it passes. */
    bool passTheSilenceAfter (CommandTestRig& rig, int message)
    {
        // The predicate waits until the editor has sent at least `message` frames; only then is
        // the pending sleep allowed to end.
        return rig.clock->passNextSleep ([&rig, message] { return rig.sent().size() >= (size_t) message; });
    }
}

TEST (CommandRecovery, ALostOrLateMessageGoesOutOnceMoreAndWhatArrivedIsStoredOnce)
{
    // A late reply: the device answers the copy it got first only once the
    // second has come, then the second. The step after finds a reply of the
    // kind it does not wait for, and drops it.
    struct Case
    {
        const char* what;
        Op op;
        const char* operation;
        Loss loss;
        int message;
        std::uint64_t duplicates;
    };
    // Each value points to one int field of FaultSettings, and that field is set to a message
    // number counted from 1.
    const Loss lost = &emulator::FaultSettings::loseRequestAt, dropped = &emulator::FaultSettings::dropReplyAt,
               late = &emulator::FaultSettings::lateReplyAt;
    // Message numbers follow expectedRequests from 1: in receiveSet, 8 is the second scene's dump
    // request and 17 the closing scene change; in writeSet, 2 is the first dump, 4 its write
    // request and 6 the second dump.
    const Case cases[] {
        { "a scene change's acknowledgement lost", Op::receiveSet, "receiveSet", dropped, 2, 0 },
        { "a scene dump request lost", Op::receiveSet, "receiveSet", lost, 8, 0 },
        { "the last scene change's acknowledgement lost", Op::receiveSet, "receiveSet", dropped, 17, 0 },
        { "an identity reply lost", Op::writeSet, "writeSet", dropped, 1, 0 },
        { "a scene dump written lost", Op::writeSet, "writeSet", lost, 2, 0 },
        { "the reply to the write request lost", Op::writeSet, "writeSet", dropped, 4, 0 },
        { "the global dump's acknowledgement lost", Op::writeGlobal, "writeGlobal", dropped, 2, 0 },
        { "an identity reply late", Op::receiveSet, "receiveSet", late, 1, 1 },
        { "a scene dump received late", Op::receiveSet, "receiveSet", late, 8, 1 },
        { "a scene dump's acknowledgement late", Op::writeSet, "writeSet", late, 6, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CommandTestRig rig ("Q2020", q2020Id);
        // The chosen fault field receives the case's message number.
        rig.device->changeSettings ([&] (emulator::DeviceSettings& s) { s.faults.*c.loss = c.message; });
        auto set = rig.dataCenter->createSceneSet();
        for (int i = 0; i < 4; ++i)
            fill (*set->getSceneData (i), pattern (240, 30 + i));
        // The global data is filled so the writeGlobal case has non-zero bytes to check on the
        // device.
        fill (*rig.dataCenter->getGlobalData(), pattern (64, 3));
        // A null scene is enough, since none of these operations writes a single scene.
        auto command = makeCommand (c.op, false, rig, nullptr, set.get());
        controllerReplyCounters().reset();

        // Exactly one silence is passed, after the affected message; the stepped clock never moves
        // otherwise, so the copy would never go out.
        EXPECT_EQ (rig.run (*command, [&] { EXPECT_TRUE (passTheSilenceAfter (rig, c.message)); }), 0) << command->getStatusMessage();
        // Messages count from 1 and indices from 0, hence the minus one: message 2 of receiveSet
        // puts scene change 0 at indices 1 and 2.
        expectRequests (rig.sent(), withCopyOf (expectedRequests (first, c.operation), (size_t) c.message - 1));
        EXPECT_EQ (counted (ReplyCounter::resent), 1u);
        // Only the late cases get a second reply to drop, so their duplicate count is 1 and the
        // others' is 0.
        EXPECT_EQ (counted (ReplyCounter::duplicatesDropped), c.duplicates);
        EXPECT_EQ (counted (ReplyCounter::timeOuts), 0u);

        // What arrived is stored once, each scene in its place.
        for (int i = 0; i < 4; ++i)
        {
            const auto onDevice = deviceBlock (rig, "scene " + std::to_string (i));
            if (c.op == Op::receiveSet)
            {
                EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (i)), onDevice) << i;
            }
            else if (c.op == Op::writeSet)
            {
                EXPECT_EQ (onDevice, pattern (240, 30 + i)) << i;
            }
        }
        // A received set adds its one undo step; writes add none.
        EXPECT_EQ (undoSteps (rig).size(), c.op == Op::receiveSet ? 1 : 0);
        if (c.op == Op::writeGlobal)
        {
            EXPECT_EQ (deviceBlock (rig, "global"), pattern (64, 3));
        }
    }

    // The mode check's own steps too.
    CommandTestRig rig ("Q2020", q2020Id);
    // Message 2 is the wrapper's mode request, whose reply is dropped.
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.faults.dropReplyAt = 2; });
    ConnectionCommandWithModeCheck command (rig.port.get(), q2020Family, 0,
                                            new PlavionReceiveGlobalDataCommand (rig.port.get(), q2020Family, 0, rig.environment.get()));
    controllerReplyCounters().reset();
    EXPECT_EQ (rig.run (command, [&] { EXPECT_TRUE (passTheSilenceAfter (rig, 2)); }), 0);
    // The mode request goes out twice, and the inner command then runs its usual identity and
    // global request.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { identityRequest, q2020ModeRequest, q2020ModeRequest, identityRequest, q2020GlobalRequest }));
    EXPECT_EQ (counted (ReplyCounter::resent), 1u);
}
