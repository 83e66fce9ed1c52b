/*
 * Keeps one primary editor per user. The process that takes an exclusive flock on instance.lock in
 * a private folder listens on instance.sock, and later processes send it their command line. A
 * frame is a little-endian 32-bit byte count followed by UTF-8 text. The primary checks the peer's
 * uid, reads the frame with bounded waits, replies with one acknowledgement byte and then hands
 * the text to the callback. The listener thread runs serve until a byte on wakePipe makes it
 * return, so stopListening writes that byte before it joins.
 */
#include "platform/SingleInstance.h"

#include "platform/LocalSocket.h"
#include "platform/OutsideText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform
{
    namespace
    {
        // The single byte the primary sends back once a whole frame is read; sendToPrimary treats
        // any other reply as a failure.
        constexpr char acknowledgement = 'K';
        constexpr int peerTimeoutMs = 2000;
    }

    juce::File SingleInstance::getDefaultFolder()
    {
        // A folder whose name is not text cannot be named here: as one that
        // is not set.
        if (const char* runtime = std::getenv ("XDG_RUNTIME_DIR");
            runtime != nullptr && *runtime == '/' && isWellFormedText (runtime, std::strlen (runtime)))
            return juce::File (textFromOutsideString (runtime)).getChildFile ("telm-plavion-editor");

        // Fallback folder: uid 1000 gives /tmp/telm-plavion-editor-1000, which prepareFolder
        // refuses if somebody else made it.
        return juce::File ("/tmp").getChildFile ("telm-plavion-editor-" + juce::String ((int) getuid()));
    }

    juce::MemoryBlock SingleInstance::frame (const juce::String& text)
    {
        const auto utf8 = text.toStdString();
        juce::MemoryBlock block;
        const auto length = (juce::uint32) utf8.size();
        // The length is written little-endian: 300 bytes of text give the header 2C 01 00 00.
        const unsigned char header[4] { (unsigned char) (length & 0xff), (unsigned char) ((length >> 8) & 0xff),
                                        (unsigned char) ((length >> 16) & 0xff), (unsigned char) ((length >> 24) & 0xff) };
        block.append (header, 4);
        block.append (utf8.data(), utf8.size());
        return block;
    }

    SingleInstance::SingleInstance (const juce::File& folderIn, uid_t expectedPeerUid)
        : folder (folderIn), expectedUid (expectedPeerUid)
    {
        if (! prepareFolder())
        {
            // Without a private folder there is no safe hand-over: run alone.
            juce::Logger::writeToLog ("Single instance: no private runtime folder at " + folder.getFullPathName());
            primary = true;
            return;
        }

        const auto lockPath = folder.getChildFile ("instance.lock").getFullPathName();
        // The flock belongs to this open file, so it ends when lockFd is closed or the process
        // exits, a crash included.
        lockFd = ::open (lockPath.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd < 0)
        {
            primary = true;
            return;
        }

        // The lock, not the socket, decides who is primary: a socket file left
        // by a crashed editor does not keep the next one from starting.
        primary = ::flock (lockFd, LOCK_EX | LOCK_NB) == 0;
        if (! primary)
        {
            ::close (lockFd);
            lockFd = -1;
        }
    }

    SingleInstance::~SingleInstance()
    {
        stopListening();
        if (lockFd >= 0)
            ::close (lockFd);
    }

    bool SingleInstance::prepareFolder() const
    {
        return local_socket::preparePrivateFolder (folder);
    }

    bool SingleInstance::startListening (std::function<void (const juce::String&)> onCommandLine)
    {
        // Refused on a secondary, without the lock, or while already listening, so a second call
        // cannot replace the socket or the thread.
        if (! primary || lockFd < 0 || listenFd >= 0)
            return false;

        callback = std::move (onCommandLine);

        // Stale when it is there, since we hold the lock.
        listenFd = local_socket::listenAt (getSocketFile(), 8);
        if (listenFd < 0)
            return false;

        if (::pipe2 (wakePipe, O_CLOEXEC) != 0)
        {
            ::close (listenFd);
            listenFd = -1;
            return false;
        }

        // The thread uses this object's fields, so it must end before they go; the destructor's
        // stopListening joins it first.
        listener = std::thread ([this] { serve(); });
        return true;
    }

    void SingleInstance::stopListening()
    {
        if (listener.joinable())
        {
            const char wake = 1;
            [[maybe_unused]] auto ignored = ::write (wakePipe[1], &wake, 1);
            listener.join();
        }
        for (int& fd : wakePipe)
            if (fd >= 0)
            {
                ::close (fd);
                fd = -1;
            }
        // Only a process that made the socket removes its file, so a secondary's stopListening
        // leaves the primary's socket in place.
        if (listenFd >= 0)
        {
            ::close (listenFd);
            listenFd = -1;
            ::unlink (getSocketFile().getFullPathName().toRawUTF8());
        }
    }

    void SingleInstance::serve()
    {
        for (;;)
        {
            pollfd fds[2] { { listenFd, POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
            if (::poll (fds, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents != 0)
                return;
            if ((fds[0].revents & POLLIN) == 0)
                continue;

            const int client = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            // Clients are served one at a time on this thread, so the bounded waits also bound how
            // long the next client queues.
            handleClient (client);
            ::close (client);
        }
    }

    void SingleInstance::handleClient (int client)
    {
        const auto peer = local_socket::peerOf (client);
        if (! peer || peer->uid != expectedUid)
        {
            juce::Logger::writeToLog ("Single instance: refused a connection of uid " + juce::String (peer ? (int) peer->uid : -1));
            return;
        }

        unsigned char header[4] {};
        if (! local_socket::readExactly (client, header, 4, peerTimeoutMs))
            return;

        const juce::uint32 length = (juce::uint32) header[0] | ((juce::uint32) header[1] << 8)
            | ((juce::uint32) header[2] << 16) | ((juce::uint32) header[3] << 24);
        // The cap is checked before anything is allocated, so a header cannot ask for up to 4 GiB.
        if (length > maxMessageBytes)
        {
            juce::Logger::writeToLog ("Single instance: refused a message of " + juce::String (length) + " bytes");
            return;
        }

        // One extra zeroed byte keeps the buffer non-empty when length is 0 and keeps the text
        // terminated.
        juce::HeapBlock<char> text (length + 1, true);
        if (length > 0 && ! local_socket::readExactly (client, text.get(), length, peerTimeoutMs))
            return;

        // The acknowledgement goes out before the callback runs, so the sender does not wait on
        // the callback; a failed write still delivers the text.
        local_socket::writeAll (client, &acknowledgement, 1, peerTimeoutMs);

        // Another program's bytes: a file name in them that is not text is
        // shown marked, and refused in words, rather than lost unseen.
        if (callback)
            callback (textFromOutsideBytes (text.get(), length));
    }

    bool SingleInstance::sendToPrimary (const juce::String& commandLine, int timeoutMilliseconds) const
    {
        sockaddr_un address {};
        if (! local_socket::fillAddress (getSocketFile(), address))
            return false;

        // The same timeout bounds the connect retries and then each write and read, so the whole
        // call can take longer than timeoutMilliseconds.
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
        const auto message = frame (commandLine);
        // This is the primary's cap plus the 4-byte header, so a command line that is too long
        // fails here instead of being dropped by the primary.
        if (message.getSize() > maxMessageBytes + 4)
            return false;

        // The primary may hold the lock but not listen yet: retry until the deadline.
        for (;;)
        {
            const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return false;

            // A failed connect, when there is no socket yet or nobody listening, closes this
            // socket and retries every 50 ms; a connection that is made is tried only once.
            if (::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0)
            {
                char reply = 0;
                const bool ok = local_socket::writeAll (fd, message.getData(), message.getSize(), timeoutMilliseconds)
                    && local_socket::readExactly (fd, &reply, 1, timeoutMilliseconds)
                    && reply == acknowledgement;
                ::close (fd);
                return ok;
            }
            ::close (fd);

            if (juce::Time::getMillisecondCounter() >= deadline)
                return false;
            juce::Thread::sleep (50);
        }
    }
}
