/*
 * Tests the X11 clipboard store with two connections in one process, ours and other, plus xclip
 * and a raw Xlib client as outside programs. Format numbers are the display's atoms, so they agree
 * across connections. An entry put by one connection is listed and readable from the other and
 * from xclip, and the store holds one format of its own at a time. Ownership moves when another
 * client puts data, and the store sees this only after a delay, so tests poll for it. Further
 * tests cover refusal of incremental transfers, a null store for an unreachable display, and quiet
 * failure once the server has been killed.
 */
#include "platform/clipboard/ClipboardStore.h"
#include "platform/clipboard/DisplayKeeper.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, Status) clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

// These tests need an X display (they carry the GUI label) and xclip as the
// other program on the clipboard.

namespace
{
    // Both names are used unchanged as atom and target names.
    const juce::String sceneFormat ("Dunmar2/Air - SceneData"); // a blank and a "/" in the target name
    const juce::String parameterFormat ("Brasko2  - SceneParameter"); // the trailing blank of the device name

    juce::MemoryBlock sceneBytes()
    {
        // Ten bytes with zero bytes inside and at the end, so the data must travel by length, not
        // as a C string.
        return juce::MemoryBlock ("\x10\x00\x7f\x01scene\x00", 10);
    }

    juce::MemoryBlock readAll (juce::ChildProcess& process)
    {
        juce::MemoryOutputStream out;
        char buffer[4096];
        for (;;)
        {
            // The loop ends once readProcessOutput returns zero or less, which it does when the
            // process has no more output.
            const int n = process.readProcessOutput (buffer, (int) sizeof (buffer));
            if (n <= 0)
                break;
            out.write (buffer, (size_t) n);
        }
        return out.getMemoryBlock();
    }

    juce::MemoryBlock runXclip (const juce::StringArray& arguments)
    {
        juce::StringArray command ("xclip", "-selection", "clipboard");
        command.addArray (arguments);
        juce::ChildProcess process;
        // An xclip that cannot start yields an empty block, which then fails the comparison.
        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return {};
        auto output = readAll (process);
        process.waitForProcessToFinish (test_support::hangMilliseconds);
        return output;
    }

    // The condition is checked before the deadline, so a condition already true returns at once.
    // Otherwise the loop sleeps 20 ms between checks and returns false once the counter passes the
    // deadline.
    bool waitFor (const std::function<bool()>& condition, int milliseconds = test_support::hangMilliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (20);
        }
        return true;
    }

    class X11ClipboardTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const char* display = std::getenv ("DISPLAY");
            if (display == nullptr || *display == 0)
                GTEST_SKIP() << "no X display";
            ours = platform::createX11Clipboard();
            other = platform::createX11Clipboard();
            // These are two separate display connections, so each sees the other's effects only
            // through the X server.
            ASSERT_NE (ours, nullptr);
            ASSERT_NE (other, nullptr);
        }

        std::unique_ptr<platform::ClipboardStore> ours, other;
    };
}

TEST_F (X11ClipboardTest, FormatNumbersAreTheDisplaysAtoms)
{
    EXPECT_TRUE (ours->isShared());
    const auto scene = ours->registerFormat (sceneFormat);
    EXPECT_NE (scene, 0u);
    // The same name registered again, or from the other connection, gives the same nonzero atom. A
    // different name gets a different atom, and an empty name gets 0.
    EXPECT_EQ (ours->registerFormat (sceneFormat), scene);
    EXPECT_EQ (other->registerFormat (sceneFormat), scene); // another connection, the same number
    EXPECT_NE (ours->registerFormat (parameterFormat), scene);
    EXPECT_EQ (ours->registerFormat ({}), 0u);
}

TEST_F (X11ClipboardTest, AnotherConnectionReadsOurPrivateTarget)
{
    ASSERT_TRUE (ours->put (sceneFormat, sceneBytes()));
    EXPECT_TRUE (ours->contains (sceneFormat));
    EXPECT_FALSE (ours->contains (parameterFormat));

    EXPECT_TRUE (other->contains (sceneFormat));
    EXPECT_FALSE (other->contains (parameterFormat));

    juce::MemoryBlock out;
    ASSERT_TRUE (other->get (sceneFormat, out));
    EXPECT_EQ (out, sceneBytes());
    EXPECT_FALSE (other->get (parameterFormat, out));
    // A failed get leaves out empty, even though it held the scene bytes from the call before.
    EXPECT_EQ (out.getSize(), 0u);

    // Putting again replaces the entry: one format of ours at a time.
    ASSERT_TRUE (ours->put (parameterFormat, juce::MemoryBlock ("<x/>", 5)));
    // The second put replaced the scene entry rather than adding to it.
    EXPECT_FALSE (other->contains (sceneFormat));
    ASSERT_TRUE (other->get (parameterFormat, out));
    // Five bytes: the four characters and the terminating zero.
    EXPECT_EQ (out, juce::MemoryBlock ("<x/>", 5));

    // The other connection takes the clipboard: ours loses its entry.
    ASSERT_TRUE (other->put (sceneFormat, juce::MemoryBlock ("new", 3)));
    // The loss of ownership reaches ours asynchronously, so the test polls for it.
    EXPECT_TRUE (waitFor ([&] { return ! ours->contains (parameterFormat); }));
    ASSERT_TRUE (ours->get (sceneFormat, out));
    EXPECT_EQ (out, juce::MemoryBlock ("new", 3));
}

