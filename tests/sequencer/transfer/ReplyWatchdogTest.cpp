// The reply watchdog: one thread that ends a wait at its deadline, once.

#include "sequencer/transfer/ReplyWatchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    using plavion_editor::q2150::device_communicator::ReplyWatchdog;
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;

    /** The time-outs the watchdog reported, with when they came. */
    class Fired
    {
    public:
        void operator() (std::uint64_t wait)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                waits.push_back (wait);
                times.push_back (Clock::now());
            }
            changed.notify_all();
        }

        bool waitFor (size_t count, std::chrono::milliseconds timeout)
        {
            std::unique_lock<std::mutex> guard (lock);
            return changed.wait_for (guard, timeout, [&] { return waits.size() >= count; });
        }

        /** Waits until the watchdog armed with `wait` has fired. */
        bool waitUntilFired (std::uint64_t wait, std::chrono::milliseconds timeout)
        {
            std::unique_lock<std::mutex> guard (lock);
            return changed.wait_for (guard, timeout, [&] { return std::find (waits.begin(), waits.end(), wait) != waits.end(); });
        }

        std::vector<std::uint64_t> getWaits()
        {
            const std::lock_guard<std::mutex> guard (lock);
            return waits;
        }

        Clock::time_point timeOf (size_t i)
        {
            const std::lock_guard<std::mutex> guard (lock);
            return times.at (i);
        }

    private:
        std::mutex lock;
        std::condition_variable changed;
        std::vector<std::uint64_t> waits;
        std::vector<Clock::time_point> times;
    };

    // Long enough for any time-out these tests wait for to have fired: only a
    // hang takes that long.
    constexpr std::chrono::milliseconds hang { 30000 };

    TEST (ReplyWatchdog, FiresOncePerArmingAtItsDeadline)
    {
        Fired fired;
        ReplyWatchdog watchdog;
        watchdog.start ([&fired] (std::uint64_t wait) { fired (wait); });

        const auto armedAt = Clock::now();
        watchdog.arm (7, 100ms);
        ASSERT_TRUE (fired.waitFor (1, hang));
        EXPECT_GE (fired.timeOf (0) - armedAt, 100ms);
        EXPECT_FALSE (watchdog.isArmed());

        std::this_thread::sleep_for (250ms);
        EXPECT_EQ (fired.getWaits(), (std::vector<std::uint64_t> { 7 })) << "not again without a new arming";
    }

    TEST (ReplyWatchdog, ArmingAgainMovesTheDeadlineAndDisarmingDropsIt)
    {
        Fired fired;
        ReplyWatchdog watchdog;
        watchdog.start ([&fired] (std::uint64_t wait) { fired (wait); });

        // Replies every 50 ms keep a 150 ms watchdog quiet. On a busy machine
        // the test itself can be held up past a deadline, and then that wait
        // rightly times out: a wait may fire only when the time from before
        // its arming to after the next one is longer than its time-out.
        constexpr std::uint64_t waits = 8;
        std::vector<Clock::time_point> beforeArming, afterArming;
        for (std::uint64_t wait = 1; wait <= waits; ++wait)
        {
            beforeArming.push_back (Clock::now());
            watchdog.arm (wait, 150ms);
            afterArming.push_back (Clock::now());
            if (wait < waits)
                std::this_thread::sleep_for (50ms);
        }

        // The last one goes unanswered: it fires, after its own 150 ms.
        ASSERT_TRUE (fired.waitUntilFired (waits, hang));
        const auto firedWaits = fired.getWaits();
        for (size_t i = 0; i < firedWaits.size(); ++i)
        {
            const auto wait = firedWaits[i];
            SCOPED_TRACE (wait);
            EXPECT_TRUE (i == 0 || firedWaits[i - 1] < wait) << "once per arming, in order";
            EXPECT_GE (fired.timeOf (i) - beforeArming[wait - 1], 150ms);
            if (wait < waits)
            {
                EXPECT_GE (afterArming[wait] - beforeArming[wait - 1], 150ms) << "fired although armed again in time";
            }
        }

        const auto beforeNine = Clock::now();
        watchdog.arm (9, 100ms);
        watchdog.disarm();
        const bool disarmedInTime = Clock::now() - beforeNine < 100ms;
        std::this_thread::sleep_for (250ms);
        if (disarmedInTime)
        {
            EXPECT_EQ (fired.getWaits().size(), firedWaits.size());
        }

        // After a time-out the next wait starts afresh.
        const auto again = Clock::now();
        watchdog.arm (10, 100ms);
        ASSERT_TRUE (fired.waitUntilFired (10, hang));
        EXPECT_GE (fired.timeOf (fired.getWaits().size() - 1) - again, 100ms);
    }

    TEST (ReplyWatchdog, StoppingWaitsForNothingAndCallsNothing)
    {
        // The first time-out arms a long wait from the watchdog's own thread,
        // which goes on to wait for that deadline as soon as it has told of
        // the time-out: the stop finds it waiting.
        Fired fired;
        ReplyWatchdog watchdog;
        watchdog.start ([&fired, &watchdog] (std::uint64_t wait) {
            if (wait == 1)
                watchdog.arm (2, 2 * hang);
            fired (wait);
        });
        watchdog.arm (1, 1ms);
        ASSERT_TRUE (fired.waitFor (1, hang));

        const auto start = Clock::now();
        watchdog.stop();
        EXPECT_LT (Clock::now() - start, hang) << "the stop waited for the deadline";
        EXPECT_EQ (fired.getWaits(), (std::vector<std::uint64_t> { 1 }));

        // Started again, it works again.
        watchdog.start ([&fired] (std::uint64_t wait) { fired (wait); });
        watchdog.arm (3, 20ms);
        EXPECT_TRUE (fired.waitUntilFired (3, hang));
    }
}
