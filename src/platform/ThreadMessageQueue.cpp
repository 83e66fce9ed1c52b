#include "platform/ThreadMessageQueue.h"

#include <chrono>
#include <pthread.h>
#include <sched.h>

namespace platform
{
    void ThreadMessageQueue::post (const ThreadMessage& message)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            messages.push_back (message);
        }
        available.notify_one();
    }

    ThreadMessage ThreadMessageQueue::get()
    {
        std::unique_lock<std::mutex> lock (mutex);
        available.wait (lock, [this] { return ! messages.empty(); });
        auto message = messages.front();
        messages.pop_front();
        return message;
    }

    bool ThreadMessageQueue::get (ThreadMessage& message, int timeoutMilliseconds)
    {
        std::unique_lock<std::mutex> lock (mutex);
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

    bool MessageThread::create (std::function<void (ThreadMessageQueue&)> procedure, Priority priority)
    {
        if (thread.joinable())
            return false;

        try
        {
            auto target = queue;
            thread = std::thread ([target, run = std::move (procedure)] { run (*target); });
        }
        catch (const std::system_error&)
        {
            return false;
        }

        if (priority == Priority::timeCritical)
        {
            // Real-time scheduling needs a privilege most desktop users lack;
            // without it the thread runs at the normal policy, which is fine
            // because the layer below buffers its input anyway.
            sched_param parameters {};
            parameters.sched_priority = sched_get_priority_max (SCHED_RR) / 2;
            pthread_setschedparam (thread.native_handle(), SCHED_RR, &parameters);
        }

        return true;
    }

    void MessageThread::join()
    {
        if (thread.joinable())
            thread.join();
    }
}
