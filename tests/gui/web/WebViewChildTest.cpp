// The web view's child process, started from this executable as the framework
// starts it, must leave with a normal exit when it is terminated: the
// framework waits for nothing else and would spin for ever.

#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // GTK and WebKit start in a few seconds under the sanitizers, in half a
    // minute on a busy two-core machine; only a child that hangs takes this.
    constexpr int startUpMilliseconds = 4 * test_support::hangMilliseconds;

    /** waitpid with a deadline; false when the child is still there. */
    bool waitForChild (pid_t child, int& status, int timeoutMilliseconds)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
        while (juce::Time::getMillisecondCounter() < deadline)
        {
            if (waitpid (child, &status, WNOHANG) == child)
                return true;
            juce::Thread::sleep (20);
        }
        return false;
    }
}

TEST (WebViewChild, LeavesWithANormalExitWhenTerminated)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ (pipe (toChild), 0);
    ASSERT_EQ (pipe (fromChild), 0);

    const auto executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const auto readEnd = juce::String (toChild[0]), writeEnd = juce::String (fromChild[1]);

    const pid_t child = fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        close (toChild[1]);
        close (fromChild[0]);
        const char* argv[] = { executable.toRawUTF8(), "--juce-gtkwebkitfork-child", readEnd.toRawUTF8(), writeEnd.toRawUTF8(), nullptr };
        execv (argv[0], const_cast<char**> (argv));
        _exit (127);
    }

    close (toChild[0]);
    close (fromChild[1]);

    // Ready once it has sent the id of the window it draws into (a child that
    // dies before closes the pipe instead).
    pollfd ready { fromChild[0], POLLIN, 0 };
    unsigned long windowId = 0;
    const bool started = poll (&ready, 1, startUpMilliseconds) == 1
        && read (fromChild[0], &windowId, sizeof (windowId)) == (ssize_t) sizeof (windowId);

    kill (child, SIGTERM);
    int status = 0;
    const bool ended = waitForChild (child, status, test_support::hangMilliseconds);
    if (! ended)
    {
        kill (child, SIGKILL);
        waitpid (child, &status, 0);
    }

    close (toChild[1]);
    close (fromChild[0]);

    ASSERT_TRUE (started) << "the child never became ready";
    EXPECT_NE (windowId, 0ul);
    ASSERT_TRUE (ended);
    EXPECT_TRUE (WIFEXITED (status)) << "killed by signal " << (WIFSIGNALED (status) ? WTERMSIG (status) : 0);
    EXPECT_EQ (WEXITSTATUS (status), 0);
}
