#pragma once

#include "midi/commands/CommandClock.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class CVWBMidi;

/**
    One exchange with a controller (receive or write a scene, all scenes or
    the global data), run on a worker thread by ConnectionCommandBase::execute.

    The command reports its progress (0 to 100), a localised status text and
    an optional detail text; every change broadcasts message 7 so the
    connection dialog can show it.

    Threads: execute() runs on the worker (the ConnectionThread); reply
    handlers run on the port thread and hand their verdict over with
    setReplyState(); the message thread reads progress and texts. Progress is
    atomic and the texts are guarded by a lock, so any thread may read or
    write them at any time.

    Reply handoff: the worker calls beginWaitingForReply() before it sends a
    request, then waitForReply(). Only the first verdict given while a wait is
    open counts: a verdict that comes while nothing is awaited (a duplicated or
    late reply) is dropped, so it can neither wake the next wait early nor
    change the outcome of a wait that has already timed out.

    The transport may lose a request or a reply (JACK drops the MIDI of the
    cycles a late client misses). Every request of the controllers' commands
    is harmless twice: identity and mode requests, dump requests and scene
    changes read or select, a dump sent again is the same data, and the write
    request stores the edit buffer, which holds the dump just acknowledged,
    into the same scene again. So a step whose reply does not come within a
    short silence (no SysEx coming in) sends its request again, a few times,
    within the reply time-out, which still counts from the first copy. The
    steps of a command alternate between kinds of replies, so a reply to an
    earlier copy that still comes meets a step waiting for another kind and
    is dropped. On a transport that loses nothing no byte more is sent.
*/
class ConnectionCommandBase
{
public:
    /** What a failed step throws inside execute(); every throw carries 1. */
    enum ConnectionResultCode {
        connectionFailed = 1
    };

    /** Reply states. */
    static constexpr int replyIdle = 0;
    static constexpr int replyWaiting = 1;
    static constexpr int replyAccepted = 2;
    static constexpr int replyRefused = 3;

    /** How long a step waits for its reply, and how long the success text
        stays up before the command returns. The reply waits go by
        CommandClock::current(), which a test moves on instead of waiting;
        the success pause is the user's time to read the text, a plain
        sleep, which tests that do not look at it set to 0.

        How long a reply may keep a step waiting, with no SysEx coming in,
        before its request counts as lost: a round trip over JACK takes two
        periods (10.7 ms at 256 frames and 48 kHz) and took up to 400 ms
        with every core busy, while a server that waits for late clients
        gives a cycle up after 500 ms. Three quarters of a second is far
        above all of that and leaves room for three more copies within the
        time-out. */
    struct Timing
    {
        int replyTimeoutMs = 3000;
        int successPauseMs = 250;
        int resendSilenceMs = 750;
        int maxResends = 3;
    };

    /** The port is not owned and must outlive the command. */
    explicit ConnectionCommandBase (CVWBMidi* portToUse);
    virtual ~ConnectionCommandBase();

    ConnectionCommandBase (const ConnectionCommandBase&) = delete;
    ConnectionCommandBase& operator= (const ConnectionCommandBase&) = delete;

    /** Runs the whole exchange on the calling thread: 0 on success, 1 on
        failure. Never lets an exception out. */
    virtual int execute() = 0;

    virtual bool isSuccess (int result) const;
    virtual int getProgress() const;
    virtual juce::String getStatusMessage() const;
    virtual juce::String getDetailMessage() const;

    /** The thread that will run execute(); set before that thread starts. */
    void setThread (juce::Thread* thread) noexcept;
    juce::Thread* getThread() const noexcept { return runner.load(); }

    void setTiming (const Timing& newTiming) noexcept;
    Timing getTiming() const noexcept;

    CVWBMidi* getPort() const noexcept { return port; }

    /** Set the member and broadcast message 7. */
    void setProgress (int newProgress);
    void setStatusMessage (const juce::String& text);
    void setDetailMessage (const juce::String& text);

