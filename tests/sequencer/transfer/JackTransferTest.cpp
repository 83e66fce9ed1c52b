// The step sequencer's transfers over the real transport: a private JACK
// dummy server, the device emulator program playing six step sequencers
// (empty, loaded from a whole-device file the editor wrote, and four with
// faults), and the communicator on the editor's JACK backend. What the
// device received is read from the emulator's log.

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "JackDummyServer.h"
#include "TransferFixture.h"
#include "midi/CVWBMidi.h"
#include "platform/midi/JackMidiBackend.h"
#include "platform/midi/MidiPort.h"
#include "platform/midi/TransportCounters.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/files/Files.h"
#include "tools/emulator/PortList.h"

#include <cstdlib>
#include <sstream>
#include <thread>

namespace
{
    using namespace transfer_test;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;
    using Clock = std::chrono::steady_clock;

    // The emulator's devices, in the order of its command line.
    constexpr const char* emptyDevice = "Ostrel MIDI 1";
    constexpr const char* loadedDevice = "Ostrel MIDI 2";
    constexpr const char* errorDevice = "Ostrel MIDI 3";
    constexpr const char* noDataDevice = "Ostrel MIDI 4";
    constexpr const char* shortReplyDevice = "Ostrel MIDI 5";
    constexpr const char* silentDevice = "Ostrel MIDI 6";

    /** The data the loaded device starts with, as the editor held it when
        it wrote the file. */
    struct Snapshot
    {
        std::vector<Bytes> projects; // all 64 records
        std::vector<Bytes> scales;
        std::vector<Bytes> mappings; // editor form
        Bytes globals;
    };

    Snapshot takeSnapshot()
    {
        Snapshot snapshot;
        for (int n = 0; n < numProjects; ++n)
            snapshot.projects.emplace_back (data::getProjects()[n].bytes, data::getProjects()[n].bytes + ProjectRecord::size);
        for (int n = 0; n < numScales; ++n)
            snapshot.scales.emplace_back (data::getScales()[n].bytes, data::getScales()[n].bytes + ScaleRecord::size);
        for (int n = 0; n < numControlMappings; ++n)
            snapshot.mappings.emplace_back (data::getControlMapping (n)->bytes, data::getControlMapping (n)->bytes + ControlMappingRecord::size);
        snapshot.globals.assign (data::getGlobalParameters()->bytes, data::getGlobalParameters()->bytes + GlobalParameterSet::size);
        return snapshot;
    }

    class JackTransfer : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            server = JackDummyServer::start (setupError);
            if (server == nullptr)
                return;

            ::setenv ("PLAVION_MIDI_API", "jack", 1);
            platform::midi::setMidiApi (platform::midi::MidiApi::jack);

            // The loaded device's contents: the factory state with two
            // projects (one with melody and rhythm patterns, the largest
            // dumps there are), a scale, a changed mapping and a changed
            // global value, written by the editor as a whole-device file.
            data::file::loadFactoryDefaults();
            std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
            putProject (10, { { 0, 5 }, { 2, 0 } }, { 3, 15 });
            putProject (40, {}, {});
            auto& scale = data::getScales()[4];
            const auto scaleBytes = patterned (ScaleRecord::size, 4);
            std::memcpy (scale.bytes, scaleBytes.data(), scaleBytes.size());
            scale.bytes[ScaleRecord::enableOffset (0)] = 1;
            data::getControlMapping (6)->part (30)[ControlMappingRecord::assignTypeByte] = 3;
            data::setGlobalValue (*data::getGlobalParameters(), 76, 12);
            snapshot = takeSnapshot();

            memoryFile = juce::File::createTempFile (".ostr");
            if (data::file::writeAllDataFile (memoryFile) != 0)
            {
                setupError = "the whole-device file could not be written";
                return;
            }

            emulatorProcess = std::make_unique<ChildProcess>();
            const std::vector<std::string> arguments {
                "--api", "jack", "--verbose",
                "Q2150", "Q2150,ostr=" + memoryFile.getFullPathName().toStdString(),
                "Q2150,fault=nak", "Q2150,fault=no-data", "Q2150,fault=wrong-length:-1", "Q2150,fault=silence"
            };

