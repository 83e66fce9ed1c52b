#include "platform/ProcessThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A program of its own: no other test's threads may be around when these
// count the process's threads.
namespace
{
    using namespace std::chrono_literals;

    /** Waits until the flag is set, as a stopped framework thread's owner
        waits for its loop to end. */
    void waitFor (const std::atomic<bool>& flag)
    {
        while (! flag.load())
            std::this_thread::yield();
    }

    // Set by the test once it has seen the thread past its work: until then
    // the thread is held on its way out, as a sanitizer's or the C library's
    // bookkeeping may hold it on a loaded machine.
    std::atomic<bool> mayEnd { false };

    struct HeldOnTheWayOut
    {
        ~HeldOnTheWayOut() { waitFor (mayEnd); }
    };

    TEST (ProcessThreads, AThreadPastItsWorkIsWaitedForUntilItHasEnded)
    {
        ASSERT_EQ (platform::countProcessThreads(), 1);

        std::atomic<bool> workDone { false };
        std::thread ([&workDone] {
            thread_local HeldOnTheWayOut held;
            (void) held;
            workDone = true;
        }).detach();

        waitFor (workDone);
        EXPECT_EQ (platform::countProcessThreads(), 2) << "the thread ended before its thread-local objects";
        EXPECT_FALSE (platform::waitForOtherThreadsToEnd (20ms)) << "a thread on its way out counted as ended";

        mayEnd = true;
        EXPECT_TRUE (platform::waitForOtherThreadsToEnd (60s));
        EXPECT_EQ (platform::countProcessThreads(), 1);
    }

    TEST (ProcessThreads, AThreadThatKeepsRunningEndsTheWaitWhenTheTimeIsUp)
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool release = false;
        std::thread running ([&] {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait (lock, [&] { return release; });
        });

        EXPECT_FALSE (platform::waitForOtherThreadsToEnd (20ms));

        {
            const std::lock_guard<std::mutex> lock (mutex);
            release = true;
        }
        changed.notify_one();
        running.join();
        EXPECT_TRUE (platform::waitForOtherThreadsToEnd (60s));
    }
} // namespace
