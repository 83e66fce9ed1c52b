// Preloaded (LD_PRELOAD) into a test program by NoBorrowedDisplayTest.sh:
// every connection to an X server's socket it, or anything it starts, makes
// is written to the file PLAVION_X_CONNECT_LOG names, as "NUMBER DISPLAY PID"
// (the display connected to, and the DISPLAY the process ran under), so that
// a connection to a display nobody named shows even when no server listens
// there.

#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
    // The display number of an X server's socket, or -1: a local one is
    // "/tmp/.X11-unix/X<n>" (in the abstract namespace first, then as a file),
    // a remote one TCP port 6000 + n.
    long displayNumber (const sockaddr* address, socklen_t length)
    {
        if (address == nullptr)
            return -1;
        if (address->sa_family == AF_UNIX)
        {
            const auto* local = reinterpret_cast<const sockaddr_un*> (address);
            const auto start = (socklen_t) offsetof (sockaddr_un, sun_path);
            if (length <= start)
                return -1;
            char path[sizeof (local->sun_path) + 1] {};
            std::memcpy (path, local->sun_path, std::min ((size_t) (length - start), sizeof (local->sun_path)));
            const char* name = path[0] == 0 ? path + 1 : path;
            constexpr const char prefix[] = "/tmp/.X11-unix/X";
            if (std::strncmp (name, prefix, sizeof (prefix) - 1) != 0)
                return -1;
            return std::strtol (name + sizeof (prefix) - 1, nullptr, 10);
        }
        if (address->sa_family == AF_INET || address->sa_family == AF_INET6)
        {
            const auto port = ntohs (address->sa_family == AF_INET ? reinterpret_cast<const sockaddr_in*> (address)->sin_port
                                                                   : reinterpret_cast<const sockaddr_in6*> (address)->sin6_port);
            if (port >= 6000 && port < 6100)
                return port - 6000;
        }
        return -1;
    }
}

extern "C" int connect (int socket, const sockaddr* address, socklen_t length)
{
    using Connect = int (*) (int, const sockaddr*, socklen_t);
    static const auto real = reinterpret_cast<Connect> (dlsym (RTLD_NEXT, "connect"));

    const long number = displayNumber (address, length);
    const char* logName = std::getenv ("PLAVION_X_CONNECT_LOG");
    if (number >= 0 && logName != nullptr)
    {
        const char* display = std::getenv ("DISPLAY");
        char line[512];
        const int size = std::snprintf (line, sizeof (line), "%ld %s %d\n", number,
                                        display == nullptr ? "(unset)" : (*display == 0 ? "(empty)" : display), (int) getpid());
        const int fd = size > 0 && size < (int) sizeof (line) ? open (logName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
        if (fd >= 0)
        {
            // One write with O_APPEND: lines of processes side by side stay whole.
            [[maybe_unused]] const auto written = write (fd, line, (size_t) size);
            close (fd);
        }
    }
    return real (socket, address, length);
}
