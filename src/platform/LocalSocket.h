#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>

/**
    What the editor's own Unix sockets share: a folder only the user may enter,
    a socket file only the user may open in it, the peer's credentials, and
    reads and writes that a silent peer cannot hold for ever.
*/
namespace platform::local_socket
{
    /** Makes `folder` (0700) when it is missing. True when it is a folder of
        this user's that nobody else may enter: one that somebody else made
        for us, or opened up, is refused. */
    bool preparePrivateFolder (const juce::File& folder);

    /** The address of `socketFile`; false when its path is too long for one. */
    bool fillAddress (const juce::File& socketFile, sockaddr_un& address);

    /** A socket listening at `socketFile` (0600), replacing a file left there
        by a process that has gone; -1 when it cannot be made. The caller
        decides first that no live process serves it (a lock). */
    int listenAt (const juce::File& socketFile, int backlog);

    /** The process at the other end of a connected socket. */
    std::optional<ucred> peerOf (int fd);

    /** Waits until `fd` has one of `events`; false on time-out or error
        (a negative timeout waits without end). */
    bool waitFor (int fd, short events, int timeoutMs);

    /** Reads exactly n bytes or fails; each wait is bounded so that a peer
        that stops sending cannot hold the reader. */
    bool readExactly (int fd, void* dest, std::size_t n, int timeoutMs);

    /** Writes all n bytes or fails, never raising SIGPIPE. */
    bool writeAll (int fd, const void* src, std::size_t n, int timeoutMs);
}
