// The private JACK server the tests start, on a machine that holds a new
// thread off its cores: jackd then serves on without the thread that writes
// its messages, and crashes once that thread runs; or it cannot start a
// thread at all, and ends at once.

#include "JackDummyServer.h"
#include "ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace built_programs
{
    /** LateFirstThread.cpp, built to be preloaded. */
    extern const char* const lateFirstThread;
}

namespace
{
    using emulator::harness::JackDummyServer;

    TEST (JackDummyServer, AServerWhoseMessageThreadStartedLateIsReplaced)
    {
        const auto folder = test_support::uniqueTempChild ("late-jack-thread");
        ASSERT_TRUE (folder.createDirectory());
        const auto claimed = folder.getChildFile ("claimed"), released = folder.getChildFile ("release");
        ASSERT_EQ (::mkfifo (released.getFullPathName().toRawUTF8(), 0600), 0);

        // The first jackd started holds its first thread, the message
        // thread, until the test releases it.
        ::setenv ("LD_PRELOAD", built_programs::lateFirstThread, 1);
        ::setenv ("PLAVION_LATE_THREAD_CLAIM", claimed.getFullPathName().toRawUTF8(), 1);
        ::setenv ("PLAVION_LATE_THREAD_RELEASE", released.getFullPathName().toRawUTF8(), 1);
        std::string error;
        auto server = JackDummyServer::start (error);
        ::unsetenv ("LD_PRELOAD");
        ::unsetenv ("PLAVION_LATE_THREAD_CLAIM");
        ::unsetenv ("PLAVION_LATE_THREAD_RELEASE");
        // Lets the held thread run, in a server that is still there: opening
        // to write fails at once when no one holds the FIFO open to read.
        const int release = ::open (released.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        if (release >= 0)
            ::close (release);

        ASSERT_NE (server, nullptr) << error;
        EXPECT_TRUE (claimed.exists()) << "no jackd held its first thread";
        EXPECT_EQ (server->readLog().find (JackDummyServer::lateMessageThread), std::string::npos)
            << "the server given is one whose message thread is still to start:\n"
            << server->readLog();
        EXPECT_TRUE (server->isRunning());

        server.reset();
        folder.deleteRecursively();
    }

    TEST (JackDummyServer, AServerThatEndsAsItStartsIsReplaced)
    {
        const auto jackd = emulator::harness::ChildProcess::findInPath ("jackd");
        ASSERT_FALSE (jackd.empty());
        const auto folder = test_support::uniqueTempChild ("failing-jackd");
        ASSERT_TRUE (folder.createDirectory());

        // The jackd found first fails its first start as one that cannot
        // start its threads, and is the real one after.
        const auto fake = folder.getChildFile ("jackd"), failed = folder.getChildFile ("failed");
        ASSERT_TRUE (fake.replaceWithText ("#!/bin/sh\nif mkdir '" + failed.getFullPathName()
                                               + "' 2>/dev/null; then echo 'Cannot start thread'; exit 255; fi\nexec '" + juce::String (jackd)
                                               + "' \"$@\"\n",
                                           false, false, "\n"));
        ASSERT_TRUE (fake.setExecutePermission (true));
        const std::string path = std::getenv ("PATH");
        ::setenv ("PATH", (folder.getFullPathName().toStdString() + ":" + path).c_str(), 1);
        std::string error;
        auto server = JackDummyServer::start (error);
        ::setenv ("PATH", path.c_str(), 1);

        ASSERT_NE (server, nullptr) << error;
        EXPECT_TRUE (failed.isDirectory()) << "the first jackd did not fail";
        EXPECT_TRUE (server->isRunning());

        server.reset();
        folder.deleteRecursively();
    }
}
