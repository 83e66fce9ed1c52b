// Each built model's device commands against the emulated device of that
// model: the requests go out in the order the model's protocol generation,
// scene count and mode check make, and the data arrive.

#include "CommandTestRig.h"
#include "ContractFixture.h"
#include "ModelCatalogue.h"

#include "core/roles/ConnectionManager.h"
#include "core/roles/FileAccessor.h"
#include "support/OutsideBytes.h"

using namespace contract;
using command_tests::CommandTestRig;
using command_tests::identityRequest;

namespace
{
    constexpr std::uint8_t sceneDumpRequest = 0x10, writeRequest = 0x11, modeRequest = 0x12, sceneChange = 0x14;

    // What the rig's device reports in its identity reply: a code no model
    // uses as its own sub id. Every command asks for it first and sends it as
    // the sub byte from then on.
    constexpr std::uint8_t deviceMemberCode = 0x23;

    /** A request frame as the protocol generation writes it (channel 0): the
        first with the device's member code as sub byte, the 1F marker and an argument byte (0 where
        the request has none), the second with a three-byte length. */
    Bytes request (const ModelFacts& facts, std::uint8_t function, std::optional<std::uint8_t> argument = {})
    {
        // The family id is split into its high and low bytes, which both generations write right
        // after the four fixed leading bytes; the generations differ only from the seventh byte
        // on.
        const auto familyHigh = (std::uint8_t) (facts.familyId >> 8);
        const auto familyLow = (std::uint8_t) (facts.familyId & 0xff);

        // Any generation other than 2 takes the first-generation layout below.
        if (facts.generation == 2)
        {
            // Only the first of the three length bytes is set: 1 for the function byte alone, 2
            // with an argument. With an argument the frame is 11 bytes, without it 10.
            Bytes frame { 0xf0, 0x42, 0x40, 0x00, familyHigh, familyLow, (std::uint8_t) (argument ? 2 : 1), 0x00, 0x00, function };
            if (argument)
                frame.push_back (*argument);
            frame.push_back (0xf7);
            return frame;
        }

        // A first-generation frame is always 11 bytes: a request without an argument still carries
        // a 0 in the argument's place, so request (facts, sceneDumpRequest) and request (facts,
        // sceneDumpRequest, 0) are the same frame here but differ in the second generation.
        return { 0xf0, 0x42, 0x40, 0x00, familyHigh, familyLow, deviceMemberCode, 0x1f, function, argument.value_or (0), 0xf7 };
    }

    /** A scene dump as a command sends it: a first-generation frame carries
        the device's member code as its sub byte, whatever the model's own
        dumps carry. */
    bool isSceneDump (const ModelFacts& facts, const Bytes& message)
    {
        // The head is copied, so the model's facts stay as they are. Index 6 is where request()
        // puts the member code in a first-generation frame.
        auto head = facts.sceneDump.head;
        if (facts.generation == 1)
            head[6] = deviceMemberCode;
        // Both the total size and the leading bytes must match; the bytes after the head are not
        // checked.
        return message.size() == facts.sceneDump.size && std::equal (head.begin(), head.end(), message.begin());
    }

