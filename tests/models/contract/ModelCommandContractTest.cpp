// Each built model's device commands against the emulated device of that
// model: the requests go out in the order the model's protocol generation,
// scene count and mode check make, and the data arrive.

#include "CommandTestRig.h"
#include "ContractFixture.h"

#include "core/roles/ConnectionManager.h"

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
        const auto familyHigh = (std::uint8_t) (facts.familyId >> 8);
        const auto familyLow = (std::uint8_t) (facts.familyId & 0xff);

        if (facts.generation == 2)
        {
            Bytes frame { 0xf0, 0x42, 0x40, 0x00, familyHigh, familyLow, (std::uint8_t) (argument ? 2 : 1), 0x00, 0x00, function };
            if (argument)
                frame.push_back (*argument);
            frame.push_back (0xf7);
            return frame;
        }

        return { 0xf0, 0x42, 0x40, 0x00, familyHigh, familyLow, deviceMemberCode, 0x1f, function, argument.value_or (0), 0xf7 };
    }

    /** A scene dump as a command sends it: a first-generation frame carries
        the device's member code as its sub byte, whatever the model's own
        dumps carry. */
    bool isSceneDump (const ModelFacts& facts, const BuiltModel& built, const Bytes& message)
    {
        auto head = built.sceneDumpHead;
        if (facts.generation == 1)
            head[6] = deviceMemberCode;
        return message.size() == built.sceneDumpSize && std::equal (head.begin(), head.end(), message.begin());
    }

    Bytes pattern (std::size_t size, int seed)
    {
        Bytes bytes (size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = (std::uint8_t) ((int) i * 13 + seed * 7 + 1);
        return bytes;
    }

    class ModelCommandContractTest : public ModelFixture
    {
    protected:
        void SetUp() override
        {
            ModelFixture::SetUp();
            if (HasFatalFailure())
                return;
            setCurrentDeviceEnvironment (nullptr);
            rig = std::make_unique<CommandTestRig> (facts->code, traits().modelId);
            rig->device->changeSettings ([] (emulator::DeviceSettings& settings) { settings.memberCode = deviceMemberCode; });
        }

        void TearDown() override
        {
            rig.reset();
            ModelFixture::TearDown();
        }

        ConnectionManager& commands() const { return *environment->getConnectionManager(); }

        std::vector<Bytes> modeCheckPrefix() const
        {
            if (! facts->modeCheck)
                return {};
            return { identityRequest, request (*facts, modeRequest) };
        }

        int run (ConnectionCommandBase* made)
        {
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
    if (facts->numScenes == 1)
    {
        // One scene: the scene the device shows, no scene change.
        expected.push_back (identityRequest);
        expected.push_back (request (*facts, sceneDumpRequest));
    }
    else
    {
        for (int i = 0; i < facts->numScenes; ++i)
            for (const auto& message : { identityRequest, request (*facts, sceneChange, (std::uint8_t) i),
                                         identityRequest, request (*facts, sceneDumpRequest) })
                expected.push_back (message);
        expected.push_back (request (*facts, sceneChange, 0));
    }
    EXPECT_EQ (rig->sent(), expected);

    for (int i = 0; i < facts->numScenes; ++i)
        EXPECT_EQ (bytesOf (*rig->dataCenter->getSceneData (i)), command_tests::deviceBlock (*rig, "scene " + std::to_string (i)))
            << "scene " << i;
}

TEST_P (ModelCommandContractTest, WritingTheSceneSetWritesEveryScene)
{
    auto* set = rig->dataCenter->getSceneSet();
    for (int i = 0; i < set->size(); ++i)
    {
        const auto bytes = pattern ((std::size_t) facts->sceneSize, i);
        std::copy (bytes.begin(), bytes.end(), set->getSceneData (i)->getData());
    }

    ASSERT_EQ (run (commands().createWriteSceneSetCommand (rig->port.get(), set)), 0);

    const auto sent = rig->sent();
    const auto prefix = modeCheckPrefix();
    const auto perScene = 4u;
    const bool trailingChange = facts->numScenes > 1 || facts->sceneChangeAfterWrite;
    ASSERT_EQ (sent.size(), prefix.size() + perScene * (std::size_t) facts->numScenes + (trailingChange ? 1u : 0u));

    EXPECT_EQ (std::vector<Bytes> (sent.begin(), sent.begin() + (std::ptrdiff_t) prefix.size()), prefix);
    for (int i = 0; i < facts->numScenes; ++i)
    {
        const auto at = prefix.size() + perScene * (std::size_t) i;
        EXPECT_EQ (sent[at], identityRequest);
        EXPECT_TRUE (isSceneDump (*facts, *built, sent[at + 1])) << "scene " << i;
        EXPECT_EQ (sent[at + 2], identityRequest);
        EXPECT_EQ (sent[at + 3], request (*facts, writeRequest, (std::uint8_t) i));
        EXPECT_EQ (command_tests::deviceBlock (*rig, "scene " + std::to_string (i)), pattern ((std::size_t) facts->sceneSize, i));
    }
    if (trailingChange)
    {
        EXPECT_EQ (sent.back(), request (*facts, sceneChange, 0));
    }
}

TEST_P (ModelCommandContractTest, WritingOneSceneEndsWhereTheModelSays)
{
    const int last = facts->numScenes - 1;
    auto scene = rig->dataCenter->createSceneData();
    const auto bytes = pattern ((std::size_t) facts->sceneSize, 40);
    std::copy (bytes.begin(), bytes.end(), scene->getData());

    ASSERT_EQ (run (commands().createWriteSceneDataCommand (rig->port.get(), scene.get(), last)), 0);

    // The scene change after a write is not awaited.
    const auto prefixSize = modeCheckPrefix().size();
    const auto expectedCount = prefixSize + 4u + (facts->sceneChangeAfterWrite ? 1u : 0u);
    ASSERT_TRUE (rig->backend->waitForSentMessages (rig->device->getEditorOutputIndex(), expectedCount, 2000));
    const auto sent = rig->sent();
    ASSERT_EQ (sent.size(), expectedCount);
    EXPECT_EQ (sent[prefixSize + 3], request (*facts, writeRequest, (std::uint8_t) last));
    if (facts->sceneChangeAfterWrite)
    {
        EXPECT_EQ (sent.back(), request (*facts, sceneChange, (std::uint8_t) last));
    }
    EXPECT_EQ (command_tests::deviceBlock (*rig, "scene " + std::to_string (last)), bytes);
}

TEST_P (ModelCommandContractTest, GlobalDataTravelsOnlyForAModelThatHasIt)
{
    auto* receive = commands().createReceiveGlobalDataCommand (rig->port.get(), rig->environment.get());
    auto* write = commands().createWriteGlobalDataCommand (rig->port.get(), rig->dataCenter->getGlobalData());

    if (facts->globalSize == 0)
    {
        EXPECT_EQ (receive, nullptr);
        EXPECT_EQ (write, nullptr);
        return;
    }

    delete write;
    ASSERT_EQ (run (receive), 0);
    EXPECT_EQ (bytesOf (*rig->dataCenter->getGlobalData()), command_tests::deviceBlock (*rig, "global"));
}

TEST_P (ModelCommandContractTest, ADeviceInAnotherModeIsRefusedBeforeAnyDataMoves)
{
    rig->device->changeSettings ([] (emulator::DeviceSettings& settings) { settings.mode = 1; });
    const auto before = bytesOf (*rig->dataCenter->getSceneData (0));

    const int result = run (commands().createReceiveSceneSetCommand (rig->port.get(), rig->environment.get()));

    if (! facts->modeCheck)
    {
        EXPECT_EQ (result, 0) << "a model without the mode check does not ask";
        return;
    }

    EXPECT_EQ (result, 1);
    EXPECT_EQ (rig->sent(), modeCheckPrefix());
    EXPECT_EQ (bytesOf (*rig->dataCenter->getSceneData (0)), before);
}

TEST_P (ModelCommandContractTest, AOneSceneModelNeedsItsDocumentToReceive)
{
    DeviceEnvironment bare (rig->environment->getDeviceId());
    std::unique_ptr<ConnectionCommandBase> command (commands().createReceiveSceneSetCommand (rig->port.get(), &bare));
    EXPECT_EQ (command == nullptr, facts->numScenes == 1);
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelCommandContractTest, builtModelSupports(), nameOf);
