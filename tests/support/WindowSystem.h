#pragma once

namespace juce
{
    class ComponentPeer;
}

namespace test_support
{
    /** Whether the window system has ended every window another program put
        inside the peer's window (the web view's child process draws into one
        of its own there). Without a display: true. */
    bool noForeignWindowsInside (juce::ComponentPeer& peer);

    /** Whether the framework has handled every event the X server had sent it
        when this was called: a round trip brings them all into Xlib's queue,
        and the message loop empties it (pump it until this holds). Without a
        display: true. */
    bool everyXEventHandled();
}