TEST_F (X11ClipboardTest, XclipReadsOurTargetAndSeesItInTargets)
{
    ASSERT_TRUE (ours->put (sceneFormat, sceneBytes()));

    EXPECT_EQ (runXclip ({ "-o", "-t", sceneFormat }), sceneBytes());

    // TARGETS must list both our private target and TARGETS itself.
    const auto targets = runXclip ({ "-o", "-t", "TARGETS" }).toString();
    EXPECT_TRUE (targets.contains (sceneFormat)) << targets;
    EXPECT_TRUE (targets.contains ("TARGETS"));
}

TEST_F (X11ClipboardTest, TextCopiedInAnotherProgramReplacesOurFormats)
{
    // Twenty-one bytes: the twenty characters and the terminating zero.
    ASSERT_TRUE (ours->put (parameterFormat, juce::MemoryBlock ("<ParameterBlockSet/>", 21)));

    juce::TemporaryFile text;
    ASSERT_TRUE (text.getFile().replaceWithText ("copied elsewhere"));

    // xclip owns the clipboard in the foreground until someone else takes it.
    juce::ChildProcess xclip;
    ASSERT_TRUE (xclip.start (juce::StringArray ("xclip", "-selection", "clipboard", "-quiet", "-i",
                                                 text.getFile().getFullPathName()),
                              0));

    // Once xclip has taken ownership, neither connection offers our format any longer.
    EXPECT_TRUE (waitFor ([&] { return ! ours->contains (parameterFormat); }));
    EXPECT_FALSE (other->contains (parameterFormat));
    juce::MemoryBlock out;
    EXPECT_FALSE (ours->get (parameterFormat, out));

    // xclip offers the file's contents as plain text, which the same store can read.
    EXPECT_TRUE (ours->contains (platform::ClipboardStore::plainTextTarget));
    ASSERT_TRUE (ours->get (platform::ClipboardStore::plainTextTarget, out));
    EXPECT_EQ (out.toString(), "copied elsewhere");

    // Copying again in the editor takes the clipboard back; xclip ends.
    ASSERT_TRUE (ours->put (parameterFormat, juce::MemoryBlock ("<ParameterBlockSet/>", 21)));
    EXPECT_TRUE (xclip.waitForProcessToFinish (test_support::hangMilliseconds));
    xclip.kill();
    // Taking ownership back made xclip end, and the other connection sees our format again.
    EXPECT_TRUE (other->contains (parameterFormat));
}

