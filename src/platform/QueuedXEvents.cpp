#include "platform/QueuedXEvents.h"

// Compiled with JUCE_GUI_BASICS_INCLUDE_XHEADERS (see CMakeLists.txt): the
// framework then declares its window system, whose display is the one to watch.
#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_events/native/juce_linux_EventLoopInternal.h>

// The extension writers' interface of Xlib: the hooks that turn wire events
// into queued ones.
#include <X11/Xlibint.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
    using WireToEvent = Bool (*) (Display*, XEvent*, xEvent*);

    /* Xlib calls a plain function for each event it reads, so the state the
       hooks need is one object at a time, reached through `active`. */
    struct QueuedXEventDispatch::Hooks
    {
        Display* display = nullptr;
        std::array<WireToEvent, 128> previous {};
        int wakeRead = -1, wakeWrite = -1;
        std::atomic<bool> wakePending { false };

        static inline std::atomic<Hooks*> active { nullptr };

        /** Converts as before, then makes sure the loop wakes up. May run on
            any thread that reads the display, with the display locked. */
        static Bool convert (Display* display, XEvent* event, xEvent* wire)
        {
            auto* hooks = active.load();
            if (hooks == nullptr)
                return False;

            const auto previous = hooks->previous[(size_t) (wire->u.u.type & 0x7f)];
            const auto converted = previous != nullptr ? previous (display, event, wire) : False;
            if (! hooks->wakePending.exchange (true))
            {
                const char byte = 1;
                while (::write (hooks->wakeWrite, &byte, 1) < 0 && errno == EINTR)
                {
                }
            }
            return converted;
        }

        /** On the message thread: the framework's handler reads Xlib's queue
            to its end. Where it was the one that read the events (the usual
            case) it finds nothing more and returns at once. */
        void wake()
        {
            char bytes[64];
            while (::read (wakeRead, bytes, sizeof (bytes)) > 0)
            {
            }
            wakePending = false;
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));
        }
    };

    QueuedXEventDispatch::QueuedXEventDispatch()
    {
        auto* windowSystem = juce::XWindowSystem::getInstance();
        auto* display = windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
        if (display == nullptr || Hooks::active.load() != nullptr)
            return;

        auto made = std::make_unique<Hooks>();
        made->display = display;
        int fds[2] { -1, -1 };
        if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        made->wakeRead = fds[0];
        made->wakeWrite = fds[1];

        hooks = std::move (made);
        Hooks::active = hooks.get();
        juce::LinuxEventLoop::registerFdCallback (hooks->wakeRead, [h = hooks.get()] (int) { h->wake(); });

        // Types 0 and 1 are errors and replies; every other number may be an
        // event, the extensions' (the shared-memory image's completion) too.
        // Locked, so that no other thread converts an event before the
        // converter it replaces is kept.
        XLockDisplay (display);
        for (int type = 2; type < (int) hooks->previous.size(); ++type)
            hooks->previous[(size_t) type] = XESetWireToEvent (display, type, &Hooks::convert);
        XUnlockDisplay (display);
    }

    QueuedXEventDispatch::~QueuedXEventDispatch()
    {
        if (hooks == nullptr)
            return;

        XLockDisplay (hooks->display);
        for (int type = 2; type < (int) hooks->previous.size(); ++type)
        {
            // An extension set up since then keeps its own converter.
            const auto current = XESetWireToEvent (hooks->display, type, hooks->previous[(size_t) type]);
            if (current != &Hooks::convert)
                XESetWireToEvent (hooks->display, type, current);
        }
        XUnlockDisplay (hooks->display);

        Hooks::active = nullptr;
        juce::LinuxEventLoop::unregisterFdCallback (hooks->wakeRead);
        ::close (hooks->wakeRead);
        ::close (hooks->wakeWrite);
    }
}
