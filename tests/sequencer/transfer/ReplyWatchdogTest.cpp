// The reply watchdog: one thread that ends a wait at its deadline, once.

#include "sequencer/transfer/ReplyWatchdog.h"

#include <gtest/gtest.h>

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

    TEST (ReplyWatchdog, FiresOncePerArmingAtItsDeadline)
    {
        Fired fired;
        ReplyWatchdog watchdog;
        watchdog.start ([&fired] (std::uint64_t wait) { fired (wait); });

        const auto armedAt = Clock::now();
        watchdog.arm (7, 100ms);
        ASSERT_TRUE (fired.waitFor (1, 2000ms));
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

        // Replies every 50 ms keep a 150 ms watchdog quiet.
        const auto start = Clock::now();
        for (std::uint64_t wait = 1; wait <= 8; ++wait)
        {
            watchdog.arm (wait, 150ms);
            std::this_thread::sleep_for (50ms);
        }
        EXPECT_TRUE (fired.getWaits().empty());

        // The last one goes unanswered: it alone fires, after its own 150 ms.
        ASSERT_TRUE (fired.waitFor (1, 2000ms));
        EXPECT_EQ (fired.getWaits(), (std::vector<std::uint64_t> { 8 }));
        EXPECT_GE (fired.timeOf (0) - start, 8 * 50ms + 100ms);

        watchdog.arm (9, 100ms);
        watchdog.disarm();
        std::this_thread::sleep_for (250ms);
        EXPECT_EQ (fired.getWaits().size(), 1u);

        // After a time-out the next wait starts afresh.
        const auto again = Clock::now();
        watchdog.arm (10, 100ms);
        ASSERT_TRUE (fired.waitFor (2, 2000ms));
        EXPECT_GE (fired.timeOf (1) - again, 100ms);
    }

    TEST (ReplyWatchdog, StoppingWaitsForNothingAndCallsNothing)
    {
        Fired fired;
        ReplyWatchdog watchdog;
        watchdog.start ([&fired] (std::uint64_t wait) { fired (wait); });
        watchdog.arm (1, 10s);

        const auto start = Clock::now();
        watchdog.stop();
        EXPECT_LT (Clock::now() - start, 1s);
        EXPECT_TRUE (fired.getWaits().empty());

        // Started again, it works again.
        watchdog.start ([&fired] (std::uint64_t wait) { fired (wait); });
        watchdog.arm (2, 20ms);
        EXPECT_TRUE (fired.waitFor (1, 2000ms));
    }
}
