#include "models/q2110/Q2110CalibStateController.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ModelTraits.h"
#include "midi/CVWBMidi.h"
#include "midi/CVWBMidiMessage.h"
#include "midi/commands/CommandClock.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/commands/MasterPortServices.h"
#include "midi/protocol/PlavionSysExCodec.h"

#include <algorithm>

namespace q2110
{
    namespace
    {
        using Bytes = std::vector<std::uint8_t>;
        namespace sysex = plavion::sysex;

        constexpr int familyId = model_traits::q2110.familyId;

        /** The function of a calibration step; its first argument is always 1. */
        constexpr int calibrationFunction = 0x1d;
        constexpr int calibrationArgument = 0x01;

        /** How long a message may wait for its answer: as long as a device
            command waits for its reply. */
        const int replyTimeoutMs = ConnectionCommandBase::Timing().replyTimeoutMs;

        /** How often the time and the ports are looked at, and how many
            looks in a row must miss the ports. */
        constexpr int lookIntervalMs = 250;
        constexpr int looksWithoutPorts = 2;

        /** A device's short reply of that function to any channel: the
            frame up to its function byte. Shorter messages are not looked at. */
        constexpr std::size_t shortReplyHead = 10;
        constexpr std::size_t channelByte = 2;

        bool isShortReply (const CVWBMidiMessage& message, int function)
        {
            const auto frame = sysex::gen2::makeShortCommand (familyId, function, 0);
            if (message.length < shortReplyHead || frame.size() < shortReplyHead)
                return false;
            for (std::size_t i = 0; i < shortReplyHead; ++i)
                if (i != channelByte && *message.GetData ((int) i) != frame[i])
                    return false;
            return true;
        }

        /** The channel a Q2110's identity reply gives; -1 for any other message. */
        int identityChannel (const CVWBMidiMessage& message)
        {
            const auto reply = sysex::parseIdentityReply (message.GetData (0), message.length, familyId);
            return reply.type == sysex::identityReply && reply.familyMatch == 1 ? reply.value : -1;
        }

        Q2110CalibStateController*& instanceForTesting()
        {
            static Q2110CalibStateController* instance = nullptr;
            return instance;
        }

        bool send (CVWBMidi* port, const Bytes& message)
        {
            return port != nullptr && port->Send (CVWBMidiMessage (message.data(), (juce::uint32) message.size(), nullptr));
        }

        void announce() { ::postMessage (new Message4Param (MessageType::calibrationChanged)); }
    }

    Q2110CalibStateController::~Q2110CalibStateController()
    {
        stopTimer();

        // At the end of the program the master port may be gone already; the
        // calibration page has let it go before that.
        if (listening && claims != nullptr && MasterPortServices::get() == claims)
            stopListening();
    }

    Q2110CalibStateController& Q2110CalibStateController::getInstance()
    {
        if (auto* instance = instanceForTesting())
            return *instance;

        static Q2110CalibStateController controller;
        return controller;
    }

    void Q2110CalibStateController::useInstanceForTesting (Q2110CalibStateController* instance)
    {
        instanceForTesting() = instance;
    }

    Bytes Q2110CalibStateController::makeStepMessage (int deviceChannel, int step)
    {
        return sysex::gen2::makeCommand (familyId, calibrationFunction, { calibrationArgument, step }, deviceChannel);
    }

    bool Q2110CalibStateController::startOrNextCalibration()
    {
        bool wasListening = false;
        int stateNow = idle;
        {
            const std::lock_guard<std::mutex> guard (lock);
            wasListening = listening;
            stateNow = state;
        }

        if (stateNow == idle && ! wasListening)
        {
            auto* services = MasterPortServices::get();
            auto* environment = getCurrentDeviceEnvironment();
            auto* master = services != nullptr ? services->getMasterPort() : nullptr;
            if (master == nullptr || environment == nullptr)
                return false;

            const auto deviceId = environment->getDeviceId();
            if (! services->claimMasterPort (&deviceId))
                return false;

            // The ports as they opened (the device's, or the ones the
            // preferences name): while their names are listed the device is there.
            const auto claimedInput = CVWBMidi::GetMidiInName (master->GetMidiInDeviceIndex());
            const auto claimedOutput = CVWBMidi::GetMidiOutName (master->GetMidiOutDeviceIndex());
            {
                const std::lock_guard<std::mutex> guard (lock);
                port = master;
                claims = services;
                listening = true;
                inputName = claimedInput;
                outputName = claimedOutput;
            }
            master->AddListener (this);
            portsMissing = 0;
            startTimer (lookIntervalMs);
        }

        // Decided under the lock, sent after it: a send may wait for the port
        // thread, which may be waiting for the lock in a reply.
        Bytes message;
        CVWBMidi* target = nullptr;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (! listening)
                return false;

            target = port;
            if (state == idle)
            {
                failure = Failure::none;
                setState (identifying);
                message = sysex::makeIdentityRequest();
            }
            else if ((state == waitingForTopLeft || state == waitingForBottomRight) && ! awaiting && failure == Failure::none)
            {
                message = makeStepMessage (channel, state == waitingForTopLeft ? topLeftStep : bottomRightStep);
            }

            if (! message.empty())
            {
                awaitAnswer();
                handingOver = true;
            }
        }

