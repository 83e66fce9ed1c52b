// The message loop's rounds when a callback runs a nested loop, as a modal
// dialog or file chooser does: the nested rounds must leave the outer
// round's list of ready callbacks alone. Descriptors of the test's own stand
// for the display's and the queue's, so that the test decides which are
// ready in each round.

#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace juce
{
    // The framework's own step of its message loop (juce_events): one round
    // of the descriptors found ready; false when none was.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    /** Pipes the loop watches; each callback empties its pipe and counts. */
    template <size_t count>
    struct WatchedPipes
    {
        struct Pipe
        {
            int read = -1, write = -1, calls = 0;
        };
        std::array<Pipe, count> pipes {};
        std::function<void (size_t)> onCall;

        WatchedPipes()
        {
            for (size_t i = 0; i < count; ++i)
            {
                int fds[2];
                if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
                    throw std::runtime_error ("no pipe");
                pipes[i].read = fds[0];
                pipes[i].write = fds[1];
                juce::LinuxEventLoop::registerFdCallback (fds[0], [this, i] (int fd) {
                    char bytes[16];
                    while (::read (fd, bytes, sizeof (bytes)) > 0)
                    {
                    }
                    ++pipes[i].calls;
                    if (onCall)
                        onCall (i);
                });
            }
        }

        ~WatchedPipes()
        {
            for (auto& pipe : pipes)
            {
                juce::LinuxEventLoop::unregisterFdCallback (pipe.read);
                ::close (pipe.read);
                ::close (pipe.write);
            }
        }

        void makeReady (size_t i) const
        {
            const char byte = 1;
            EXPECT_EQ (::write (pipes[i].write, &byte, 1), 1);
        }
    };
}

TEST (RunLoop, ANestedLoopLeavesTheOuterRoundItsOwnCallbacks)
{
    // More descriptors ready in the nested loop than the loop has ever
    // seen at once, so that a list shared with it would have to grow.
    WatchedPipes<12> watched;
    test_support::deliverPosted();

    bool nestedRan = false;
    watched.onCall = [&] (size_t i) {
        if (i != 0 || nestedRan)
            return;
        nestedRan = true;
        for (size_t j = 0; j < watched.pipes.size(); ++j)
            watched.makeReady (j);
        // As a modal loop ends: its last round finds nothing ready.
        EXPECT_TRUE (test_support::deliverPosted());
    };

    watched.makeReady (0);
    watched.makeReady (1);
    // The round that ran the nested loop did run callbacks: the loop that
    // called it goes on to see whether the program is to quit.
    EXPECT_TRUE (juce::dispatchNextMessageOnSystemQueue (true));

    EXPECT_TRUE (nestedRan);
    EXPECT_EQ (watched.pipes[0].calls, 2);
    // Once in the nested loop; then the outer round calls it too, from its
    // own list, and it finds its pipe empty.
    EXPECT_EQ (watched.pipes[1].calls, 2);
    for (size_t j = 2; j < watched.pipes.size(); ++j)
        EXPECT_EQ (watched.pipes[j].calls, 1) << "pipe " << j;
}
