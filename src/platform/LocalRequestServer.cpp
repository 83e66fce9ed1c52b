/*
 * Runs the one-line request server on a thread of its own. start makes the private socket and a
 * wake-up pipe; serve then polls the pipe together with either the listening socket or the one
 * client. readRequests splits the client's bytes into lines and hands each one to the handler with
 * a reply that acts once. The reply writes its line back, clears replyOwed and pokes the pipe,
 * which is how serve learns that it may read the next request. Pending replies share the
 * Connection and Waker, so both stay alive until those replies are gone.
 */
#include "platform/LocalRequestServer.h"

#include "platform/LocalSocket.h"
#include "platform/OutsideText.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace platform
{
    namespace
    {
        // Each wait of writeAll gives up after this long, and send ignores the outcome, so a
        // client that does not read cannot hold a replying thread for longer.
        constexpr int replyTimeoutMs = 5000;
    }

    /** One client: its socket, closed when the server and every reply still
        owed are done with it, and whether a reply is owed. */
    struct LocalRequestServer::Connection
    {
        explicit Connection (int fdIn) : fd (fdIn) {}
        ~Connection() { ::close (fd); }

        void send (const juce::String& text)
        {
            // CR and LF in the reply become spaces, so a reply is one line. The mutex keeps the
            // bytes of two writers apart.
            const auto line = text.replaceCharacters ("\r\n", "  ").toStdString() + "\n";
            const std::lock_guard<std::mutex> guard (writing);
            local_socket::writeAll (fd, line.data(), line.size(), replyTimeoutMs);
        }

        const int fd;
        std::mutex writing;
        // Set on the server's thread when a request is handed out and cleared by its reply on any
        // thread, hence atomic.
        std::atomic<bool> replyOwed { false };
        // Bytes received but not yet ended by a newline, together with whole lines read after one
        // whose reply is still owed.
        std::string pending;
    };

    /** Wakes the server's thread; shared with the replies still owed, which
        may come after the server has gone. */
    struct LocalRequestServer::Waker
    {
        ~Waker()
        {
            for (const int fd : fds)
                if (fd >= 0)
                    ::close (fd);
        }

        void poke() const
        {
            const char byte = 1;
            // The pipe is non-blocking: when it is full the write fails, but the read end is then
            // readable anyway, so the wake-up is not lost.
            [[maybe_unused]] const auto ignored = ::write (fds[1], &byte, 1);
        }

        void drain() const
        {
            char drained[64];
            // Reads the non-blocking pipe until read stops returning bytes, so the next poll
            // blocks until a new poke.
            while (::read (fds[0], drained, sizeof (drained)) > 0)
            {
            }
        }

        int fds[2] { -1, -1 };
    };

    LocalRequestServer::LocalRequestServer (juce::File socketFileIn, uid_t peerUid, pid_t peerPid)
        : socketFile (std::move (socketFileIn)), expectedUid (peerUid), expectedPid (peerPid)
    {
    }

    LocalRequestServer::~LocalRequestServer() { stop(); }

    bool LocalRequestServer::start (Handler handlerIn)
    {
        // The server does not start when it is already running or when the socket's folder is not
        // private; preparePrivateFolder also creates the folder.
        if (server.joinable() || ! local_socket::preparePrivateFolder (socketFile.getParentDirectory()))
            return false;

        // A backlog of 2, because only one client is served at a time; others wait in the queue
        // until it is gone.
        listenFd = local_socket::listenAt (socketFile, 2);
        if (listenFd < 0)
            return false;
        waker = std::make_shared<Waker>();
        // With O_NONBLOCK on both ends, poke does not block on a full pipe and drain does not
        // block on an empty one.
        if (::pipe2 (waker->fds, O_CLOEXEC | O_NONBLOCK) != 0)
        {
            waker.reset();
            ::close (listenFd);
            listenFd = -1;
            return false;
        }

        handler = std::move (handlerIn);
        stopping = false;
        // handler and stopping are set before the thread starts, so serve sees them.
        server = std::thread ([this] { serve(); });
        return true;
    }

    void LocalRequestServer::stop()
    {
        if (server.joinable())
        {
            // stopping is set before the poke, so the woken loop sees it at its next check and
            // leaves.
            stopping = true;
            waker->poke();
            server.join();
        }
        // Only the server's reference to the Waker goes here. Replies still owed keep their own,
        // and their pokes land in a pipe that nobody reads.
        waker.reset();
        // The socket file is removed only when a listening socket was made.
        if (listenFd >= 0)
        {
            ::close (listenFd);
            listenFd = -1;
            ::unlink (socketFile.getFullPathName().toRawUTF8());
        }
    }

    void LocalRequestServer::serve()
    {
        std::shared_ptr<Connection> client;
        while (! stopping)
        {
            // One client at a time; while its reply is owed only its hang-up counts.
            pollfd fds[2] { { waker->fds[0], POLLIN, 0 }, { -1, 0, 0 } };
            // While a reply is owed, the client's events are 0. poll still reports POLLHUP and
            // POLLERR, so a hang-up is seen while new bytes wait.
            if (client != nullptr)
                fds[1] = { client->fd, (short) (client->replyOwed ? 0 : POLLIN), 0 };
            else
                fds[1] = { listenFd, POLLIN, 0 };

            // There is no timeout: only a poke, a new connection or the client wakes the loop. Any
            // error other than EINTR ends serving.
            if (::poll (fds, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[0].revents != 0)
                waker->drain();

            if (client == nullptr)
            {
                if ((fds[1].revents & POLLIN) == 0)
                    continue;
                const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0)
                    continue;
                const auto peer = local_socket::peerOf (fd);
                // The peer's credentials must match both the expected user id and the expected
                // process id; any other connection is closed without an answer.
                if (! peer || peer->uid != expectedUid || peer->pid != expectedPid)
                {
                    ::close (fd);
                    continue;
                }
                client = std::make_shared<Connection> (fd);
            }
            else
            {
                // Woken by a reply that has gone, lines read with an earlier
                // request may be waiting.
                const auto events = fds[1].revents;
                // Reads when bytes arrived, or when no reply is owed (a reply has just gone, and
                // pending may hold whole lines); a failed read drops the client. A hang-up while a
                // reply is owed also drops it, but the Connection lives on through the reply's
                // shared reference.
                if (((events & POLLIN) != 0 || ! client->replyOwed) && ! readRequests (client))
                    client.reset();
                else if ((events & (POLLHUP | POLLERR)) != 0 && client->replyOwed)
                    client.reset();
            }
        }
    }

    bool LocalRequestServer::readRequests (const std::shared_ptr<Connection>& connection)
    {
        if (! connection->replyOwed)
        {
            char buffer[4096];
            // MSG_DONTWAIT because this also runs after a wake-up with nothing to read; EAGAIN
            // then means only that no new bytes came.
            const auto got = ::recv (connection->fd, buffer, sizeof (buffer), MSG_DONTWAIT);
            // Zero means the client has ended its stream. EAGAIN, EWOULDBLOCK and EINTR count as
            // no bytes.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return false;
            if (got > 0)
                connection->pending.append (buffer, (std::size_t) got);
        }

        while (! connection->replyOwed)
        {
            const auto end = connection->pending.find ('\n');
            // With no whole line, the connection lives only while the partial line stays within
            // maxLineBytes.
            if (end == std::string::npos)
                return connection->pending.size() <= maxLineBytes;
            if (end > maxLineBytes)
                return false;

            const auto line = connection->pending.substr (0, end);
            connection->pending.erase (0, end + 1);

            // Bytes that are not UTF-8 are marked rather than refused, and the CR of a CRLF line
            // ending is trimmed.
            const auto text = textFromOutsideBytes (line).trimCharactersAtEnd ("\r");
            // replyOwed is set before the handler runs, since the reply may come at once on any
            // thread. The loop reaches the next line only when the reply has already come.
            connection->replyOwed = true;
            // once makes every call after the first do nothing, so a repeated reply cannot clear
            // replyOwed for a later request or write a second line.
            auto once = std::make_shared<std::atomic<bool>> (false);
            handler (text, [waiting = waker, connection, once] (const juce::String& reply) {
                if (once->exchange (true))
                    return;
                connection->send (reply);
                connection->replyOwed = false;
                waiting->poke();
            });
        }
        return true;
    }
}
