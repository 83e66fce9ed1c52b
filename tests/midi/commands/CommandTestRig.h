#pragma once

#include "InProcessDevice.h"
#include "SteppedCommandClock.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "midi/CVWBMidi.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/MessageLoop.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace command_tests
{
    using Bytes = std::vector<std::uint8_t>;

    /** A data centre of any shape: `scenes` scenes of `sceneSize` bytes and,
        when globalSize > 0, global data. Defaults are all zero. */
    class TestDataCenter : public DataCenter
    {
    public:
        TestDataCenter (int scenes, int sceneSize, int globalSize);

        std::unique_ptr<SceneData> createSceneData() const override;
        std::unique_ptr<SceneSet> createSceneSet() const override;

        const int numScenes;
        const int sceneSize;
    };

    /** Everything one command test needs: an emulated device of the model on
        an in-process backend, the master port opened on it, a message engine,
        an environment over a TestDataCenter shaped like the model, published
        as the current one with an undo manager, and a clock for the
        commands' reply waits that stands still until the test moves it. */
    class CommandTestRig : public juce::MessageListener
    {
    public:
        /** modelCode as the emulator knows it ("Q2020"); modelId as the registry does. */
        CommandTestRig (const std::string& modelCode, int modelId, bool openPorts = true);
        ~CommandTestRig() override;

        /** Runs the command on a worker thread while the message loop runs;
            returns its result. The command keeps the editor's timing but
            for the success pause; the rig's clock stands still unless
            `whileRunning` (called on the message thread once the worker has
            started) moves it: a reply comes whenever it comes, and no
            silence or time-out ends a wait by itself. */
        int run (ConnectionCommandBase& command, const std::function<void()>& whileRunning = {});

        /** Runs the command as run() does, moving the clock on by the reply
            time-out whenever the command waits for a reply: for tests of a
            time-out where only the wait's end counts. Whichever wait of the
            exchange runs out, the command ends with the same text. With
            `from`, only waits that begin once it holds run out: a wait
            before it ends only by its reply, however slow. */
        int runToTimeOut (ConnectionCommandBase& command, const std::function<bool()>& from = {});

        /** True from run()'s start until its worker has ended. */
        bool isRunning() const;

        /** The steady clock instead of the rig's, for a test of the real
            time-out. */
        void useSystemClock();

        /** Everything the editor sent to the device so far. */
        std::vector<Bytes> sent() const;

        /** Progress values carried by message 7, consecutive repeats dropped. */
        std::vector<int> progressSeen() const;

        /** Replaces the emulated device by a script: each message the editor
            sends goes to `respond` (on the sender thread); what it returns is
            delivered to the editor's input. */
        void script (std::function<std::vector<Bytes> (const Bytes&)> respond);

        /** Delivers a message to the editor's input as if the device sent it. */
        void inject (const Bytes& message);

        void handleMessage (const juce::Message& message) override;

        std::unique_ptr<SteppedCommandClock> clock = std::make_unique<SteppedCommandClock>();
        std::shared_ptr<platform::midi::EmulatedMidiBackend> backend;
        std::unique_ptr<platform::midi::ScopedBackend> scopedBackend;
        std::unique_ptr<emulator::InProcessDevice> device;
        std::unique_ptr<CVWBMidi> port;
        std::unique_ptr<juce::UndoManager> undoManager;
        std::unique_ptr<DeviceEnvironment> environment;
        TestDataCenter* dataCenter = nullptr;
        std::vector<int> progress;
        int finishedMessages = 0;

    private:
        std::atomic<juce::Thread*> worker { nullptr };
    };

    /** The command keeps its timing but for the time the success text stays up. */
    void setSuccessPause (ConnectionCommandBase& command, int milliseconds);

    /** The memory block of the emulated device as bytes ("scene 2", "global"). */
    Bytes deviceBlock (const CommandTestRig& rig, const std::string& name);

    Bytes bytesOf (const Data& data);

    /** The identity request, shared by both generations. */
    inline const Bytes identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
}
