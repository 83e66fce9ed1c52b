#pragma once

#include <memory>

namespace platform
{
    /**
        Makes the message loop handle the X events that Xlib has already read.

        The framework handles its X connection's events when the connection's
        socket becomes readable. Xlib, though, also reads events while it waits
        for a reply, and the framework waits for replies of its own: it syncs
        with the server when it destroys a window, for one. The events read
        then wait in Xlib's queue while the socket stays quiet, until the server
        sends something else, such as the next mouse movement. So the expose
        that asks us to repaint what a closed dialog or menu uncovered waits
        too, and the dialog stays drawn for seconds: on a bare X server nobody
        else draws there (a window manager's traffic only hides the wait).

        While an object of this class lives, every event Xlib reads on the
        framework's connection wakes the message loop, which hands Xlib's queue
        to the framework's own handler. One at a time; make it on the message
        thread once the framework has its display, and delete it before the
        framework closes the display. Without a display it does nothing.
    */
    class QueuedXEventDispatch
    {
    public:
        QueuedXEventDispatch();
        ~QueuedXEventDispatch();

        QueuedXEventDispatch (const QueuedXEventDispatch&) = delete;
        QueuedXEventDispatch& operator= (const QueuedXEventDispatch&) = delete;

        /** False without a display (or when another object is active). */
        bool isActive() const noexcept { return hooks != nullptr; }

        struct Hooks;

    private:
        std::unique_ptr<Hooks> hooks;
    };
}
