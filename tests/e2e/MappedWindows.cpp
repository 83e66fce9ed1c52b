/*
 * Records each window the X server reports as mapped on the root, with its titled client window,
 * title and process id read at the moment of mapping, and the time it was later unmapped or
 * destroyed. start connects, interns the atoms that later reads and messages use, subscribes to
 * the root's substructure notifications and only then launches the watcher thread. That thread
 * drains events into windowMapped or windowGone and waits on the connection's descriptor between
 * batches. The handlers and the readers seen, waitFor and describe share the windows vector under
 * lock. The destructor raises stopping, joins the watcher and then disconnects.
 */
#include "MappedWindows.h"

#include "E2eHelpers.h"

#include <juce_core/juce_core.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace e2e
{
    namespace
    {
        // Replies and errors from xcb belong to the caller and are released with free, so this
        // deleter lets unique_ptr own them.
        struct FreeWithFree
        {
            void operator() (void* memory) const noexcept { std::free (memory); }
        };

        template <typename Reply>
        using Owned = std::unique_ptr<Reply, FreeWithFree>;

        // The clock that stamps mappedAt and goneAt.
        double now() { return juce::Time::getMillisecondCounterHiRes(); }

        /** A property's reply; null when the window has gone already (an
            error, which is dropped here rather than queued as an event). */
        Owned<xcb_get_property_reply_t> propertyOf (xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
        {
            xcb_generic_error_t* error = nullptr;
            Owned<xcb_get_property_reply_t> reply { xcb_get_property_reply (connection, cookie, &error) };
            // Owning the error frees it as the function returns, so the caller sees only a null
            // reply.
            Owned<xcb_generic_error_t> dropped { error };
            return reply;
        }

        std::string textOf (const xcb_get_property_reply_t* reply)
        {
            // Only 8-bit properties are read as text; a missing property or a 16- or 32-bit one
            // gives an empty string, which windowMapped treats as no title.
            if (reply == nullptr || reply->format != 8)
                return {};
            const auto* value = static_cast<const char*> (xcb_get_property_value (reply));
            // The value is not null-terminated, so its byte length bounds the copy.
            return std::string (value, (std::size_t) xcb_get_property_value_length (reply));
        }
    }

    MappedWindows::~MappedWindows()
    {
        // watch tests the flag once per loop, so the join waits for at most one 20 ms poll plus
        // the batch being drained.
        stopping = true;
        if (watcher.joinable())
            watcher.join();
        // xcb_connect returns an object even when it fails, and that object must still be
        // disconnected, so a failed start leaves it here for this call.
        if (connection != nullptr)
            xcb_disconnect (connection);
    }

    std::optional<std::string> MappedWindows::start()
    {
        connection = xcb_connect (nullptr, nullptr);
        // The message names DISPLAY as found, or an empty name when it is unset.
        if (xcb_connection_has_error (connection) != 0)
        {
            const char* display = std::getenv ("DISPLAY");
            return std::string ("cannot connect to the X display \"") + (display != nullptr ? display : "") + "\"";
        }

        // Interned on this thread before the watcher starts, so the watcher and askToClose read
        // these fields without locking.
        netWmName = atom ("_NET_WM_NAME");
        netWmPid = atom ("_NET_WM_PID");
        utf8String = atom ("UTF8_STRING");
        wmProtocols = atom ("WM_PROTOCOLS");
        wmDeleteWindow = atom ("WM_DELETE_WINDOW");
        netCloseWindow = atom ("_NET_CLOSE_WINDOW");

        // Any number of clients may take the root's structure notifications.
        const auto root = xcb_setup_roots_iterator (xcb_get_setup (connection)).data->root;
        // On the root this reports map, unmap and destroy of its children, which are the top-level
        // frames or unframed clients.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // A checked request waited on here turns a refusal into start's error rather than a
        // watcher that never hears anything.
        if (Owned<xcb_generic_error_t> error { xcb_request_check (
                connection, xcb_change_window_attributes_checked (connection, root, XCB_CW_EVENT_MASK, &mask)) })
            return std::string ("the X server refused to tell of its windows (error ") + std::to_string (error->error_code)
                + ")";

        watcher = std::thread ([this] { watch(); });
        return std::nullopt;
    }

    std::uint32_t MappedWindows::atom (const char* name) const
    {
        // only_if_exists 0 asks the server to create the atom when it is missing.
        const auto cookie = xcb_intern_atom (connection, 0, (std::uint16_t) std::strlen (name), name);
        const Owned<xcb_intern_atom_reply_t> reply { xcb_intern_atom_reply (connection, cookie, nullptr) };
        // A failed request gives XCB_ATOM_NONE.
        return reply != nullptr ? reply->atom : std::uint32_t (XCB_ATOM_NONE);
    }

    void MappedWindows::watch()
    {
        const auto descriptor = xcb_get_file_descriptor (connection);
        while (! stopping)
        {
            // A property read below may queue further events: they are taken
            // before the next wait.
            while (const Owned<xcb_generic_event_t> event { xcb_poll_for_event (connection) })
            {
                // The high bit marks events sent with SendEvent; masking it off handles those like
                // the server's own.
                switch (event->response_type & ~0x80)
                {
                    case XCB_MAP_NOTIFY:
                        windowMapped (reinterpret_cast<const xcb_map_notify_event_t*> (event.get())->window);
                        break;
                    case XCB_UNMAP_NOTIFY:
                        // Unmap and destroy both end a record; windowGone keeps only the first of
                        // them.
                        windowGone (reinterpret_cast<const xcb_unmap_notify_event_t*> (event.get())->window);
                        break;
                    case XCB_DESTROY_NOTIFY:
                        windowGone (reinterpret_cast<const xcb_destroy_notify_event_t*> (event.get())->window);
                        break;
                    default:
                        break;
                }
            }

            // A broken connection ends the watcher for good, and no later window is recorded.
            if (xcb_connection_has_error (connection) != 0)
                return;

            // Waits up to 20 ms for data; the result is ignored because the next
            // xcb_poll_for_event reads whatever arrived.
            pollfd readable { descriptor, POLLIN, 0 };
            ::poll (&readable, 1, 20);
        }
    }

    // Reads one unit of WM_NAME, because only its type matters (NONE means absent), then searches
    // the children depth-first, one level less each time. With windowMapped's depth of 3 it looks
    // at the frame and up to three levels below it. A vanished window, or no title at all, gives
    // 0.
    std::uint32_t MappedWindows::titledWindow (std::uint32_t window, int depth) const
    {
        const auto name = xcb_get_property (connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
        if (const auto reply = propertyOf (connection, name); reply != nullptr && reply->type != XCB_ATOM_NONE)
            return window;
        if (depth == 0)
            return 0;

        xcb_generic_error_t* error = nullptr;
        // The error is dropped as in propertyOf, and a window gone by now ends this branch with 0.
        const Owned<xcb_query_tree_reply_t> tree { xcb_query_tree_reply (connection, xcb_query_tree (connection, window), &error) };
        const Owned<xcb_generic_error_t> dropped { error };
        if (tree == nullptr)
            return 0;
        const auto* children = xcb_query_tree_children (tree.get());
        for (int i = 0; i < xcb_query_tree_children_length (tree.get()); ++i)
            if (const auto titled = titledWindow (children[i], depth - 1); titled != 0)
                return titled;
        return 0;
    }

    void MappedWindows::windowMapped (std::uint32_t window)
    {
        // The record is filled without the lock, which is taken only for the push, so readers are
        // not blocked during these round trips.
        Window record;
        record.id = window;
        record.mappedAt = now();

        // A window manager maps its frame, the program's window inside it.
        constexpr int framesDeep = 3;
        const auto client = titledWindow (window, framesDeep);
        // With no titled descendant, the top-level window itself is read.
        record.client = client != 0 ? client : window;

        // The editor's windows carry their title and process from before they
        // are mapped; a window gone before these are read keeps neither.
        const auto name = xcb_get_property (connection, 0, record.client, netWmName, utf8String, 0, 256);
        const auto legacyName = xcb_get_property (connection, 0, record.client, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        const auto pid = xcb_get_property (connection, 0, record.client, netWmPid, XCB_ATOM_CARDINAL, 0, 1);

        record.title = textOf (propertyOf (connection, name).get());
        // The legacy reply is always collected, but used only when _NET_WM_NAME was absent or
        // empty.
        if (const auto legacy = textOf (propertyOf (connection, legacyName).get()); record.title.empty())
            record.title = legacy;
        // The process id must be 32-bit and hold at least one value (4 bytes); otherwise pid stays
        // -1.
        if (const auto reply = propertyOf (connection, pid); reply != nullptr && reply->format == 32
            && xcb_get_property_value_length (reply.get()) >= 4)
            record.pid = (long) *static_cast<const std::uint32_t*> (xcb_get_property_value (reply.get()));

        const std::lock_guard<std::mutex> guard (lock);
        windows.push_back (std::move (record));
    }

    void MappedWindows::windowGone (std::uint32_t window)
    {
        const auto at = now();
        const std::lock_guard<std::mutex> guard (lock);
        // Only records without goneAt are stamped: a destroy after an unmap keeps the unmap time,
        // and an earlier record of a remapped id keeps its own.
        for (auto& record : windows)
            if (record.id == window && ! record.goneAt)
                record.goneAt = at;
    }

    std::vector<MappedWindows::Window> MappedWindows::seen() const
    {
        // Returns a copy, so callers iterate without holding the lock while the watcher appends.
        const std::lock_guard<std::mutex> guard (lock);
        return windows;
    }

    std::optional<MappedWindows::Window> MappedWindows::waitFor (const std::function<bool (const Window&)>& matches,
                                                                 std::chrono::milliseconds timeout) const
    {
        std::optional<Window> found;
        // Re-copies the list every 10 ms and returns the first match in mapping order, which may
        // be a window already gone.
        pollUntil ([&] {
            for (const auto& window : seen())
                if (matches (window))
                {
                    found = window;
                    return true;
                }
            return false;
        },
                   timeout, std::chrono::milliseconds (10));
        return found;
    }

    bool MappedWindows::askToClose (const Window& window, bool throughWindowManager)
    {
        const auto root = xcb_setup_roots_iterator (xcb_get_setup (connection)).data->root;
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        // The message always names the client window, even when it is delivered to the root.
        message.window = window.client;
        // With no mask and the client as the destination, the server delivers the event to the
        // client that created that window.
        std::uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
        auto destination = window.client;
        if (throughWindowManager)
        {
            // Source 2: a user's own action, as a pager's close button.
            message.type = netCloseWindow;
            message.data.data32[0] = XCB_CURRENT_TIME;
            message.data.data32[1] = 2;
            // Sent to the root with redirect so that the window manager, which selects it,
            // receives the request.
            mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            destination = root;
        }
        else
        {
            message.type = wmProtocols;
            message.data.data32[0] = wmDeleteWindow;
            message.data.data32[1] = XCB_CURRENT_TIME;
        }
        // Checked, so that a refusal such as a window that no longer exists returns false.
        const auto cookie = xcb_send_event_checked (connection, 0, destination, mask, reinterpret_cast<const char*> (&message));
        const Owned<xcb_generic_error_t> error { xcb_request_check (connection, cookie) };
        return error == nullptr;
    }

    std::string MappedWindows::describe() const
    {
        std::ostringstream text;
        for (const auto& window : seen())
        {
            // Times are cut to whole milliseconds.
            text << "window " << window.id << " (" << window.client << ") \"" << window.title << "\" of process " << window.pid << ", mapped at "
                 << (long long) window.mappedAt << " ms";
            if (window.goneAt)
                text << ", gone at " << (long long) *window.goneAt << " ms";
            text << '\n';
        }
        return text.str();
    }
}
