/*
 * Runs a function on the message thread for a caller on another thread and blocks until it has
 * run. A shared PendingCall carries the function, its stage and any exception between the waiting
 * caller and the CallMessage that the message loop delivers. Both sides change the stage only
 * under its mutex, so exactly one of them decides whether a queued call runs or is abandoned.
 */
#include "core/undo/MessageThreadCall.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace
{
    struct PendingCall
    {
        // Only the side that finds the stage at waiting may move it on: the message thread to
        // running, the caller to abandoned; running then always ends at finished.
        enum class Stage { waiting,
                           running,
                           finished,
                           abandoned };

        std::mutex mutex;
        std::condition_variable changed;
        Stage stage = Stage::waiting;
        std::function<void()> function;
        std::exception_ptr failure;
    };

    class CallMessage final : public juce::CallbackMessage
    {
    public:
        explicit CallMessage (std::shared_ptr<PendingCall> callToRun) : call (std::move (callToRun)) {}

        void messageCallback() override
        {
            {
                const std::lock_guard<std::mutex> lock (call->mutex);
                if (call->stage != PendingCall::Stage::waiting)
                    return; // the caller gave up
                call->stage = PendingCall::Stage::running;
            }

            // The exception is caught and stored so that it reaches the waiting thread instead of
            // escaping into the message loop.
            std::exception_ptr failure;
            try
            {
                call->function();
            }
            catch (...)
            {
                failure = std::current_exception();
            }

            {
                const std::lock_guard<std::mutex> lock (call->mutex);
                call->failure = failure;
                call->stage = PendingCall::Stage::finished;
            }
            call->changed.notify_all();
        }

    private:
        std::shared_ptr<PendingCall> call;
    };

    bool messageLoopStopping()
    {
        auto* manager = juce::MessageManager::getInstanceWithoutCreating();
        return manager == nullptr || manager->hasStopMessageBeenSent();
    }
}

bool callOnMessageThreadAndWait (std::function<void()> function, const std::function<void()>& posted)
{
    if (! function)
        return false;

    // The function runs inline here because posting it and then waiting on the message thread
    // itself would block the very loop that has to deliver it.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        function();
        return true;
    }

    if (messageLoopStopping())
        return false;

    auto call = std::make_shared<PendingCall>();
    call->function = std::move (function);

    // When post fails, nothing is queued and the function never runs; the shared pointer keeps
    // PendingCall alive for whichever side finishes last.
    if (! (new CallMessage (call))->post())
        return false;
    if (posted)
        posted();

    std::unique_lock<std::mutex> lock (call->mutex);
    for (;;)
    {
        if (call->stage == PendingCall::Stage::finished)
            break;

        // A call that has started runs to its end; one still queued is given
        // up when the loop will not deliver it any more.
        if (call->stage == PendingCall::Stage::waiting && messageLoopStopping())
        {
            call->stage = PendingCall::Stage::abandoned;
            return false;
        }
        // The wait is timed because nothing notifies the caller when the loop stops, so each 20 ms
        // wake-up checks the stage and the loop again.
        call->changed.wait_for (lock, std::chrono::milliseconds (20));
    }

    if (call->failure != nullptr)
        std::rethrow_exception (call->failure);
    return true;
}
