// Every built model's device commands in this process, on the editor's port
// object over RtMidi's JACK backend, against the device emulator program: one
// sound device and one device per fault, all of the model. What the device
// received is read from the program's log, its memory from what it logs as it
// stops.

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "JackDummyServer.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/ConnectionManager.h"
#include "midi/CVWBMidi.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/commands/ConnectionThread.h"
#include "models/DeviceEnvironmentBuilder.h"
#include "models/ModelSupports.h"
#include "platform/midi/MidiPort.h"
#include "support/MessageLoop.h"
#include "tools/emulator/PortList.h"

#include "SteppedCommandClock.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <thread>

namespace
{
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;
    using emulator_test::findPort;
    using Bytes = std::vector<std::uint8_t>;

    std::string hex (const Bytes& bytes)
    {
        juce::String text;
        for (auto byte : bytes)
            text << juce::String::toHexString (byte).paddedLeft ('0', 2).toUpperCase() << ' ';
        return text.trimEnd().toStdString();
    }

    Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

    Bytes pattern (int size, int seed)
    {
        Bytes bytes ((size_t) size);
        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (std::uint8_t) (i * 29 + seed * 13 + 5);
        return bytes;
    }

    /** The devices the program plays, in its port numbering: device n is
        "<name> MIDI n". */
    struct FaultyDevice
    {
        const char* fault; ///< as the program takes it; null for the sound device
        const char* what;
    };

    const FaultyDevice devices[] {
        { nullptr, "sound" },
        { "silence", "silence" },
        { "nak", "NAK" },
        { "wrong-length:-1", "replies a byte short" },
        { "wrong-length:1", "replies a byte long" },
        { "truncated", "dumps cut short" },
        { "write-error", "write error" },
        // Gone for good: one for each transfer.
        { "port-gone:1", "device gone after the identity reply" },
        { "port-gone:1", "device gone after the identity reply" },
        { "port-gone:1", "device gone after the identity reply" },
        { "port-gone:1", "device gone after the identity reply" },
    };

    const char* const timeoutText = "Timeout...";

    /** Lines "<device> <arrow> XX XX ..." of the program's log. */
    std::vector<std::string> logLines (const std::string& log, const std::string& device, const char* arrow)
    {
        std::vector<std::string> lines;
        const std::string prefix = device + " " + arrow + " ";
        for (const auto& line : juce::StringArray::fromLines (juce::String (log)))
            if (line.startsWith (juce::String (prefix)))
                lines.push_back (line.substring ((int) prefix.size()).trim().toStdString());
        return lines;
    }

    /** What that device got. */
    std::vector<std::string> receivedBy (const std::string& log, const std::string& device) { return logLines (log, device, "<-"); }

    /** What that device answered. */
    std::vector<std::string> answersBy (const std::string& log, const std::string& device) { return logLines (log, device, "->"); }

    class ModelCommandsOverJack : public ::testing::TestWithParam<const ModelSupport*>
    {
    protected:
        void SetUp() override
        {
            std::string error;
            server = JackDummyServer::start (error);
            ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;
            ::setenv ("PLAVION_MIDI_API", "jack", 1);
            platform::midi::setMidiApi (platform::midi::MidiApi::jack);

            std::vector<std::string> arguments { "--api", "jack", "--verbose" };
            for (const auto& device : deviceArguments())
                arguments.push_back (device);
            ASSERT_TRUE (program.start (built_programs::deviceEmulator, arguments, error)) << error;
            ASSERT_TRUE (program.waitForLogText ("READY", std::chrono::seconds (20))) << program.readLog();

            ASSERT_NE (CVWBResource::acquire(), nullptr);
            ASSERT_NE (SupportedModels::acquire(), nullptr);
            ASSERT_NE (MessageEngine::acquire(), nullptr);
            setCurrentUndoManager (&undo);
        }

        void TearDown() override
        {
            setCurrentUndoManager (nullptr);
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            closePort();
            test_support::deliverPosted();
            MessageEngine::release();
            SupportedModels::release();
            CVWBResource::release();
            program.stop();
            platform::midi::setBackend (nullptr);
            server.reset();
        }

        /** The devices the program plays, device 1 first. */
        virtual std::vector<std::string> deviceArguments() const
        {
            std::vector<std::string> arguments;
            for (const auto& device : devices)
                arguments.push_back (std::string (code()) + (device.fault != nullptr ? std::string (",fault=") + device.fault : ""));
            return arguments;
        }

        const char* code() const { return GetParam()->traits->code; }
        const ModelTraits& traits() const { return *GetParam()->traits; }

