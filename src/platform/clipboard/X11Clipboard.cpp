#include "platform/clipboard/ClipboardStore.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform
{
    namespace
    {
        /* Xlib reports protocol errors through one handler for the whole
           process, and its default handler ends the process. On our connections
           errors are expected (a requestor whose window went away before we
           answered) and are ignored; errors on other connections go to the
           handler that was there before us.

           A lost connection is reported likewise, through one I/O error
           handler whose default also ends the process (before the
           connection's own exit handler is asked). On our connections it
           returns, and the connection's exit handler marks it lost: a call
           that reaches the server just after it went away (before the worker
           has seen the socket close) must fail, not end the editor. */
        class ErrorRouting
        {
        public:
            static void add (Display* display)
            {
                const std::lock_guard<std::mutex> lock (mutex());
                if (! installed)
                {
                    previous() = XSetErrorHandler (&handle);
                    previousIo() = XSetIOErrorHandler (&handleIo);
                    installed = true;
                }
                displays().insert (display);
            }

            static void remove (Display* display)
            {
                const std::lock_guard<std::mutex> lock (mutex());
                displays().erase (display);
            }

        private:
            static int handle (Display* display, XErrorEvent* error)
            {
                XErrorHandler chained = nullptr;
                {
                    const std::lock_guard<std::mutex> lock (mutex());
                    if (displays().count (display) != 0)
                        return 0;
                    chained = previous();
                }
                return chained != nullptr ? chained (display, error) : 0;
            }

            static int handleIo (Display* display)
            {
                XIOErrorHandler chained = nullptr;
                {
                    const std::lock_guard<std::mutex> lock (mutex());
                    if (displays().count (display) != 0)
                        return 0;
                    chained = previousIo();
                }
                return chained != nullptr ? chained (display) : 0;
            }

            static std::mutex& mutex()
            {
                static std::mutex m;
                return m;
            }
            static std::set<Display*>& displays()
            {
                static std::set<Display*> s;
                return s;
            }
            static XErrorHandler& previous()
            {
                static XErrorHandler h = nullptr;
                return h;
            }
            static XIOErrorHandler& previousIo()
            {
                static XIOErrorHandler h = nullptr;
                return h;
            }
            static inline bool installed = false;
        };

        struct XFreeDeleter
        {
            void operator() (unsigned char* p) const noexcept
            {
                if (p != nullptr)
                    XFree (p);
            }
        };

        /*
            The CLIPBOARD selection through a connection of our own. One worker
            thread owns the connection: it serves other programs' requests for
            our data, and it runs every call of ours as a job, so Xlib is only
            ever used from that thread. A caller queues its job and waits for it
            with a time limit.

            While we own the selection, `served` holds the one entry we offer;
            losing the selection (another program copied) empties it.
        */
        class X11Clipboard final : public ClipboardStore
        {
        public:
            static std::unique_ptr<X11Clipboard> open (const char* displayName)
            {
                Display* display = XOpenDisplay (displayName);
                if (display == nullptr)
                    return nullptr;

                int pipeFds[2] { -1, -1 };
                if (pipe2 (pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
                {
                    XCloseDisplay (display);
                    return nullptr;
                }
                return std::unique_ptr<X11Clipboard> (new X11Clipboard (display, pipeFds));
            }

            ~X11Clipboard() override
            {
                {
                    const std::lock_guard<std::mutex> lock (jobMutex);
                    stopping = true;
                    jobs.clear();
                }
                wake();
                worker.join();

                // Closing a connection whose server has gone makes Xlib end the
                // process; such a connection is kept, unused, for the rest of
                // the run (the program is without its display anyway).
                if (connectionLost)
                {
                    keepLostConnection (display);
                }
                else
                {
                    XDestroyWindow (display, window);
                    XCloseDisplay (display);
                    ErrorRouting::remove (display);
                }
                ::close (wakeRead);
                ::close (wakeWrite);
            }

            juce::uint32 registerFormat (const juce::String& name) override
            {
                return call<juce::uint32> ([this, name] {
                    return (juce::uint32) intern (name);
                },
                                           0);
            }

            bool put (const juce::String& name, const juce::MemoryBlock& data) override
            {
                return call<bool> ([this, name, data] {
                    return takeSelection (intern (name), data);
                },
                                   false);
            }

            bool get (const juce::String& name, juce::MemoryBlock& out) override
            {
                out.reset();
                auto result = std::make_shared<juce::MemoryBlock>();
                const bool ok = call<bool> ([this, name, result] {
                    return read (intern (name), *result);
                },
                                            false);
                if (ok)
                    out.swapWith (*result);
                return ok;
            }

            bool contains (const juce::String& name) override
            {
                return call<bool> ([this, name] {
                    return offers (intern (name));
                },
                                   false);
            }

            bool isShared() const noexcept override { return true; }

        private:
            // How long we wait for the X server or another program to answer.
            static constexpr int replyTimeoutMs = 2000;
            // How long a caller waits for its job; a job may queue behind one
            // other that is waiting for its own answer.
            static constexpr int callTimeoutMs = 2 * replyTimeoutMs + 1000;

            X11Clipboard (Display* d, const int pipeFds[2])
                : display (d), wakeRead (pipeFds[0]), wakeWrite (pipeFds[1])
            {
                ErrorRouting::add (display);
                XSetIOErrorExitHandler (display, &onConnectionLost, this);

                // Never mapped: it only owns the selection and receives replies.
                window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
                XSelectInput (display, window, PropertyChangeMask);

                clipboardAtom = XInternAtom (display, "CLIPBOARD", False);
                targetsAtom = XInternAtom (display, "TARGETS", False);
                timestampAtom = XInternAtom (display, "TIMESTAMP", False);
                incrAtom = XInternAtom (display, "INCR", False);
                transferAtom = XInternAtom (display, "PLAVION_CLIPBOARD_TRANSFER", False);
                clockAtom = XInternAtom (display, "PLAVION_CLIPBOARD_CLOCK", False);

                // Replies larger than one request would need the incremental
                // protocol; we refuse those instead (our data is small).
                long maxUnits = XExtendedMaxRequestSize (display);
                if (maxUnits == 0)
                    maxUnits = XMaxRequestSize (display);
                maxServedBytes = (size_t) maxUnits * 4 - 1024;

                XFlush (display);
                worker = std::thread ([this] { run(); });
            }

            static void keepLostConnection (Display* lost)
            {
                // Never destroyed, so that the connections stay reachable to the end.
                static auto* mutex = new std::mutex();
                static auto* kept = new std::vector<Display*>();
                const std::lock_guard<std::mutex> lock (*mutex);
                kept->push_back (lost);
            }

            static void onConnectionLost (Display*, void* self)
            {
                // Returning keeps Xlib from ending the process; the connection
                // is unusable from now on and every call answers false.
                static_cast<X11Clipboard*> (self)->connectionLost = true;
            }

            template <typename R>
            R call (std::function<R()> job, R failure)
            {
                if (connectionLost)
                    return failure;

                auto task = std::make_shared<std::packaged_task<R()>> (std::move (job));
                auto result = task->get_future();
                {
                    const std::lock_guard<std::mutex> lock (jobMutex);
                    if (stopping)
                        return failure;
                    jobs.push_back ([task] { (*task)(); });
                }
                wake();

                if (result.wait_for (std::chrono::milliseconds (callTimeoutMs)) != std::future_status::ready)
                    return failure;
                return result.get();
            }

            void wake()
            {
                const char byte = 1;
                [[maybe_unused]] const auto written = ::write (wakeWrite, &byte, 1);
            }

            void run()
            {
                const int xfd = ConnectionNumber (display);
                for (;;)
                {
                    std::deque<std::function<void()>> batch;
                    {
                        const std::lock_guard<std::mutex> lock (jobMutex);
                        if (stopping)
                            return;
                        batch.swap (jobs);
                    }

                    if (! connectionLost)
                        dispatchPending();

                    for (auto& job : batch)
                        job();

                    if (! batch.empty())
                        continue;

                    pollfd fds[2] { { connectionLost ? -1 : xfd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };
                    if (::poll (fds, 2, -1) < 0)
                        continue;

                    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                        connectionLost = true;

                    if ((fds[1].revents & POLLIN) != 0)
                    {
                        char buffer[64];
                        while (::read (wakeRead, buffer, sizeof (buffer)) > 0)
                        {}
                    }
                }
            }

            void dispatchPending()
            {
                while (! connectionLost && XPending (display) > 0)
                {
                    XEvent event;
                    XNextEvent (display, &event);
                    handle (event);
                }
            }

            /** Waits for an event that `matches`, handling every other event
                meanwhile; false when none came in time. */
            bool waitFor (const std::function<bool (const XEvent&)>& matches, XEvent& found)
            {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (replyTimeoutMs);
                const int xfd = ConnectionNumber (display);

                for (;;)
                {
                    while (! connectionLost && XPending (display) > 0)
                    {
                        XNextEvent (display, &found);
                        if (matches (found))
                            return true;
                        handle (found);
                    }
                    if (connectionLost)
                        return false;

                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
                    if (left <= 0)
                        return false;

                    pollfd fd { xfd, POLLIN, 0 };
                    if (::poll (&fd, 1, (int) left) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                        connectionLost = true;
                }
            }

            void handle (const XEvent& event)
            {
                if (event.type == SelectionRequest)
                    answer (event.xselectionrequest);
                else if (event.type == SelectionClear && event.xselectionclear.selection == clipboardAtom)
                {
                    // A clear can be stale when we took the selection again
                    // since; only the server knows who owns it now.
                    if (XGetSelectionOwner (display, clipboardAtom) != window)
                    {
                        owner = false;
                        served.clear();
                    }
                }
            }

            void answer (const XSelectionRequestEvent& request)
            {
                XEvent reply {};
                auto& notify = reply.xselection;
                notify.type = SelectionNotify;
                notify.display = display;
                notify.requestor = request.requestor;
                notify.selection = request.selection;
                notify.target = request.target;
                notify.time = request.time;
                notify.property = None;

                // Clients older than ICCCM 2 name no property: use the target.
                const Atom property = request.property != None ? request.property : request.target;

                const bool ours = owner && request.selection == clipboardAtom
                    && (request.time == CurrentTime || request.time >= ownedSince);
                if (ours)
                {
                    if (request.target == targetsAtom)
                    {
                        std::vector<Atom> targets { targetsAtom, timestampAtom };
                        for (const auto& entry : served)
                            targets.push_back (entry.first);
                        XChangeProperty (display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                         reinterpret_cast<const unsigned char*> (targets.data()), (int) targets.size());
                        notify.property = property;
                    }
                    else if (request.target == timestampAtom)
                    {
                        const long stamp = (long) ownedSince;
                        XChangeProperty (display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                                         reinterpret_cast<const unsigned char*> (&stamp), 1);
                        notify.property = property;
                    }
                    else if (auto it = served.find (request.target);
                             it != served.end() && it->second.getSize() <= maxServedBytes)
                    {
                        XChangeProperty (display, request.requestor, property, request.target, 8, PropModeReplace,
                                         static_cast<const unsigned char*> (it->second.getData()),
                                         (int) it->second.getSize());
                        notify.property = property;
                    }
                }

                XSendEvent (display, request.requestor, False, NoEventMask, &reply);
                XFlush (display);
            }

            Atom intern (const juce::String& name)
            {
                if (connectionLost || name.isEmpty())
                    return None;
                if (auto it = atoms.find (name); it != atoms.end())
                    return it->second;
                const Atom atom = XInternAtom (display, name.toRawUTF8(), False);
                if (atom != None)
                    atoms.emplace (name, atom);
                return atom;
            }

            /** A server time stamp, from the notice of an empty property change;
                ICCCM asks owners not to take a selection at CurrentTime. */
            bool serverTime (Time& time)
            {
                XChangeProperty (display, window, clockAtom, XA_STRING, 8, PropModeAppend, nullptr, 0);
                XFlush (display);
                XEvent event;
                if (! waitFor ([this] (const XEvent& e) {
                        return e.type == PropertyNotify && e.xproperty.window == window
                            && e.xproperty.atom == clockAtom;
                    },
                               event))
                    return false;
                time = event.xproperty.time;
                return true;
            }

            bool takeSelection (Atom target, const juce::MemoryBlock& data)
            {
                if (target == None || connectionLost)
                    return false;

                // Like emptying the clipboard: what we offered before is gone
                // whatever happens next.
                served.clear();

                Time time = CurrentTime;
                if (! serverTime (time))
                    return false;

                served.emplace (target, data);
                XSetSelectionOwner (display, clipboardAtom, window, time);
                owner = XGetSelectionOwner (display, clipboardAtom) == window;
                if (! owner)
                {
                    served.clear();
                    return false;
                }
                ownedSince = time;
                return true;
            }

            bool read (Atom target, juce::MemoryBlock& out)
            {
                if (target == None || connectionLost)
                    return false;

                const Window current = XGetSelectionOwner (display, clipboardAtom);
                if (current == None)
                    return false;
                if (current == window)
                {
                    auto it = served.find (target);
                    if (! owner || it == served.end())
                        return false;
                    out = it->second;
                    return true;
                }

                // Some owners answer any target with what they hold; only a
                // target the owner lists is there.
                if (! offers (target))
                    return false;

                Atom type = None;
                return fetch (target, out, type);
            }

            bool offers (Atom target)
            {
                if (target == None || connectionLost)
                    return false;

                const Window current = XGetSelectionOwner (display, clipboardAtom);
                if (current == None)
                    return false;
                if (current == window)
                    return owner && served.count (target) != 0;

                juce::MemoryBlock list;
                Atom type = None;
                if (! fetch (targetsAtom, list, type) || type != XA_ATOM)
                    return false;

                const auto* bytes = static_cast<const char*> (list.getData());
                for (size_t offset = 0; offset + 4 <= list.getSize(); offset += 4)
                {
                    juce::uint32 atom = 0;
                    std::memcpy (&atom, bytes + offset, 4);
                    if (atom == target)
                        return true;
                }
                return false;
            }

            /** Asks the current owner for `target` and reads the answer. Items
                of 16 or 32 bits come back packed as 2 or 4 bytes each. */
            bool fetch (Atom target, juce::MemoryBlock& out, Atom& type)
            {
                XDeleteProperty (display, window, transferAtom);
                XConvertSelection (display, clipboardAtom, target, transferAtom, window, CurrentTime);
                XFlush (display);

                XEvent event;
                if (! waitFor ([this, target] (const XEvent& e) {
                        return e.type == SelectionNotify && e.xselection.requestor == window
                            && e.xselection.selection == clipboardAtom && e.xselection.target == target;
                    },
                               event))
                    return false;

                if (event.xselection.property == None)
                    return false;

                int format = 0;
                unsigned long count = 0, remaining = 0;
                unsigned char* raw = nullptr;
                const int status = XGetWindowProperty (display, window, event.xselection.property, 0,
                                                       (long) (maxDataBytes / 4), True, AnyPropertyType,
                                                       &type, &format, &count, &remaining, &raw);
                const std::unique_ptr<unsigned char, XFreeDeleter> bytes (raw);
                if (status != Success || type == None)
                    return false;

                // An incremental transfer (INCR) announces data too large for
                // one property; ours never is, so it is refused, as is anything
                // beyond our limit.
                if (type == incrAtom || remaining > 0 || bytes == nullptr)
                    return false;

                if (format == 8)
                {
                    out.replaceAll (bytes.get(), count);
                    return true;
                }

                // Xlib hands out 16-bit items as shorts and 32-bit items as longs.
                const size_t unit = format == 16 ? 2 : 4;
                out.setSize (count * unit);
                auto* dest = static_cast<char*> (out.getData());
                for (unsigned long i = 0; i < count; ++i)
                {
                    if (format == 16)
                    {
                        short item = 0;
                        std::memcpy (&item, bytes.get() + i * sizeof (short), sizeof (short));
                        const auto value = (juce::uint16) item;
                        std::memcpy (dest + i * unit, &value, unit);
                    }
                    else
                    {
                        long item = 0;
                        std::memcpy (&item, bytes.get() + i * sizeof (long), sizeof (long));
                        const auto value = (juce::uint32) item;
                        std::memcpy (dest + i * unit, &value, unit);
                    }
                }
                return true;
            }

            Display* const display;
            Window window = None;
            Atom clipboardAtom = None, targetsAtom = None, timestampAtom = None, incrAtom = None,
                 transferAtom = None, clockAtom = None;
            size_t maxServedBytes = 0;

            const int wakeRead;
            const int wakeWrite;

            std::mutex jobMutex;
            std::deque<std::function<void()>> jobs; // guarded by jobMutex
            bool stopping = false; // guarded by jobMutex
            std::atomic<bool> connectionLost { false };

            // Worker thread only.
            std::map<juce::String, Atom> atoms;
            std::map<Atom, juce::MemoryBlock> served;
            bool owner = false;
            Time ownedSince = CurrentTime;

            std::thread worker;

            JUCE_DECLARE_NON_COPYABLE (X11Clipboard)
        };
    }

    std::unique_ptr<ClipboardStore> createX11Clipboard (const char* displayName)
    {
        const char* name = displayName != nullptr ? displayName : std::getenv ("DISPLAY");
        if (name == nullptr || *name == 0)
            return nullptr;
        return X11Clipboard::open (name);
    }
}
