/*
 * Writes and receives a scene set through the controllers' connection commands on a real pair of
 * ports and times each transfer. The constructor opens the port object, builds a device
 * environment around a new data centre, and installs that environment and an undo manager as the
 * current ones; the destructor removes both before it closes the ports. writeSet fills every scene
 * with a seeded pattern and keeps a copy, and receiveSet blanks the scenes, receives them and
 * compares them with that copy, so receiveSet can only succeed after a writeSet. Each command runs
 * on a worker thread while the calling thread pumps the message loop.
 */
#include "ControllerSetTransfers.h"

#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "midi/CVWBMidi.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/commands/ConnectionThread.h"
#include "models/q2020/Q2020Support.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <vector>

namespace bench
{
    // Everything the header hides behind its pointer, kept together so that one unique_ptr owns
    // it.
    struct ControllerSetTransfers::State
    {
        CVWBMidi port;
        bool open = false;
        Q2020DataCenter* dataCenter = nullptr;
        std::unique_ptr<DeviceEnvironment> environment;
        juce::UndoManager undoManager { 30000, 30 };
        Q2020ConnectionManager manager;
        // A copy of each scene's bytes as writeSet left them, in scene order; receiveSet compares
        // the received scenes against it.
        std::vector<std::vector<juce::uint8>> written;

        /** Runs the command as the connection dialog does; 0 on success. */
        int run (ConnectionCommandBase& command)
        {
            // The protocol's reply time-out; no pause to read a success text.
            command.setTiming ({ ConnectionCommandBase::Timing().replyTimeoutMs, 0 });
            // The worker thread is given the environment, and the command is told its thread
            // before the thread starts.
            ConnectionThread thread (nullptr, environment.get(), nullptr, &command);
            command.setThread (&thread);
            thread.startThread();
            // The calling thread runs the message loop in one-millisecond slices until the worker
            // ends, so that work posted to it, such as storing the received scenes, is done while
            // the command runs.
            while (thread.isThreadRunning())
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            return thread.getResult();
        }

        // The scenes live in the data centre that the environment owns.
        SceneSet& scenes() { return *dataCenter->getSceneSet(); }
    };

    ControllerSetTransfers::ControllerSetTransfers (const juce::String& deviceName)
        : state (std::make_unique<State>())
    {
        auto& s = *state;
        s.port.Create ("ControllerSetTransfers");
        // The editor listens on "<name> Out" and sends to "<name> In". The output is only opened
        // if the input opened, and open records whether both did; the constructor goes on either
        // way.
        s.open = s.port.MidiInOpenByName (deviceName + " Out") && s.port.MidiOutOpenByName (deviceName + " In");

        // A raw pointer is kept before ownership moves into the environment, and it stays valid
        // for as long as the environment lives.
        auto dataCenter = std::make_unique<Q2020DataCenter>();
        s.dataCenter = dataCenter.get();
        DeviceEnvironment::ModelObjects objects;
        objects.dataCenter = std::move (dataCenter);
        // The device id takes the port object's indices, which are read after the opens above.
        s.environment = std::make_unique<DeviceEnvironment> (
            DeviceId (13, true, s.port.GetMidiInDeviceIndex(), deviceName + " Out", s.port.GetMidiOutDeviceIndex(),
                      deviceName + " In", 1, 0, 0),
            std::move (objects));
        // Both stay current for the life of this object.
        setCurrentDeviceEnvironment (s.environment.get());
        setCurrentUndoManager (&s.undoManager);
    }

    ControllerSetTransfers::~ControllerSetTransfers()
    {
        // These are cleared before the ports close and before State is destroyed, so no current
        // pointer outlives what it points at.
        setCurrentUndoManager (nullptr);
        setCurrentDeviceEnvironment (nullptr);
        state->port.MidiInClose();
        state->port.MidiOutClose();
        state->port.Destroy();
    }

    bool ControllerSetTransfers::isOpen() const { return state->open; }

    namespace
    {
        using Clock = std::chrono::steady_clock;

        double secondsSince (Clock::time_point start)
        {
            return std::chrono::duration<double> (Clock::now() - start).count();
        }
    }

    ControllerSetTransfers::Outcome ControllerSetTransfers::writeSet (int seed)
    {
        auto& s = *state;
        s.written.clear();
        for (int i = 0; i < s.scenes().size(); ++i)
        {
            auto* scene = s.scenes().getSceneData (i);
            for (int b = 0; b < scene->getSize(); ++b)
                scene->getData()[b] = static_cast<juce::uint8> ((b * 11 + i * 57 + seed * 13) & 0xff);
            s.written.emplace_back (scene->getData(), scene->getData() + scene->getSize());
        }

        // Timing starts after the scenes are filled, so it covers creating and running the
        // command.
        const auto start = Clock::now();
        std::unique_ptr<ConnectionCommandBase> command (s.manager.createWriteSceneSetCommand (&s.port, &s.scenes()));
        // If no command could be created, the write counts as failed and nothing is sent.
        const bool succeeded = command != nullptr && s.run (*command) == 0;
        return { succeeded, secondsSince (start) };
    }

    ControllerSetTransfers::Outcome ControllerSetTransfers::receiveSet()
    {
        auto& s = *state;
        for (int i = 0; i < s.scenes().size(); ++i)
        {
            auto* scene = s.scenes().getSceneData (i);
            // Every scene is set to 0x55 first, so that a receive which leaves a scene unchanged
            // does not compare equal by accident.
            std::fill (scene->getData(), scene->getData() + scene->getSize(), juce::uint8 (0x55));
        }

        const auto start = Clock::now();
        std::unique_ptr<ConnectionCommandBase> command (s.manager.createReceiveSceneSetCommand (&s.port, s.environment.get()));
        bool succeeded = command != nullptr && s.run (*command) == 0;
        const auto seconds = secondsSince (start);

        // The comparison stops at the first scene that differs; a scene with no stored copy also
        // fails.
        for (int i = 0; succeeded && i < s.scenes().size(); ++i)
        {
            const auto* scene = s.scenes().getSceneData (i);
            succeeded = i < (int) s.written.size()
                && std::vector<juce::uint8> (scene->getData(), scene->getData() + scene->getSize()) == s.written[(size_t) i];
        }

        // Clearing the undo history keeps the received transactions from piling up over repeated
        // runs.
        s.undoManager.clearUndoHistory();
        return { succeeded, seconds };
    }
}