        std::string deviceName (int number) const
        {
            return SupportedModels::peek()->getModelInformation (traits().modelId)->getDeviceName().trimEnd().toStdString()
                + " MIDI " + std::to_string (number);
        }

        /** What device n received from the `from`th message of its log on. */
        std::vector<std::string> receivedSince (int device, std::size_t from)
        {
            const auto all = receivedBy (program.readLog(), deviceName (device));
            return { all.begin() + (std::ptrdiff_t) std::min (from, all.size()), all.end() };
        }

        /** The same, once `complete` holds for it (or the wait has run out).
            A transfer's last message, the change back to a scene, has no
            answer: the command ends when it has sent it, and the device logs
            it when it arrives, maybe later. */
        std::vector<std::string> receivedSince (int device, std::size_t from,
                                                const std::function<bool (const std::vector<std::string>&)>& complete)
        {
            e2e::pollUntil ([&] { return complete (receivedSince (device, from)); },
                            std::chrono::milliseconds (test_support::hangMilliseconds));
            return receivedSince (device, from);
        }

        /** The same, once it holds `count` messages. */
        std::vector<std::string> receivedSince (int device, std::size_t from, std::size_t count)
        {
            return receivedSince (device, from, [count] (const std::vector<std::string>& got) { return got.size() >= count; });
        }

        std::size_t receivedCount (int device) { return receivedBy (program.readLog(), deviceName (device)).size(); }

        std::size_t answerCount (int device) { return answersBy (program.readLog(), deviceName (device)).size(); }

        void closePort()
        {
            if (port == nullptr)
                return;
            port->MidiInClose();
            port->MidiOutClose();
            port->Destroy();
            port.reset();
        }

        /** Opens the port object on device n and builds a fresh document of
            the model for it, published as the current one. */
        bool connect (int number)
        {
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            closePort();
            port = std::make_unique<CVWBMidi>();
            port->Create ("ModelCommandsOverJack");

            const juce::String name (deviceName (number));
            // The device's ports show once its program has registered them.
            const bool opened = e2e::pollUntil ([&] {
                const int in = findPort (true, name + " Out");
                const int out = findPort (false, name + " In");
                return in >= 0 && out >= 0 && (port->IsMidiInOpen() || port->MidiInOpen (in))
                    && (port->IsMidiOutOpen() || port->MidiOutOpen (out));
            },
                                                std::chrono::seconds (30), std::chrono::milliseconds (100));

            environment = DeviceEnvironmentBuilder::build (DeviceId (traits().modelId, true, 0, name + " Out", 0, name + " In", 1, 0, 0));
            setCurrentDeviceEnvironment (environment.get());
            undo.clearUndoHistory();
            return opened && environment != nullptr;
        }

        /** How long a step waits for its reply here: a reply that a loaded
            machine delivers late is no failure, and a device whose fault
            ends the exchange at a time-out has it told (runToTimeOut). */
        static constexpr std::chrono::milliseconds replyTimeout { test_support::hangMilliseconds };

        /** Runs the command on its worker while the message loop runs; its
            result. The command keeps the editor's timing but for the reply
            time-out and the success pause, and its waits go by the real
            time: a request or reply that JACK loses goes out again after a
            real silence. `whileRunning` is called on the message thread
            once the worker has started. */
        int run (ConnectionCommandBase* made, const std::function<void (const juce::Thread&)>& whileRunning = {})
        {
            std::unique_ptr<ConnectionCommandBase> command (made);
            if (command == nullptr)
                return -1;
            auto timing = command->getTiming();
            timing.replyTimeoutMs = (int) replyTimeout.count();
            timing.successPauseMs = 0;
            command->setTiming (timing);
            ConnectionThread thread (nullptr, environment.get(), nullptr, command.get());
            command->setThread (&thread);
            thread.startThread();
            if (whileRunning != nullptr)
                whileRunning (thread);
            EXPECT_TRUE (test_support::pumpUntil ([&thread] { return ! thread.isThreadRunning(); }, 60000));
            // What the command posted goes before the command does.
            EXPECT_TRUE (test_support::pumpUntil ([] { return MessageEngine::peek()->getNumWaiting() == 0; }));
            lastStatus = command->getStatusMessage();
            lastDetail = command->getDetailMessage();
            return thread.getResult();
        }

        /** Runs the command as run() does against a device whose fault ends
            the exchange at a time-out, and tells the command that its reply
            time-out has passed whenever it waits for a reply once that
            device has had a request of this run, and the port has taken
            the device's answer to it when it gave one. */
        int runToTimeOut (ConnectionCommandBase* made, int device)
        {
            const auto requestsBefore = receivedCount (device);
            const auto answersBefore = answerCount (device);
            const auto bytesBefore = port->GetSysExBytesReceived();
            const auto heard = [&] {
                return receivedCount (device) > requestsBefore
                    && (answerCount (device) == answersBefore || port->GetSysExBytesReceived() > bytesBefore);
            };
            return run (made, [&] (const juce::Thread& thread) {
                while (test_support::pumpUntil ([&] { return ! thread.isThreadRunning() || (clock.isSleeping() && heard()); })
                       && thread.isThreadRunning())
                    clock.passSleep (replyTimeout);
            });
        }

