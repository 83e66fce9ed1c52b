/*
 * Supplies the steady-clock default and a process-wide switch to a test clock. current() reads the
 * atomic pointer on every call, so an installed clock applies to each lookup made after it.
 */
#include "midi/commands/CommandClock.h"

#include <algorithm>
#include <atomic>

namespace
{
    class SteadyCommandClock final : public CommandClock
    {
    public:
        TimePoint now() const override { return std::chrono::steady_clock::now(); }

        bool waitUntil (std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint until,
                        const std::function<bool()>& ready) override
        {
            for (;;)
            {
                if (ready())
                    return true;

                const auto time = now();
                if (time >= until)
                    return false;

                // Sleeps until the deadline or one recheck, whichever comes first: with 50 ms left
                // it wakes after at most 20 ms and tests ready() and the time again.
                changed.wait_until (lock, std::min (until, time + recheck));
            }
        }
    };

    SteadyCommandClock steadyClock;
    std::atomic<CommandClock*> installed { nullptr };
}

CommandClock& CommandClock::current()
{
    auto* clock = installed.load();
    return clock != nullptr ? *clock : steadyClock;
}

void CommandClock::setForTesting (CommandClock* clock)
{
    installed.store (clock);
}
