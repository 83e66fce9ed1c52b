/*
 * Holds the state a device command shares between its worker thread, which sends requests and
 * waits, and the port thread, which answers them through answerWait or setReplyState.
 * beginWaitingForReply gives each wait a number, and a reply must hand that number back, so an
 * answer to an earlier wait is refused. sendAndAwaitReply resends after a silence, up to
 * maxResends, and records how many copies went so settleReply can count the late replies to them.
 * Progress and texts sit behind their own lock, and each change posts a commandProgress message. A
 * failing step throws, and resultOf turns the throw into a result code.
 */
#include "midi/commands/ConnectionCommandBase.h"

#include "core/MessageEngine.h"
#include "core/resources/CVWBResource.h"
#include "midi/CVWBMidi.h"
#include "midi/ReplyCounters.h"

#include <algorithm>
#include <chrono>

ConnectionCommandBase::ConnectionCommandBase (CVWBMidi* portToUse)
    : port (portToUse)
{
}

ConnectionCommandBase::~ConnectionCommandBase() = default;

bool ConnectionCommandBase::isSuccess (int result) const
{
    return result == 0;
}

int ConnectionCommandBase::getProgress() const
{
    return progress.load();
}

juce::String ConnectionCommandBase::getStatusMessage() const
{
    const juce::ScopedLock sl (textLock);
    return statusMessage;
}

juce::String ConnectionCommandBase::getDetailMessage() const
{
    const juce::ScopedLock sl (textLock);
    return detailMessage;
}

void ConnectionCommandBase::setThread (juce::Thread* thread) noexcept
{
    runner.store (thread);
}

void ConnectionCommandBase::setTiming (const Timing& newTiming) noexcept
{
    // A negative time-out becomes 0, which ends a wait at once; the silence is at least 1 ms, so
    // each silence has a length.
    replyTimeoutMs.store (juce::jmax (0, newTiming.replyTimeoutMs));
    successPauseMs.store (juce::jmax (0, newTiming.successPauseMs));
    resendSilenceMs.store (juce::jmax (1, newTiming.resendSilenceMs));
    maxResends.store (juce::jmax (0, newTiming.maxResends));
}

ConnectionCommandBase::Timing ConnectionCommandBase::getTiming() const noexcept
{
    return { replyTimeoutMs.load(), successPauseMs.load(), resendSilenceMs.load(), maxResends.load() };
}

void ConnectionCommandBase::setProgress (int newProgress)
{
    // Out-of-range values are clamped: 150 is stored as 100, and -5 as 0.
    progress.store (juce::jlimit (0, 100, newProgress));
    notifyChanged();
}

void ConnectionCommandBase::setStatusMessage (const juce::String& text)
{
    {
        const juce::ScopedLock sl (textLock);
        statusMessage = text;
    }
    notifyChanged();
}

void ConnectionCommandBase::setDetailMessage (const juce::String& text)
{
    {
        const juce::ScopedLock sl (textLock);
        detailMessage = text;
    }
    notifyChanged();
}

void ConnectionCommandBase::beginWaitingForReply()
{
    const std::lock_guard<std::mutex> lock (replyLock);
    // Numbers start at 1, as the count rises before use, so 0 never names an open wait.
    ++waitNumber;
    copiesSent = 1;
    replyState = replyWaiting;
}

int ConnectionCommandBase::waitForVerdict (std::unique_lock<std::mutex>& lock, CommandClock::TimePoint until)
{
    // Only a change of state ends the wait early: a spurious or stale wake-up
    // goes back to sleep. A stop request (the dialog going away) ends it too.
    const bool ended = CommandClock::current().waitUntil (replyChanged, lock, until, [this] {
        return replyState != replyWaiting || isThreadStopRequested();
    });

    // Still waiting after the wait ended means a stop request ended it; it is turned into a
    // refusal so the caller fails the step.
    if (ended && replyState == replyWaiting)
        replyState = replyRefused; // stopped

    return replyState;
}

int ConnectionCommandBase::timeOut (std::unique_lock<std::mutex>& lock)
{
    // Returns with the caller's lock unlocked; unique_lock then skips the unlock when it is
    // destroyed.
    replyState = replyRefused;
    lock.unlock();
    controllerReplyCounters().add (ReplyCounter::timeOuts);
    setStatusMessage (getLocalizedString ("Connection_Error_Timeout"));
    return replyRefused;
}

int ConnectionCommandBase::waitForReply (int milliseconds)
{
    std::unique_lock<std::mutex> lock (replyLock);
    // A negative value becomes 0: the deadline is now, and the verdict is checked just once.
    const auto deadline = CommandClock::current().now() + std::chrono::milliseconds (juce::jmax (0, milliseconds));

    if (const auto state = waitForVerdict (lock, deadline); state != replyWaiting)
        return state;

    return timeOut (lock);
}

juce::uint64 ConnectionCommandBase::inputActivity() const
{
    // Without a port the count stays 0, so input never changes and every silence counts as one.
    return port != nullptr ? port->GetSysExBytesReceived() : 0;
}

bool ConnectionCommandBase::setReplyState (int state)
{
    {
        const std::lock_guard<std::mutex> lock (replyLock);
        // The first verdict wins; any later one returns false.
        if (replyState != replyWaiting)
            return false;
        replyState = state;
    }
    replyChanged.notify_all();
    return true;
}

bool ConnectionCommandBase::isWaitingForReply() const
{
    const std::lock_guard<std::mutex> lock (replyLock);
    return replyState == replyWaiting;
}

juce::uint64 ConnectionCommandBase::getOpenWait() const
{
    const std::lock_guard<std::mutex> lock (replyLock);
    return replyState == replyWaiting ? waitNumber : 0;
}

