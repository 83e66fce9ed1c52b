/*
 * Interns, once per process, the window-manager, drag-and-drop and clipboard atoms on the X server
 * that DISPLAY names, over a connection of its own. Thanks to call_once, repeated or concurrent
 * calls do nothing more. An unset or empty DISPLAY, or a server that refuses the connection,
 * leaves the function doing nothing.
 */
#include "platform/BareXServer.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <mutex>

namespace platform
{
    void prepareBareXServer()
    {
        static std::once_flag once;
        std::call_once (once, [] {
            const char* name = std::getenv ("DISPLAY");
            if (name == nullptr || *name == 0)
                return;

            // Deliberately kept open for the life of the process: closing the
            // last connection would let the server reset and drop the atoms.
            static Display* keeper = XOpenDisplay (name);
            if (keeper == nullptr)
                return;

            const char* names[] = {
                "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                "_NET_WM_PING", "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_WM_PID",
                "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
                "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_ICON",
                "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_CM_S0",
                "_MOTIF_WM_HINTS", "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
                "_XEMBED", "_XEMBED_INFO", "_XSETTINGS_SETTINGS", "_XSETTINGS_S0",
                "XdndAware", "XdndEnter", "XdndLeave", "XdndPosition", "XdndStatus", "XdndDrop",
                "XdndFinished", "XdndSelection", "XdndTypeList", "XdndActionList", "XdndActionCopy",
                "XdndActionPrivate", "XdndActionDescription", "XdndActionMove", "XdndActionLink",
                "XdndActionAsk", "UTF8_STRING", "CLIPBOARD", "TARGETS",
                "text/plain;charset=utf-8", "text/plain", "text/uri-list"
            };
            // The count comes from the array itself, so adding a name needs no other change.
            constexpr int count = (int) (sizeof (names) / sizeof (names[0]));
            Atom atoms[count] {};
            // With only_if_exists False, the server creates every name it lacks. The returned
            // atoms are not used: what matters is that they now exist.
            XInternAtoms (keeper, const_cast<char**> (names), count, False, atoms);
            // Waits until the server has processed every request before the once-block ends.
            XSync (keeper, False);
        });
    }
}
