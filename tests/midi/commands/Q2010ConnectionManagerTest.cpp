/*
 * Exercises the Q2010 connection manager's scene-set and global-data factories against a
 * CommandTestRig that supplies the port, the environment and a device. A scene-set receive or
 * write is built as the single Plavion scene command for scene 0 and run to completion. It is then
 * judged by the exact frames the rig recorded and by the bytes the rig's device holds as "scene
 * 0". The factories give null when the environment has no data centre or is null, and global data
 * never gets a command.
 */
#include "CommandTestRig.h"

#include "core/registry/SupportedModels.h"
#include "midi/commands/DeviceCommands.h"
#include "models/q2010/Q2010Support.h"

#include <gtest/gtest.h>

using namespace command_tests;

namespace
{
    constexpr int q2010Id = 12;

    // Family 0x102, member code 0, channel 0.
    const Bytes q2010DumpRequest { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x1F, 0x10, 0x00, 0xF7 };
    // Same as the dump request except for function 11: the write to scene 0, which is the last
    // frame a scene-set write sends.
    const Bytes q2010Write0 { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x1F, 0x11, 0x00, 0xF7 };
    // 256 bytes pack to 293; LEN = 294 = 7F 02 02 26 (307 bytes in all).
    const Bytes q2010SceneDumpHead { 0xF0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x7F, 0x7F, 0x02, 0x02, 0x26, 0x40 };

    // SupportedModels is acquired when each test's fixture is built and released when it goes.
    class Q2010Commands : public ::testing::Test
    {
    protected:
        Q2010Commands() { SupportedModels::acquire(); }
        ~Q2010Commands() override { SupportedModels::release(); }

        Q2010ConnectionManager manager;
    };
}

TEST_F (Q2010Commands, SceneSetReceiveIsTheOneSceneReceiveOfSceneZero)
{
    CommandTestRig rig ("Q2010", q2010Id);
    std::unique_ptr<ConnectionCommandBase> command (manager.createReceiveSceneSetCommand (rig.port.get(), rig.environment.get()));
    ASSERT_NE (dynamic_cast<PlavionReceiveSceneDataCommand*> (command.get()), nullptr);

    EXPECT_EQ (rig.run (*command), 0);
    // A receive first asks for identity, then sends the current scene dump request, and no other
    // frame goes out.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { identityRequest, q2010DumpRequest }));
    EXPECT_EQ (command->getStatusMessage(), "Scene Data is received.");
    EXPECT_EQ (bytesOf (*rig.dataCenter->getSceneData (0)), deviceBlock (rig, "scene 0"));
}

TEST_F (Q2010Commands, SceneSetWriteIsTheOneSceneWriteOfSceneZero)
{
    CommandTestRig rig ("Q2010", q2010Id);
    auto* scene = rig.dataCenter->getSceneData (0);
    // Filling with 255 - i gives each byte of the 256-byte scene its own value, half of them with
    // the high bit set, so a packing slip shows up in the device block.
    for (int i = 0; i < scene->getSize(); ++i)
        scene->getData()[i] = (juce::uint8) (255 - i);

    std::unique_ptr<ConnectionCommandBase> command (manager.createWriteSceneSetCommand (rig.port.get(), rig.dataCenter->getSceneSet()));
    ASSERT_NE (dynamic_cast<PlavionWriteSceneDataCommand*> (command.get()), nullptr);

    EXPECT_EQ (rig.run (*command), 0);
    const auto sent = rig.sent();
    ASSERT_EQ (sent.size(), 4u);
    // Frame 1 is the scene dump: 13 header bytes, 293 packed bytes and F7 make 307.
    EXPECT_EQ (sent[1].size(), 307u);
    // Only the header is compared here; the packed body is checked through the device block below.
    EXPECT_TRUE (std::equal (q2010SceneDumpHead.begin(), q2010SceneDumpHead.end(), sent[1].begin()));
    EXPECT_EQ (sent[3], q2010Write0);
    EXPECT_EQ (deviceBlock (rig, "scene 0"), bytesOf (*scene));
}

TEST_F (Q2010Commands, NothingWithoutDataCentreAndNoGlobalCommands)
{
    CommandTestRig rig ("Q2010", q2010Id);
    // Same device id as the rig, but built without a data centre.
    DeviceEnvironment bare (rig.environment->getDeviceId());

    EXPECT_EQ (manager.createReceiveSceneSetCommand (rig.port.get(), &bare), nullptr);
    EXPECT_EQ (manager.createReceiveSceneSetCommand (rig.port.get(), nullptr), nullptr);
    // Global commands are null even with the rig's full environment.
    EXPECT_EQ (manager.createReceiveGlobalDataCommand (rig.port.get(), rig.environment.get()), nullptr);
    EXPECT_EQ (manager.createWriteGlobalDataCommand (rig.port.get(), nullptr), nullptr);
}
