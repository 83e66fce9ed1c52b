#include "core/undo/MessageThreadCall.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

// Its own program: once the loop is told to stop, no later test could pump.
TEST (MessageThreadStopTest, AWaitingCallGivesUpWhenTheLoopStops)
{
    std::atomic<bool> ran { false }, returned { false }, result { true };
    juce::WaitableEvent posted;
    std::thread worker ([&] {
        result = callOnMessageThreadAndWait ([&] { ran = true; }, [&] { posted.signal(); });
        returned = true;
    });

    // The message thread is busy elsewhere while the call waits in its
    // queue, and then shuts its loop down.
    ASSERT_TRUE (posted.wait (60000)) << "the call was never posted";
    EXPECT_FALSE (returned.load());
    juce::MessageManager::getInstance()->stopDispatchLoop();

    worker.join();
    EXPECT_TRUE (returned.load());
    EXPECT_FALSE (result.load());

    // The call still queued is delivered, and does nothing.
    EXPECT_TRUE (test_support::deliverPosted());
    EXPECT_FALSE (ran.load());

    // Later calls from other threads do not wait at all.
    std::thread late ([&] { result = callOnMessageThreadAndWait ([&] { ran = true; }); });
    late.join();
    EXPECT_FALSE (result.load());
    EXPECT_FALSE (ran.load());
}
