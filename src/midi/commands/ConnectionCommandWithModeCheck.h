#pragma once

#include "midi/commands/CommandReplyTap.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/protocol/StandardPlavion2GMidiCommunicator.h"
#include "midi/protocol/StandardPlavionMidiCommunicator.h"

#include <atomic>
#include <functional>
#include <memory>

/**
    Runs another command only after the device has said it is in mode 0: an
    identity request, then a mode request on the learned channel. Another mode
    ends with "Connection_Error_Mode" and its detail text.

    While the inner command runs, the wrapper reports the inner status and
    maps the inner progress onto 20..100. The inner command is owned and runs
    on the wrapper's thread; its own reply handler answers on the port then.
*/
template <typename Communicator>
class ModeCheckCommand : public ConnectionCommandBase
{
public:
    static constexpr int identityPhase = 0;
    static constexpr int modePhase = 1;
    static constexpr int innerPhase = 2;

    /** Takes ownership of inner (null is allowed and fails with "Common_InternalError"). */
    ModeCheckCommand (CVWBMidi* port, int familyId, int subId, ConnectionCommandBase* inner);
    ~ModeCheckCommand() override;

    int execute() override;
    int getProgress() const override;
    juce::String getStatusMessage() const override;

    /** Once the inner command runs, its detail (a write error's hint). */
    juce::String getDetailMessage() const override;

    /** The reply handler, on the port thread (see CommandReplyTap). */
    void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage& message);

    ConnectionCommandBase* getInnerCommand() const noexcept { return inner.get(); }
    int getChannel() const noexcept { return channel.load(); }
    int getMode() const noexcept { return mode.load(); }

private:
    /** Sets the phase, opens the wait, sends; throws unless the reply is accepted. */
    void runStep (int stepPhase, const std::function<bool()>& send);

    Communicator communicator;
    std::unique_ptr<ConnectionCommandBase> inner;
    std::atomic<int> channel { 0 };
    std::atomic<int> mode { -1 };
    std::atomic<int> phase { modePhase };
    CommandReplyTap tap;
};

class ConnectionCommandWithModeCheck : public ModeCheckCommand<StandardPlavionMidiCommunicator>
{
public:
    using ModeCheckCommand::ModeCheckCommand;
};

class ConnectionCommandWithModeCheck2G : public ModeCheckCommand<StandardPlavion2GMidiCommunicator>
{
public:
    using ModeCheckCommand::ModeCheckCommand;
};

extern template class ModeCheckCommand<StandardPlavionMidiCommunicator>;
extern template class ModeCheckCommand<StandardPlavion2GMidiCommunicator>;