            if (! emulatorProcess->start (built_programs::deviceEmulator, arguments, setupError)
                || ! emulatorProcess->waitForLogText ("READY", std::chrono::milliseconds (test_support::hangMilliseconds)))
            {
                setupError = "the device emulator did not come up: " + setupError + "\n" + emulatorProcess->readLog();
                emulatorProcess.reset();
                return;
            }

            for (const auto* name : { emptyDevice, loadedDevice, errorDevice, noDataDevice, shortReplyDevice, silentDevice })
                if (! emulator_test::waitForPort (true, juce::String (name) + " Out", true)
                    || ! emulator_test::waitForPort (false, juce::String (name) + " In", true))
                    setupError = std::string ("the ports of ") + name + " did not appear";
        }

        static void TearDownTestSuite()
        {
            if (emulatorProcess != nullptr)
            {
                EXPECT_TRUE (emulatorProcess->stop()) << "the emulator ignored SIGTERM";
                EXPECT_EQ (emulatorProcess->getExitStatus(), 0);
            }
            emulatorProcess.reset();
            platform::midi::setBackend (nullptr);
            server.reset();
            memoryFile.deleteFile();
        }

        static void putProject (int n, const std::vector<std::pair<int, int>>& melodies, const std::vector<int>& rhythms)
        {
            auto& record = data::getProjects()[n];
            record.setExists (true);
            const auto block = patterned (ProjectRecord::blockSize, n);
            std::memcpy (record.block(), block.data(), block.size());
            for (const auto& [track, pattern] : melodies)
            {
                const auto index = track * 16 + pattern;
                record.bytes[ProjectRecord::melodyFlagsOffset + index] = 1;
                const auto bytes = patterned (ProjectRecord::melodyPatternSize, 200 + index);
                std::memcpy (record.bytes + ProjectRecord::melodyPatternOffset (index), bytes.data(), bytes.size());
            }
            for (const auto pattern : rhythms)
            {
                record.bytes[ProjectRecord::rhythmFlagsOffset + pattern] = 1;
                const auto bytes = patterned (ProjectRecord::rhythmPatternSize, 300 + pattern);
                std::memcpy (record.bytes + ProjectRecord::rhythmPatternOffset (pattern), bytes.data(), bytes.size());
            }
        }

        void SetUp() override
        {
            ASSERT_NE (server, nullptr) << "No JACK server: " << setupError;
            ASSERT_NE (emulatorProcess, nullptr) << setupError;
            ASSERT_TRUE (setupError.empty()) << setupError;

            juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("en").release());
            preferences = PreferencesData::acquire();
            ASSERT_NE (preferences, nullptr);
            preferences->setMidiPortManualSetting (true);
            preferences->setWarningBeforeWriting (false);
            useDevice (emptyDevice);

            ApplicationHost::getInstance();
            ui = std::make_shared<RecordingInterface>();
            communicator::initialise();
            communicator::setUserInterface (ui);
            communicator::setFinishedCallback ([queue = completions] (int code) { queue->push (code); });
            communicator::getReplyCounters().reset();
        }

        void TearDown() override
        {
            communicator::shutdown();
            communicator::setUserInterface (nullptr);
            ApplicationHost::deleteInstance();
            PreferencesData::release();
            juce::LocalisedStrings::setCurrentMappings (nullptr);
        }

        void useDevice (const char* name)
        {
            preferences->setMidiInPortName (juce::String (name) + " Out");
            preferences->setMidiOutPortName (juce::String (name) + " In");
        }

        /** Runs a transfer and its chain to the end; the codes in order. */
        std::vector<int> run (const std::function<int()>& start)
        {
            std::vector<int> codes;
            if (const auto result = start(); result != communicator::started)
                return { 100 + result };

            while (communicator::isTransferPending())
            {
                const auto code = completions->pop (std::chrono::seconds (60));
                codes.push_back (code);
                if (code < 0)
                    break;
                communicator::handleTransferEnded (code);
                communicator::handleTransferFinished();
                communicator::continueChain();
            }
            return codes;
        }

        /** Every message the device received, in order, as "F0 42 ..." texts. */
        static std::vector<std::string> receivedBy (const char* device)
        {
            std::vector<std::string> messages;
            std::istringstream log (emulatorProcess->readLog());
            const std::string marker = std::string (device) + " <- ";
            for (std::string line; std::getline (log, line);)
                if (line.rfind (marker, 0) == 0)
                    messages.push_back (line.substr (marker.size()));
            return messages;
        }

        /** Function byte and index of a message, as "1D 0A" or "70". */
        static std::string functionOf (const std::string& message) { return message.substr (18, message.size() > 23 ? 5 : 2); }

        static std::vector<std::string> functionsOf (const std::vector<std::string>& messages)
        {
            std::vector<std::string> functions;
            for (const auto& message : messages)
                functions.push_back (functionOf (message));
            return functions;
        }

        /** Function byte and index of each message received since `from`. */
        static std::vector<std::string> functionsReceivedBy (const char* device, size_t from)
        {
            const auto all = receivedBy (device);
            return functionsOf ({ all.begin() + static_cast<std::ptrdiff_t> (from), all.end() });
        }

        /** The harmless read that asks whether `message` acted, if it is a
            message that is never sent twice (a finalize or a delete). */
        static std::string probeFor (const std::string& message)
        {
            const auto function = functionOf (message);
            const auto index = function.size() > 2 ? function.substr (3) : std::string();
            if (function == "70")
                return "F0 42 30 00 01 60 18 00 F7";
            if (function.rfind ("4E", 0) == 0)
                return "F0 42 30 00 01 60 1D " + index + " F7";
            if (function.rfind ("4F", 0) == 0)
                return "F0 42 30 00 01 60 17 " + index + " F7";
            return {};
        }

        /** What the device received since `from` as the transfer meant it:
            without the copies of a request whose reply a loaded machine kept
            waiting (the same message again) and the probes that asked
            whether a finalize or a delete had acted. Every message left out
            must be one the communicator counted as such since the test began
            (a copy can also be lost on its way, so the count may be more). */
        static std::vector<std::string> sentTo (const char* device, size_t from)
        {
            const auto all = receivedBy (device);
            std::vector<std::string> meant;
            std::uint64_t leftOut = 0;
            for (size_t i = from; i < all.size(); ++i)
            {
                if (! meant.empty() && (all[i] == meant.back() || all[i] == probeFor (meant.back())))
                    ++leftOut;
                else
                    meant.push_back (all[i]);
            }

            auto& counters = communicator::getReplyCounters();
            EXPECT_LE (leftOut, counters.get (ReplyCounter::resent) + counters.get (ReplyCounter::probes))
                << "every message left out is a counted copy or probe";
            return meant;
        }

        static void expectProjectsLikeTheSnapshot()
        {
            for (int n = 0; n < numProjects; ++n)
            {
                const auto& record = data::getProjects()[n];
                const auto& expected = snapshot.projects[static_cast<size_t> (n)];
                ASSERT_EQ (record.exists(), expected[0] != 0) << "project " << n;
                if (! record.exists())
                    continue;

                // Exists and presence flags, block and present patterns.
                EXPECT_TRUE (std::equal (record.bytes, record.bytes + ProjectRecord::melodyPatternsOffset, expected.begin())) << n;
                // Every present pattern, each kind from its flags and its place.
                auto expectPatterns = [&] (int flagsOffset, int count, int (*offsetOf) (int), int size, const char* kind) {
                    for (int index = 0; index < count; ++index)
                    {
                        if (expected[static_cast<size_t> (flagsOffset + index)] == 0)
                            continue;
                        const auto at = offsetOf (index);
                        EXPECT_TRUE (std::equal (record.bytes + at, record.bytes + at + size, expected.begin() + at))
                            << "project " << n << " " << kind << " " << index;
                    }
                };
                expectPatterns (ProjectRecord::melodyFlagsOffset, 48, ProjectRecord::melodyPatternOffset,
                                ProjectRecord::melodyPatternSize, "melody");
                expectPatterns (ProjectRecord::rhythmFlagsOffset, 16, ProjectRecord::rhythmPatternOffset,
                                ProjectRecord::rhythmPatternSize, "rhythm");
            }
        }

        static void expectEverythingLikeTheSnapshot()
        {
            expectProjectsLikeTheSnapshot();

            for (int n = 0; n < numScales; ++n)
                EXPECT_EQ (Bytes (data::getScales()[n].bytes, data::getScales()[n].bytes + ScaleRecord::size),
                           snapshot.scales[static_cast<size_t> (n)])
                    << "scale " << n;

            // The mapping parts (the item buffer never travels).
            for (int n = 0; n < numControlMappings; ++n)
                EXPECT_TRUE (std::equal (data::getControlMapping (n)->bytes,
                                         data::getControlMapping (n)->bytes + ControlMappingRecord::itemBufferOffset,
                                         snapshot.mappings[static_cast<size_t> (n)].begin()))
                    << "mapping " << n;

            GlobalParameterSet expectedGlobals {};
            std::memcpy (expectedGlobals.bytes, snapshot.globals.data(), GlobalParameterSet::size);
            for (int id = 0; id < GlobalParameterSet::numIds; ++id)
                EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), id), data::getGlobalValue (expectedGlobals, id)) << "global " << id;
        }

        /** Forgets the editor's data (projects, scales, mapping parts, global values). */
        static void forgetEditorData()
        {
            std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
            std::memset (data::getScales(), 0, sizeof (ScaleRecord) * numScales);
            for (int n = 0; n < numControlMappings; ++n)
                data::initControlMapping (*data::getControlMapping (n));
            data::initGlobalParameters (*data::getGlobalParameters());
        }

        static std::unique_ptr<JackDummyServer> server;
        static std::unique_ptr<ChildProcess> emulatorProcess;
        static std::string setupError;
        static Snapshot snapshot;
        static juce::File memoryFile;

        PreferencesData* preferences = nullptr;
        std::shared_ptr<RecordingInterface> ui;
        std::shared_ptr<CompletionQueue> completions = std::make_shared<CompletionQueue>();
    };

    std::unique_ptr<JackDummyServer> JackTransfer::server;
    std::unique_ptr<ChildProcess> JackTransfer::emulatorProcess;
    std::string JackTransfer::setupError;
    Snapshot JackTransfer::snapshot;
    juce::File JackTransfer::memoryFile;

    //==============================================================================
    TEST_F (JackTransfer, ReceiveAllOnAnEmptyDeviceSendsThe151RequestsInOrder)
    {
        const auto before = receivedBy (emptyDevice).size();
        EXPECT_EQ (run ([] { return communicator::receiveAll(); }), (std::vector<int> { 0, 0, 0, 0 }));
        EXPECT_EQ (sentTo (emptyDevice, before), receiveAllRequestsOfAnEmptyDevice());
    }

    TEST_F (JackTransfer, TheLoadedDeviceIsReceivedWholeWithItsLargestDumps)
    {
        useDevice (loadedDevice);
        forgetEditorData();

        const auto before = receivedBy (loadedDevice).size();
        EXPECT_EQ (run ([] { return communicator::receiveAll(); }), (std::vector<int> { 0, 0, 0, 0 }));
        expectEverythingLikeTheSnapshot();

        // Project 10's exchange as the protocol orders it.
        const auto functions = functionsOf (sentTo (loadedDevice, before));
        const auto start = std::find (functions.begin(), functions.end(), "1D 0A");
        ASSERT_NE (start, functions.end());
        const auto expected = projectReceiveExchange (10);
        ASSERT_GE (functions.end() - start, static_cast<std::ptrdiff_t> (expected.size()));
        EXPECT_EQ (std::vector<std::string> (start, start + static_cast<std::ptrdiff_t> (expected.size())), expected);
    }

    TEST_F (JackTransfer, WriteAllLeavesTheDeviceWithTheEditorsData)
    {
        // The snapshot goes to the empty device; read back into a blank
        // editor, it is the same again.
        for (int n = 0; n < numProjects; ++n)
            std::memcpy (data::getProjects()[n].bytes, snapshot.projects[static_cast<size_t> (n)].data(), ProjectRecord::size);
        for (int n = 0; n < numScales; ++n)
            std::memcpy (data::getScales()[n].bytes, snapshot.scales[static_cast<size_t> (n)].data(), ScaleRecord::size);
        for (int n = 0; n < numControlMappings; ++n)
            std::memcpy (data::getControlMapping (n)->bytes, snapshot.mappings[static_cast<size_t> (n)].data(), ControlMappingRecord::size);
        std::memcpy (data::getGlobalParameters()->bytes, snapshot.globals.data(), GlobalParameterSet::size);

        const auto before = receivedBy (emptyDevice).size();
        EXPECT_EQ (run ([] { return communicator::writeAll(); }), (std::vector<int> { 0, 0, 0, 0 }));

        // Project 10 was written as its block, its present patterns and the
        // finalize; the 7,068-byte rhythm dumps crossed whole.
        const auto messages = sentTo (emptyDevice, before);
        const auto functions = functionsOf (messages);
        const auto start = std::find (functions.begin(), functions.end(), "4D 0A");
        ASSERT_NE (start, functions.end());
        ASSERT_GE (functions.end() - start, 6);
        EXPECT_EQ (std::vector<std::string> (start, start + 6),
                   (std::vector<std::string> { "4D 0A", "48 05", "48 20", "49 03", "49 0F", "70" }));
        const auto rhythm = messages[static_cast<size_t> (start - functions.begin()) + 3];
        EXPECT_EQ (rhythm.size(), 7068u * 3 - 1) << "a whole rhythm dump in the device's log";
        EXPECT_EQ (std::count (functions.begin(), functions.end(), "4E 0B"), 1) << "empty slots are deleted";

        forgetEditorData();
        EXPECT_EQ (run ([] { return communicator::receiveAll(); }), (std::vector<int> { 0, 0, 0, 0 }));
        expectEverythingLikeTheSnapshot();
    }

    TEST_F (JackTransfer, ADeleteIsTheOnlyMessageForAnEmptyProject)
    {
        std::memset (data::getProjects()[41].bytes, 0, ProjectRecord::size);
        const auto before = receivedBy (emptyDevice).size();
        EXPECT_EQ (run ([] { return communicator::writeProject (41); }), (std::vector<int> { 0 }));
        EXPECT_EQ (functionsOf (sentTo (emptyDevice, before)), (std::vector<std::string> { "4E 29" }));
    }

    TEST_F (JackTransfer, ErrorNoDataAndShortRepliesGiveTheirCodes)
    {
        struct Case
        {
            const char* device;
            std::function<int()> start;
            int code;
        };

        const Case cases[] = {
            { errorDevice, [] { return communicator::receiveGlobals(); }, communicator::errorReply },
            { errorDevice, [] { return communicator::writeScale (4); }, communicator::errorReply },
            { noDataDevice, [] { return communicator::receiveGlobals(); }, communicator::errorReply },
            { noDataDevice, [] { return communicator::writeControlMapping (1); }, communicator::errorReply },
            { noDataDevice, [] { return communicator::receiveProject (3); }, communicator::success },
            { shortReplyDevice, [] { return communicator::receiveControlMapping (0); }, communicator::failedReply },
            { shortReplyDevice, [] { return communicator::writeGlobals(); }, communicator::failedReply },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.device);
            useDevice (c.device);
            EXPECT_EQ (run (c.start), (std::vector<int> { c.code }));
        }
    }

    TEST_F (JackTransfer, SilenceTimesOutAfterTenSecondsOnceAndTheNextTransferRuns)
    {
        // The one real wait for the reply time-out.
        useDevice (silentDevice);
        const auto before = receivedBy (silentDevice).size();

        const auto startTime = Clock::now();
        ASSERT_EQ (communicator::receiveAll(), communicator::started);
        const auto code = completions->pop (std::chrono::seconds (30));
        const auto waited = std::chrono::duration<double> (Clock::now() - startTime).count();

        // One wait of the whole time: a busy machine makes the end late by a
        // little, a second wait by the whole time again.
        EXPECT_EQ (communicator::replyTimeoutMilliseconds, 10000);
        EXPECT_EQ (code, communicator::timedOut);
        EXPECT_GE (waited, 9.9);
        EXPECT_LT (waited, 20.0);
        EXPECT_EQ (completions->pop (std::chrono::milliseconds (1500)), -1) << "one completion";

        communicator::handleTransferEnded (code);
        communicator::handleTransferFinished();
        EXPECT_EQ (ui->errors, juce::StringArray ("Communication timed out."));
        EXPECT_FALSE (communicator::isChainActive());
        communicator::continueChain();
        EXPECT_FALSE (communicator::isTransferPending()) << "the chain was cancelled";
        // The request went out again three times, three quarters of a second
        // apart; the time-out counts from the first.
        EXPECT_EQ (functionsReceivedBy (silentDevice, before), (std::vector<std::string> { "1D 00", "1D 00", "1D 00", "1D 00" }));

        // Another device at once: its transfer is not timed out.
        useDevice (loadedDevice);
        const auto next = Clock::now();
        EXPECT_EQ (run ([] { return communicator::receiveScale (4); }), (std::vector<int> { 0 }));
        EXPECT_LT (Clock::now() - next, std::chrono::milliseconds (communicator::replyTimeoutMilliseconds)) << "no reply wait ran out";
    }

    //==============================================================================
    TEST (JackTransferLoss, AReplyALateInputClientLostIsAskedForAgain)
    {
        // JACK's default server does not wait for a late client: while our
        // input client's callback is held back, the device's reply crosses
        // the server and is gone. The request goes out again after the
        // silence, and the transfer completes.
        std::string error;
        auto server = JackDummyServer::start (error, JackDummyServer::Mode::asynchronous);
        ASSERT_NE (server, nullptr) << "No JACK server: " << error;
        platform::midi::setMidiApi (platform::midi::MidiApi::jack);

        ChildProcess emulator;
        ASSERT_TRUE (emulator.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", "--prefix", "Lossy ", "Q2150" }, error)) << error;
        ASSERT_TRUE (emulator.waitForLogText ("READY", std::chrono::seconds (10))) << emulator.readLog();
        ASSERT_TRUE (emulator_test::waitForPort (true, "Lossy Ostrel MIDI 1 Out", true, std::chrono::seconds (10)));

        using platform::midi::JackMidiBackend;
        using platform::midi::TransportCounter;
        struct Release
        {
            ~Release() { JackMidiBackend::holdInputForTesting (false); }
        } release;

        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("en").release());
        auto* preferences = PreferencesData::acquire();
        ASSERT_NE (preferences, nullptr);
        preferences->setMidiPortManualSetting (true);
        preferences->setMidiInPortName ("Lossy Ostrel MIDI 1 Out");
        preferences->setMidiOutPortName ("Lossy Ostrel MIDI 1 In");
        ApplicationHost::getInstance();
        auto completions = std::make_shared<CompletionQueue>();
        communicator::initialise();
        communicator::setUserInterface (std::make_shared<RecordingInterface>());
        communicator::setFinishedCallback ([completions] (int code) { completions->push (code); });
        communicator::getReplyCounters().reset();
        auto& transport = platform::midi::transportCounters();

        JackMidiBackend::holdInputForTesting (true);
        ASSERT_EQ (communicator::receiveScale (2), communicator::started);
        ASSERT_TRUE (emulator.waitForLogText ("Lossy Ostrel MIDI 1 -> F0 42 30 00 01 60 30 F7", std::chrono::seconds (10)));

        // Once our output client has run eight more cycles, the server has
        // carried the reply and moved on.
        const auto answeredAt = transport.get (TransportCounter::jackOutputCycles);
        const auto deadline = Clock::now() + std::chrono::seconds (10);
        while (transport.get (TransportCounter::jackOutputCycles) < answeredAt + 8 && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        const auto missedBefore = transport.get (TransportCounter::jackInputCyclesMissed);
        JackMidiBackend::holdInputForTesting (false);

        const auto code = completions->pop (std::chrono::seconds (15));
        EXPECT_EQ (code, communicator::success);
        if (code >= 0)
        {
            communicator::handleTransferEnded (code);
            communicator::handleTransferFinished();
        }

        EXPECT_GE (transport.get (TransportCounter::jackInputCyclesMissed), missedBefore + 1) << "the held callback missed cycles";
        // Asked again at least once. A busy machine may hold the input
        // client back again later, as the test held it, and lose another
        // reply: asked again once more then, never in vain (no time-out, and
        // the device got the one request each time).
        const auto resent = communicator::getReplyCounters().get (ReplyCounter::resent);
        EXPECT_GE (resent, 1u);
        EXPECT_EQ (communicator::getReplyCounters().get (ReplyCounter::timeOuts), 0u);

        std::vector<std::string> requests;
        std::istringstream log (emulator.readLog());
        for (std::string line; std::getline (log, line);)
            if (line.rfind ("Lossy Ostrel MIDI 1 <- ", 0) == 0)
                requests.push_back (line.substr (23));
        EXPECT_EQ (requests, std::vector<std::string> (1 + resent, "F0 42 30 00 01 60 17 02 F7"));

        communicator::shutdown();
        communicator::setUserInterface (nullptr);
        ApplicationHost::deleteInstance();
        PreferencesData::release();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        EXPECT_TRUE (emulator.stop());
        platform::midi::setBackend (nullptr);
    }
}
