// Compiled on its own (JUCE_GUI_BASICS_INCLUDE_XHEADERS): the framework's X
// window system, which holds its connection, is declared only with Xlib's
// headers.
#include "platform/DisplayEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform::display_events
{
    namespace
    {
        ::Display* frameworkDisplay()
        {
            // Asking without creating never starts the window system, so before the framework
            // opens its connection both functions find no display and return.
            auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
            return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
        }
    }

    int waitingUnhandled()
    {
        auto* display = frameworkDisplay();
        if (display == nullptr)
            return 0;
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        // QueuedAlready counts only what Xlib has already read, without reading the socket or
        // flushing, so counting pulls in nothing new.
        return XEventsQueued (display, QueuedAlready);
    }

    void wakeHandling()
    {
        auto* display = frameworkDisplay();
        auto& desktop = juce::Desktop::getInstance();
        // The message is addressed to the first desktop component's native window; with no window
        // on screen nothing is sent.
        auto* window = desktop.getNumComponents() > 0 ? desktop.getComponent (0) : nullptr;
        auto* peer = window != nullptr ? window->getPeer() : nullptr;
        if (display == nullptr || peer == nullptr)
            return;

        const juce::XWindowSystemUtilities::ScopedXLock lock;
        static const Atom wake = XInternAtom (display, "_PLAVION_WAKE", False);
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = (::Window) peer->getNativeHandle();
        event.xclient.message_type = wake;
        event.xclient.format = 32;
        XSendEvent (display, event.xclient.window, False, NoEventMask, &event);
        // The flush sends the request without waiting. The event the server sends back makes the
        // socket readable, and the framework then handles what waited in the queue.
        XFlush (display);
    }
}
