#pragma once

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
        stays up before the command returns. Tests shorten both. */
    struct Timing
    {
        int replyTimeoutMs = 3000;
        int successPauseMs = 250;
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
        given function and waits. Throws connectionFailed when the send fails
        (status "Connection_Error_SendFailed") or the reply is not accepted.
        The caller sets its phase first. */
    void sendAndAwaitReply (const std::function<bool()>& send);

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

    mutable std::mutex replyLock;
    std::condition_variable replyChanged;
    int replyState = replyIdle;
    juce::uint64 waitNumber = 0;

    std::atomic<int> replyTimeoutMs { 3000 };
    std::atomic<int> successPauseMs { 250 };
};