    // A block that tells scenes apart by seed: byte i is i*13 + seed*7 + 1, kept to 8 bits. Seed 0
    // gives 1, 14, 27 ... and seed 1 gives 8, 21, 34 ..., so a scene written in the wrong place
    // shows.
    Bytes pattern (std::size_t size, int seed)
    {
        Bytes bytes (size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = (std::uint8_t) ((int) i * 13 + seed * 7 + 1);
        return bytes;
    }

    // Runs each command against the rig's emulated device rather than against the fixture's
    // unconnected one. Commands are made by the fixture environment's connection manager but are
    // given the rig's port and environment.
    class ModelCommandContractTest : public ModelFixture
    {
    protected:
        void SetUp() override
        {
            // An ASSERT in the base SetUp only leaves that function, so the fatal failure is
            // checked here before any member it should have set is used.
            ModelFixture::SetUp();
            if (HasFatalFailure())
                return;
            ASSERT_TRUE (emulator::findModelByCode (facts->code).has_value())
                << facts->code << " has no row in the emulator's models (tools/emulator/ModelCatalogue.cpp)";
            // The fixture's environment stops being the current one before the rig is made.
            setCurrentDeviceEnvironment (nullptr);
            rig = std::make_unique<CommandTestRig> (facts->code, traits().modelId);
            // From here on the device answers identity requests with deviceMemberCode, which is
            // what request() and isSceneDump() put in the sub byte.
            rig->device->changeSettings ([] (emulator::DeviceSettings& settings) { settings.memberCode = deviceMemberCode; });
        }

        void TearDown() override
        {
            // The rig goes first, while the resources the base SetUp acquired are still held.
            rig.reset();
            ModelFixture::TearDown();
        }

        ConnectionManager& commands() const { return *environment->getConnectionManager(); }

        // What every command sends before it moves any data on a model with the mode check: an
        // identity request, then the mode request. Models without the check get an empty prefix.
        std::vector<Bytes> modeCheckPrefix() const
        {
            if (! facts->modeCheck)
                return {};
            return { identityRequest, request (*facts, modeRequest) };
        }

        /** Runs the command to its end against a device that answers. */
        int run (ConnectionCommandBase* made)
        {
            // The command is owned from here, so it is freed on every path. A null command fails
            // the test and returns -1, which no expectation below accepts; otherwise the rig's
            // result is returned, 0 for success and 1 for a failed exchange.
            std::unique_ptr<ConnectionCommandBase> command (made);
            if (command == nullptr)
            {
                ADD_FAILURE() << "no command";
                return -1;
            }
            return rig->run (*command);
        }

        std::unique_ptr<CommandTestRig> rig;
    };
}

TEST_P (ModelCommandContractTest, ReceivingTheSceneSetAsksForEveryScene)
{
    ASSERT_EQ (run (commands().createReceiveSceneSetCommand (rig->port.get(), rig->environment.get())), 0);

    auto expected = modeCheckPrefix();
    // With one scene the device is asked once; with several, each scene is shown before it is
    // dumped.
    if (facts->numScenes == 1)
    {
        // One scene: the scene the device shows, no scene change.
        expected.push_back (identityRequest);
        expected.push_back (request (*facts, sceneDumpRequest));
    }
    else
    {
        // Per scene: identity, change to scene i, identity, dump request. For three scenes with
        // the mode check that is 2 + 12 messages, then the closing change back to scene 0 makes
        // 15.
        for (int i = 0; i < facts->numScenes; ++i)
            for (const auto& message : { identityRequest, request (*facts, sceneChange, (std::uint8_t) i),
                                         identityRequest, request (*facts, sceneDumpRequest) })
                expected.push_back (message);
        expected.push_back (request (*facts, sceneChange, 0));
    }
    EXPECT_EQ (rig->sent(), expected);

    // Each scene of the rig's document must hold the block the device keeps under that scene's
    // name.
    for (int i = 0; i < facts->numScenes; ++i)
        EXPECT_EQ (bytesOf (*rig->dataCenter->getSceneData (i)), command_tests::deviceBlock (*rig, "scene " + std::to_string (i)))
            << "scene " << i;
}

TEST_P (ModelCommandContractTest, WritingTheSceneSetWritesEveryScene)
{
    auto* set = rig->dataCenter->getSceneSet();
    // Seed i gives each scene its own bytes, so a scene written under the wrong number is caught
    // below.
    for (int i = 0; i < set->size(); ++i)
    {
        const auto bytes = pattern ((std::size_t) facts->sceneSize, i);
        std::copy (bytes.begin(), bytes.end(), set->getSceneData (i)->getData());
    }

    ASSERT_EQ (run (commands().createWriteSceneSetCommand (rig->port.get(), set)), 0);

    const auto sent = rig->sent();
    const auto prefix = modeCheckPrefix();
    const auto perScene = 4u;
    // A set of several scenes always ends by changing back to scene 0; a single scene does so only
    // where the model changes scene after a write.
    const bool trailingChange = facts->numScenes > 1 || facts->sceneChangeAfterWrite;
    // For four scenes with the mode check and the closing change: 2 + 4*4 + 1 = 19 messages.
    ASSERT_EQ (sent.size(), prefix.size() + perScene * (std::size_t) facts->numScenes + (trailingChange ? 1u : 0u));

    EXPECT_EQ (std::vector<Bytes> (sent.begin(), sent.begin() + (std::ptrdiff_t) prefix.size()), prefix);
    for (int i = 0; i < facts->numScenes; ++i)
    {
        const auto at = prefix.size() + perScene * (std::size_t) i;
        EXPECT_EQ (sent[at], identityRequest);
        // The dump is checked by head and size only, since its body is the scene as the command
        // sends it.
        EXPECT_TRUE (isSceneDump (*facts, sent[at + 1])) << "scene " << i;
        EXPECT_EQ (sent[at + 2], identityRequest);
        EXPECT_EQ (sent[at + 3], request (*facts, writeRequest, (std::uint8_t) i));
        // The device must end up holding exactly the pattern put in scene i of the document.
        EXPECT_EQ (command_tests::deviceBlock (*rig, "scene " + std::to_string (i)), pattern ((std::size_t) facts->sceneSize, i));
    }
    if (trailingChange)
    {
        EXPECT_EQ (sent.back(), request (*facts, sceneChange, 0));
    }
}

TEST_P (ModelCommandContractTest, WritingOneSceneEndsWhereTheModelSays)
{
    // The last scene is used so that a write or scene change aimed at scene 0 by mistake would not
    // match.
    const int last = facts->numScenes - 1;
    auto scene = rig->dataCenter->createSceneData();
    const auto bytes = pattern ((std::size_t) facts->sceneSize, 40);
    std::copy (bytes.begin(), bytes.end(), scene->getData());

    ASSERT_EQ (run (commands().createWriteSceneDataCommand (rig->port.get(), scene.get(), last)), 0);

    // The scene change after a write is not awaited.
    const auto prefixSize = modeCheckPrefix().size();
    // The prefix, four messages for the scene, and the optional scene change. The command may have
    // finished before the change goes out, so the test waits for the full count before reading
    // what was sent.
    const auto expectedCount = prefixSize + 4u + (facts->sceneChangeAfterWrite ? 1u : 0u);
    ASSERT_TRUE (rig->backend->waitForSentMessages (rig->device->getEditorOutputIndex(), expectedCount, test_support::hangMilliseconds));
    const auto sent = rig->sent();
    ASSERT_EQ (sent.size(), expectedCount);
    // The fourth message after the prefix is the write request, with the scene number as its
    // argument.
    EXPECT_EQ (sent[prefixSize + 3], request (*facts, writeRequest, (std::uint8_t) last));
    if (facts->sceneChangeAfterWrite)
    {
        EXPECT_EQ (sent.back(), request (*facts, sceneChange, (std::uint8_t) last));
    }
    EXPECT_EQ (command_tests::deviceBlock (*rig, "scene " + std::to_string (last)), bytes);
}

TEST_P (ModelCommandContractTest, GlobalDataTravelsOnlyForAModelThatHasIt)
{
    // Both commands are created before the check, so that for a model without global data both are
    // seen to be null; otherwise run() takes ownership of each.
    auto* receive = commands().createReceiveGlobalDataCommand (rig->port.get(), rig->environment.get());
    auto* write = commands().createWriteGlobalDataCommand (rig->port.get(), rig->dataCenter->getGlobalData());

    if (facts->globalSize == 0)
    {
        EXPECT_EQ (receive, nullptr);
        EXPECT_EQ (write, nullptr);
        return;
    }

    ASSERT_EQ (run (receive), 0);
    EXPECT_EQ (bytesOf (*rig->dataCenter->getGlobalData()), command_tests::deviceBlock (*rig, "global"));
    // A received global block marks the global data as modified while the scene document stays
    // unmodified, and leaves nothing to undo.
    EXPECT_TRUE (rig->dataCenter->globalModified);
    EXPECT_FALSE (rig->dataCenter->isModified());
    EXPECT_FALSE (rig->undoManager->canUndo()) << "global data are not undoable";

    // Written back changed, the device holds the document's block; a write
    // leaves the flags as they were.
    auto* global = rig->dataCenter->getGlobalData();
    const auto bytes = pattern ((std::size_t) global->getSize(), 3);
    std::copy (bytes.begin(), bytes.end(), global->getData());
    // The flag is cleared first so that the write is seen to leave it false rather than setting
    // it.
    rig->dataCenter->globalModified = false;
    ASSERT_EQ (run (write), 0);
    EXPECT_EQ (command_tests::deviceBlock (*rig, "global"), bytes);
    EXPECT_FALSE (rig->dataCenter->globalModified);
    EXPECT_FALSE (rig->undoManager->canUndo());
}

TEST_P (ModelCommandContractTest, ADeviceInAnotherModeIsRefusedBeforeAnyDataMoves)
{
    // Mode 1 is a mode other than the one the commands accept.
    rig->device->changeSettings ([] (emulator::DeviceSettings& settings) { settings.mode = 1; });

    if (! facts->modeCheck)
    {
        // Without the mode check the device's mode is never asked, so the receive succeeds as
        // usual.
        EXPECT_EQ (run (commands().createReceiveSceneSetCommand (rig->port.get(), rig->environment.get())), 0)
            << "a model without the mode check does not ask";
        return;
    }

    // The document differs from the device everywhere, so that a transfer
    // in either direction would show.
    auto* document = rig->dataCenter;
    // Seeds from 50 keep these scenes apart from each other and from the device's blocks.
    for (int i = 0; i < document->numScenes; ++i)
    {
        const auto bytes = pattern ((std::size_t) facts->sceneSize, 50 + i);
        std::copy (bytes.begin(), bytes.end(), document->getSceneData (i)->getData());
    }
    if (auto* global = document->getGlobalData())
    {
        const auto bytes = pattern ((std::size_t) global->getSize(), 60);
        std::copy (bytes.begin(), bytes.end(), global->getData());
    }

    // Snapshots of the rig's document and of the device's matching blocks, taken again after each
    // command to compare with the state before any ran.
    const auto documentBytes = [document] {
        std::vector<Bytes> all;
        for (int i = 0; i < document->numScenes; ++i)
            all.push_back (bytesOf (*document->getSceneData (i)));
        if (auto* global = document->getGlobalData())
            all.push_back (bytesOf (*global));
        return all;
    };
    const auto deviceBytes = [this, document] {
        std::vector<Bytes> all;
        for (int i = 0; i < document->numScenes; ++i)
            all.push_back (command_tests::deviceBlock (*rig, "scene " + std::to_string (i)));
        if (document->getGlobalData() != nullptr)
            all.push_back (command_tests::deviceBlock (*rig, "global"));
        return all;
    };
    const auto documentBefore = documentBytes();
    const auto deviceBefore = deviceBytes();

    // Every command asks for the mode, and nothing else.
    std::vector<std::pair<const char*, ConnectionCommandBase*>> transfers {
        { "receive scene", commands().createReceiveSceneDataCommand (rig->port.get(), rig->environment.get(), 0) },
        { "receive set", commands().createReceiveSceneSetCommand (rig->port.get(), rig->environment.get()) },
        { "write scene", commands().createWriteSceneDataCommand (rig->port.get(), document->getSceneData (0), 0) },
        { "write set", commands().createWriteSceneSetCommand (rig->port.get(), document->getSceneSet()) },
    };
    // The global transfers are added only for a model whose document has global data.
    if (document->getGlobalData() != nullptr)
    {
        transfers.push_back ({ "receive global", commands().createReceiveGlobalDataCommand (rig->port.get(), rig->environment.get()) });
        transfers.push_back ({ "write global", commands().createWriteGlobalDataCommand (rig->port.get(), document->getGlobalData()) });
    }

    for (const auto& [what, command] : transfers)
    {
        SCOPED_TRACE (what);
        const auto from = rig->sent().size();
        // Each command must fail (1), having sent only the mode-check prefix, with neither side's
        // bytes, flags or undo history changed. run() takes ownership, so every command in the
        // list is freed.
        EXPECT_EQ (run (command), 1);
        const auto sent = rig->sent();
        EXPECT_EQ (std::vector<Bytes> (sent.begin() + (std::ptrdiff_t) from, sent.end()), modeCheckPrefix());
        EXPECT_EQ (documentBytes(), documentBefore);
        EXPECT_EQ (deviceBytes(), deviceBefore);
        EXPECT_FALSE (document->isModified());
        EXPECT_FALSE (document->globalModified);
        EXPECT_FALSE (rig->undoManager->canUndo());
    }
}

TEST_P (ModelCommandContractTest, AOneSceneModelNeedsItsDocumentToReceive)
{
    // An environment built from the device id alone, given to the receive command in place of the
    // rig's environment.
    DeviceEnvironment bare (rig->environment->getDeviceId());
    // The command is owned here, so a command that is made is freed even though it never runs.
    std::unique_ptr<ConnectionCommandBase> command (commands().createReceiveSceneSetCommand (rig->port.get(), &bare));
    // Exactly the one-scene models refuse to make the command for such an environment.
    EXPECT_EQ (command == nullptr, facts->numScenes == 1);
}

// A scene or global block whose name holds bytes the device never keeps
// (as a file or another tool may leave them on it) comes into the document
// as it is, reads as outside text, and goes back to the device and through
// the model's files byte for byte.
TEST_P (ModelCommandContractTest, NameBytesBeyondAsciiComeBackFromTheDeviceAndTheFilesAsTheyWent)
{
    // An empty name field means the model has no scene name to read, and the name check below is
    // skipped.
    const auto sceneNameField = accessor().getNameField();
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        // Each case starts again from the device's own blocks, so the bytes of one case do not
        // carry into the next.
        auto scene = command_tests::deviceBlock (*rig, "scene 0");
        auto global = facts->globalSize > 0 ? command_tests::deviceBlock (*rig, "global") : Bytes();
        for (const auto& field : built->nameFields)
        {
            // A field of edit type 0 lies in the global block; every other field lies in the
            // scene.
            auto& block = field.editType == 0 ? global : scene;
            // The field must fit in its block, and the case's bytes must fit in the field; the
            // rest of the field's room is zeroed so that no byte of an earlier case is left over.
            ASSERT_LE ((size_t) (field.offset + field.room), block.size());
            ASSERT_LE ((int) c.bytes.size(), field.room);
            std::copy (c.bytes.begin(), c.bytes.end(), block.begin() + field.offset);
            std::fill (block.begin() + field.offset + (std::ptrdiff_t) c.bytes.size(), block.begin() + field.offset + field.room, 0);
        }
        // Stored and shown: a model of one scene sends the scene it shows.
        rig->device->setMemoryBlock ("scene 0", scene);
        // The same bytes go into the edit buffer, since a one-scene model receives the scene the
        // device shows rather than scene 0.
        rig->device->setMemoryBlock ("edit buffer", scene);
        if (! global.empty())
            rig->device->setMemoryBlock ("global", global);

        ASSERT_EQ (run (commands().createReceiveSceneSetCommand (rig->port.get(), rig->environment.get())), 0);
        auto& received = *rig->dataCenter->getSceneData (0);
        EXPECT_EQ (bytesOf (received), scene);
        if (! sceneNameField.isEmpty())
        {
            // The name must read as the case's expected text, taken up to its first zero byte.
            EXPECT_EQ (accessor().getName (received), test_support::textOf (c.shownToZero));
        }
        if (! global.empty())
        {
            ASSERT_EQ (run (commands().createReceiveGlobalDataCommand (rig->port.get(), rig->environment.get())), 0);
            EXPECT_EQ (bytesOf (*rig->dataCenter->getGlobalData()), global);
        }

        // Written back over a device that has forgotten them.
        rig->device->setMemoryBlock ("scene 0", Bytes (scene.size(), 0));
        rig->device->setMemoryBlock ("edit buffer", Bytes (scene.size(), 0));
        ASSERT_EQ (run (commands().createWriteSceneDataCommand (rig->port.get(), &received, 0)), 0);
        EXPECT_EQ (command_tests::deviceBlock (*rig, "scene 0"), scene);
        if (! global.empty())
        {
            rig->device->setMemoryBlock ("global", Bytes (global.size(), 0));
            ASSERT_EQ (run (commands().createWriteGlobalDataCommand (rig->port.get(), rig->dataCenter->getGlobalData())), 0);
            EXPECT_EQ (command_tests::deviceBlock (*rig, "global"), global);
        }

        // Saved to the model's files and opened again.
        auto& files = *environment->getFileAccessor();
        // The file checks use the fixture's own document and file accessor, not the rig's; only
        // the bytes of scene 0 are copied in from the case.
        auto& set = *document().getSceneSet();
        std::copy (scene.begin(), scene.end(), set.getSceneData (0)->getData());
        juce::MemoryOutputStream setFile;
        files.writeSceneSet (set, setFile);
        const auto opened = document().createSceneSet();
        juce::MemoryInputStream setIn (setFile.getData(), setFile.getDataSize(), false);
        files.readSceneSet (*opened, setIn);
        EXPECT_EQ (bytesOf (*opened->getSceneData (0)), scene) << "through a scene set file";
        if (! global.empty())
        {
            std::copy (global.begin(), global.end(), document().getGlobalData()->getData());
            juce::MemoryOutputStream globalFile;
            files.writeGlobalData (*document().getGlobalData(), globalFile);
            // The global data are reset before the read, so that a match can only come from the
            // file.
            document().getGlobalData()->initialise();
            juce::MemoryInputStream globalIn (globalFile.getData(), globalFile.getDataSize(), false);
            files.readGlobalData (*document().getGlobalData(), globalIn);
            EXPECT_EQ (bytesOf (*document().getGlobalData()), global) << "through a global data file";
        }
    }
}

