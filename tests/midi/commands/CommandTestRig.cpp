/*
 * Builds an in-process test rig for connection commands. It installs an emulated MIDI backend and
 * creates an emulated device on it. A port object is opened onto that device, and a device
 * environment is built whose data center holds zero-filled scenes and global data. The environment
 * and an undo manager are made current. run starts a command on a ConnectionThread and pumps the
 * message loop until both the thread has ended and a commandFinished message has arrived.
 * handleMessage counts those messages and records progress values. The destructor unwinds the same
 * objects in the reverse order.
 */
#include "CommandTestRig.h"

#include "core/resources/CVWBResource.h"
#include "midi/commands/ConnectionThread.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace command_tests
{
    namespace
    {
        // Images of the test scenes start all zero; the devices' are patterns.
        const juce::uint8 zeros[4096] = {};

        class TestScene : public DefaultImageData<SceneData>
        {
        public:
            explicit TestScene (int numBytes) : DefaultImageData (zeros, numBytes) {}
        };

        class TestGlobal : public DefaultImageData<GlobalData>
        {
        public:
            explicit TestGlobal (int numBytes) : DefaultImageData (zeros, numBytes) {}
        };
    }

    // A globalSize of zero or less leaves globalData empty.
    TestDataCenter::TestDataCenter (int scenes, int sceneSizeToUse, int globalSize)
        : numScenes (scenes), sceneSize (sceneSizeToUse)
    {
        // createSceneSet reads numScenes and sceneSize, so it must run after the initializer list
        // has set them.
        sceneSet = createSceneSet();
        if (globalSize > 0)
            globalData = std::make_unique<TestGlobal> (globalSize);
    }

    std::unique_ptr<SceneData> TestDataCenter::createSceneData() const
    {
        return std::make_unique<TestScene> (sceneSize);
    }

    std::unique_ptr<SceneSet> TestDataCenter::createSceneSet() const
    {
        auto set = std::make_unique<SceneSet>();
        for (int i = 0; i < numScenes; ++i)
            set->addScene (createSceneData());
        return set;
    }

    CommandTestRig::CommandTestRig (const std::string& modelCode, int modelId, bool openPorts)
    {
        // The factory is set before acquire, so the acquired resource is an English one.
        CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
        CVWBResource::acquire();
        MessageEngine::acquire();
        MessageEngine::peek()->addListener (this);

        backend = std::make_shared<platform::midi::EmulatedMidiBackend>();
        scopedBackend = std::make_unique<platform::midi::ScopedBackend> (backend);

        auto settings = emulator::makeDeviceSettings (modelCode, 0);
        // The device registers its ports on the same backend before the port object opens them by
        // name.
        device = std::make_unique<emulator::InProcessDevice> (*backend, settings, "Device Out", "Device In");

        port = std::make_unique<CVWBMidi>();
        port->Create ("CommandTests");
        if (openPorts)
        {
            EXPECT_TRUE (port->MidiInOpenByName (device->getEditorInputName()));
            EXPECT_TRUE (port->MidiOutOpenByName (device->getEditorOutputName()));
        }

        auto center = std::make_unique<TestDataCenter> (settings.model.sceneCount, settings.model.sceneSize,
                                                        settings.model.globalSize);
        // A raw pointer is kept before ownership moves into the environment, so it stays valid
        // only while environment lives.
        dataCenter = center.get();

        DeviceEnvironment::ModelObjects objects;
        objects.dataCenter = std::move (center);
        environment = std::make_unique<DeviceEnvironment> (
            DeviceId (modelId, true, device->getEditorInputIndex(), device->getEditorInputName(),
                      device->getEditorOutputIndex(), device->getEditorOutputName(), 1, 0, 0),
            std::move (objects));

        undoManager = std::make_unique<juce::UndoManager> (30000, 30);
        setCurrentDeviceEnvironment (environment.get());
        setCurrentUndoManager (undoManager.get());
    }

    CommandTestRig::~CommandTestRig()
    {
        // The globals are cleared first, so nothing reaches the environment or undo manager after
        // they are reset.
        setCurrentUndoManager (nullptr);
        setCurrentDeviceEnvironment (nullptr);

        port->MidiInClose();
        port->MidiOutClose();
        port->Destroy();
        port.reset();

        environment.reset();
        undoManager.reset();
        device.reset();
        // The backend scope goes last among the MIDI objects, after the port and the device that
        // use it.
        scopedBackend.reset();

        // Deliver what the command posted, then let the engine go.
        test_support::deliverPosted();
        // The listener stays until deliverPosted has run, so late progress and finished messages
        // are still counted.
        MessageEngine::peek()->removeListener (this);
        MessageEngine::release();
        CVWBResource::release();
        CVWBResource::setFactoryForTesting (nullptr);
    }

    int CommandTestRig::run (ConnectionCommandBase& command, const std::function<void()>& whileRunning)
    {
        // A zero success pause keeps tests from waiting after each successful step.
        setSuccessPause (command, 0);

        // A snapshot lets run be called repeatedly on one rig: it waits for the count to rise past
        // this value.
        const int finishedBefore = finishedMessages;
        ConnectionThread thread (nullptr, environment.get(), nullptr, &command);
        command.setThread (&thread);
        // Publishing the thread atomically lets isRunning be checked from the whileRunning
        // callback.
        worker.store (&thread);
        thread.startThread();

        if (whileRunning != nullptr)
            whileRunning();

        // The store of received data needs the message loop.
        EXPECT_TRUE (test_support::pumpUntil ([&thread] { return ! thread.isThreadRunning(); }, 2 * test_support::hangMilliseconds));
        worker.store (nullptr);
        // The thread ending is not enough, because its commandFinished message must also be
        // handled on the loop.
        EXPECT_TRUE (test_support::pumpUntil ([this, finishedBefore] { return finishedMessages > finishedBefore; }));
        return thread.getResult();
    }

    int CommandTestRig::runToTimeOut (ConnectionCommandBase& command, const std::function<bool()>& from)
    {
        const auto timeout = std::chrono::milliseconds (command.getTiming().replyTimeoutMs);
        return run (command, [this, timeout, &from] {
            // A wait is due once the command's clock sleeps and the optional from predicate, if
            // given, holds.
            const auto due = [this, &from] { return clock->isSleeping() && (from == nullptr || from()); };
            // Each due wait is skipped by advancing the clock a full reply timeout, so every reply
            // wait times out. The loop ends when the thread stops or pumpUntil gives up.
            while (test_support::pumpUntil ([this, &due] { return ! isRunning() || due(); }) && isRunning())
                clock->passSleep (timeout);
        });
    }

    bool CommandTestRig::isRunning() const
    {
        auto* thread = worker.load();
        return thread != nullptr && thread->isThreadRunning();
    }

    void CommandTestRig::useSystemClock()
    {
        // runToTimeOut dereferences clock, so it must not be used after this.
        clock.reset();
    }

    std::vector<Bytes> CommandTestRig::sent() const
    {
        return backend->getSentMessages (device->getEditorOutputIndex());
    }

    std::vector<int> CommandTestRig::progressSeen() const
    {
        // Only consecutive repeats collapse: 0,0,50,50,100 gives 0,50,100, while 0,50,0 is kept as
        // it is.
        std::vector<int> distinct;
        for (int value : progress)
            if (distinct.empty() || distinct.back() != value)
                distinct.push_back (value);
        return distinct;
    }

    void CommandTestRig::script (std::function<std::vector<Bytes> (const Bytes&)> respond)
    {
        const int input = device->getEditorInputIndex();
        auto* target = backend.get();
        // Every message the port sends to the device goes to respond, and each reply it returns is
        // injected on the editor input, as if the device answered.
        backend->setDevice (device->getEditorOutputIndex(), [target, input, respond] (const Bytes& message) {
            for (const auto& reply : respond (message))
                target->injectMessage (input, reply);
        });
    }

    void CommandTestRig::inject (const Bytes& message)
    {
        backend->injectMessage (device->getEditorInputIndex(), message);
    }

    void CommandTestRig::handleMessage (const juce::Message& message)
    {
        // Other message types are ignored; these are seen only while the loop is pumped.
        if (const auto* m = dynamic_cast<const Message4Param*> (&message))
        {
            if (m->type == MessageType::commandProgress)
                progress.push_back (m->param1);
            else if (m->type == MessageType::commandFinished)
                ++finishedMessages;
        }
    }

    void setSuccessPause (ConnectionCommandBase& command, int milliseconds)
    {
        // The timing is copied, changed and set back whole.
        auto timing = command.getTiming();
        timing.successPauseMs = milliseconds;
        command.setTiming (timing);
    }

    Bytes deviceBlock (const CommandTestRig& rig, const std::string& name)
    {
        // A block the device does not have gives empty bytes.
        return rig.device->getMemoryBlock (name).value_or (Bytes());
    }

    Bytes bytesOf (const Data& data)
    {
        return Bytes (data.getData(), data.getData() + data.getSize());
    }
}