    /** Opens a wait: the reply state becomes 1. Call before sending, after
        setting the phase the reply handler is to look at. */
    void beginWaitingForReply();

    /** Waits until a reply handler has given its verdict or the time is up.
        Returns the state (2 accepted, 3 refused); on time-out sets the status
        "Connection_Error_Timeout" and returns 3. */
    int waitForReply (int milliseconds);

    /** A reply handler's verdict (2 or 3). Counts only while a wait is open;
        returns whether it counted. Any thread. */
    bool setReplyState (int state);

    /** True while a wait is open (state 1). */
    bool isWaitingForReply() const;

    /** The ticket of the open wait, 0 when none is open. A reply handler
        takes it before it looks at the phase and answers with it, so an
        answer meant for an earlier wait never counts for a later one. */
    juce::uint64 getOpenWait() const;

    /** Gives the verdict for that wait only, setting the status (and detail)
        text first when one is given. False (nothing changed) when that wait is no longer
        open. Any thread. */
    bool answerWait (juce::uint64 wait, int state, const juce::String& status = {},
                     const juce::String& detail = {});

    int getReplyState() const;

    /** Whether the runner was asked to stop (no command asks). */
    bool isThreadStopRequested() const;

protected:
    /** Posts message 7 (param1: the progress at that moment; data: this
        command); nothing without a message engine. */
    void notifyChanged();

    /** Sleeps the success pause on the worker thread. */
    void pauseAfterSuccess() const;

    /** Runs an execute() body and gives its result; whatever it throws
        (a failed step's connectionFailed or anything else) gives 1. */
    static int resultOf (const std::function<int()>& body);

    /** One request and its reply, on the worker: opens a wait, sends with the
        given function and waits, sending again after each silence (see
        Timing). Throws connectionFailed when the first send fails (status
        "Connection_Error_SendFailed") or the reply is not accepted. The
        caller sets its phase first. */
    void sendAndAwaitReply (const std::function<bool()>& send);

    /** After a reply handler has looked at a reply (of that kind) while
        `wait` was open (0: none was): when its verdict ended that wait, as
        many replies of the kind as the request had further copies may still
        come; otherwise, when the reply is one of those, it is counted as
        dropped. Port thread. */
    void settleReply (juce::uint64 wait, int replyType);

    /** The verdict on an identity reply, on the port thread: a controller of
        the expected family is accepted and its channel stored into `channel`
        before the worker wakes up to use it; any other is refused with
        "Connection_Error_UnsupportedDevice". */
    void answerIdentity (juce::uint64 wait, bool familyMatches, int deviceChannel, std::atomic<int>& channel);

    CVWBMidi* const port;

private:
    std::atomic<int> progress { 0 };
    mutable juce::CriticalSection textLock;
    juce::String statusMessage;
    juce::String detailMessage;
    std::atomic<juce::Thread*> runner { nullptr };

    /** Waits until a verdict, a stop request (refused) or `until` on the
        command clock (replyWaiting); the lock is held. */
    int waitForVerdict (std::unique_lock<std::mutex>& lock, CommandClock::TimePoint until);

    /** Ends the open wait with the time-out's text. */
    int timeOut (std::unique_lock<std::mutex>& lock);

    /** SysEx bytes the port has taken so far. */
    juce::uint64 inputActivity() const;

    mutable std::mutex replyLock;
    std::condition_variable replyChanged;
    int replyState = replyIdle;
    juce::uint64 waitNumber = 0;
    int copiesSent = 0; // of the open wait's request
    juce::uint64 answeredWait = 0; // the wait the last counted verdict ended
    int copiesOfLastAnswered = 0; // of that wait's request
    int lateCopies = 0; // replies of the kind below that may still come
    int lateReplyType = -1;

    std::atomic<int> replyTimeoutMs { 3000 };
    std::atomic<int> successPauseMs { 250 };
    std::atomic<int> resendSilenceMs { 750 };
    std::atomic<int> maxResends { 3 };
};
