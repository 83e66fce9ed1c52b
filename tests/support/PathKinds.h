#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace test_support
{
    /** One kind of thing a path can name where a reader expects a file. */
    struct PathKind
    {
        juce::String kind;
        juce::File path;
        bool isRegularFile; // a regular file, or a link that leads to one
    };

    /** Makes, in the folder, a path of every kind under the name stem plus
        extension: a regular file holding the bytes, a named pipe, a socket,
        a folder and a device, a symbolic link to each of them, a link that
        leads nowhere and a name that is not there. */
    inline std::vector<PathKind> makePathKinds (const juce::File& folder, const juce::String& extension,
                                                const std::vector<std::uint8_t>& regularBytes)
    {
        auto at = [&] (const char* stem) { return folder.getChildFile (juce::String (stem) + extension); };
        auto path = [] (const juce::File& f) { return f.getFullPathName().toStdString(); };

        const auto regular = at ("regular"), fifo = at ("fifo"), socket = at ("socket"), subfolder = at ("folder");
        const juce::File device ("/dev/null");

        {
            juce::FileOutputStream out (regular);
            EXPECT_TRUE (out.openedOk());
            out.write (regularBytes.data(), regularBytes.size());
        }
        EXPECT_EQ (::mkfifo (path (fifo).c_str(), 0644), 0);
        EXPECT_TRUE (subfolder.createDirectory().wasOk());

        const int s = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto socketPath = path (socket);
        EXPECT_LT (socketPath.size(), sizeof (address.sun_path));
        std::strncpy (address.sun_path, socketPath.c_str(), sizeof (address.sun_path) - 1);
        EXPECT_EQ (::bind (s, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
        ::close (s);

        std::vector<PathKind> kinds {
            { "regular file", regular, true },
            { "named pipe", fifo, false },
            { "socket", socket, false },
            { "folder", subfolder, false },
            { "device", device, false },
            { "missing", at ("missing"), false },
        };

        const std::vector<PathKind> targets (kinds.begin(), kinds.end());
        for (const auto& target : targets)
        {
            // The dangling link leads to a name of its own, which a test may
            // make without making the missing one.
            const auto link = folder.getChildFile ("link-to-" + target.kind.replaceCharacter (' ', '-') + extension);
            const auto destination = target.kind == "missing" ? at ("nowhere") : target.path;
            EXPECT_EQ (::symlink (path (destination).c_str(), path (link).c_str()), 0);
            kinds.push_back ({ target.kind == "missing" ? juce::String ("dangling link") : "link to " + target.kind, link, target.isRegularFile });
        }

        return kinds;
    }

    /** Opens every named pipe in the folder for writing, which lets go a
        reader waiting in open() on one. */
    inline void releasePipeReaders (const juce::File& folder)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        {
            struct stat info
            {};
            const auto file = entry.getFile().getFullPathName();
            if (::lstat (file.toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode))
            {
                const int fd = ::open (file.toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close (fd);
            }
        }
    }

    /**
        For calls that must run on the calling thread (the message thread):
        while it lives, a thread of its own waits; five seconds after it was
        made it counts as fired and lets go any reader waiting on a named
        pipe in the folder, again and again until it is destroyed.
    */
    class PipeWatchdog
    {
    public:
        explicit PipeWatchdog (const juce::File& folderToWatch)
            : folder (folderToWatch),
              thread ([this] {
                  std::unique_lock<std::mutex> guard (lock);
                  if (stopped.wait_for (guard, std::chrono::seconds (5), [this] { return stop; }))
                      return;
                  fired = true;
                  while (! stopped.wait_for (guard, std::chrono::milliseconds (100), [this] { return stop; }))
                      releasePipeReaders (folder);
              })
        {
        }

        ~PipeWatchdog()
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                stop = true;
            }
            stopped.notify_all();
            thread.join();
        }

        /** True when the call took longer than the five seconds. */
        bool hasFired()
        {
            const std::lock_guard<std::mutex> guard (lock);
            return fired;
        }

    private:
        const juce::File folder;
        std::mutex lock;
        std::condition_variable stopped;
        bool stop = false, fired = false;
        std::thread thread;
    };

    /** Runs the call on a thread of its own and waits up to five seconds for
        it to return. A call still waiting then (in open() on a named pipe,
        say) is a failure: it is let go by opening every named pipe in the
        folder for writing, so that the test can end. */
    inline bool returnsInTime (const juce::File& folder, const std::function<void()>& call)
    {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;

        std::thread worker ([&] {
            call();
            const std::lock_guard<std::mutex> guard (lock);
            done = true;
            finished.notify_all();
        });

        bool inTime = false;
        {
            std::unique_lock<std::mutex> guard (lock);
            inTime = finished.wait_for (guard, std::chrono::seconds (5), [&] { return done; });
        }

        while (! inTime)
        {
            releasePipeReaders (folder);

            std::unique_lock<std::mutex> guard (lock);
            if (finished.wait_for (guard, std::chrono::seconds (1), [&] { return done; }))
                break;
        }

        worker.join();
        return inTime;
    }
}
