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

        The time-out handler gets the generation the watchdog was armed with,
        so a transfer that has ended meanwhile (or been followed by another)
        can tell that the time-out is not its own. It runs on the watchdog's
        thread without the watchdog's lock held; it may arm or disarm.

        Thread-safe. start() and stop() belong to one controlling thread.
    */
    class ReplyWatchdog
    {
    public:
        using Clock = std::chrono::steady_clock;
        using TimeoutHandler = std::function<void (std::uint64_t generation)>;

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
        void arm (std::uint64_t generation, Clock::duration timeout);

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
        std::uint64_t armedGeneration = 0;
        Clock::time_point deadline;
        std::thread thread;
    };
}
