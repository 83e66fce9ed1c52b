/*
 * Exercises the single-instance guard over a folder. The first object on a folder becomes primary
 * and listens on a Unix socket there, and a later one hands its command line over that socket. A
 * message travels as a four-byte little-endian length followed by that many bytes. The listener
 * answers K when it takes a message and closes without an answer on an oversize or short frame.
 * The tests also check the folder's permissions, recovery from a leftover socket file, refusal of
 * a peer with another uid, marking of bytes that are not UTF-8, and the choice of default folder
 * from XDG_RUNTIME_DIR.
 */
#include "platform/SingleInstance.h"
#include "platform/language/EnvironmentGuard.h"
#include "support/MessageLoop.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::SingleInstance;

namespace
{
    struct Scratch
    {
        // Deleting in both the constructor and the destructor clears a folder left by an earlier
        // run as well as the one this test made.
        Scratch() { folder.deleteRecursively(); }
        ~Scratch() { folder.deleteRecursively(); }
        // A random 64-bit suffix under the temp directory gives each Scratch its own folder name.
        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("plavion-si-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
    };

    // Collects delivered lines under a mutex, since the listener's callback may run on another
    // thread, and lets the test block until enough lines have arrived.
    struct Received
    {
        std::mutex m;
        std::condition_variable cv;
        juce::StringArray lines;

        void add (const juce::String& s)
        {
            std::lock_guard<std::mutex> l (m);
            lines.add (s);
            cv.notify_all();
        }

        bool waitForCount (int n, int ms)
        {
            std::unique_lock<std::mutex> l (m);
            // Returns false if fewer than n lines have arrived after ms milliseconds; the
            // predicate also covers spurious wakeups.
            return cv.wait_for (l, std::chrono::milliseconds (ms), [&] { return lines.size() >= n; });
        }
    };

    // Speaks to the socket directly, to send what a well-behaved editor never would.
    int connectRaw (const juce::File& socketFile)
    {
        const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a {};
        a.sun_family = AF_UNIX;
        std::strcpy (a.sun_path, socketFile.getFullPathName().toRawUTF8());
        // On a failed connect the descriptor is closed and -1 is returned; callers assert a
        // non-negative result.
        if (::connect (fd, reinterpret_cast<sockaddr*> (&a), sizeof (a)) != 0)
        {
            ::close (fd);
            return -1;
        }
        return fd;
    }