namespace
{
    enum class Transfer { receiveSet,
                          writeSet,
                          receiveGlobal,
                          writeGlobal };

    // Each fault maps to a device setting in inject() and to an expected ending in outcomeOf().
    enum class Fault { silence,
                       nak,
                       shortReplies,
                       longReplies,
                       truncatedDumps,
                       writeError,
                       gone };

    // These must equal, character for character, the status and detail texts the commands give.
    const char* const timeoutText = "Timeout...";
    const char* const nakText = "Received an error message...";
    const char* const brokenText = "Received MIDI messages are broken...";
    const char* const writeErrorText = "Failed to write the scene data.";
    const char* const lowBatteryText = "When the MIDI controller indicates low battery level, replace the batteries and retry communication.";

    struct Outcome
    {
        // A null status makes the test skip the pair of transfer and fault.
        const char* status = nullptr; ///< null: the fault does not touch this transfer
        const char* detail = "";
    };

    /** What the model's commands end with under the fault: a device that
        says nothing, or whose replies are a byte short or long (the identity
        reply with them), leaves every wait to run out; a refusal counts only
        where an acknowledge is awaited (the mode check and the dump requests
        wait for other replies); cut dumps break receives; a write error
        fails scene writes, with the low-battery hint in a first-generation
        plain write of one scene. */
    Outcome outcomeOf (const ModelFacts& facts, Transfer transfer, Fault fault)
    {
        const bool receive = transfer == Transfer::receiveSet || transfer == Transfer::receiveGlobal;

        switch (fault)
        {
            case Fault::silence:
            case Fault::shortReplies:
            case Fault::longReplies:
            case Fault::gone:
                return { timeoutText };

            case Fault::nak:
                // A refusal becomes a time-out whenever the first reply awaited is not an
                // acknowledge: the mode reply on a model with the mode check, the global dump, or
                // the scene dump of a one-scene receive. Only the other transfers, such as a
                // several-scene receive whose scene change awaits an acknowledge, end with the NAK
                // text.
                if (facts.modeCheck || transfer == Transfer::receiveGlobal
                    || (transfer == Transfer::receiveSet && facts.numScenes == 1))
                    return { timeoutText };
                return { nakText };

            case Fault::truncatedDumps:
                // Writes await no dumps, so cut dumps do not touch them.
                return receive ? Outcome { brokenText } : Outcome {};

            case Fault::writeError:
                if (transfer != Transfer::writeSet)
                    return {};
                // Only a first-generation model of one scene that does not change scene after a
                // write adds the low-battery detail.
                if (facts.numScenes == 1 && facts.generation == 1 && ! facts.sceneChangeAfterWrite)
                    return { writeErrorText, lowBatteryText };
                return { writeErrorText };
        }
        // Reached only by a value outside the enumerators.
        return {};
    }