bool ConnectionCommandBase::answerWait (juce::uint64 wait, int state, const juce::String& status,
                                        const juce::String& detail)
{
    {
        const std::lock_guard<std::mutex> lock (replyLock);
        // Both must match: a reply for wait 3 while wait 4 is open is refused.
        if (replyState != replyWaiting || wait != waitNumber)
            return false;

        // The text goes in before the verdict, so the worker never finishes
        // with the text of an earlier step.
        const juce::ScopedLock sl (textLock);
        if (status.isNotEmpty())
            statusMessage = status;
        if (detail.isNotEmpty())
            detailMessage = detail;
        replyState = state;
        answeredWait = wait;
        // Remembers how many copies this wait sent, so settleReply knows how many late replies may
        // still follow.
        copiesOfLastAnswered = copiesSent;
        controllerReplyCounters().add (ReplyCounter::repliesTaken);
    }
    replyChanged.notify_all();
    // The progress message is posted only when some text changed.
    if (status.isNotEmpty() || detail.isNotEmpty())
        notifyChanged();
    return true;
}

int ConnectionCommandBase::getReplyState() const
{
    const std::lock_guard<std::mutex> lock (replyLock);
    return replyState;
}

bool ConnectionCommandBase::isThreadStopRequested() const
{
    auto* thread = runner.load();
    return thread != nullptr && thread->threadShouldExit();
}

void ConnectionCommandBase::notifyChanged()
{
    ::postMessage (new Message4Param (MessageType::commandProgress, progress.load(), 0, this), this);
}

int ConnectionCommandBase::resultOf (const std::function<int()>& body)
{
    try
    {
        return body();
    }
    catch (ConnectionResultCode code)
    {
        // A thrown ConnectionResultCode becomes its integer value, and any other exception becomes
        // 1.
        return (int) code;
    }
    catch (...)
    {
        return 1;
    }
}

void ConnectionCommandBase::sendAndAwaitReply (const std::function<bool()>& send)
{
    beginWaitingForReply();

    // Taken before the request goes: a reply that comes in at once, before
    // this thread runs again, is then still a sign of life.
    auto activity = inputActivity();

    // An initial send failure ends the step before the request is counted.
    if (! send())
    {
        setStatusMessage (getLocalizedString ("Connection_Error_SendFailed"));
        throw connectionFailed;
    }

    auto& counters = controllerReplyCounters();
    counters.add (ReplyCounter::requests);

    auto& clock = CommandClock::current();
    const auto timing = getTiming();
    const auto silence = std::chrono::milliseconds (timing.resendSilenceMs);
    const auto deadline = clock.now() + std::chrono::milliseconds (timing.replyTimeoutMs);
    // The silence is measured from just after the send.
    auto silenceEnds = clock.now() + silence;
    int resends = 0;

    std::unique_lock<std::mutex> lock (replyLock);
    for (;;)
    {
        if (const auto state = waitForVerdict (lock, std::min (deadline, silenceEnds)); state != replyWaiting)
        {
            if (state != replyAccepted)
                throw connectionFailed;
            return;
        }

        const auto now = clock.now();
        if (now >= deadline)
        {
            timeOut (lock);
            throw connectionFailed;
        }

        silenceEnds = now + silence;

        // SysEx still coming in is a reply on its way, not silence.
        if (const auto current = inputActivity(); current != activity)
        {
            activity = current;
            continue;
        }

        counters.add (ReplyCounter::silences);
        // Once maxResends copies have gone, the next wait runs to the deadline: with 2 resends, a
        // 300 ms silence and a 2000 ms time-out, copies go at about 300 and 600 ms, then it waits
        // until 2000 ms.
        if (resends >= timing.maxResends)
        {
            silenceEnds = deadline;
            continue;
        }

        // Counted before it goes, so a reply to it finds the copy counted.
        ++resends;
        ++copiesSent;
        counters.add (ReplyCounter::resent);
        // The lock is released around the send so the port thread can take it to answer; a reply
        // that comes during the send is found by the next waitForVerdict.
        lock.unlock();
        // Tells such a copy from a request sent twice by mistake.
        juce::Logger::writeToLog ("Communication: request sent again after a silence");
        send(); // a failure shows as silence, and the time-out ends the step
        lock.lock();
    }
}

void ConnectionCommandBase::settleReply (juce::uint64 wait, int replyType)
{
    const std::lock_guard<std::mutex> lock (replyLock);
    // This is the reply that was taken: with 3 copies sent, up to 2 later replies of the same type
    // are expected.
    if (wait != 0 && wait == answeredWait)
    {
        lateCopies = copiesOfLastAnswered - 1;
        lateReplyType = replyType;
    }
    else if (lateCopies > 0 && replyType == lateReplyType)
    {
        --lateCopies;
        controllerReplyCounters().add (ReplyCounter::duplicatesDropped);
    }
}

void ConnectionCommandBase::answerIdentity (juce::uint64 wait, bool familyMatches, int deviceChannel,
                                            std::atomic<int>& channel)
{
    if (familyMatches)
    {
        // The channel is stored before the verdict, so the worker reads it once it wakes.
        channel.store (deviceChannel & 0xFF);
        answerWait (wait, replyAccepted);
    }
    else
    {
        answerWait (wait, replyRefused, getLocalizedString ("Connection_Error_UnsupportedDevice"));
    }
}

void ConnectionCommandBase::pauseAfterSuccess() const
{
    const int pause = successPauseMs.load();
    // The pause sleeps only the calling thread, and only when it is positive.
    if (pause > 0)
        juce::Thread::sleep (pause);
}
