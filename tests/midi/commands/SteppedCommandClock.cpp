/*
 * Implements the test clock that device commands wait on. Its time is a fixed start (or the steady
 * clock when following real time) plus an offset that only advance() and passSleep() grow.
 * Construction and destruction keep a shared list of living clocks and install the newest through
 * CommandClock::setForTesting. A command's waitUntil() records a numbered Sleep, polls its ready
 * predicate and the clock, and waits on its own condition variable, which every advance notifies.
 * The test side finds the oldest sleep numbered above lastPassed and moves the clock past it, and
 * all per-clock state sits under the member lock.
 */
#include "SteppedCommandClock.h"

#include "support/MessageLoop.h"

#include <algorithm>

namespace command_tests
{
    namespace
    {
        // The clocks alive, oldest first; the newest is the one installed.
        // Their lives may overlap in any order (a fixture's rig replaced by
        // a new one).
        std::mutex livingLock;
        std::vector<SteppedCommandClock*> living;

        void installNewest()
        {
            // With no clock left, null is installed; otherwise the most recently constructed
            // survivor is, even when an older one was destroyed first.
            CommandClock::setForTesting (living.empty() ? nullptr : living.back());
        }
    }

    SteppedCommandClock::SteppedCommandClock (bool followsRealTimeToUse)
        : followsRealTime (followsRealTimeToUse), start (std::chrono::steady_clock::now())
    {
        const std::lock_guard<std::mutex> guard (livingLock);
        living.push_back (this);
        installNewest();
    }

    SteppedCommandClock::~SteppedCommandClock()
    {
        const std::lock_guard<std::mutex> guard (livingLock);
        // The constructor added this clock, so find hits it; erasing from any position keeps the
        // others in order.
        living.erase (std::find (living.begin(), living.end(), this));
        installNewest();
    }

    CommandClock::TimePoint SteppedCommandClock::nowLocked() const
    {
        // A still clock reads start + offset: after advance (2 s) and nothing else, now() is
        // exactly start + 2 s however long the test took.
        return (followsRealTime ? std::chrono::steady_clock::now() : start) + offset;
    }

    CommandClock::TimePoint SteppedCommandClock::now() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return nowLocked();
    }

    bool SteppedCommandClock::waitUntil (std::condition_variable& changed, std::unique_lock<std::mutex>& waiterLock,
                                         TimePoint until, const std::function<bool()>& ready)
    {
        std::uint64_t number = 0;
        {
            const std::lock_guard<std::mutex> guard (lock);
            // Numbers start at 1 and rise under the lock, so sleeps stays in begin order and a
            // fresh clock's lastPassed of 0 leaves its first sleep unpassed.
            number = ++sleepsBegun;
            sleeps.push_back ({ number, until, &changed });
        }

        bool result = false;
        for (;;)
        {
            // Ready is checked before the time, so a reply that arrived wins even past the
            // deadline; the caller's lock is held here and released only inside wait_for.
            if (ready())
            {
                result = true;
                break;
            }
            const auto time = now();
            // Reaching the deadline without ready gives false.
            if (time >= until)
                break;
            // advance() wakes the sleeper; the recheck catches a move made
            // just before it went to sleep.
            changed.wait_for (waiterLock, std::min<Duration> (recheck, until - time));
        }

        const std::lock_guard<std::mutex> guard (lock);
        // Removed by number rather than position, since other sleeps may have been added or
        // removed meanwhile.
        sleeps.erase (std::find_if (sleeps.begin(), sleeps.end(), [number] (const Sleep& s) { return s.number == number; }));
        return result;
    }

    void SteppedCommandClock::advanceLocked (Duration step)
    {
        // Negative steps count as zero, so the clock never runs back.
        offset += std::max (Duration::zero(), step);
        // Under the lock: a sleeper's variable lives until it has left.
        for (const auto& sleep : sleeps)
            sleep.changed->notify_all();
    }

    void SteppedCommandClock::advance (Duration step)
    {
        const std::lock_guard<std::mutex> guard (lock);
        advanceLocked (step);
    }

    CommandClock::Duration SteppedCommandClock::moved() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return offset;
    }

    const SteppedCommandClock::Sleep* SteppedCommandClock::unpassedLocked() const
    {
        // Because sleeps is in begin order, this is the oldest sleep begun after the last one
        // passed.
        for (const auto& sleep : sleeps)
            if (sleep.number > lastPassed)
                return &sleep;
        return nullptr;
    }

    bool SteppedCommandClock::isSleeping() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return unpassedLocked() != nullptr;
    }

    bool SteppedCommandClock::passSleep (Duration step)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto* sleep = unpassedLocked();
        if (sleep == nullptr)
            return false;

        // The record is not removed, only its number remembered: it stays until its waiter leaves,
        // and the next pass needs a higher number. With sleeps 3 and 4 waiting and lastPassed 2,
        // one pass takes 3 and the next takes 4.
        lastPassed = sleep->number;
        // A zero step jumps to the sleep's end: an end 500 ms ahead grows offset by 500 ms, while
        // an end already behind gives a negative step that is clamped to zero.
        advanceLocked (step > Duration::zero() ? step : sleep->until - nowLocked());
        return true;
    }

    bool SteppedCommandClock::passNextSleep (const std::function<bool()>& when, Duration step)
    {
        // A sleep can end by a reply between the look and the pass: look again.
        bool passed = false;
        // Look and pass run together on every poll, so a sleep that ended in between is just not
        // found; passed keeps the last attempt, false when pumpUntil gives up.
        test_support::pumpUntil ([&] {
            passed = (when == nullptr || when()) && passSleep (step);
            return passed;
        });
        return passed;
    }
}
