#pragma once

#include "midi/commands/CommandClock.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace command_tests
{
    /**
        The clock the device commands wait by while it lives and is the
        newest alive (it installs itself): it stands still until the test moves it on, so a reply comes
        whenever it comes, and a silence or a time-out happens when the test
        says, however busy the machine.

        It knows when a command sleeps on it (waits for a reply) and until
        when, so a test moves it on once the command waits: each sleep is
        passed once, the next pass waits for a sleep begun after it.

        Made to follow the real time, it runs with the steady clock and can
        still be moved ahead: for a transport that loses messages, whose
        copies need the real silences, while a test still tells its
        time-outs.
    */
    class SteppedCommandClock final : public CommandClock
    {
    public:
        explicit SteppedCommandClock (bool followsRealTime = false);
        ~SteppedCommandClock() override;

        TimePoint now() const override;
        bool waitUntil (std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint until,
                        const std::function<bool()>& ready) override;

        /** Moves the clock on, waking whoever sleeps on it. */
        void advance (Duration step);

        /** How far the test has moved the clock so far. */
        Duration moved() const;

        /** Whether a command sleeps on the clock in a sleep not yet passed. */
        bool isSleeping() const;

        /** Passes the sleep isSleeping() sees, if any: moves the clock on by
            `step`, or to the sleep's end when `step` is zero. False when
            there was none. */
        bool passSleep (Duration step = {});

        /** On the message thread: runs the message loop until `when` holds
            (when given) and a command sleeps on the clock, then passes that
            sleep as passSleep() does. False when none came within the hang
            time. */
        bool passNextSleep (const std::function<bool()>& when = {}, Duration step = {});

    private:
        struct Sleep
        {
            std::uint64_t number;
            TimePoint until;
            std::condition_variable* changed;
        };

        TimePoint nowLocked() const;
        void advanceLocked (Duration step);
        const Sleep* unpassedLocked() const;

        const bool followsRealTime;
        const TimePoint start;
        mutable std::mutex lock;
        Duration offset {};
        std::vector<Sleep> sleeps;
        std::uint64_t sleepsBegun = 0;
        std::uint64_t lastPassed = 0;
    };
}
