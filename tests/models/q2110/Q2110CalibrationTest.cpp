// The Q2110's touch-pad calibration on the editor's port object, against a
// device whose replies the test gives, and against the emulated Q2110: its
// messages and states, what it ignores, presses and replies that come
// twice, a device that refuses, stays silent or goes, Cancel, the claim on
// the master ports, and an acknowledgement racing Cancel.

#include "InProcessDevice.h"
#include "Q2110CalibrationRig.h"
#include "SteppedCommandClock.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "core/registry/ModelTraits.h"
#include "midi/CVWBMidi.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/commands/MasterPortServices.h"
#include "models/q2110/Q2110CalibStateController.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace q2110_calibration_test
{
    using platform::midi::EmulatedMidiBackend;
    using Calibration = q2110::Q2110CalibStateController;
    using Failure = Calibration::Failure;
    using Bytes = std::vector<std::uint8_t>;
    using q2110_calibration_rig::MasterPorts;

    namespace
    {
        const juce::String deviceOut = "Brasko Studio MIDI 1 Out", deviceIn = "Brasko Studio MIDI 1 In";

        const Bytes identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

        /** A Q2110 of channel 4 (nibble 3), as its identity reply says. */
        const Bytes identityReply { 0xF0, 0x7E, 0x03, 0x06, 0x02, 0x42, 0x36, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xF7 };
        const Bytes acknowledge { 0xF0, 0x42, 0x43, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x23, 0xF7 };
        const Bytes refusal { 0xF0, 0x42, 0x43, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x24, 0xF7 };

        /** The time the device commands wait for a reply. */
        const std::chrono::milliseconds replyTime { ConnectionCommandBase::Timing().replyTimeoutMs };

        Bytes step (std::uint8_t s) { return { 0xF0, 0x42, 0x43, 0x00, 0x01, 0x36, 0x03, 0x00, 0x00, 0x1D, 0x01, s, 0xF7 }; }

        /** Tells when the port thread hands a short message to its
            listeners: one sent behind others marks that they were handled. */
        struct ShortMessageSeen : CVWBMidiListener
        {
            explicit ShortMessageSeen (std::function<void()> onSeen) : seen (std::move (onSeen)) {}
            void OnShortMessage (CVWBMidi*, const CVWBMidiMessage&) override { seen(); }
            std::function<void()> seen;
        };

        class CalibrationTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                ASSERT_NE (MessageEngine::acquire(), nullptr);
                ASSERT_TRUE (master.Create ("master"));
                ports = std::make_unique<MasterPorts> (master);
                recorder = std::make_unique<test_support::MessageTypeRecorder>();
                setCurrentDeviceEnvironment (&device);
            }

            void TearDown() override
            {
                calibration.stopListening();
                setCurrentDeviceEnvironment (nullptr);
                test_support::deliverPosted();
                recorder.reset();
                ports.reset();
                master.Destroy();
                MessageEngine::release();
            }

            std::vector<Bytes> sent() const { return backend->getSentMessages (output); }

            /** What went to the device, once at least `count` messages have:
                the port object sends on a thread of its own. */
            std::vector<Bytes> sentOnce (std::size_t count) const
            {
                EXPECT_TRUE (backend->waitForSentMessages (output, count, 5000)) << count;
                return sent();
            }

            /** The device's reply arrives; true once the calibration is in `state`. */
            bool reply (const Bytes& message, int state)
            {
                EXPECT_TRUE (backend->injectMessage (input, message));
                return reachState (state);
            }

            bool reachState (int state)
            {
                return test_support::pumpUntil ([this, state] { return calibration.getState() == state; });
            }

            /** The calibration's clock moves on by that much. */
            void timePasses (std::chrono::milliseconds span) { clock->advance (span); }

            /** Gives the port thread every message injected so far and waits
                until it has handled them: a message the calibration ignores
                changes nothing one can wait for. */
            void settle() { settle (input); }

            void settle (int portInput)
            {
                std::atomic<bool> seen { false };
                ShortMessageSeen marker ([&seen] { seen = true; });
                master.AddListener (&marker);
                EXPECT_TRUE (backend->injectShortMessage (portInput, 0xF3, 0x7F));
                EXPECT_TRUE (test_support::pumpUntil ([&seen] { return seen.load(); }));
                master.RemoveListener (&marker);
            }

            std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
            platform::midi::ScopedBackend scopedBackend { backend };
            const int input = backend->addInput (deviceOut.toStdString());
            const int output = backend->addOutput (deviceIn.toStdString());
            CVWBMidi master;
            std::unique_ptr<MasterPorts> ports;
            std::unique_ptr<test_support::MessageTypeRecorder> recorder;
            DeviceEnvironment device { DeviceId (model_traits::q2110.modelId, true, input, deviceOut, output, deviceIn, 1, 0, 0) };
            // The device commands' clock, which the calibration's waits go
            // by too: it stands still until the test moves it on.
            std::unique_ptr<command_tests::SteppedCommandClock> clock = std::make_unique<command_tests::SteppedCommandClock>();
            Calibration calibration;
        };
    }

    TEST_F (CalibrationTest, EachStepGoesOutOnItsReplyAndTheLastClosesThePorts)
    {
        struct Row
        {
            const char* what;
            std::function<void()> action;
            std::vector<Bytes> wire; ///< what goes to the device on it
            int state;
        };

        // clang-format off
        const Row rows[] {
            { "Start",          [this] { EXPECT_TRUE (calibration.startOrNextCalibration()); }, { identityRequest }, 1 },
            { "identity reply", [this] { EXPECT_TRUE (reply (identityReply, 2)); },             { step (1) },        2 },
            { "acknowledge",    [this] { EXPECT_TRUE (reply (acknowledge, 3)); },               {},                  3 },
            { "Next",           [this] { EXPECT_TRUE (calibration.startOrNextCalibration()); }, { step (2) },        3 },
            { "acknowledge",    [this] { EXPECT_TRUE (reply (acknowledge, 4)); },               {},                  4 },
            { "Next",           [this] { EXPECT_TRUE (calibration.startOrNextCalibration()); }, { step (3) },        4 },
            { "acknowledge",    [this] { EXPECT_TRUE (reply (acknowledge, 5)); },               { step (4) },        5 },
            { "acknowledge",    [this] { EXPECT_TRUE (reply (acknowledge, 6)); },               {},                  6 },
        };
        // clang-format on

        size_t wireSoFar = 0;
        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.what);
            row.action();
            wireSoFar += row.wire.size();
            ASSERT_TRUE (backend->waitForSentMessages (output, wireSoFar, 5000));
            const auto all = sent();
            ASSERT_EQ (all.size(), wireSoFar);
            EXPECT_EQ (std::vector<Bytes> (all.end() - (std::ptrdiff_t) row.wire.size(), all.end()), row.wire);
            EXPECT_EQ (calibration.getState(), row.state);
            EXPECT_EQ (calibration.isCalibrationRunning(), row.state >= 1 && row.state <= 5);
        }

        EXPECT_EQ (calibration.getChannel(), 3);
        EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; }));
        EXPECT_FALSE (backend->isInputOpen (input));
        EXPECT_FALSE (backend->isOutputOpen (output));
        EXPECT_TRUE (test_support::pumpUntil ([this] { return recorder->countOf (MessageType::calibrationChanged) == 6; }))
            << "one message 26 per change";

        // Done is final: neither button does anything any more.
        EXPECT_FALSE (calibration.startOrNextCalibration());
        calibration.cancelCalibration();
        EXPECT_EQ (calibration.getState(), Calibration::done);
        EXPECT_EQ (sent().size(), wireSoFar);
    }

    TEST_F (CalibrationTest, WhatIsNotItsReplyInItsStateChangesNothing)
    {
        ASSERT_TRUE (calibration.startOrNextCalibration());

        auto otherFamily = identityReply;
        otherFamily[6] = 0x37;
        auto nak = acknowledge;
        nak[9] = 0x24;
        auto notTheReply = identityReply; // 15 bytes of 7E, another sub id
        notTheReply[4] = 0x03;
        auto acknowledgeInDisguise = acknowledge; // an acknowledge's head in a 15-byte universal message
        acknowledgeInDisguise.resize (15, 0x00);
        acknowledgeInDisguise[1] = 0x7E;
        acknowledgeInDisguise.back() = 0xF7;

        // In state 1 only the identity reply counts.
        for (const auto& message : { otherFamily, acknowledge, notTheReply, Bytes { 0xF0, 0x42, 0x43, 0x00, 0x01, 0xF7 } })
            EXPECT_TRUE (backend->injectMessage (input, message));
        settle();
        EXPECT_EQ (calibration.getState(), Calibration::identifying);
        EXPECT_EQ (sentOnce (1).size(), 1u);

        ASSERT_TRUE (reply (identityReply, Calibration::beginning));
        ASSERT_TRUE (reply (acknowledge, Calibration::waitingForTopLeft));
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reply (acknowledge, Calibration::waitingForBottomRight));
        const auto sentBefore = sentOnce (3).size();

        // In state 4: a refusal, an identity reply (it would begin again), a
        // message of another function and one too short to examine.
        auto otherFunction = acknowledge;
        otherFunction[9] = 0x21;
        for (const auto& message : { nak, identityReply, otherFunction, acknowledgeInDisguise, Bytes { 0xF0, 0x42, 0x43, 0x00, 0x01, 0x36, 0x01, 0x00, 0xF7 } })
            EXPECT_TRUE (backend->injectMessage (input, message));
        settle();
        EXPECT_EQ (calibration.getState(), Calibration::waitingForBottomRight);
        EXPECT_EQ (calibration.getChannel(), 3);
        EXPECT_EQ (sent().size(), sentBefore);
    }

    TEST_F (CalibrationTest, NextOrARepliedCopyTwiceSkipsNoCorner)
    {
        // A double click presses Start or Next twice before the device
        // answers; a device or the transport may give a reply twice. Each
        // step still goes out once, in order, and only the reply that
        // answers the step waiting moves the state on: no corner is skipped.
        struct Row
        {
            const char* what;
            int presses, copies;
        };
        const Row rows[] { { "each press twice", 2, 1 }, { "each reply twice", 1, 2 }, { "both twice", 2, 2 } };

        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.what);
            backend->clearSentMessages (output);
            Calibration run; // state 6 lasts for a controller's life

            const auto press = [&] {
                for (int i = 0; i < row.presses; ++i)
                    EXPECT_TRUE (run.startOrNextCalibration());
                EXPECT_TRUE (run.isAwaitingAnswer());
            };
            const auto answer = [&] (const Bytes& reply, int copies, int state) {
                for (int i = 0; i < copies; ++i)
                    EXPECT_TRUE (backend->injectMessage (input, reply));
                EXPECT_TRUE (test_support::pumpUntil ([&] { return run.getState() == state; }));
                if (copies > 1)
                {
                    // The copy is handled, and has moved nothing.
                    settle();
                    EXPECT_EQ (run.getState(), state);
                }
            };

            press();
            answer (identityReply, row.copies, Calibration::beginning);
            answer (acknowledge, row.copies, Calibration::waitingForTopLeft);
            EXPECT_FALSE (run.isAwaitingAnswer()) << "the user's turn";
            press();
            answer (acknowledge, row.copies, Calibration::waitingForBottomRight);
            press();
            // Step 4 goes out on this one at once.
            answer (acknowledge, 1, Calibration::finishing);
            answer (acknowledge, 1, Calibration::done);

            EXPECT_EQ (sentOnce (5), (std::vector<Bytes> { identityRequest, step (1), step (2), step (3), step (4) }));
            // The last acknowledgement lets the ports go on the port's thread.
            EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; }));
        }
    }

    TEST_F (CalibrationTest, ARefusalSilenceOrPortsGoneStopItWithTheReasonTillCancel)
    {
        // How far the calibration gets, what goes wrong there, and what the
        // controller makes of it. Each row ends with Cancel, which lets the
        // next row start again from state 0.
        struct Row
        {
            const char* what;
            int state; ///< reached before the fault
            bool next; ///< Next pressed there
            std::function<void()> fault;
            Failure failure;
        };

        const auto refuse = [this] { EXPECT_TRUE (backend->injectMessage (input, refusal)); };
        const auto silence = [this] { timePasses (replyTime); };
        const auto portsGo = [this] { backend->setInputNameReadable (input, false); };

        // clang-format off
        const Row rows[] {
            { "no identity reply",               Calibration::identifying,           false, silence, Failure::noAnswer },
            { "step 1 refused",                  Calibration::beginning,             false, refuse,  Failure::refused },
            { "the top-left corner refused",     Calibration::waitingForTopLeft,     true,  refuse,  Failure::refused },
            { "the bottom-right corner unanswered", Calibration::waitingForBottomRight, true, silence, Failure::noAnswer },
            { "the finish refused",              Calibration::finishing,             false, refuse,  Failure::refused },
            { "the finish unanswered",           Calibration::finishing,             false, silence, Failure::noAnswer },
            { "ports gone at the top-left corner", Calibration::waitingForTopLeft,   false, portsGo, Failure::deviceGone },
            { "ports gone while step 1 waits",   Calibration::beginning,             false, portsGo, Failure::deviceGone },
        };
        // clang-format on

        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.what);
            backend->clearSentMessages (output);
            const auto announced = recorder->countOf (MessageType::calibrationChanged);

            ASSERT_TRUE (calibration.startOrNextCalibration());
            const std::pair<int, std::function<void()>> way[] {
                { Calibration::beginning, [this] { EXPECT_TRUE (reply (identityReply, Calibration::beginning)); } },
                { Calibration::waitingForTopLeft, [this] { EXPECT_TRUE (reply (acknowledge, Calibration::waitingForTopLeft)); } },
                { Calibration::waitingForBottomRight, [this] {
                     EXPECT_TRUE (calibration.startOrNextCalibration());
                     EXPECT_TRUE (reply (acknowledge, Calibration::waitingForBottomRight));
                 } },
                { Calibration::finishing, [this] {
                     EXPECT_TRUE (calibration.startOrNextCalibration());
                     EXPECT_TRUE (reply (acknowledge, Calibration::finishing));
                 } },
            };
            for (const auto& [state, go] : way)
                if (state <= row.state)
                    go();
            if (row.next)
            {
                ASSERT_TRUE (calibration.startOrNextCalibration());
            }
            ASSERT_EQ (calibration.getState(), row.state);
            // The identity request, then steps 1 (state 2 on), 2 (4 on) and 3 and 4 (5).
            constexpr std::size_t sentBy[] { 0, 1, 2, 2, 3, 5 };
            const auto sentBefore = sentOnce (sentBy[row.state] + (row.next ? 1 : 0)).size();

            row.fault();
            ASSERT_TRUE (test_support::pumpUntil ([&] { return calibration.getFailure() == row.failure; }));
            EXPECT_EQ (calibration.getState(), row.state);
            EXPECT_TRUE (calibration.isCalibrationRunning());
            EXPECT_FALSE (calibration.isAwaitingAnswer());
            EXPECT_TRUE (test_support::pumpUntil ([&] { return recorder->countOf (MessageType::calibrationChanged) == announced + row.state + 1; }))
                << "a message 26 for each state and one for the failure";

            // It stays where it stopped: Next sends nothing, and an answer
            // that comes after all moves nothing.
            EXPECT_TRUE (calibration.startOrNextCalibration());
            EXPECT_TRUE (backend->injectMessage (input, row.state == Calibration::identifying ? identityReply : acknowledge));
            settle();
            EXPECT_EQ (calibration.getState(), row.state);
            EXPECT_EQ (calibration.getFailure(), row.failure);
            EXPECT_EQ (sent().size(), sentBefore);

            // Cancel is the way out: step 16 once the channel is known.
            calibration.cancelCalibration();
            EXPECT_EQ (calibration.getState(), Calibration::idle);
            EXPECT_EQ (calibration.getFailure(), Failure::none);
            EXPECT_FALSE (ports->claimed);
            const auto all = sentOnce (sentBefore + (row.state == Calibration::identifying ? 0 : 1));
            if (row.state != Calibration::identifying)
            {
                EXPECT_EQ (all.back(), step (16));
            }
            EXPECT_TRUE (test_support::pumpUntil ([&] { return recorder->countOf (MessageType::calibrationChanged) == announced + row.state + 2; }));
            backend->setInputNameReadable (input, true);
        }
    }

    TEST_F (CalibrationTest, TheWaitForAnAnswerLastsTheDeviceCommandsReplyTime)
    {
        // The one wait on the real clock.
        clock.reset();
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (test_support::pumpUntil ([this] { return calibration.getFailure() == Failure::noAnswer; }));
        EXPECT_GE (std::chrono::steady_clock::now() - started, replyTime);
        EXPECT_EQ (calibration.getState(), Calibration::identifying);
        calibration.cancelCalibration();
    }

    TEST_F (CalibrationTest, CancelSendsStep16OnceTheChannelIsKnownAndLetsThePortsGo)
    {
        // Before any reply: nothing more goes out.
        ASSERT_TRUE (calibration.startOrNextCalibration());
        calibration.cancelCalibration();
        EXPECT_EQ (calibration.getState(), Calibration::idle);
        EXPECT_EQ (sentOnce (1), std::vector<Bytes> { identityRequest });
        EXPECT_FALSE (ports->claimed);
        EXPECT_FALSE (backend->isInputOpen (input));

        // In state 3: step 16, and a later acknowledge finds nobody listening.
        backend->clearSentMessages (output);
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reply (identityReply, 2));
        ASSERT_TRUE (reply (acknowledge, 3));
        calibration.cancelCalibration();
        EXPECT_EQ (calibration.getState(), Calibration::idle);
        EXPECT_EQ (sentOnce (3), (std::vector<Bytes> { identityRequest, step (1), step (16) }));
        EXPECT_FALSE (ports->claimed);
        EXPECT_FALSE (backend->isOutputOpen (output));

        // A page that goes while a calibration runs cancels it; in state 0 it
        // has nothing to cancel.
        backend->clearSentMessages (output);
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reply (identityReply, 2));
        calibration.pageClosed();
        EXPECT_EQ (calibration.getState(), Calibration::idle);
        EXPECT_EQ (sentOnce (3), (std::vector<Bytes> { identityRequest, step (1), step (16) }));
        calibration.pageClosed();
        EXPECT_EQ (sent().size(), 3u);
    }

    TEST_F (CalibrationTest, StartNeedsThePortsAndTheClaim)
    {
        // A command holds the ports.
        ports->commandRunning = true;
        EXPECT_FALSE (calibration.startOrNextCalibration());
        EXPECT_EQ (calibration.getState(), Calibration::idle);
        ports->commandRunning = false;

        // The device's ports are not there.
        DeviceEnvironment gone (DeviceId (model_traits::q2110.modelId, true, 0, "Gone Out", 0, "Gone In", 1, 0, 0));
        setCurrentDeviceEnvironment (&gone);
        EXPECT_FALSE (calibration.startOrNextCalibration());
        setCurrentDeviceEnvironment (&device);

        // No device open.
        setCurrentDeviceEnvironment (nullptr);
        EXPECT_FALSE (calibration.startOrNextCalibration());
        setCurrentDeviceEnvironment (&device);

        EXPECT_EQ (calibration.getState(), Calibration::idle);
        EXPECT_TRUE (sent().empty());
        test_support::deliverPosted();
        EXPECT_EQ (recorder->countOf (MessageType::calibrationChanged), 0);
    }

    TEST_F (CalibrationTest, AnAcknowledgementWhileNextSendsIsTakenAfterTheStepHasGone)
    {
        // A device that acknowledges twice: the second copy for the top-left
        // corner comes just as Next hands the bottom-right step to the port,
        // and counts for it. The finishing step it calls for must still go
        // out after that step, not before it.
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reply (identityReply, Calibration::beginning));
        ASSERT_TRUE (reply (acknowledge, Calibration::waitingForTopLeft));
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reply (acknowledge, Calibration::waitingForBottomRight));

        juce::WaitableEvent handled;
        ShortMessageSeen marker ([&handled] { handled.signal(); });
        master.AddListener (&marker);

        // In the middle of Next's send, on its thread: the copy arrives and
        // the port thread has handled it (the marker behind it says so).
        std::atomic<bool> armed { true };
        backend->setCallHook ([&] (EmulatedMidiBackend::Call call) {
            if (call != EmulatedMidiBackend::Call::prepareOutputHeader || ! armed.exchange (false))
                return;
            EXPECT_TRUE (backend->injectMessage (input, acknowledge));
            EXPECT_TRUE (backend->injectShortMessage (input, 0xF3, 0x7F));
            EXPECT_TRUE (handled.wait (test_support::hangMilliseconds));
        });
        ASSERT_TRUE (calibration.startOrNextCalibration());
        backend->setCallHook (nullptr);
        master.RemoveListener (&marker);

        EXPECT_FALSE (armed.load());
        EXPECT_EQ (sentOnce (5), (std::vector<Bytes> { identityRequest, step (1), step (2), step (3), step (4) }));
        EXPECT_TRUE (reachState (Calibration::finishing));
        ASSERT_TRUE (reply (acknowledge, Calibration::done));
        EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; }));
    }

    TEST_F (CalibrationTest, CancelRacingAnAcknowledgementLeavesItIdleAndDeaf)
    {
        // The acknowledgement of step 3 arrives while the user cancels: either
        // step 4 goes out before step 16, or nothing after it; the state ends
        // at 0 with nobody listening, whichever comes first.
        for (int round = 0; round < 20; ++round)
        {
            SCOPED_TRACE (round);
            backend->clearSentMessages (output);
            ASSERT_TRUE (calibration.startOrNextCalibration());
            ASSERT_TRUE (reply (identityReply, 2));
            ASSERT_TRUE (reply (acknowledge, 3));
            ASSERT_TRUE (calibration.startOrNextCalibration());
            ASSERT_TRUE (reply (acknowledge, 4));
            ASSERT_TRUE (calibration.startOrNextCalibration());

            std::thread devicePort ([this] { backend->injectMessage (input, acknowledge); });
            calibration.cancelCalibration();
            devicePort.join();

            EXPECT_EQ (calibration.getState(), Calibration::idle);
            EXPECT_FALSE (ports->claimed);
            const auto all = sentOnce (5);
            ASSERT_GE (all.size(), 5u);
            EXPECT_EQ (all.back(), step (16));
            EXPECT_LE (all.size(), 6u);
        }
    }

    TEST_F (CalibrationTest, TheEmulatedDeviceAnswersEveryStepOrStopsItWhereItFails)
    {
        // The emulated Q2110 of channel 4 on ports of its own, in place of the
        // scripted ones.
        emulator::InProcessDevice q2110 (*backend, emulator::makeDeviceSettings ("Q2110", 3), 2);
        DeviceEnvironment emulated (DeviceId (model_traits::q2110.modelId, true, 0, q2110.getEditorInputName(), 0, q2110.getEditorOutputName(), 1, 0, 0));
        setCurrentDeviceEnvironment (&emulated);

        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reachState (Calibration::waitingForTopLeft));
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reachState (Calibration::waitingForBottomRight));
        ASSERT_TRUE (calibration.startOrNextCalibration());
        ASSERT_TRUE (reachState (Calibration::done));
        EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; }));
        EXPECT_EQ (q2110.getMemoryBlock ("calibration steps"), (Bytes { 1, 2, 3, 4 }));

        // Where a device that refuses, stays silent or answers twice leaves
        // a new calibration, with Next pressed at every corner it reaches,
        // and the steps it keeps on the way (Cancel's 16 too, once the
        // channel is known).
        struct Row
        {
            const char* what;
            std::function<void (emulator::FaultSettings&)> fault;
            int stopsIn;
            Failure failure;
            Bytes kept;
        };
        // clang-format off
        const Row rows[] {
            { "silent",                           [] (auto& f) { f.silence = true; },               Calibration::identifying,           Failure::noAnswer, {} },
            { "refusing",                         [] (auto& f) { f.negativeAcknowledge = true; },   Calibration::beginning,             Failure::refused,  {} },
            { "refusing the top-left corner",     [] (auto& f) { f.calibrationRefusedStep = 2; },   Calibration::waitingForTopLeft,     Failure::refused,  { 1, 16 } },
            { "silent at the bottom-right corner", [] (auto& f) { f.calibrationUnansweredStep = 3; }, Calibration::waitingForBottomRight, Failure::noAnswer, { 1, 2, 16 } },
            { "answering twice",                  [] (auto& f) { f.duplicateReplies = true; },      Calibration::done,                  Failure::none,     { 1, 2, 3, 4 } },
        };
        // clang-format on

        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.what);
            Calibration another;
            q2110.changeSettings ([&row] (emulator::DeviceSettings& settings) {
                settings.faults = {};
                row.fault (settings.faults);
            });
            const auto keptBefore = q2110.getMemoryBlock ("calibration steps").value_or (Bytes {});

            ASSERT_TRUE (another.startOrNextCalibration());
            for (const int corner : { Calibration::waitingForTopLeft, Calibration::waitingForBottomRight })
            {
                if (corner > row.stopsIn)
                    break;
                ASSERT_TRUE (test_support::pumpUntil ([&] { return another.getState() == corner && ! another.isAwaitingAnswer(); }));
                ASSERT_TRUE (another.startOrNextCalibration());
            }
            if (row.failure == Failure::noAnswer)
                timePasses (replyTime);

            EXPECT_TRUE (test_support::pumpUntil ([&] { return another.getState() == row.stopsIn && another.getFailure() == row.failure; }))
                << another.getState();
            another.cancelCalibration();

            const auto keptNow = [&] {
                auto kept = q2110.getMemoryBlock ("calibration steps").value_or (Bytes {});
                kept.erase (kept.begin(), kept.begin() + (std::ptrdiff_t) keptBefore.size());
                return kept;
            };
            EXPECT_TRUE (test_support::pumpUntil ([&] { return keptNow() == row.kept; }));
            EXPECT_EQ (keptNow(), row.kept);
            EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; })) << "the ports let go";
        }
        setCurrentDeviceEnvironment (&device);
    }
}
