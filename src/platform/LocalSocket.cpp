/*
 * Thin wrappers around Unix stream sockets: checking a private folder, binding and listening at a
 * path, reading the peer's credentials, and reads and writes that wait with poll and a timeout
 * before each step.
 */
#include "platform/LocalSocket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::local_socket
{
    bool preparePrivateFolder (const juce::File& folder)
    {
        const auto path = folder.getFullPathName();
        // An existing folder is accepted here and is checked below just like a new one.
        if (::mkdir (path.toRawUTF8(), 0700) != 0 && errno != EEXIST)
            return false;

        struct stat info
        {};
        // lstat does not follow links, so a symbolic link in the folder's place fails the S_ISDIR
        // test.
        if (::lstat (path.toRawUTF8(), &info) != 0)
            return false;

        // The folder must be owned by this user and have no group or other permission bits.
        return S_ISDIR (info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
    }

    bool fillAddress (const juce::File& socketFile, sockaddr_un& address)
    {
        std::memset (&address, 0, sizeof (address));
        address.sun_family = AF_UNIX;
        const auto path = socketFile.getFullPathName().toStdString();
        // sun_path must hold the path and its terminating zero; a longer path is refused rather
        // than cut.
        if (path.size() >= sizeof (address.sun_path))
            return false;
        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
        return true;
    }

    int listenAt (const juce::File& socketFile, int backlog)
    {
        sockaddr_un address {};
        if (! fillAddress (socketFile, address))
            return -1;

        // A leftover socket file at the path is removed first, since bind fails on a name that
        // exists.
        const auto path = socketFile.getFullPathName();
        ::unlink (path.toRawUTF8());

        const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;

        // The mode is set to 0600 after bind creates the file. When any step fails, the socket is
        // closed and -1 is returned.
        if (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
            || ::chmod (path.toRawUTF8(), 0600) != 0
            || ::listen (fd, backlog) != 0)
        {
            ::close (fd);
            return -1;
        }
        return fd;
    }

    std::optional<ucred> peerOf (int fd)
    {
        ucred peer {};
        socklen_t size = sizeof (peer);
        // SO_PEERCRED gives the pid, uid and gid of the process at the other end, as they were
        // when it connected.
        if (::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
            return std::nullopt;
        return peer;
    }

    bool waitFor (int fd, short events, int timeoutMs)
    {
        pollfd p { fd, events, 0 };
        for (;;)
        {
            // The timeout starts again after each EINTR. The result is true only when poll reports
            // one of the asked events; a timeout, an error, or only POLLHUP or POLLERR give false.
            const int r = ::poll (&p, 1, timeoutMs);
            if (r < 0 && errno == EINTR)
                continue;
            return r > 0 && (p.revents & events) != 0;
        }
    }

    bool readExactly (int fd, void* dest, std::size_t n, int timeoutMs)
    {
        auto* out = static_cast<char*> (dest);
        while (n > 0)
        {
            // The timeout holds for each wait, not for the whole read.
            if (! waitFor (fd, POLLIN, timeoutMs))
                return false;
            const auto got = ::read (fd, out, n);
            if (got < 0 && errno == EINTR)
                continue;
            // End of stream before n bytes have arrived is a failure.
            if (got <= 0)
                return false;
            out += got;
            n -= (std::size_t) got;
        }
        return true;
    }

    bool writeAll (int fd, const void* src, std::size_t n, int timeoutMs)
    {
        auto* in = static_cast<const char*> (src);
        while (n > 0)
        {
            if (! waitFor (fd, POLLOUT, timeoutMs))
                return false;
            // MSG_NOSIGNAL makes a closed peer give an error instead of raising SIGPIPE.
            const auto sent = ::send (fd, in, n, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            in += sent;
            n -= (std::size_t) sent;
        }
        return true;
    }
}