TEST_F (X11ClipboardTest, AnOwnerAnsweringIncrementallyIsRefusedWithoutHarm)
{
    // A raw client that owns the clipboard and answers every request with the
    // start of an incremental transfer, as a program with large data would.
    Display* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    // A 1 by 1 window that is never mapped serves only as the selection owner.
    const Window window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom (display, "CLIPBOARD", False);
    const Atom incr = XInternAtom (display, "INCR", False);
    const Atom targets = XInternAtom (display, "TARGETS", False);
    const Atom scene = XInternAtom (display, sceneFormat.toRawUTF8(), False);
    XSetSelectionOwner (display, clipboard, window, CurrentTime);
    ASSERT_EQ (XGetSelectionOwner (display, clipboard), window);
    XFlush (display);

    std::atomic<bool> stop { false };
    std::atomic<int> incrementalAnswers { 0 };
    // The thread polls the raw display every 5 ms and answers each SelectionRequest; it reads
    // other events and discards them.
    std::thread owner ([&] {
        while (! stop)
        {
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
                if (event.type != SelectionRequest)
                    continue;
                const auto& request = event.xselectionrequest;
                if (request.target == targets)
                {
                    // Answering TARGETS with TARGETS and the scene atom makes the scene format
                    // appear available.
                    const Atom offered[] { targets, scene };
                    XChangeProperty (display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                                     reinterpret_cast<const unsigned char*> (offered), 2);
                }
                else
                {
                    // Any other target gets a property of type INCR holding a size of 1 << 24,
                    // that is 16777216 bytes, which opens an incremental transfer that never
                    // follows.
                    const long size = 1 << 24;
                    XChangeProperty (display, request.requestor, request.property, incr, 32, PropModeReplace,
                                     reinterpret_cast<const unsigned char*> (&size), 1);
                    ++incrementalAnswers;
                }
                // The SelectionNotify names the request's property, so the requestor reads what
                // was just written there.
                XEvent reply {};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.property = request.property;
                reply.xselection.time = request.time;
                XSendEvent (display, request.requestor, False, NoEventMask, &reply);
                XFlush (display);
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    });

    // Listed, but only to be had incrementally: refused, nothing read.
    EXPECT_TRUE (ours->contains (sceneFormat));
    juce::MemoryBlock out ("left", 4);
    // The get is refused and shrinks out from four bytes to none.
    EXPECT_FALSE (ours->get (sceneFormat, out));
    EXPECT_EQ (out.getSize(), 0u);
    // Exactly one incremental answer: the store asked once for the data and did not ask again.
    EXPECT_TRUE (waitFor ([&] { return incrementalAnswers.load() == 1; }));

    // The store still works afterwards.
    ASSERT_TRUE (ours->put (sceneFormat, sceneBytes()));
    // The put takes ownership from the raw client, and the other connection sees the new entry.
    EXPECT_TRUE (other->contains (sceneFormat));

    stop = true;
    // The thread is joined before the display is closed, since the thread uses that display.
    owner.join();
    XDestroyWindow (display, window);
    XCloseDisplay (display);
}

TEST (X11ClipboardOpenTest, AnUnreachableDisplayGivesNoStore)
{
    // An unreachable display gives nullptr rather than a store.
    EXPECT_EQ (platform::createX11Clipboard (":4711"), nullptr);
}

TEST (X11ClipboardLostDisplayTest, CallsFailQuietlyOnceTheServerIsGone)
{
    // A server of our own that the test can take away; Xlib's default would
    // end the process here. It picks a free display and names it on a pipe:
    // a fixed one was taken when two test runs shared the machine.
    int named[2];
    ASSERT_EQ (::pipe (named), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // In the child, the pipe's write end becomes descriptor 3, where -displayfd 3 makes Xvfb write
    // its display number and a newline; the read end is closed there.
    posix_spawn_file_actions_adddup2 (&actions, named[1], 3);
    posix_spawn_file_actions_addclose (&actions, named[0]);
    const char* arguments[] = { "Xvfb", "-displayfd", "3", "-nolisten", "tcp", nullptr };
    pid_t server = -1;
    const int spawned = ::posix_spawnp (&server, "Xvfb", &actions, nullptr, const_cast<char* const*> (arguments), environ);
    posix_spawn_file_actions_destroy (&actions);
    ::close (named[1]);
    // posix_spawnp returns nonzero when Xvfb cannot be started, and the test is then skipped.
    if (spawned != 0)
    {
        ::close (named[0]);
        GTEST_SKIP() << "no Xvfb";
    }

    // Kills and reaps the server on every way out of the test, including failed assertions; pid
    // becomes -1 once the test has done that itself.
    struct Ended
    {
        pid_t pid;
        ~Ended()
        {
            if (pid > 0)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
            }
        }
    } ended { server };

    // Until it names its display or ends, which closes the pipe.
    std::string number;
    char c = 0;
    // Reads a byte at a time until a newline arrives or read stops returning a byte. Read stops if
    // Xvfb ends, because the parent has closed its own write end.
    while (::read (named[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close (named[0]);
    ASSERT_FALSE (number.empty()) << "Xvfb named no display";
    const auto display = ":" + number;

    std::unique_ptr<platform::ClipboardStore> store;
    // The server may not accept connections at once, so creation is retried until it succeeds or
    // the wait runs out; the assertion below judges the result.
    waitFor ([&] { store = platform::createX11Clipboard (display.c_str()); return store != nullptr; });
    ASSERT_NE (store, nullptr);
    ASSERT_TRUE (store->put (sceneFormat, sceneBytes()));

    ::kill (server, SIGKILL);
    ::waitpid (server, nullptr, 0);
    ended.pid = -1;

    juce::MemoryBlock out;
    // The store may not notice the lost connection on the first call, so put is retried until it
    // fails.
    EXPECT_TRUE (waitFor ([&] { return ! store->put (sceneFormat, sceneBytes()); }));
    EXPECT_FALSE (store->contains (sceneFormat));
    EXPECT_FALSE (store->get (sceneFormat, out));
    // With no server, registerFormat gives 0, as it does for an empty name.
    EXPECT_EQ (store->registerFormat (parameterFormat), 0u);
    // Destroying the store after the server has gone must also pass without ending the process.
    store.reset();
}
