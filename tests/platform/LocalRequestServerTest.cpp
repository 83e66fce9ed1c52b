/*
 * Exercises LocalRequestServer, which listens on a Unix socket in a private folder, reads
 * newline-ended requests from its peer and writes each asynchronous reply from the handler back as
 * a line. Each test makes a scratch folder, builds the server with this process's user and process
 * ids and starts it with a handler that answers from a detached thread. The test then talks to the
 * server through raw socket calls. The tests cover permissions, answer order, refusing other
 * processes, over-long lines and bytes that are not text.
 */
#include "platform/LocalRequestServer.h"

#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::LocalRequestServer;

namespace
{
    // The random name keeps runs apart, and deleting the folder both before and after means a
    // leftover folder cannot affect a test.
    struct RequestScratch
    {
        RequestScratch() { folder.deleteRecursively(); }
        ~RequestScratch() { folder.deleteRecursively(); }
        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("plavion-requests-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
        juce::File socket = folder.getChildFile ("requests.sock");
    };

    sockaddr_un addressOf (const juce::File& socketFile)
    {
        sockaddr_un a {};
        a.sun_family = AF_UNIX;
        std::strcpy (a.sun_path, socketFile.getFullPathName().toRawUTF8());
        return a;
    }

    // Only calls a forked child of a threaded program may make.
    int connectTo (const sockaddr_un& address)
    {
        // If connect fails, the descriptor is closed and -1 is returned, which callers check with
        // ASSERT_GE.
        const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        if (::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
        {
            ::close (fd);
            return -1;
        }
        return fd;
    }

    int connectTo (const juce::File& socketFile) { return connectTo (addressOf (socketFile)); }

    // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of SIGPIPE; the
    // result is true only when the whole text went out in one call.
    bool sendText (int fd, const char* text, std::size_t size) { return ::send (fd, text, size, MSG_NOSIGNAL) == (ssize_t) size; }

    bool sendText (int fd, const std::string& text) { return sendText (fd, text.data(), text.size()); }

    /** Lines read until `count` came, the peer closed or 10 s passed. */
    std::vector<std::string> readLines (int fd, std::size_t count)
    {
        std::vector<std::string> lines;
        std::string pending;
        while (lines.size() < count)
        {
            pollfd readable { fd, POLLIN, 0 };
            char buffer[256];
            if (::poll (&readable, 1, 10000) <= 0)
                break;
            const auto got = ::recv (fd, buffer, sizeof (buffer), 0);
            if (got <= 0)
                break;
            pending.append (buffer, (std::size_t) got);
            // Requests may arrive split across several recv calls, so pending holds a partial line
            // until its '\n' comes. Any '\r' stays in the line.
            for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
            {
                lines.push_back (pending.substr (0, end));
                pending.erase (0, end + 1);
            }
        }
        return lines;
    }

    bool closedWithoutAnswer (int fd)
    {
        pollfd readable { fd, POLLIN, 0 };
        char c = 0;
        // True only if the socket becomes readable within 10 s and recv then returns 0 or an
        // error: the peer closed without sending a byte. Any byte received makes it false.
        return ::poll (&readable, 1, 10000) > 0 && ::recv (fd, &c, 1, 0) <= 0;
    }

    /** Answers each request with "re:" and the request, from a thread of its own. */
    LocalRequestServer::Handler echoLater()
    {
        // The reply is called from a detached thread after the handler has returned, so the server
        // must hold back the next request until that answer is written.
        return [] (const juce::String& request, LocalRequestServer::Reply reply) {
            std::thread ([request, reply] { reply ("re:" + request); }).detach();
        };
    }
}

TEST (LocalRequestServer, AnswersItsPeerInTheOrderOfTheRequestsFromAPrivateSocket)
{
    RequestScratch s;
    // The server is built for this process's own user and process id, so only this process is
    // served.
    LocalRequestServer server (s.socket, getuid(), getpid());
    ASSERT_TRUE (server.start (echoLater()));

    struct stat info
    {};
    ASSERT_EQ (::stat (s.folder.getFullPathName().toRawUTF8(), &info), 0);
    // The folder must be 0700 and the socket 0600 after start.
    EXPECT_EQ (info.st_mode & 0777, 0700u);
    ASSERT_EQ (::stat (s.socket.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    // Three requests at once: each is read only once the one before was
    // answered, so the answers keep their order.
    const int fd = connectTo (s.socket);
    ASSERT_GE (fd, 0);
    // The CRLF ending of "two" is accepted and answered as "re:two".
    ASSERT_TRUE (sendText (fd, "one\ntwo\r\nthree\n"));
    EXPECT_EQ (readLines (fd, 3), (std::vector<std::string> { "re:one", "re:two", "re:three" }));
    ::close (fd);

    // The socket goes with the server.
    server.stop();
    EXPECT_FALSE (s.socket.exists());
}

TEST (LocalRequestServer, RefusesAFolderOthersMayEnter)
{
    RequestScratch s;
    ASSERT_TRUE (s.folder.createDirectory());
    ::chmod (s.folder.getFullPathName().toRawUTF8(), 0755);
    // Because the folder already exists with 0755, start must fail and create no socket.
    LocalRequestServer server (s.socket, getuid(), getpid());
    EXPECT_FALSE (server.start (echoLater()));
    EXPECT_FALSE (s.socket.exists());
}

TEST (LocalRequestServer, AnyOtherProcessIsClosedUnanswered)
{
    RequestScratch s;
    LocalRequestServer server (s.socket, getuid(), getpid());
    ASSERT_TRUE (server.start (echoLater()));

    // A child of this process, of the same user, is not the process served.
    const auto address = addressOf (s.socket);
    // The child uses only the raw helpers above and leaves through _exit, so none of the parent's
    // test machinery runs in it.
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        const int fd = connectTo (address);
        // Closed before the request, or after it without an answer.
        const bool refused = fd >= 0 && (! sendText (fd, "hello\n", 6) || closedWithoutAnswer (fd));
        ::_exit (refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    // Exit status 0 means the child connected but was refused; a failed connect also makes the
    // child exit with 1.
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "the child was answered";

    // The process served is still answered afterwards.
    const int fd = connectTo (s.socket);
    ASSERT_GE (fd, 0);
    ASSERT_TRUE (sendText (fd, "still there\n"));
    EXPECT_EQ (readLines (fd, 1), (std::vector<std::string> { "re:still there" }));
    ::close (fd);
}

TEST (LocalRequestServer, ALineLongerThanTheCapEndsItsConnection)
{
    RequestScratch s;
    LocalRequestServer server (s.socket, getuid(), getpid());
    ASSERT_TRUE (server.start (echoLater()));

    const int fd = connectTo (s.socket);
    ASSERT_GE (fd, 0);
    // One byte past the cap with no newline, so the line never ends within the limit.
    ASSERT_TRUE (sendText (fd, std::string (LocalRequestServer::maxLineBytes + 1, 'x')));
    EXPECT_TRUE (closedWithoutAnswer (fd));
    ::close (fd);

    // A reply owed to a connection that has gone is dropped; the next peer
    // is served.
    const int next = connectTo (s.socket);
    ASSERT_GE (next, 0);
    ASSERT_TRUE (sendText (next, "after\n"));
    EXPECT_EQ (readLines (next, 1), (std::vector<std::string> { "re:after" }));
    ::close (next);
}

TEST (LocalRequestServer, ARequestWhoseBytesAreNotTextArrivesMarked)
{
    RequestScratch s;
    LocalRequestServer server (s.socket, getuid(), getpid());
    ASSERT_TRUE (server.start (echoLater()));

    const int fd = connectTo (s.socket);
    ASSERT_GE (fd, 0);
    // Every case is sent on the same connection, one line each, and the answer to each must be
    // "re:" followed by textOf of its shown form.
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (sendText (fd, c.bytes + "\n"));
        EXPECT_EQ (readLines (fd, 1), (std::vector<std::string> { "re:" + test_support::textOf (c.shown).toStdString() }));
    }
    ::close (fd);
}
