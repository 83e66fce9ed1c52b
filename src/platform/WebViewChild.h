#pragma once

namespace platform
{
    /**
        The framework's web view runs WebKit in a child process: this very
        executable, started again with "--juce-gtkwebkitfork-child". Every
        main() that may create a web view calls this first.

        In that child it arranges for SIGTERM to end the process with a normal
        exit. The framework gives the child 1.5 s to leave after "quit", then
        sends SIGTERM and waits, in a loop, for a normal exit; a child killed
        by the signal never gives one, and the program would spin for ever as
        it closes a web page. Returns true in the child (the framework's main
        then runs it), false in every other process.
    */
    bool prepareWebViewChildProcess (int argc, const char* const* argv);

    /**
        Keeps WebKit loaded in this process for the rest of its life. The
        framework loads it here too (to learn whether it is there) and
        unloads it at shutdown; but WebKit's JavaScript engine starts a thread
        of its own as it loads (its allocator's scavenger), which runs on in
        the unloaded code and takes the program down as it quits. Call once a
        web view has been made; nothing when WebKit is not loaded.
    */
    void keepWebViewLibraryLoaded();
}