        handOver (target, std::move (message));
        return true;
    }

    void Q2110CalibStateController::handOver (CVWBMidi* target, Bytes message)
    {
        // An acknowledgement that came while the message went to the port
        // (a second copy of the last one, or already the answer) is taken
        // now: what it calls for must go out after the message.
        bool finished = false;
        while (! message.empty())
        {
            send (target, message);
            const std::lock_guard<std::mutex> guard (lock);
            handingOver = false;
            message.clear();
            if (std::exchange (acknowledgedMeanwhile, false) && awaiting && listening && port == target)
            {
                message = takeAcknowledgement (finished);
                handingOver = ! message.empty();
            }
        }

        if (finished)
            stopListening();
    }

    Bytes Q2110CalibStateController::takeAcknowledgement (bool& finished)
    {
        awaiting = false;
        switch (state)
        {
            case beginning: setState (waitingForTopLeft); break;
            case waitingForTopLeft: setState (waitingForBottomRight); break;
            case waitingForBottomRight:
                setState (finishing);
                awaitAnswer();
                return makeStepMessage (channel, finishStep);
            case finishing:
                setState (done);
                finished = true;
                break;
            default: break;
        }
        return {};
    }

    void Q2110CalibStateController::cancelCalibration()
    {
        Bytes message;
        CVWBMidi* target = nullptr;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (state == done)
                return;

            if (channel >= 0)
                message = makeStepMessage (channel, cancelStep);
            target = port;
            awaiting = false;
            failure = Failure::none;
            setState (idle);
        }

        // Without open ports (after a stop) the step goes nowhere.
        if (! message.empty())
            send (target, message);
        stopListening();
    }

    void Q2110CalibStateController::pageClosed()
    {
        if (isCalibrationRunning())
            cancelCalibration();
        else
            stopListening();
    }

    void Q2110CalibStateController::stopListening()
    {
        // The watch ends here on the message thread; after the last
        // acknowledgement (the port's thread) it ends itself.
        if (juce::MessageManager::existsAndIsCurrentThread())
            stopTimer();

        CVWBMidi* master = nullptr;
        MasterPortServices* services = nullptr;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (! listening)
                return;
            listening = false;
            awaiting = false;
            master = std::exchange (port, nullptr);
            services = std::exchange (claims, nullptr);
        }

        // Outside the lock: removing waits for a pass of the listeners that
        // may be waiting for it.
        if (master != nullptr)
            master->RemoveListener (this);
        if (services != nullptr)
            services->releaseMasterPort();
    }

    bool Q2110CalibStateController::isCalibrationRunning() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return state >= identifying && state <= finishing;
    }

    int Q2110CalibStateController::getState() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return state;
    }

    bool Q2110CalibStateController::isAwaitingAnswer() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return awaiting;
    }

    Q2110CalibStateController::Failure Q2110CalibStateController::getFailure() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return failure;
    }

    int Q2110CalibStateController::getChannel() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return channel;
    }

    void Q2110CalibStateController::setState (int newState)
    {
        state = newState;
        announce();
    }

    void Q2110CalibStateController::fail (Failure why)
    {
        // Nothing that comes later answers what has failed.
        awaiting = false;
        failure = why;
        announce();
    }

    void Q2110CalibStateController::awaitAnswer()
    {
        awaiting = true;
        answerDue = CommandClock::current().now() + std::chrono::milliseconds (replyTimeoutMs);
    }

    void Q2110CalibStateController::sendLocked (const Bytes& message)
    {
        // On the port thread, which holds the port's own locks already.
        send (port, message);
    }

    void Q2110CalibStateController::timerCallback()
    {
        juce::String in, out;
        {
            const std::lock_guard<std::mutex> guard (lock);
            const bool running = state >= identifying && state <= finishing;
            if (! listening || ! running)
            {
                stopTimer();
                return;
            }
            if (failure != Failure::none)
                return;
            if (awaiting && CommandClock::current().now() >= answerDue)
            {
                fail (Failure::noAnswer);
                return;
            }
            in = inputName;
            out = outputName;
        }

        // Listing the ports takes its time: outside the lock. A list that
        // once comes back short (the MIDI system busy for a moment) is not
        // yet a device gone: only two looks in a row without its ports are.
        if (CVWBMidi::IsMidiInAvailable (in) && CVWBMidi::IsMidiOutAvailable (out))
        {
            portsMissing = 0;
            return;
        }
        if (++portsMissing < looksWithoutPorts)
            return;

        const std::lock_guard<std::mutex> guard (lock);
        if (listening && state >= identifying && state <= finishing && failure == Failure::none)
            fail (Failure::deviceGone);
    }

    void Q2110CalibStateController::OnSysExMessage (CVWBMidi* sender, const CVWBMidiMessage& message)
    {
        if (message.length < shortReplyHead)
            return;

        bool finished = false;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (! listening || sender != port || ! awaiting)
                return;

            if (const int replyChannel = identityChannel (message); replyChannel >= 0)
            {
                if (state != identifying)
                    return;
                channel = replyChannel;
                setState (beginning);
                awaitAnswer();
                sendLocked (makeStepMessage (channel, beginStep));
                return;
            }

            // Only a step waits for an acknowledgement or a refusal.
            if (state == identifying)
                return;

            if (isShortReply (message, sysex::function::negativeAcknowledge))
            {
                fail (Failure::refused);
                return;
            }

            if (! isShortReply (message, sysex::function::acknowledge))
                return;

            // Taken once the message thread has handed its message over.
            if (handingOver)
            {
                acknowledgedMeanwhile = true;
                return;
            }

            if (const auto next = takeAcknowledgement (finished); ! next.empty())
                sendLocked (next);
        }

        // Done: leave the listeners and close the ports from here, the port's
        // own thread, which the port allows.
        if (finished)
            stopListening();
    }
}
