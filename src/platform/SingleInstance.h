#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <sys/types.h>
#include <thread>

namespace platform
{
    /**
        One running editor per user. The first process to take the lock in the
        user's private runtime folder becomes the primary and listens on a Unix
        socket there; a later start sends its command line over that socket and
        quits.

        The socket lives in a folder only the user can enter, and the primary
        still checks every peer's uid (SO_PEERCRED). Frames are a 4-byte length
        and UTF-8 text, capped at maxMessageBytes; anything else is dropped.
        Bytes of a frame that are not UTF-8 arrive marked (textFromOutsideBytes).
    */
    class SingleInstance
    {
    public:
        static constexpr juce::uint32 maxMessageBytes = 64 * 1024;

        /** folder: where the lock and the socket live (created 0700 when missing).
            expectedPeerUid: whose connections the primary accepts; the current
            user unless a test says otherwise. */
        explicit SingleInstance (const juce::File& folder = getDefaultFolder(),
                                 uid_t expectedPeerUid = getuid());
        ~SingleInstance();

        /** True when this process holds the lock and serves the socket. */
        bool isPrimary() const noexcept { return primary; }

        /** Primary only: starts serving; each command line received is handed to
            the callback on the listener thread (the caller moves it to the
            message thread). */
        bool startListening (std::function<void (const juce::String&)> onCommandLine);
        void stopListening();

        /** Secondary only: delivers the command line to the primary and waits for
            its acknowledgement. */
        bool sendToPrimary (const juce::String& commandLine, int timeoutMilliseconds = 3000) const;

        juce::File getSocketFile() const { return folder.getChildFile ("instance.sock"); }

        /** $XDG_RUNTIME_DIR/telm-plavion-editor, or a 0700 folder named after the
            uid in the temporary folder when there is no runtime folder (or its
            name is not text). */
        static juce::File getDefaultFolder();

        /** Frames a message as the primary expects it: length, then text. */
        static juce::MemoryBlock frame (const juce::String& text);

    private:
        bool prepareFolder() const;
        void serve();
        void handleClient (int clientFd);

        juce::File folder;
        uid_t expectedUid;
        bool primary = false;
        int lockFd = -1;
        int listenFd = -1;
        int wakePipe[2] { -1, -1 };
        std::thread listener;
        std::function<void (const juce::String&)> callback;

        JUCE_DECLARE_NON_COPYABLE (SingleInstance)
    };
}