        DataCenter& document() { return *environment->getDataCenter(); }
        ConnectionManager& commands() { return *environment->getConnectionManager(); }

        /** A new command of the model for the transfer named: "receive" or
            "write", then "scene" (scene 0), "set" or "global". */
        ConnectionCommandBase* makeTransfer (const juce::String& transfer)
        {
            if (transfer == "receive scene")
                return commands().createReceiveSceneDataCommand (port.get(), environment.get(), 0);
            if (transfer == "receive set")
                return commands().createReceiveSceneSetCommand (port.get(), environment.get());
            if (transfer == "write scene")
                return commands().createWriteSceneDataCommand (port.get(), document().getSceneData (0), 0);
            if (transfer == "write set")
                return commands().createWriteSceneSetCommand (port.get(), document().getSceneSet());
            if (transfer == "receive global")
                return commands().createReceiveGlobalDataCommand (port.get(), environment.get());
            return commands().createWriteGlobalDataCommand (port.get(), document().getGlobalData());
        }

        /** The requests of the model's protocol, channel 0, as the first
            generation writes them to the emulated devices: each request
            follows an identity reply, from which the command takes the
            device's member code (0) as sub id, whatever the model's own. */
        std::string request (int function, int argument = 0) const
        {
            const auto family = [this] { return Bytes { (std::uint8_t) (traits().familyId >> 8), (std::uint8_t) (traits().familyId & 0xff) }; };
            if (traits().generation == ProtocolGeneration::second)
            {
                // On the device's channel, learned from its identity reply; a
                // three-byte length of what follows it, no sub id. Only the
                // scene change and the write request carry a scene number.
                const bool withScene = function == 0x11 || function == 0x14;
                Bytes frame { 0xf0, 0x42, (std::uint8_t) (0x40 + deviceChannel() - 1), 0x00 };
                for (const auto byte : family())
                    frame.push_back (byte);
                for (const auto byte : { withScene ? 2 : 1, 0, 0, function })
                    frame.push_back ((std::uint8_t) byte);
                if (withScene)
                    frame.push_back ((std::uint8_t) argument);
                frame.push_back (0xf7);
                return hex (frame);
            }

            Bytes frame { 0xf0, 0x42, 0x40, 0x00 };
            for (const auto byte : family())
                frame.push_back (byte);
            for (const auto byte : { 0x00, 0x1f, function, argument, 0xf7 })
                frame.push_back ((std::uint8_t) byte);
            return hex (frame);
        }

        /** The channel (1-16) the devices of the model are set to: a second
            generation device away from channel 1, so that the frames are
            seen to follow what it says. */
        int deviceChannel() const { return traits().generation == ProtocolGeneration::second ? 6 : 1; }

        command_tests::SteppedCommandClock clock { true };
        std::unique_ptr<JackDummyServer> server;
        ChildProcess program;
        juce::UndoManager undo { 30000, 30 };
        std::unique_ptr<CVWBMidi> port;
        std::unique_ptr<DeviceEnvironment> environment;
        juce::String lastStatus, lastDetail;
    };

    std::string nameOf (const ::testing::TestParamInfo<const ModelSupport*>& info) { return info.param->traits->code; }

    auto firstGenerationModels()
    {
        std::vector<const ModelSupport*> supports;
        for (const auto& support : getBuiltModelSupports())
            if (support.traits->generation == ProtocolGeneration::first && ! support.traits->modeCheck)
                supports.push_back (&support);
        return ::testing::ValuesIn (supports);
    }
}

