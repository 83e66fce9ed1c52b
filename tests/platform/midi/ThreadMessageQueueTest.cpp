/*
 * Tests the message queue and the thread that drains it. Messages keep their posting order with
 * all three fields intact, and a timed get reports an empty queue. A MessageThread runs one
 * procedure until a message tells it to return.
 */
#include "platform/ThreadMessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>

using platform::MessageThread;
using platform::ThreadMessage;
using platform::ThreadMessageQueue;

TEST (ThreadMessageQueue, MessagesComeOutInPostingOrder)
{
    ThreadMessageQueue queue;
    ThreadMessage message;
    // Nothing has been posted yet, so the timed get gives up and returns false.
    EXPECT_FALSE (queue.get (message, 10));

    for (std::uint32_t i = 1; i <= 3; ++i)
        queue.post ({ i, i * 10, -std::int64_t (i), nullptr });
    EXPECT_EQ (queue.size(), 3u);
    for (std::uint32_t i = 1; i <= 3; ++i)
    {
        message = queue.get();
        EXPECT_EQ (message.message, i);
        EXPECT_EQ (message.wParam, i * 10);
        EXPECT_EQ (message.lParam, -std::int64_t (i));
    }
}

TEST (MessageThread, RunsItsProcedureUntilAskedToEnd)
{
    MessageThread thread;
    std::atomic<int> sum { 0 };
    // The procedure blocks on get and returns on message 0, which ends the thread.
    ASSERT_TRUE (thread.create ([&] (ThreadMessageQueue& queue) {
        for (;;)
        {
            const auto message = queue.get();
            if (message.message == 0)
                return;
            sum += (int) message.wParam;
        }
    }));
    EXPECT_TRUE (thread.isRunning());
    EXPECT_FALSE (thread.isCurrentThread());
    // A second create is refused while the first thread runs.
    EXPECT_FALSE (thread.create ([] (ThreadMessageQueue&) {}));

    thread.post ({ 1, 5, 0, nullptr });
    thread.post ({ 1, 7, 0, nullptr });
    thread.post ({ 0, 0, 0, nullptr });
    // join waits until message 0 ends the procedure, so sum is 5 + 7 = 12 afterwards.
    thread.join();
    EXPECT_EQ (sum.load(), 12);
    EXPECT_FALSE (thread.isRunning());
}
