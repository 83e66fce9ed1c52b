#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace plavion_editor::q2150::device_communicator
{
    /**
        Ends a transfer whose device has gone quiet. One thread for the whole
        run waits on a condition variable for the deadline of the reply being
        awaited; arming again moves the deadline, disarming drops it, so no
        thread is ever started or stopped per reply.

        The time-out handler gets the number the watchdog was armed with, so
        its owner can tell a time-out of a wait that has ended meanwhile
        (answered, or followed by another transfer) from one that has not. It runs on the watchdog's
        thread without the watchdog's lock held; it may arm or disarm.

        Thread-safe. start() and stop() belong to one controlling thread.
    */
    class ReplyWatchdog
    {
    public:
        using Clock = std::chrono::steady_clock;
        using TimeoutHandler = std::function<void (std::uint64_t wait)>;

        ReplyWatchdog() = default;
        ~ReplyWatchdog();

        ReplyWatchdog (const ReplyWatchdog&) = delete;
        ReplyWatchdog& operator= (const ReplyWatchdog&) = delete;

        /** Starts the thread (nothing when it runs already). */
        void start (TimeoutHandler handler);

        /** Ends and joins the thread, waiting for a time-out handler in
            progress; then drops the handler. Not from the handler itself. */
        void stop();

        /** A reply is awaited: the deadline is `timeout` from now. */
        void arm (std::uint64_t wait, Clock::duration timeout);

        /** No reply is awaited any more. */
        void disarm();

        bool isArmed() const;

    private:
        void run();

        mutable std::mutex lock;
        std::condition_variable changed;
        TimeoutHandler onTimeout;
        bool stopping = false;
        bool armed = false;
        std::uint64_t armedWait = 0;
        Clock::time_point deadline;
        std::thread thread;
    };
}
