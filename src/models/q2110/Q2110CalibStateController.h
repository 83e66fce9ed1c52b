#pragma once

#include "midi/CVWBMidiListener.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

class MasterPortServices;

namespace q2110
{
    /**
        The touch-pad calibration of a Q2110: a short talk of its own with the
        device on the master MIDI port, beside the device commands.

        Start claims the master ports (MasterPortServices: refused while a
        device command or the scan runs; while the claim lasts they are
        refused) and asks for the device's identity; its reply gives the
        device's channel and the calibration begins (step 1). Once the
        device has acknowledged it, the user touches the pad's top-left
        corner and presses Next (step 2), then the bottom-right corner and
        Next (step 3); the acknowledgement of step 3 makes the controller
        finish at once (step 4), and that of step 4 ends it: the controller
        stops listening and the ports close. Cancel sends step 16 (once the
        channel is known), returns to the start and lets the ports go.

        States: 0 idle, 1 identity asked, 2 beginning, 3 waiting for the
        top-left corner, 4 for the bottom-right corner, 5 finishing, 6 done
        (for the rest of the run). Only acknowledgements move the state on,
        an identity reply only in state 1. Each change posts message 26.

        One message at a time waits for its answer: while one does, Next
        sends nothing, and a reply moves the state on only when it answers
        that message. An acknowledgement nothing waits for (the device's
        second copy of one, or a stray one) changes nothing, so no corner
        can be skipped. A calibration that can go no further stops where it
        is and says why (getFailure, with message 26): the device refused a
        step, did not answer within the device commands' reply time, or its
        ports have been missing from the system's list for two looks in a
        row. It then takes no more replies, and Cancel is the way out.

        Buttons and the watch for time-outs and vanished ports run on the
        message thread, replies arrive on the port's thread: one lock orders
        every change, and the step a reply calls for is sent from the port
        thread at once. The message thread sends outside the lock (a send
        may wait for the port thread); an acknowledgement that comes while
        it does is taken once the message has gone, so that the steps go
        out in their order. The program keeps one controller (getInstance),
        so a calibration outlives the page that shows it; a page that goes
        while one runs cancels it.
    */
    class Q2110CalibStateController : public CVWBMidiListener,
                                      private juce::Timer
    {
    public:
        enum State {
            idle = 0,
            identifying = 1,
            beginning = 2,
            waitingForTopLeft = 3,
            waitingForBottomRight = 4,
            finishing = 5,
            done = 6
        };

        /** The step numbers of the calibration messages. */
        enum Step {
            beginStep = 1,
            topLeftStep = 2,
            bottomRightStep = 3,
            finishStep = 4,
            cancelStep = 16
        };

        /** Why a running calibration went no further. */
        enum class Failure {
            none,
            refused, ///< the device answered the step with a refusal
            noAnswer, ///< nothing came within the reply time
            deviceGone ///< the device's ports are no longer there
        };

        Q2110CalibStateController() = default;
        ~Q2110CalibStateController() override;

        /** The program's controller, made on first use. */
        static Q2110CalibStateController& getInstance();

        /** A test's own controller in place of the program's (null: the
            program's again). It must outlive its use. */
        static void useInstanceForTesting (Q2110CalibStateController* instance);

        /** Start (state 0) or Next (states 3 and 4, while nothing waits for
            an answer and nothing has failed). Start first claims the master
            ports for the open device; false, nothing sent, when it cannot.
            True whenever the controller is listening. Message thread. */
        bool startOrNextCalibration();

        /** Step 16 once the channel is known, state 0, the ports let go.
            Nothing once the calibration is done. Message thread. */
        void cancelCalibration();

        /** The page that shows the calibration is gone: a calibration that
            runs is cancelled. Message thread. */
        void pageClosed();

        /** Leaves the master port and lets its ports go (nothing while not
            listening). */
        void stopListening();

        /** States 1-5. */
        bool isCalibrationRunning() const;
        int getState() const;

        /** A message sent waits for its answer: the identity request, or
            the step of the state (in states 3 and 4 once Next has sent it). */
        bool isAwaitingAnswer() const;

        Failure getFailure() const;

        /** The device channel its identity reply gave; -1 before the first. */
        int getChannel() const;

        /** The calibration step of that number to a device of that channel. */
        static std::vector<std::uint8_t> makeStepMessage (int channel, int step);

        void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage& message) override;

    private:
        void setState (int newState);
        void fail (Failure why);
        void awaitAnswer();
        void sendLocked (const std::vector<std::uint8_t>& message);

        /** Sends a message from the message thread, outside the lock, then
            takes an acknowledgement that came meanwhile (and sends what it
            calls for). */
        void handOver (CVWBMidi* target, std::vector<std::uint8_t> message);

        /** Moves the state on for an acknowledgement of what waits for one;
            the step that is then due (step 4), or nothing. Under the lock. */
        std::vector<std::uint8_t> takeAcknowledgement (bool& finished);
        void timerCallback() override;

        mutable std::mutex lock;
        int state = idle;
        bool listening = false;
        int channel = -1;
        bool awaiting = false;
        bool handingOver = false; // the message thread sends what waits
        bool acknowledgedMeanwhile = false; // an acknowledgement came while it did
        std::chrono::steady_clock::time_point answerDue; // by the device commands' clock
        Failure failure = Failure::none;
        CVWBMidi* port = nullptr; // the master port while listening
        MasterPortServices* claims = nullptr;
        juce::String inputName, outputName; // of the claimed ports
        int portsMissing = 0; // looks in a row without them; message thread only

        JUCE_DECLARE_NON_COPYABLE (Q2110CalibStateController)
    };
}
