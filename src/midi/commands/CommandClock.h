#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

/**
    The time by which the controllers' device commands wait for their
    replies: when a silence counts as a lost request and when a step times
    out. The editor waits by the system's steady clock; a test installs a
    clock of its own, which it moves on to tell a command that time has
    passed instead of letting the command wait for it.

    A wait looks again at its condition at least every `recheck` of real
    time, whatever the clock: for what nobody notifies (a stop request), and
    for a clock that was moved on just before the waiting thread slept.

    Thread-safe. A clock is installed before the commands that use it run
    and stays until they have ended.
*/
class CommandClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    static constexpr auto recheck = std::chrono::milliseconds (20);

    CommandClock() = default;
    virtual ~CommandClock() = default;

    CommandClock (const CommandClock&) = delete;
    CommandClock& operator= (const CommandClock&) = delete;

    virtual TimePoint now() const = 0;

    /** Waits on `changed`, with `lock` held on entry and on return, until
        `ready()` holds (true) or this clock has reached `until` (false).
        `changed` is notified whenever ready() may have become true. */
    virtual bool waitUntil (std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint until,
                            const std::function<bool()>& ready) = 0;

    /** The clock every command waits by: the steady clock, unless a test
        has installed another. */
    static CommandClock& current();

    /** Makes every command wait by `clock` from now on; null brings the
        steady clock back. Tests only. */
    static void setForTesting (CommandClock* clock);
};
