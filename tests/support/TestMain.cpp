#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/BareXServer.h"
#include "platform/ProcessThreads.h"
#include "platform/QueuedXEvents.h"
#include "platform/SanitizerDefaults.h"
#include "platform/WebViewChild.h"
#include "support/NeedsDisplay.h"
#include "support/Sanitizers.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
    // JUCE installs a forgiving X error handler only in a real application; in
    // a test binary Xlib's default one would end the process on the first
    // harmless error, such as a window of another test process vanishing while
    // the window system walks the tree. Behave as the application does.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    // Never called: it only tells the framework that this is a program of its
    // own (see main), as the editor is.
    juce::JUCEApplicationBase* noApplication() { return nullptr; }

    bool isWebViewChild = false;
    bool needsDisplay = false;

    // What DISPLAY says when the caller named no display. The framework would
    // open ":0" then, whichever server holds it: someone's desktop, or another
    // test's private one that may go away in the middle. Xlib cannot parse
    // this name, so it opens nothing, and the programs this one starts inherit
    // it; a test that needs a display and was not given one fails instead.
    constexpr const char* noDisplay = ":no-display";

    bool displayOpens (const char* name)
    {
        Display* display = XOpenDisplay (name);
        if (display == nullptr)
            return false;
        XCloseDisplay (display);
        return true;
    }
}

bool test_support::markProgramNeedsDisplay()
{
    needsDisplay = true;
    return true;
}

// Asked by LeakSanitizer, when the program runs under it, before its check at
// exit. The web view's child runs only GTK and WebKit, whose allocations for
// the life of the process are not this project's; and the leak check's tracer
// does not survive that process's threads.
extern "C" int __lsan_is_turned_off() { return isWebViewChild ? 1 : 0; }

// Every test binary runs with the framework initialised on its main thread
// (which is then the message thread) and with a scratch settings folder, so
// no test reads or writes the user's own configuration.
int main (int argc, char** argv)
{
    // A web view runs WebKit in a child process started from this very
    // executable with the framework's own argument; that child is no test run.
    if (platform::prepareWebViewChildProcess (argc, argv))
    {
        isWebViewChild = true;
        return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
    }

    // So that a web view starts its child by exec, as in the editor, instead
    // of forking a copy of this process with its threads and X connection.
    juce::JUCEApplicationBase::createInstance = &noApplication;

    ::testing::InitGoogleTest (&argc, argv);

    const char* named = std::getenv ("DISPLAY");
    const bool displayNamed = named != nullptr && *named != 0;
    if (! displayNamed)
        setenv ("DISPLAY", noDisplay, 1);

    platform::prepareBareXServer();
    XSetErrorHandler (&ignoreXError);

    // Listing needs no display: CTest lists every program before it gives
    // each entry a display.
    if (needsDisplay && ! GTEST_FLAG_GET (list_tests) && ! displayOpens (std::getenv ("DISPLAY")))
    {
        if (displayNamed)
            std::fprintf (stderr, "%s: its tests need an X display, and DISPLAY=%s does not open.\n", argv[0], named);
        else
            std::fprintf (stderr,
                          "%s: its tests need an X display, and DISPLAY names none. CTest gives each entry one of its "
                          "own then; by hand: tests/support/run-apart.sh --display %s [ARGUMENT...]\n",
                          argv[0],
                          argv[0]);
        return 1;
    }

    auto scratch = juce::File::createTempFile ("plavion-test-config");
    scratch.createDirectory();
    setenv ("XDG_CONFIG_HOME", scratch.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        std::optional<platform::QueuedXEventDispatch> queuedXEvents;
        if (displayNamed)
            queuedXEvents.emplace();
        result = RUN_ALL_TESTS();
        queuedXEvents.reset();
        // As the application does at shutdown: a drag's fading image must go
        // while the display is still there.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
    }
    scratch.deleteRecursively();

    // The framework's threads are stopped but may still be on their way out;
    // LeakSanitizer's check at exit must not race them. Bounded: a thread
    // that never ends is reported, and the check still runs. Only where that
    // check runs: ThreadSanitizer keeps a thread of its own to the end, and
    // every program would wait out the bound.
    if (&__asan_init != nullptr && ! platform::waitForOtherThreadsToEnd (std::chrono::seconds (60)))
        std::fprintf (stderr, "%s: %d threads still running 60 s after the framework's shutdown\n", argv[0],
                      platform::countProcessThreads() - 1);
    return result;
}
