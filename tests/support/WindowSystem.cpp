/*
 * Two X checks that tests poll. One opens a separate connection and asks whether a peer's native
 * window has any child windows. The other holds the framework's lock, syncs the framework's own
 * connection and checks whether its event queue is empty. Both are true when no display opens.
 */
#include "support/WindowSystem.h"

// Compiled with JUCE_GUI_BASICS_INCLUDE_XHEADERS: the framework then declares
// its window system, whose X connection is the one whose events count.
#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
    bool noForeignWindowsInside (juce::ComponentPeer& peer)
    {
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        // A failed query counts as false, not as "no children".
        const auto ok = XQueryTree (display, (::Window) peer.getNativeHandle(), &root, &parent, &children, &count) != 0;
        if (children != nullptr)
            XFree (children);
        XCloseDisplay (display);
        return ok && count == 0;
    }

    bool everyXEventHandled()
    {
        auto* windowSystem = juce::XWindowSystem::getInstance();
        auto* display = windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
        if (display == nullptr)
            return true;
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        // The round trip pulls every event the server has already sent into Xlib's queue, so
        // QLength can see them.
        XSync (display, False);
        return QLength (display) == 0;
    }
}
