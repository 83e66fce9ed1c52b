#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <thread>

namespace platform
{
    /**
        Serves requests of one line each over a Unix socket to one process: the
        socket file is the user's alone (0600, in a folder only the user may
        enter), and a connection from any process other than the one named is
        closed unanswered. A request is handed to the handler on the server's
        thread with a reply function that may be called from any thread, once;
        the next request of that connection is read only after its reply, so
        replies come in the order of the requests. A line longer than
        maxLineBytes ends its connection.
    */
    class LocalRequestServer
    {
    public:
        static constexpr std::size_t maxLineBytes = 64 * 1024;

        using Reply = std::function<void (const juce::String&)>;
        using Handler = std::function<void (const juce::String& request, Reply reply)>;

        LocalRequestServer (juce::File socketFile, uid_t peerUid, pid_t peerPid);
        ~LocalRequestServer();

        /** Starts serving; false when the socket's folder is not private or
            the socket cannot be made. */
        bool start (Handler handler);

        /** Stops serving and removes the socket file; replies still owed go nowhere. */
        void stop();

        const juce::File& getSocketFile() const noexcept { return socketFile; }

    private:
        struct Connection;
        struct Waker;

        void serve();
        bool readRequests (const std::shared_ptr<Connection>& connection);

        juce::File socketFile;
        uid_t expectedUid;
        pid_t expectedPid;
        Handler handler;
        int listenFd = -1;
        std::shared_ptr<Waker> waker;
        std::atomic<bool> stopping { false };
        std::thread server;

        JUCE_DECLARE_NON_COPYABLE (LocalRequestServer)
    };
}
