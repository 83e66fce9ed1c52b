/*
 * Runs the wrapped command only after two steps of its own: an identity request, whose accepted
 * reply stores the controller's channel, then a mode request on that channel, whose reply stores
 * the mode. The atomic phase is shared by the worker and the port-thread handler. It tells the
 * handler which reply kind answers the open wait, and once it reaches innerPhase the getters
 * report the inner command. The inner command gets this command's thread and timing and runs
 * inside the same execute call.
 */
#include "midi/commands/ConnectionCommandWithModeCheck.h"

#include "core/resources/CVWBResource.h"
#include "midi/CVWBMidi.h"

namespace sysex = plavion::sysex;

// tap is the last member, so by the time it is built the communicator, the inner command and the
// atomics its handler uses already exist.
template <typename Communicator>
ModeCheckCommand<Communicator>::ModeCheckCommand (CVWBMidi* portToUse, int familyId, int subId,
                                                  ConnectionCommandBase* innerToOwn)
    : ConnectionCommandBase (portToUse),
      communicator (portToUse, familyId, subId),
      inner (innerToOwn),
      tap (portToUse, [this] (CVWBMidi* sender, const CVWBMidiMessage& message) { OnSysExMessage (sender, message); })
{
}

template <typename Communicator>
ModeCheckCommand<Communicator>::~ModeCheckCommand()
{
    // Stop listening before the inner command and the communicator go.
    tap.detach();
}

template <typename Communicator>
int ModeCheckCommand<Communicator>::getProgress() const
{
    if (phase.load() != innerPhase || inner == nullptr)
        return ConnectionCommandBase::getProgress();
    // Maps inner 0..100 onto 20..100 with integer division: inner 0 gives 20, 33 gives 20 + 132/5
    // = 46, and 100 gives 100.
    return 20 + (inner->getProgress() * 4) / 5;
}

template <typename Communicator>
juce::String ModeCheckCommand<Communicator>::getStatusMessage() const
{
    if (phase.load() != innerPhase || inner == nullptr)
        return ConnectionCommandBase::getStatusMessage();
    return inner->getStatusMessage();
}

template <typename Communicator>
juce::String ModeCheckCommand<Communicator>::getDetailMessage() const
{
    if (phase.load() != innerPhase || inner == nullptr)
        return ConnectionCommandBase::getDetailMessage();
    return inner->getDetailMessage();
}

template <typename Communicator>
void ModeCheckCommand<Communicator>::runStep (int stepPhase, const std::function<bool()>& send)
{
    // The phase goes in before the wait opens (see PlavionDeviceCommand::runStep).
    phase.store (stepPhase);
    sendAndAwaitReply (send);
}

template <typename Communicator>
int ModeCheckCommand<Communicator>::execute()
{
    return resultOf ([this] {
        setProgress (0);
        setStatusMessage (getLocalizedString ("Connection_Processing_ModeCheck"));

        runStep (identityPhase, [this] { return communicator.sendIdentityRequest(); });
        runStep (modePhase, [this] { return communicator.sendModeRequest (channel.load()); });

        // mode starts at -1 and is set only by the mode handler just before it accepts, so here it
        // holds the controller's answer; anything but 0 fails.
        if (mode.load() != 0)
        {
            setStatusMessage (getLocalizedString ("Connection_Error_Mode"));
            setDetailMessage (getLocalizedString ("Connection_Error_ModeDetail").replace ("<BR>", "\n"));
            throw connectionFailed;
        }

        if (inner == nullptr)
        {
            setStatusMessage (getLocalizedString ("Common_InternalError"));
            throw connectionFailed;
        }

        // From here the getters forward to the inner command, and this handler answers nothing
        // because neither of its phases is current; notifyChanged makes the dialog read the
        // switched values.
        phase.store (innerPhase);
        inner->setThread (getThread());
        inner->setTiming (getTiming());
        notifyChanged();
        return inner->execute();
    });
}

template <typename Communicator>
void ModeCheckCommand<Communicator>::OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message)
{
    // While the inner command runs, its own handler answers; this one only
    // recognises late copies of the replies to its own two steps.
    const auto wait = getOpenWait();
    // The wait is read before the phase, and runStep stores the phase before it opens the wait. A
    // phase that has moved on therefore belongs to a later wait, and an answer given with the
    // older ticket does not count.
    const int currentPhase = phase.load();
    const auto reply = communicator.parseReply (message);
    if (reply.type == sysex::unknownReply)
        return;

    if (wait != 0 && currentPhase == identityPhase && reply.type == sysex::identityReply)
    {
        answerIdentity (wait, reply.familyMatch == 1, reply.value, channel);
    }
    else if (wait != 0 && currentPhase == modePhase && reply.type == sysex::modeReply)
    {
        mode.store (reply.value);
        answerWait (wait, replyAccepted);
    }

    settleReply (wait, reply.type);
}

template class ModeCheckCommand<StandardPlavionMidiCommunicator>;
template class ModeCheckCommand<StandardPlavion2GMidiCommunicator>;
