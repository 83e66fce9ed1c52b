#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform
{
    /** One message for a thread's queue: an id and two parameters, plus a
        pointer for messages that hand over an object (the receiver knows its
        type from the id). */
    struct ThreadMessage
    {
        std::uint32_t message = 0;
        std::uint64_t wParam = 0;
        std::int64_t lParam = 0;
        void* pointer = nullptr;
    };

    /**
        A thread's message queue: any thread posts, the owning thread waits for
        the next message. Messages come out in posting order.

        Thread-safe. Posting never blocks for long and never calls back, so it
        may be done while holding other locks.
    */
    class ThreadMessageQueue
    {
    public:
        void post (const ThreadMessage& message);

        /** Blocks until a message is there and takes it. */
        ThreadMessage get();

        /** Waits at most the given time; false when nothing came. */
        bool get (ThreadMessage& message, int timeoutMilliseconds);

        std::size_t size() const;

    private:
        mutable std::mutex mutex;
        std::condition_variable available;
        std::deque<ThreadMessage> messages;
    };

    /** Where a driver-like layer sends its notifications: a thread's queue. */
    using ThreadMessageTarget = std::shared_ptr<ThreadMessageQueue>;

    /**
        A thread with a message queue: the procedure runs on a std::thread and
        reads its messages from getQueue(). The owner asks it to end by posting
        a message the procedure understands, then calls join().
    */
    class MessageThread
    {
    public:
        MessageThread() = default;

        /** The owner must have ended and joined the procedure before. */
        ~MessageThread() = default;

        MessageThread (const MessageThread&) = delete;
        MessageThread& operator= (const MessageThread&) = delete;

        /** Starts the thread; false when it cannot be created or one runs already.
            It runs at the normal policy, whatever the caller's privileges: its
            procedure runs listeners' code, which takes locks and memory that
            other threads hold. A real-time thread that waits for those by
            spinning (a sanitizer's allocator does) keeps their holder off its
            core, and it outranks JACK's own real-time threads. Input waits in
            the layer below meanwhile. */
        bool create (std::function<void (ThreadMessageQueue&)> procedure);

        void post (const ThreadMessage& message) { queue->post (message); }

        /** Waits for the procedure to return; nothing when no thread runs. */
        void join();

        bool isRunning() const noexcept { return thread.joinable(); }
        bool isCurrentThread() const noexcept { return thread.get_id() == std::this_thread::get_id(); }

        const ThreadMessageTarget& getQueue() const noexcept { return queue; }

    private:
        ThreadMessageTarget queue = std::make_shared<ThreadMessageQueue>();
        std::thread thread;
    };
}
