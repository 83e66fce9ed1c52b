#pragma once

#include "InProcessDevice.h"
#include "StepSequencerMemory.h"
#include "core/preferences/PreferencesData.h"
#include "core/resources/FrameworkTranslation.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/Projects.h"
#include "sequencer/transfer/DeviceCommunicator.h"
#include "support/MessageLoop.h"
#include "tools/emulator/HexBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace transfer_test
{
    namespace communicator = plavion_editor::q2150::device_communicator;
    namespace seq = emulator::stepSequencer;
    using namespace plavion_editor::q2150;
    using Bytes = std::vector<std::uint8_t>;
    using emulator_test::hex;

    /** "F0 42 30 00 01 60" followed by the rest: a frame of the step
        sequencer's protocol typed as the protocol's tables give it. */
    inline Bytes frame (const std::string& rest)
    {
        return hex ("F0 42 30 00 01 60 " + rest);
    }

    inline std::string hexOf (const Bytes& bytes)
    {
        return emulator::toHexString (bytes);
    }

    inline std::string hex2 (int value)
    {
        return juce::String::toHexString (value).paddedLeft ('0', 2).toUpperCase().toStdString();
    }

    /** Receive All on a device without projects and scales, as the
        protocol's tables write the requests: per project its request and
        the finalize, then the 6 scales, the 16 mappings and the globals. */
    inline std::vector<std::string> receiveAllRequestsOfAnEmptyDevice()
    {
        std::vector<std::string> requests;
        for (int n = 0; n < 64; ++n)
        {
            requests.push_back ("F0 42 30 00 01 60 1D " + hex2 (n) + " F7");
            requests.push_back ("F0 42 30 00 01 60 70 F7");
        }
        for (int n = 0; n < 6; ++n)
            requests.push_back ("F0 42 30 00 01 60 17 " + hex2 (n) + " F7");
        for (int n = 0; n < 16; ++n)
            requests.push_back ("F0 42 30 00 01 60 15 " + hex2 (n) + " F7");
        requests.push_back ("F0 42 30 00 01 60 0E F7");
        return requests;
    }

    /** Function and index byte of every request receiving project n (it
        holds data) sends: the project, all 48 melody patterns (track in the
        high nibble), all 16 rhythm patterns, the finalize. */
    inline std::vector<std::string> projectReceiveExchange (int n)
    {
        std::vector<std::string> functions { "1D " + hex2 (n) };
        for (int index = 0; index < 48; ++index)
            functions.push_back ("18 " + hex2 ((index / 16) << 4 | (index % 16)));
        for (int pattern = 0; pattern < 16; ++pattern)
            functions.push_back ("19 " + hex2 (pattern));
        functions.push_back ("70");
        return functions;
    }

    /** A block of `size` bytes whose contents depend on `seed`, with bytes on
        both sides of 0x80 so that the 7-bit packing is put to work. */
    inline Bytes patterned (int size, int seed)
    {
        Bytes bytes (static_cast<size_t> (size));
        for (int i = 0; i < size; ++i)
            bytes[static_cast<size_t> (i)] = static_cast<std::uint8_t> ((i * 7 + seed * 31 + (i >> 8)) & 0xff);
        return bytes;
    }

    /** The user interface of a test: answers the write warning from a flag
        and records what it was asked to show. Message thread. */
    class RecordingInterface : public communicator::UserInterface
    {
    public:
        bool confirmDeviceWrite() override
        {
            ++confirmations;
            return confirmAnswer;
        }

        std::unique_ptr<communicator::ProgressWindow> openProgressWindow (const juce::String& title) override
        {
            progressTitles.add (title);
            return std::make_unique<communicator::ProgressWindow>();
        }

        void showError (const juce::String& text) override { errors.add (text); }

        bool confirmAnswer = true;
        int confirmations = 0;
        juce::StringArray progressTitles;
        juce::StringArray errors;
    };

    /** Completion codes as the communicator delivers them (on the port or
        watchdog thread), for the test thread to wait for. */
    class CompletionQueue
    {
    public:
        void push (int code)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                codes.push_back (code);
            }
            arrived.notify_all();
        }

        /** The next code, or -1 when none came in time. */
        int pop (std::chrono::milliseconds timeout)
        {
            std::unique_lock<std::mutex> guard (lock);
            if (! arrived.wait_for (guard, timeout, [this] { return ! codes.empty(); }))
                return -1;
            const auto code = codes.front();
            codes.pop_front();
            return code;
        }

        size_t size()
        {
            const std::lock_guard<std::mutex> guard (lock);
            return codes.size();
        }

    private:
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<int> codes;
    };

    /**
        The emulated step sequencer on the in-process MIDI backend, behind
        the ports the manual port setting names, with the write warning off
        and the English texts.
    */
    class StepSequencerOnManualPorts : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("en").release());

            scopedBackend = std::make_unique<platform::midi::ScopedBackend> (backend);
            device = std::make_unique<emulator::InProcessDevice> (*backend, emulator::makeDeviceSettings ("Q2150"));

            preferences = PreferencesData::acquire();
            ASSERT_NE (preferences, nullptr);
            preferences->setMidiPortManualSetting (true);
            preferences->setMidiInPortName (device->getEditorInputName());
            preferences->setMidiOutPortName (device->getEditorOutputName());
            preferences->setWarningBeforeWriting (false);
        }

        void TearDown() override
        {
            device.reset();
            scopedBackend.reset();
            PreferencesData::release();
            juce::LocalisedStrings::setCurrentMappings (nullptr);
        }

        void setFaults (const std::function<void (emulator::FaultSettings&)>& change)
        {
            device->changeSettings ([&] (emulator::DeviceSettings& settings) { change (settings.faults); });
        }

        std::shared_ptr<platform::midi::EmulatedMidiBackend> backend = std::make_shared<platform::midi::EmulatedMidiBackend>();
        std::unique_ptr<platform::midi::ScopedBackend> scopedBackend;
        std::unique_ptr<emulator::InProcessDevice> device;
        PreferencesData* preferences = nullptr;
    };

    /**
        The communicator against the emulated step sequencer. The test thread
        plays the main component: it waits for each completion and handles it
        as the editor does.

        The reply time-out is the real one, which a transfer that gets its
        replies never waits for, however busy the machine. A test of a
        time-out shortens it once the device has nothing more to say.
    */
    class TransferTest : public StepSequencerOnManualPorts
    {
    protected:
        static constexpr double shortTimeScale = 0.05; // a 500 ms reply time-out

        /** From now on a reply wait runs out after 500 ms. */
        static void shortenReplyTimeOut() { communicator::setTimeScaleForTesting (shortTimeScale); }

        /** From now on a reply wait has the real time-out again. */
        static void restoreReplyTimeOut() { communicator::setTimeScaleForTesting (1.0); }

        /** Shortens the reply time-out once the device has been given
            `answered` requests, the last it answers: the waits for those
            keep the real time-out, the waits after them run out soon. */
        void shortenReplyTimeOutAfter (int answered)
        {
            ASSERT_TRUE (device->waitForReceivedMessages (answered, test_support::hangMilliseconds));
            shortenReplyTimeOut();
        }

        void SetUp() override
        {
            StepSequencerOnManualPorts::SetUp();
            if (HasFatalFailure())
                return;

            host = ApplicationHost::getInstance();
            host->setChanged (false);
            resetContainer();

            ui = std::make_shared<RecordingInterface>();
            communicator::initialise();
            communicator::setTimeScaleForTesting (1.0);
            communicator::setUserInterface (ui);
            communicator::setFinishedCallback ([queue = completions] (int code) { queue->push (code); });
        }

        void TearDown() override
        {
            communicator::shutdown();
            communicator::setUserInterface (nullptr);
            communicator::setTimeScaleForTesting (1.0);
            ApplicationHost::deleteInstance();
            StepSequencerOnManualPorts::TearDown();
        }

        /** Every project empty with zero contents, the scales zero, the
            mappings and global data at their starting values. */
        static void resetContainer()
        {
            auto* container = data::Container::getInstance();
            std::memset (container->projects, 0, sizeof (container->projects));
            std::memset (container->scales, 0, sizeof (container->scales));
            std::memset (container->deviceControlMappings, 0, sizeof (container->deviceControlMappings));
            std::memset (container->deviceGlobalBlock.bytes, 0, sizeof (container->deviceGlobalBlock.bytes));
        }

        /** Waits for the next completion code; -1 when none came. */
        int nextCompletion (std::chrono::milliseconds timeout = std::chrono::seconds (20))
        {
            return completions->pop (timeout);
        }

        /** Handles one completion as the main component does, without
            going on with a chain. */
        void handleCompletion (int code)
        {
            communicator::handleTransferEnded (code);
            communicator::handleTransferFinished();
        }

        /** Runs the transfer just started, and the phases of its chain, to
            their end; the completion codes in order. */
        std::vector<int> runToEnd()
        {
            std::vector<int> codes;
            while (communicator::isTransferPending())
            {
                const auto code = nextCompletion();
                codes.push_back (code);
                if (code < 0)
                    break;

                handleCompletion (code);
                communicator::continueChain();
            }
            return codes;
        }

        /** Starts a transfer with `start` and runs it to its end; the one code. */
        int transfer (const std::function<int()>& start)
        {
            const auto result = start();
            if (result != communicator::started)
                return 100 + result;
            const auto codes = runToEnd();
            return codes.size() == 1 ? codes[0] : -1;
        }

        std::vector<Bytes> sent() const { return backend->getSentMessages (device->getEditorOutputIndex()); }
        void clearSent() { backend->clearSentMessages (device->getEditorOutputIndex()); }

        Bytes deviceBlock (const std::string& name) const { return device->getMemoryBlock (name).value_or (Bytes {}); }
        bool deviceHas (const std::string& name) const { return device->getMemoryBlock (name).has_value(); }

        static ProjectRecord& project (int n) { return data::getProjects()[n]; }

        static Bytes bytesOf (const std::uint8_t* bytes, int size) { return { bytes, bytes + size }; }

        static Bytes melodyOf (const ProjectRecord& record, int track, int pattern)
        {
            return bytesOf (record.bytes + ProjectRecord::melodyPatternOffset (track * 16 + pattern), ProjectRecord::melodyPatternSize);
        }

        static Bytes rhythmOf (const ProjectRecord& record, int pattern)
        {
            return bytesOf (record.bytes + ProjectRecord::rhythmPatternOffset (pattern), ProjectRecord::rhythmPatternSize);
        }

        /** Gives the emulated device project n with the given patterns, each
            filled from its own seed. */
        void putProjectOnDevice (int n, const std::vector<std::pair<int, int>>& melodies, const std::vector<int>& rhythms)
        {
            device->setMemoryBlock (seq::projectBlock (n), patterned (seq::projectBlockSize, n));
            for (const auto& [track, pattern] : melodies)
                device->setMemoryBlock (seq::melodyPatternBlock (n, track, pattern),
                                        patterned (seq::melodyPatternSize, 100 + n * 48 + track * 16 + pattern));
            for (const auto pattern : rhythms)
                device->setMemoryBlock (seq::rhythmPatternBlock (n, pattern), patterned (seq::rhythmPatternSize, 5000 + n * 16 + pattern));
        }

        /** Gives the editor project n with the given patterns present. */
        static void putProjectInEditor (int n, const std::vector<std::pair<int, int>>& melodies, const std::vector<int>& rhythms)
        {
            auto& record = project (n);
            std::memset (record.bytes, 0, sizeof (record.bytes));
            record.setExists (true);
            const auto block = patterned (ProjectRecord::blockSize, 900 + n);
            std::memcpy (record.block(), block.data(), block.size());

            for (const auto& [track, pattern] : melodies)
            {
                const auto index = track * 16 + pattern;
                record.bytes[ProjectRecord::melodyFlagsOffset + index] = 1;
                const auto bytes = patterned (ProjectRecord::melodyPatternSize, 1000 + n * 48 + index);
                std::memcpy (record.bytes + ProjectRecord::melodyPatternOffset (index), bytes.data(), bytes.size());
            }

            for (const auto pattern : rhythms)
            {
                record.bytes[ProjectRecord::rhythmFlagsOffset + pattern] = 1;
                const auto bytes = patterned (ProjectRecord::rhythmPatternSize, 7000 + n * 16 + pattern);
                std::memcpy (record.bytes + ProjectRecord::rhythmPatternOffset (pattern), bytes.data(), bytes.size());
            }
        }

        /** The device's memory equals the editor's data: every project slot
            (block, which patterns, their bytes), scale, mapping and the
            global block. */
        void expectMemoriesEqual()
        {
            expectProjectsEqual();
            expectScalesMappingsAndGlobalsEqual();
        }

        void expectProjectsEqual()
        {
            for (int n = 0; n < numProjects; ++n)
                expectProjectEqual (n);
        }

        /** Project slot n of the device equals the editor's: block, which patterns, their bytes. */
        void expectProjectEqual (int n)
        {
            SCOPED_TRACE ("project " + std::to_string (n));
            const auto& record = project (n);
            ASSERT_EQ (deviceHas (seq::projectBlock (n)), record.exists());
            if (! record.exists())
                return;

            EXPECT_EQ (deviceBlock (seq::projectBlock (n)), bytesOf (record.block(), ProjectRecord::blockSize));

            for (int index = 0; index < 48; ++index)
            {
                const auto name = seq::melodyPatternBlock (n, index / 16, index % 16);
                const bool present = record.bytes[ProjectRecord::melodyFlagsOffset + index] != 0;
                ASSERT_EQ (deviceHas (name), present) << name;
                if (present)
                {
                    EXPECT_EQ (deviceBlock (name), melodyOf (record, index / 16, index % 16)) << name;
                }
            }

            for (int pattern = 0; pattern < 16; ++pattern)
            {
                const auto name = seq::rhythmPatternBlock (n, pattern);
                const bool present = record.bytes[ProjectRecord::rhythmFlagsOffset + pattern] != 0;
                ASSERT_EQ (deviceHas (name), present) << name;
                if (present)
                {
                    EXPECT_EQ (deviceBlock (name), rhythmOf (record, pattern)) << name;
                }
            }
        }

        void expectScalesMappingsAndGlobalsEqual()
        {
            for (int n = 0; n < numScales; ++n)
            {
                const auto& scale = data::getScales()[n];
                const auto expected = deviceHas (seq::scaleBlock (n)) ? deviceBlock (seq::scaleBlock (n)) : Bytes (ScaleRecord::size, 0);
                EXPECT_EQ (bytesOf (scale.bytes, ScaleRecord::size), expected) << "scale " << n;
            }

            for (int n = 0; n < numControlMappings; ++n)
                EXPECT_EQ (deviceBlock (seq::mappingBlock (n)),
                           bytesOf (data::getDeviceControlMappings()[n].bytes, DeviceControlMapping::size))
                    << "mapping " << n;

            EXPECT_EQ (deviceBlock (seq::globalBlock), bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size));
        }

        ApplicationHost* host = nullptr;
        std::shared_ptr<RecordingInterface> ui;
        std::shared_ptr<CompletionQueue> completions = std::make_shared<CompletionQueue>();
    };
}
