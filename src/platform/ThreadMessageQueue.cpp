/*
 * Implements a mutex-guarded first-in, first-out queue of thread messages. Any thread posts to it,
 * and one reader takes messages, either waiting without limit or waiting up to a timeout.
 * MessageThread runs a procedure on a std::thread against its queue.
 */
#include "platform/ThreadMessageQueue.h"

#include <chrono>

namespace platform
{
    void ThreadMessageQueue::post (const ThreadMessage& message)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            messages.push_back (message);
        }
        // Notifying after the lock is released lets the woken reader take the mutex at once
        // instead of blocking on it again.
        available.notify_one();
    }

    ThreadMessage ThreadMessageQueue::get()
    {
        std::unique_lock<std::mutex> lock (mutex);
        // The predicate re-checks for emptiness, so a spurious wakeup, or a notify that came
        // before the wait began, is handled.
        available.wait (lock, [this] { return ! messages.empty(); });
        auto message = messages.front();
        messages.pop_front();
        return message;
    }

    bool ThreadMessageQueue::get (ThreadMessage& message, int timeoutMilliseconds)
    {
        std::unique_lock<std::mutex> lock (mutex);
        // With a predicate, wait_for returns false only when the time ran out and the queue is
        // still empty; a zero or negative timeout just checks once.
        if (! available.wait_for (lock, std::chrono::milliseconds (timeoutMilliseconds),
                                  [this] { return ! messages.empty(); }))
            return false;

        message = messages.front();
        messages.pop_front();
        return true;
    }

    std::size_t ThreadMessageQueue::size() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return messages.size();
    }

    bool MessageThread::create (std::function<void (ThreadMessageQueue&)> procedure)
    {
        if (thread.joinable())
            return false;

        try
        {
            // The thread gets its own copy of the shared pointer, so it holds its own reference to
            // the queue.
            auto target = queue;
            thread = std::thread ([target, run = std::move (procedure)] { run (*target); });
        }
        catch (const std::system_error&)
        {
            // std::thread reports a failure to start as std::system_error, which becomes false
            // here.
            return false;
        }

        return true;
    }

    void MessageThread::join()
    {
        if (thread.joinable())
            thread.join();
    }
}
