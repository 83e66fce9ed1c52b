/*
 * Gives the watchdog its one waiting thread. start launches run, and arm and disarm change the
 * shared deadline state under the lock, then wake the thread through the condition variable. run
 * sleeps while disarmed and waits until the deadline. When the deadline passes it clears the
 * arming and calls the handler outside the lock. stop marks the end and takes the thread out under
 * the lock, then joins it without the lock.
 */
#include "sequencer/transfer/ReplyWatchdog.h"

namespace plavion_editor::q2150::device_communicator
{
    ReplyWatchdog::~ReplyWatchdog()
    {
        stop();
    }

    void ReplyWatchdog::start (TimeoutHandler handler)
    {
        const std::lock_guard<std::mutex> guard (lock);
        // A second start keeps the running thread and its first handler; the handler passed now is
        // dropped.
        if (thread.joinable())
            return;

        onTimeout = std::move (handler);
        stopping = false;
        armed = false;
        thread = std::thread ([this] { run(); });
    }

    void ReplyWatchdog::stop()
    {
        std::thread ending;
        {
            const std::lock_guard<std::mutex> guard (lock);
            stopping = true;
            armed = false;
            ending = std::move (thread);
        }
        changed.notify_all();

        // Joining with the lock released lets run finish a handler call in progress, take the lock
        // back and see stopping.
        if (ending.joinable())
            ending.join();

        const std::lock_guard<std::mutex> guard (lock);
        onTimeout = nullptr;
    }

    void ReplyWatchdog::arm (std::uint64_t wait, Clock::duration timeout)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            armed = true;
            armedWait = wait;
            deadline = Clock::now() + timeout;
        }
        changed.notify_all();
    }

    void ReplyWatchdog::disarm()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            armed = false;
        }
        changed.notify_all();
    }

    bool ReplyWatchdog::isArmed() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return armed;
    }

    void ReplyWatchdog::run()
    {
        std::unique_lock<std::mutex> guard (lock);

        while (! stopping)
        {
            if (! armed)
            {
                changed.wait (guard);
                continue;
            }

            if (Clock::now() < deadline)
            {
                // Waking early (spuriously, or because arm moved the deadline or disarm dropped
                // it) just loops, so armed and the deadline are checked again each time.
                changed.wait_until (guard, deadline);
                continue;
            }

            // Fired once per arming: the handler decides whether that wait
            // is still going on.
            armed = false;
            const auto wait = armedWait;
            // The handler is copied under the lock, so stop clearing onTimeout cannot touch the
            // call being made.
            const auto handler = onTimeout;
            // The lock is released for the call, so a handler that calls arm or disarm does not
            // deadlock.
            guard.unlock();

            if (handler)
                handler (wait);

            guard.lock();
        }
    }
}