    bool peerClosedWithoutAnswer (int fd)
    {
        char c = 0;
        // recv returns 0 on an orderly close and -1 on error; either one means the listener sent
        // no reply byte.
        return ::recv (fd, &c, 1, 0) <= 0;
    }
}

TEST (SingleInstance, FirstIsPrimarySecondHandsOverItsCommandLine)
{
    Scratch s;
    SingleInstance first (s.folder);
    ASSERT_TRUE (first.isPrimary());

    Received got;
    ASSERT_TRUE (first.startListening ([&] (const juce::String& l) { got.add (l); }));

    SingleInstance second (s.folder);
    EXPECT_FALSE (second.isPrimary());
    // The quoted path with a blank in it is sent as one line and must arrive byte for byte.
    EXPECT_TRUE (second.sendToPrimary ("\"/home/u/my set.brasko_set\"", test_support::hangMilliseconds));

    ASSERT_TRUE (got.waitForCount (1, test_support::hangMilliseconds));
    EXPECT_EQ (got.lines[0], "\"/home/u/my set.brasko_set\"");
}

TEST (SingleInstance, FolderIsPrivateAndStaleSocketIsRecovered)
{
    Scratch s;
    {
        SingleInstance crashed (s.folder);
        // This instance listens and is then destroyed at the end of the block.
        ASSERT_TRUE (crashed.startListening ([] (const juce::String&) {}));
    }
    // A socket file left behind (as after a crash) must not block the next start.
    s.folder.getChildFile ("instance.sock").create();

    // A plain file now sits where the socket would be, yet the new instance still becomes primary
    // and can listen.
    SingleInstance next (s.folder);
    EXPECT_TRUE (next.isPrimary());
    Received got;
    ASSERT_TRUE (next.startListening ([&] (const juce::String& l) { got.add (l); }));
    EXPECT_TRUE (SingleInstance (s.folder).sendToPrimary ("x", test_support::hangMilliseconds));
    EXPECT_TRUE (got.waitForCount (1, test_support::hangMilliseconds));

    struct stat info
    {};
    ASSERT_EQ (::stat (s.folder.getFullPathName().toRawUTF8(), &info), 0);
    // Masked to its permission bits, 0700 means only the owner can read, write or enter the
    // folder.
    EXPECT_EQ (info.st_mode & 0777, 0700u);
}

TEST (SingleInstance, RefusesAFolderOthersCanEnter)
{
    Scratch s;
    ASSERT_TRUE (s.folder.createDirectory());
    ::chmod (s.folder.getFullPathName().toRawUTF8(), 0777);

    // Running alone is the safe answer: no lock or socket in a shared folder.
    SingleInstance instance (s.folder);
    // With the folder open to everyone the instance still reports itself primary, but
    // startListening refuses, so no socket is made there.
    EXPECT_TRUE (instance.isPrimary());
    EXPECT_FALSE (instance.startListening ([] (const juce::String&) {}));
}

TEST (SingleInstance, PeerOfAnotherUserIsRefused)
{
    Scratch s;
    // The primary expects a uid that is not ours, so our own connection is a stranger's.
    SingleInstance primary (s.folder, getuid() + 1);
    Received got;
    ASSERT_TRUE (primary.startListening ([&] (const juce::String& l) { got.add (l); }));

    EXPECT_FALSE (SingleInstance (s.folder).sendToPrimary ("\"/tmp/a.brasko_set\"", 500));
    // Waiting 300 ms with no line arriving confirms that the message was dropped, not merely slow.
    EXPECT_FALSE (got.waitForCount (1, 300));
}

TEST (SingleInstance, OversizedOrTruncatedFramesAreDropped)
{
    Scratch s;
    SingleInstance primary (s.folder);
    Received got;
    ASSERT_TRUE (primary.startListening ([&] (const juce::String& l) { got.add (l); }));

    {
        const int fd = connectRaw (primary.getSocketFile());
        ASSERT_GE (fd, 0);
        const juce::uint32 tooLong = SingleInstance::maxMessageBytes + 1;
        // The length is written least significant byte first: a length of 0x01020304 would go out
        // as 04 03 02 01.
        const unsigned char header[4] { (unsigned char) tooLong, (unsigned char) (tooLong >> 8),
                                        (unsigned char) (tooLong >> 16), (unsigned char) (tooLong >> 24) };
        ASSERT_EQ (::write (fd, header, 4), 4);
        // The header alone, one byte over the cap, is enough for the listener to close without an
        // answer.
        EXPECT_TRUE (peerClosedWithoutAnswer (fd));
        ::close (fd);
    }
    {
        const int fd = connectRaw (primary.getSocketFile());
        ASSERT_GE (fd, 0);
        const unsigned char header[4] { 10, 0, 0, 0 };
        ASSERT_EQ (::write (fd, header, 4), 4);
        ASSERT_EQ (::write (fd, "abc", 3), 3);
        ::shutdown (fd, SHUT_WR); // promised 10 bytes, sent 3
        // The half-close lets the listener reach end of stream after three of the ten promised
        // bytes, and it drops the frame without a reply.
        EXPECT_TRUE (peerClosedWithoutAnswer (fd));
        ::close (fd);
    }

    // The listener is still serving after both.
    EXPECT_TRUE (SingleInstance (s.folder).sendToPrimary ("ok", test_support::hangMilliseconds));
    ASSERT_TRUE (got.waitForCount (1, test_support::hangMilliseconds));
    // Exactly one line means that neither malformed frame delivered anything.
    EXPECT_EQ (got.lines.size(), 1);
    EXPECT_EQ (got.lines[0], "ok");
}

TEST (SingleInstance, AMessageAtTheCapStillPasses)
{
    Scratch s;
    SingleInstance primary (s.folder);
    Received got;
    ASSERT_TRUE (primary.startListening ([&] (const juce::String& l) { got.add (l); }));

    // Each 'a' is one UTF-8 byte, so the frame is exactly maxMessageBytes long and the received
    // length in characters must match it.
    const juce::String big = juce::String::repeatedString ("a", (int) SingleInstance::maxMessageBytes);
    EXPECT_TRUE (SingleInstance (s.folder).sendToPrimary (big, test_support::hangMilliseconds));
    ASSERT_TRUE (got.waitForCount (1, test_support::hangMilliseconds));
    EXPECT_EQ (got.lines[0].length(), big.length());
}

TEST (SingleInstance, ACommandLineWhoseBytesAreNotTextArrivesMarked)
{
    // Another program's bytes: a second start of an older editor, or any
    // program of the user's.
    Scratch s;
    SingleInstance primary (s.folder);
    Received got;
    ASSERT_TRUE (primary.startListening ([&] (const juce::String& l) { got.add (l); }));

    const auto& cases = test_support::outsideBytesCases();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int fd = connectRaw (primary.getSocketFile());
        ASSERT_GE (fd, 0);
        // Only the low byte of the header carries the length, so this assumes each shared case is
        // shorter than 256 bytes.
        const auto length = (unsigned char) c.bytes.size();
        const unsigned char header[4] { length, 0, 0, 0 };
        ASSERT_EQ (::write (fd, header, 4), 4);
        ASSERT_EQ (::write (fd, c.bytes.data(), c.bytes.size()), (ssize_t) c.bytes.size());
        char reply = 0;
        // Each connection waits for the reply before closing, so the listener has taken the frame
        // even when its bytes are not text.
        EXPECT_EQ (::recv (fd, &reply, 1, 0), 1);
        EXPECT_EQ (reply, 'K') << "taken, not dropped unseen";
        ::close (fd);
    }

    // Each connection is answered before the next one opens, so the lines are expected in the
    // order of the cases.
    ASSERT_TRUE (got.waitForCount ((int) cases.size(), test_support::hangMilliseconds));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (got.lines[(int) i], test_support::textOf (cases[i].shown)) << cases[i].what;
}

TEST (SingleInstance, ARuntimeFolderWhoseNameIsNotTextIsAsNone)
{
    // Both starts read the same variable, so they still meet in the same folder.
    EnvironmentGuard env;
    // The fallback is a folder under /tmp whose name ends in our uid.
    const auto fallback = juce::File ("/tmp").getChildFile ("telm-plavion-editor-" + juce::String ((int) getuid()));
    for (const auto& c : test_support::outsideBytesCases())
    {
        if (c.bytes.find ('\0') != std::string::npos)
            continue; // a variable's value ends at its first zero byte
        SCOPED_TRACE (c.what);
        // Each value puts the case's bytes after /run/user/; a value that is not text must make
        // getDefaultFolder ignore the variable.
        env.set ("XDG_RUNTIME_DIR", ("/run/user/" + c.bytes).c_str());
        EXPECT_EQ (SingleInstance::getDefaultFolder(), fallback);
    }

    env.set ("XDG_RUNTIME_DIR", "/run/user/1000");
    // A value that is text gives the fixed child folder inside that directory.
    EXPECT_EQ (SingleInstance::getDefaultFolder(), juce::File ("/run/user/1000/telm-plavion-editor"));
}