TEST_P (ModelCommandsOverJack, ScenesAndGlobalDataGoThereAndBackAndFaultsChangeNothing)
{
    const auto& t = traits();
    const std::string identity = "F0 7E 7F 06 01 F7";

    // 1. Written: each scene and the global data different from the factory's.
    ASSERT_TRUE (connect (1));
    std::vector<Bytes> written;
    for (int i = 0; i < t.numScenes; ++i)
    {
        written.push_back (pattern (t.sceneSize, i + 1));
        std::copy (written.back().begin(), written.back().end(), document().getSceneData (i)->getData());
    }
    ASSERT_EQ (run (commands().createWriteSceneSetCommand (port.get(), document().getSceneSet())), 0) << lastStatus;
    EXPECT_FALSE (undo.canUndo());

    const auto writtenGlobal = pattern (t.globalSize, 9);
    if (t.hasGlobalData())
    {
        std::copy (writtenGlobal.begin(), writtenGlobal.end(), document().getGlobalData()->getData());
        ASSERT_EQ (run (commands().createWriteGlobalDataCommand (port.get(), document().getGlobalData())), 0) << lastStatus;
        EXPECT_FALSE (document().globalModified);
    }

    // 2. Received into a new document: the requests in their order, the
    // scenes as one undo step, the global data with its flag and no step.
    ASSERT_TRUE (connect (1));
    const auto before = receivedCount (1);
    ASSERT_EQ (run (commands().createReceiveSceneSetCommand (port.get(), environment.get())), 0) << lastStatus;

    std::vector<std::string> expected;
    if (t.numScenes == 1)
        expected = { identity, request (0x10) };
    else
    {
        for (int i = 0; i < t.numScenes; ++i)
            for (const auto& message : { identity, request (0x14, i), identity, request (0x10) })
                expected.push_back (message);
        expected.push_back (request (0x14, 0));
    }
    EXPECT_EQ (receivedSince (1, before, expected.size()), expected);

    for (int i = 0; i < t.numScenes; ++i)
        EXPECT_EQ (bytesOf (*document().getSceneData (i)), written[(size_t) i]) << "scene " << i;
    EXPECT_EQ (undo.getUndoDescriptions().size(), 1);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), t.numScenes);
    EXPECT_TRUE (document().isModified());

    if (t.hasGlobalData())
    {
        ASSERT_EQ (run (commands().createReceiveGlobalDataCommand (port.get(), environment.get())), 0) << lastStatus;
        EXPECT_EQ (bytesOf (*document().getGlobalData()), writtenGlobal);
        EXPECT_TRUE (document().globalModified);
        EXPECT_EQ (undo.getUndoDescriptions().size(), 1) << "no undo step for global data";
        const auto got = receivedBy (program.readLog(), deviceName (1));
        EXPECT_EQ (std::vector<std::string> (got.end() - 2, got.end()), (std::vector<std::string> { identity, request (0x0e) }));
    }

    // 3. Every fault: its text, and the document, its flags and the undo
    // history as they were.
    struct Outcome
    {
        int device;
        const char* transfer;
        const char* status;
        const char* detail = "";
    };
    const char* const nak = "Received an error message...";
    const char* const broken = "Received MIDI messages are broken...";
    const char* const writeError = "Failed to write the scene data.";
    const char* const lowBattery = "When the MIDI controller indicates low battery level, replace the batteries and retry communication.";
    const bool oneScene = t.numScenes == 1;

    std::vector<Outcome> outcomes;
    int goneDevice = 8;
    for (const char* transfer : { "receive set", "write set", "receive global", "write global" })
    {
        const bool global = juce::String (transfer).endsWith ("global");
        if (global && ! t.hasGlobalData())
            continue;
        const bool receive = juce::String (transfer).startsWith ("receive");
        for (int device : { 2, 4, 5, goneDevice++ })
            outcomes.push_back ({ device, transfer, timeoutText });
        outcomes.push_back ({ 3, transfer, (receive && (global || oneScene)) ? timeoutText : nak });
        if (receive)
            outcomes.push_back ({ 6, transfer, broken });
    }
    outcomes.push_back ({ 7, "write set", writeError, oneScene && ! t.sceneChangeAfterWrite ? lowBattery : "" });

    for (const auto& outcome : outcomes)
    {
        SCOPED_TRACE (std::string (outcome.transfer) + " on " + devices[outcome.device - 1].what);
        ASSERT_TRUE (connect (outcome.device));
        const auto scenesBefore = [this] {
            std::vector<Bytes> all;
            for (int i = 0; i < document().getSceneSet()->size(); ++i)
                all.push_back (bytesOf (*document().getSceneData (i)));
            return all;
        }();
        const auto globalBefore = t.hasGlobalData() ? bytesOf (*document().getGlobalData()) : Bytes();

        EXPECT_EQ (outcome.status == timeoutText ? runToTimeOut (makeTransfer (outcome.transfer), outcome.device) : run (makeTransfer (outcome.transfer)), 1);
        EXPECT_EQ (lastStatus, outcome.status);
        EXPECT_EQ (lastDetail, outcome.detail);
        for (int i = 0; i < document().getSceneSet()->size(); ++i)
            EXPECT_EQ (bytesOf (*document().getSceneData (i)), scenesBefore[(size_t) i]) << "scene " << i;
        if (t.hasGlobalData())
        {
            EXPECT_EQ (bytesOf (*document().getGlobalData()), globalBefore);
        }
        EXPECT_FALSE (document().isModified());
        EXPECT_FALSE (document().globalModified);
        EXPECT_FALSE (undo.canUndo());
    }

    // 4. The sound device's memory, as the program logs it when it stops.
    setCurrentDeviceEnvironment (nullptr);
    port->MidiInClose();
    port->MidiOutClose();
    ASSERT_TRUE (program.stop());
    const auto log = program.readLog();
    for (int i = 0; i < t.numScenes; ++i)
        EXPECT_EQ (e2e::printedMemory (log, deviceName (1), "scene " + std::to_string (i)), written[(size_t) i]) << "scene " << i;
    if (t.hasGlobalData())
    {
        EXPECT_EQ (e2e::printedMemory (log, deviceName (1), "global"), writtenGlobal);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelCommandsOverJack, firstGenerationModels(), nameOf);

