#pragma once

/**
    What the framework's own connection to the X server holds that it has not
    handled yet. Xlib reads every event that arrives with a reply into its
    queue; the framework hears of its connection only when the socket has
    something new, so such an event (a window's focus, its exposure) waits
    until the server next sends anything. A test that waits for the program
    to settle waits for these too.

    Message thread only; without a display both do nothing.
*/
namespace platform::display_events
{
    /** Events read from the server and waiting in Xlib's queue. */
    int waitingUnhandled();

    /** Has the server send the framework an event that none of its windows
        acts on, so that it handles what waits in the queue. */
    void wakeHandling();
}