    void inject (emulator::FaultSettings& faults, Fault fault)
    {
        switch (fault)
        {
            case Fault::silence: faults.silence = true; break;
            case Fault::nak: faults.negativeAcknowledge = true; break;
            case Fault::shortReplies: faults.lengthDelta = -1; break;
            case Fault::longReplies: faults.lengthDelta = 1; break;
            // Sixteen bytes are dropped from each dump the device sends.
            case Fault::truncatedDumps: faults.dumpBytesDropped = 16; break;
            case Fault::writeError: faults.writeError = true; break;
            case Fault::gone: faults.disconnectAfter = 1; break; // the first identity reply, then nothing
        }
    }
}

TEST_P (ModelCommandContractTest, EveryFaultOfTheDeviceGivesItsTextAndChangesNothing)
{
    std::vector<Transfer> transfers { Transfer::receiveSet, Transfer::writeSet };
    if (facts->globalSize > 0)
        transfers.insert (transfers.end(), { Transfer::receiveGlobal, Transfer::writeGlobal });

    const std::pair<Fault, const char*> faults[] {
        { Fault::silence, "silence" },
        { Fault::nak, "NAK" },
        { Fault::shortReplies, "a byte short" },
        { Fault::longReplies, "a byte long" },
        { Fault::truncatedDumps, "dumps cut short" },
        { Fault::writeError, "write error" },
        { Fault::gone, "device gone" },
    };

    for (const auto transfer : transfers)
    {
        for (const auto& [fault, faultName] : faults)
        {
            const auto expected = outcomeOf (*facts, transfer, fault);
            if (expected.status == nullptr)
                continue;

            SCOPED_TRACE (::testing::Message() << "transfer " << (int) transfer << ", " << faultName);
            // Every pair gets a fresh rig, so no fault or transferred data from an earlier pair
            // carries over; this replaces the rig SetUp made.
            rig = std::make_unique<CommandTestRig> (facts->code, traits().modelId);
            rig->device->changeSettings ([fault = fault] (emulator::DeviceSettings& settings) { inject (settings.faults, fault); });
            auto* document = rig->dataCenter;
            auto* global = document->getGlobalData();

            std::unique_ptr<ConnectionCommandBase> command;
            switch (transfer)
            {
                case Transfer::receiveSet: command.reset (commands().createReceiveSceneSetCommand (rig->port.get(), rig->environment.get())); break;
                case Transfer::writeSet: command.reset (commands().createWriteSceneSetCommand (rig->port.get(), document->getSceneSet())); break;
                case Transfer::receiveGlobal: command.reset (commands().createReceiveGlobalDataCommand (rig->port.get(), rig->environment.get())); break;
                case Transfer::writeGlobal: command.reset (commands().createWriteGlobalDataCommand (rig->port.get(), global)); break;
            }
            // Every transfer in the list has its command, since the global ones are listed only
            // for models with global data.
            ASSERT_NE (command, nullptr);

            // A model may bring bytes it derives from others in line before a
            // write (its document keeps them so); the failed exchange itself
            // changes nothing.
            std::vector<Bytes> before;
            // The snapshot is taken after the command is made, since making it may bring derived
            // bytes in line.
            for (int i = 0; i < document->numScenes; ++i)
                before.push_back (bytesOf (*document->getSceneData (i)));

            // Only where the exchange ends at a time-out does the time pass.
            const bool timesOut = juce::String (expected.status) == timeoutText;
            // A time-out needs the rig to run the clock on; every other fault ends on a reply.
            // Either way the command must fail.
            EXPECT_EQ (timesOut ? rig->runToTimeOut (*command) : rig->run (*command), 1);
            EXPECT_EQ (command->getStatusMessage(), expected.status);
            EXPECT_EQ (command->getDetailMessage(), expected.detail);

            for (int i = 0; i < document->numScenes; ++i)
                EXPECT_EQ (bytesOf (*document->getSceneData (i)), before[(std::size_t) i]) << "scene " << i;
            if (global != nullptr)
            {
                // The global block must stay as the fresh rig's document holds it, all zero bytes;
                // a failed receive writes nothing into it.
                EXPECT_EQ (bytesOf (*global), Bytes ((std::size_t) global->getSize(), 0));
            }
            EXPECT_FALSE (document->isModified());
            EXPECT_FALSE (document->globalModified);
            EXPECT_FALSE (rig->undoManager->canUndo());
        }
    }
}

// One instance of the suite for each built model, named by the model's code through nameOf.
INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelCommandContractTest, builtModelSupports(), nameOf);