// The models whose every command first asks the device's mode, of either
// generation: a device in mode 0 takes and gives scenes and global data after
// that question; one in its native mode (1) refuses every transfer before any
// data moves.
namespace
{
    class ModeCheckedCommandsOverJack : public ModelCommandsOverJack
    {
    protected:
        // Device 1 in mode 0, device 2 in the native mode; devices 3 and 4 in
        // mode 0 with every reply a byte short and with dumps cut short.
        std::vector<std::string> deviceArguments() const override
        {
            const auto model = code() + (deviceChannel() != 1 ? ",channel=" + std::to_string (deviceChannel()) : std::string());
            return { model, model + ",mode=1", model + ",fault=wrong-length", model + ",fault=truncated" };
        }
    };

    auto modeCheckedModels()
    {
        std::vector<const ModelSupport*> supports;
        for (const auto& support : getBuiltModelSupports())
            if (support.traits->modeCheck)
                supports.push_back (&support);
        return ::testing::ValuesIn (supports);
    }
}

TEST_P (ModeCheckedCommandsOverJack, TheModeComesFirstAndTheNativeModeRefusesEveryTransfer)
{
    const auto& t = traits();
    const std::string identity = "F0 7E 7F 06 01 F7";
    const std::vector<std::string> modeCheck { identity, request (0x12) };
    const auto startsWithModeCheck = [&modeCheck] (const std::vector<std::string>& got) {
        return got.size() >= 2 && std::equal (modeCheck.begin(), modeCheck.end(), got.begin());
    };

    // 1. The set written to the device in mode 0: the mode question, then
    // each scene's dump and write request in scene order, and, for a model
    // of several scenes, a change back to scene 0.
    ASSERT_TRUE (connect (1));
    std::vector<Bytes> written;
    for (int i = 0; i < t.numScenes; ++i)
    {
        written.push_back (pattern (t.sceneSize, i + 1));
        std::copy (written.back().begin(), written.back().end(), document().getSceneData (i)->getData());
    }
    auto from = receivedCount (1);
    ASSERT_EQ (run (commands().createWriteSceneSetCommand (port.get(), document().getSceneSet())), 0) << lastStatus;
    const auto lastWrite = request (0x11, t.numScenes - 1);
    auto got = receivedSince (1, from, [&] (const std::vector<std::string>& seen) {
        return std::find (seen.begin(), seen.end(), lastWrite) != seen.end() && (t.numScenes == 1 || seen.back() == request (0x14, 0));
    });
    EXPECT_TRUE (startsWithModeCheck (got)) << got.size();
    auto next = got.begin();
    for (int i = 0; i < t.numScenes; ++i)
    {
        next = std::find (next, got.end(), request (0x11, i));
        EXPECT_NE (next, got.end()) << "no write of scene " << i;
    }
    if (t.numScenes > 1)
    {
        EXPECT_EQ (got.back(), request (0x14, 0));
    }

    // 2. One scene written: it ends with a change to that scene where the
    // model says so.
    const int single = t.numScenes - 1;
    written[(size_t) single] = pattern (t.sceneSize, 7);
    std::copy (written[(size_t) single].begin(), written[(size_t) single].end(), document().getSceneData (single)->getData());
    from = receivedCount (1);
    ASSERT_EQ (run (commands().createWriteSceneDataCommand (port.get(), document().getSceneData (single), single)), 0) << lastStatus;
    got = receivedSince (1, from, [&] (const std::vector<std::string>& seen) {
        return std::find (seen.begin(), seen.end(), request (0x11, single)) != seen.end()
            && (! t.sceneChangeAfterWrite || seen.back() == request (0x14, single));
    });
    EXPECT_TRUE (startsWithModeCheck (got));
    EXPECT_NE (std::find (got.begin(), got.end(), request (0x11, single)), got.end());
    EXPECT_EQ (got.back(), t.sceneChangeAfterWrite ? request (0x14, single) : request (0x11, single));

    const auto writtenGlobal = pattern (t.globalSize, 9);
    if (t.hasGlobalData())
    {
        std::copy (writtenGlobal.begin(), writtenGlobal.end(), document().getGlobalData()->getData());
        from = receivedCount (1);
        ASSERT_EQ (run (commands().createWriteGlobalDataCommand (port.get(), document().getGlobalData())), 0) << lastStatus;
        EXPECT_TRUE (startsWithModeCheck (receivedSince (1, from, modeCheck.size())));
    }

    // 3. Received into a new document: the mode question, then the requests
    // of every scene and the change back to scene 0.
    ASSERT_TRUE (connect (1));
    from = receivedCount (1);
    ASSERT_EQ (run (commands().createReceiveSceneSetCommand (port.get(), environment.get())), 0) << lastStatus;
    std::vector<std::string> expected = modeCheck;
    if (t.numScenes == 1)
        expected.insert (expected.end(), { identity, request (0x10) });
    else
    {
        for (int i = 0; i < t.numScenes; ++i)
            for (const auto& message : { identity, request (0x14, i), identity, request (0x10) })
                expected.push_back (message);
        expected.push_back (request (0x14, 0));
    }
    EXPECT_EQ (receivedSince (1, from, expected.size()), expected);
    for (int i = 0; i < t.numScenes; ++i)
        EXPECT_EQ (bytesOf (*document().getSceneData (i)), written[(size_t) i]) << "scene " << i;
    EXPECT_EQ (undo.getUndoDescriptions().size(), 1) << "the set received is one undo step";

    if (t.hasGlobalData())
    {
        from = receivedCount (1);
        ASSERT_EQ (run (commands().createReceiveGlobalDataCommand (port.get(), environment.get())), 0) << lastStatus;
        EXPECT_EQ (receivedSince (1, from, 4), (std::vector<std::string> { identity, request (0x12), identity, request (0x0e) }));
        EXPECT_EQ (bytesOf (*document().getGlobalData()), writtenGlobal);
    }

    // 4. The device in its native mode: every transfer fails with the mode
    // text after the mode question, and nothing else reaches the device or
    // the document.
    ASSERT_TRUE (connect (2));
    const auto factoryScenes = [this] {
        std::vector<Bytes> all;
        for (int i = 0; i < document().getSceneSet()->size(); ++i)
            all.push_back (bytesOf (*document().getSceneData (i)));
        return all;
    }();
    for (const char* transfer : { "receive scene", "receive set", "write scene", "write set", "receive global", "write global" })
    {
        SCOPED_TRACE (transfer);
        const juce::String name (transfer);
        if (name.endsWith ("global") && ! t.hasGlobalData())
            continue;

        from = receivedCount (2);
        EXPECT_EQ (run (makeTransfer (name)), 1);
        EXPECT_EQ (lastStatus, "Telm Plavion Editor cannot communicate with the device while it is in Telm Native Mode.");
        EXPECT_EQ (lastDetail, "Please quit the application that uses Telm Native Mode.");
        EXPECT_EQ (receivedSince (2, from, modeCheck.size()), modeCheck);
        for (int i = 0; i < t.numScenes; ++i)
            EXPECT_EQ (bytesOf (*document().getSceneData (i)), factoryScenes[(size_t) i]) << "scene " << i;
        EXPECT_FALSE (document().isModified());
        EXPECT_FALSE (document().globalModified);
        EXPECT_FALSE (undo.canUndo());
    }

    // 5. Every reply a byte short (the identity reply too: no answer the
    // command knows comes) and dumps cut short (broken): each receive fails,
    // and the document stays as it was. A broken dump ends the command when
    // it comes.
    struct Fault
    {
        int device;
        const char* status;
    };
    for (const auto& [device, status] : { Fault { 3, timeoutText }, Fault { 4, "Received MIDI messages are broken..." } })
        for (const char* transfer : { "receive scene", "receive set", "receive global" })
        {
            SCOPED_TRACE (std::string (transfer) + " on device " + std::to_string (device));
            if (juce::String (transfer).endsWith ("global") && ! t.hasGlobalData())
                continue;
            ASSERT_TRUE (connect (device));
            const auto globalBefore = t.hasGlobalData() ? bytesOf (*document().getGlobalData()) : Bytes();
            EXPECT_EQ (status == timeoutText ? runToTimeOut (makeTransfer (transfer), device) : run (makeTransfer (transfer)), 1);
            EXPECT_EQ (lastStatus, status);
            for (int i = 0; i < t.numScenes; ++i)
                EXPECT_EQ (bytesOf (*document().getSceneData (i)), factoryScenes[(size_t) i]) << "scene " << i;
            if (t.hasGlobalData())
            {
                EXPECT_EQ (bytesOf (*document().getGlobalData()), globalBefore);
            }
            EXPECT_FALSE (document().isModified());
            EXPECT_FALSE (undo.canUndo());
        }

    // 6. The memories, as the program logs them when it stops.
    setCurrentDeviceEnvironment (nullptr);
    port->MidiInClose();
    port->MidiOutClose();
    ASSERT_TRUE (program.stop());
    const auto log = program.readLog();
    for (int i = 0; i < t.numScenes; ++i)
        EXPECT_EQ (e2e::printedMemory (log, deviceName (1), "scene " + std::to_string (i)), written[(size_t) i]) << "scene " << i;
    if (t.hasGlobalData())
    {
        EXPECT_EQ (e2e::printedMemory (log, deviceName (1), "global"), writtenGlobal);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, ModeCheckedCommandsOverJack, modeCheckedModels(), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (ModeCheckedCommandsOverJack);

// The second-generation models: frames without a sub byte and with a
// three-byte length, every command after the mode question. One device on
// channel 4 in mode 0, one in its native mode, one whose every reply is a
// byte short and one whose dumps are cut short.
namespace
{
    class SecondGenerationCommandsOverJack : public ModeCheckedCommandsOverJack
    {
    protected:
        std::vector<std::string> deviceArguments() const override
        {
            const std::string device = std::string (code()) + ",channel=4";
            return { device, device + ",mode=1", device + ",fault=wrong-length", device + ",fault=truncated" };
        }

        /** A short frame of the model on channel 4 (nibble 3): function, and
            an argument when one is given. */
        std::string frame (int function, int argument = -1) const
        {
            Bytes bytes { 0xf0, 0x42, 0x43, 0x00, (std::uint8_t) (traits().familyId >> 8), (std::uint8_t) (traits().familyId & 0xff),
                          (std::uint8_t) (argument < 0 ? 1 : 2), 0x00, 0x00, (std::uint8_t) function };
            if (argument >= 0)
                bytes.push_back ((std::uint8_t) argument);
            bytes.push_back (0xf7);
            return hex (bytes);
        }

        /** What that device answered. */
        std::vector<std::string> answersOf (int device) { return answersBy (program.readLog(), deviceName (device)); }

        static std::size_t byteCount (const std::string& line) { return (line.size() + 1) / 3; }
    };

    auto secondGenerationModels()
    {
        std::vector<const ModelSupport*> supports;
        for (const auto& support : getBuiltModelSupports())
            if (support.traits->generation == ProtocolGeneration::second)
                supports.push_back (&support);
        return ::testing::ValuesIn (supports);
    }
}

TEST_P (SecondGenerationCommandsOverJack, TheModeComesFirstAndScenesAndGlobalDataGoThereAndBack)
{
    const auto& t = traits();
    const std::string identity = "F0 7E 7F 06 01 F7";
    const std::vector<std::string> modeCheck { identity, frame (0x12) };

    // 1. The set received: the mode question (and its 12-byte answer of
    // mode 0), each scene's change and dump request, and back to scene 0;
    // one undo step.
    ASSERT_TRUE (connect (1));
    auto from = receivedCount (1);
    ASSERT_EQ (run (commands().createReceiveSceneSetCommand (port.get(), environment.get())), 0) << lastStatus;
    std::vector<std::string> expected = modeCheck;
    for (int i = 0; i < t.numScenes; ++i)
        for (const auto& message : { identity, frame (0x14, i), identity, frame (0x10) })
            expected.push_back (message);
    expected.push_back (frame (0x14, 0));
    EXPECT_EQ (receivedSince (1, from, expected.size()), expected);
    EXPECT_EQ (expected.size(), 2u + 4u * (std::size_t) t.numScenes + 1u);
    auto modeReply = frame (0x42, 0); // the device's answer: mode 0
    const auto sentByDevice = answersOf (1);
    EXPECT_NE (std::find (sentByDevice.begin(), sentByDevice.end(), modeReply),
               sentByDevice.end());
    EXPECT_EQ (undo.getUndoDescriptions().size(), 1);
    EXPECT_TRUE (undo.getUndoDescription().startsWith ("ReceiveSceneSet")) << undo.getUndoDescription();

    // 2. One scene written: the plain write, no scene change after it.
    const int single = t.numScenes > 3 ? 3 : 0;
    const auto writtenScene = pattern (t.sceneSize, 7);
    std::copy (writtenScene.begin(), writtenScene.end(), document().getSceneData (single)->getData());
    from = receivedCount (1);
    ASSERT_EQ (run (commands().createWriteSceneDataCommand (port.get(), document().getSceneData (single), single)), 0) << lastStatus;
    auto got = receivedSince (1, from, [&] (const std::vector<std::string>& seen) { return ! seen.empty() && seen.back() == frame (0x11, single); });
    ASSERT_GE (got.size(), 2u);
    EXPECT_TRUE (std::equal (modeCheck.begin(), modeCheck.end(), got.begin()));
    EXPECT_EQ (got.back(), frame (0x11, single));

    // 3. The global data written and received back into a new document:
    // both ways a dump of the model's size.
    const auto writtenGlobal = pattern (t.globalSize, 9);
    std::copy (writtenGlobal.begin(), writtenGlobal.end(), document().getGlobalData()->getData());
    from = receivedCount (1);
    ASSERT_EQ (run (commands().createWriteGlobalDataCommand (port.get(), document().getGlobalData())), 0) << lastStatus;
    const auto globalDumpSize = (std::size_t) (10 + (t.globalSize * 8 + 6) / 7 + 1);
    got = receivedSince (1, from, [&] (const std::vector<std::string>& seen) { return ! seen.empty() && byteCount (seen.back()) == globalDumpSize; });
    ASSERT_FALSE (got.empty());
    EXPECT_TRUE (std::equal (modeCheck.begin(), modeCheck.end(), got.begin()));
    EXPECT_EQ (byteCount (got.back()), globalDumpSize);

    ASSERT_TRUE (connect (1));
    from = receivedCount (1);
    ASSERT_EQ (run (commands().createReceiveGlobalDataCommand (port.get(), environment.get())), 0) << lastStatus;
    EXPECT_EQ (receivedSince (1, from, 4), (std::vector<std::string> { identity, frame (0x12), identity, frame (0x0e) }));
    EXPECT_EQ (bytesOf (*document().getGlobalData()), writtenGlobal);
    EXPECT_EQ (byteCount (answersOf (1).back()), globalDumpSize);

    // 4. Faults: the native mode refuses every transfer after the mode
    // question; replies a byte short are never taken; dumps cut short are
    // broken. The document stays as it was.
    struct Outcome
    {
        int device;
        const char* transfer;
        const char* status;
    };
    const char* const modeText = "Telm Plavion Editor cannot communicate with the device while it is in Telm Native Mode.";
    const char* const broken = "Received MIDI messages are broken...";
    std::vector<Outcome> outcomes;
    for (const char* transfer : { "receive scene", "receive set", "write scene", "write set", "receive global", "write global" })
        outcomes.push_back ({ 2, transfer, modeText });
    for (const char* transfer : { "receive set", "receive global" })
    {
        outcomes.push_back ({ 3, transfer, timeoutText });
        outcomes.push_back ({ 4, transfer, broken });
    }

    for (const auto& outcome : outcomes)
    {
        SCOPED_TRACE (std::string (outcome.transfer) + " on device " + std::to_string (outcome.device));
        ASSERT_TRUE (connect (outcome.device));
        const auto sceneBefore = bytesOf (*document().getSceneData (0));
        const auto globalBefore = bytesOf (*document().getGlobalData());
        from = receivedCount (outcome.device);

        EXPECT_EQ (outcome.status == timeoutText ? runToTimeOut (makeTransfer (outcome.transfer), outcome.device) : run (makeTransfer (outcome.transfer)), 1);
        EXPECT_EQ (lastStatus, outcome.status);
        if (outcome.device == 2)
        {
            EXPECT_EQ (receivedSince (2, from, modeCheck.size()), modeCheck) << "nothing after the mode question";
        }
        EXPECT_EQ (bytesOf (*document().getSceneData (0)), sceneBefore);
        EXPECT_EQ (bytesOf (*document().getGlobalData()), globalBefore);
        EXPECT_FALSE (document().isModified());
        EXPECT_FALSE (document().globalModified);
        EXPECT_FALSE (undo.canUndo());
    }

    // 5. The sound device's memory, as the program logs it when it stops.
    setCurrentDeviceEnvironment (nullptr);
    port->MidiInClose();
    port->MidiOutClose();
    ASSERT_TRUE (program.stop());
    const auto log = program.readLog();
    EXPECT_EQ (e2e::printedMemory (log, deviceName (1), "scene " + std::to_string (single)), writtenScene);
    EXPECT_EQ (e2e::printedMemory (log, deviceName (1), "global"), writtenGlobal);
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, SecondGenerationCommandsOverJack, secondGenerationModels(), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (SecondGenerationCommandsOverJack);
