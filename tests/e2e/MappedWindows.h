#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace e2e
{
    /**
        Every top-level window mapped on the test's display while it watches,
        with its title and its owner's process as they were when it was
        mapped, and when it went away.

        It learns of them from the X server's own notifications, so a window
        that shows for a fraction of a second is seen however busy the
        machine is. Looking for one with xdotool, a process per look, missed
        the editor's communication dialog (a third of a second on screen)
        when each look took about 180 ms on a loaded machine.
    */
    class MappedWindows
    {
    public:
        struct Window
        {
            std::uint32_t id = 0; ///< the top-level window: a window manager's frame, or the client's own
            std::uint32_t client = 0; ///< the program's window, the one titled (the same as id without a frame)
            std::string title;
            long pid = -1;
            /** On juce::Time::getMillisecondCounterHiRes()'s clock. */
            double mappedAt = 0.0;
            std::optional<double> goneAt;
        };

        MappedWindows() = default;
        ~MappedWindows();

        MappedWindows (const MappedWindows&) = delete;
        MappedWindows& operator= (const MappedWindows&) = delete;

        /** Watches $DISPLAY from now on; the reason when it cannot. */
        std::optional<std::string> start();

        std::vector<Window> seen() const;

        /** The first window seen that `matches` accepts; waits up to `timeout`
            for the notifications to catch up. */
        std::optional<Window> waitFor (const std::function<bool (const Window&)>& matches,
                                       std::chrono::milliseconds timeout) const;

        /** One line per window seen, for a failure's message. */
        std::string describe() const;

        /** Asks the window's program to close it, as a user's click on a
            title bar's close button does: through the window manager, which
            tells the program (_NET_CLOSE_WINDOW), or without one as a
            window manager tells it (WM_DELETE_WINDOW). False when the X
            server refused. */
        bool askToClose (const Window& window, bool throughWindowManager);

    private:
        void watch();
        void windowMapped (std::uint32_t window);
        void windowGone (std::uint32_t window);
        std::uint32_t atom (const char* name) const;

        xcb_connection_t* connection = nullptr;
        /** The window itself when it carries a title, else the first of
            its descendants that does (the program's window in a frame). */
        std::uint32_t titledWindow (std::uint32_t window, int depth) const;

        std::uint32_t netWmName = 0, netWmPid = 0, utf8String = 0, wmProtocols = 0, wmDeleteWindow = 0, netCloseWindow = 0;
        std::atomic<bool> stopping { false };
        std::thread watcher;

        mutable std::mutex lock;
        std::vector<Window> windows;
    };
}
