/*
 * Tests the launcher that hands a web address to an outside opener program. It checks which
 * addresses pass the check, and that an accepted address reaches the opener as one unchanged
 * argument with no shell expansion. It also checks that a refused address starts nothing, that a
 * missing opener fails, and that a descriptor left open in the test process does not reach the
 * opener. Each opener is a small shell script in a temporary folder. The script writes what it
 * sees to a .tmp file and then renames it, so a test polling for the final name never reads a
 * half-written record.
 */
#include "platform/UrlLauncher.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using platform::UrlLauncher;

namespace
{
    // One row of the address table: the text, and whether isLaunchableUrl must accept it.
    struct AddressCase
    {
        const char* address;
        bool launchable;
    };

    class AddressCheck : public ::testing::TestWithParam<AddressCase>
    {};

    /** A stand-in opener that writes each argument it gets on a line of its own. */
    class RecordingOpener
    {
    public:
        // printf '%s\n' prints each argument as given, so quotes, $ and backticks come out
        // literally, one argument per line.
        RecordingOpener()
        {
            folder.createDirectory();
            script = folder.getChildFile ("opener.sh");
            script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                        + record.getFullPathName() + ".tmp\"\nmv \"" + record.getFullPathName()
                                        + ".tmp\" \"" + record.getFullPathName() + "\"\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
        }

        ~RecordingOpener() { folder.deleteRecursively(); }

        // Polls every 10 ms until the record exists or hangMilliseconds pass. After a timeout the
        // comparison fails instead of the test hanging.
        juce::String waitForRecord() const
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) test_support::hangMilliseconds;
            while (! record.existsAsFile() && juce::Time::getMillisecondCounter() < deadline)
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            return record.loadFileAsString();
        }

        // Members are initialised in declaration order: folder comes before record, which is built
        // from it. script is set in the constructor.
        juce::File folder = test_support::uniqueTempChild ("url-launcher");
        juce::File record = folder.getChildFile ("arguments.txt");
        juce::File script;
    };
}

TEST_P (AddressCheck, OnlyAbsoluteWebAddressesWithAHostAreOpened)
{
    EXPECT_EQ (UrlLauncher::isLaunchableUrl (GetParam().address), GetParam().launchable) << GetParam().address;
}

// Accepted: http or https in any letter case, with a host and an optional user and port. Shell
// characters pass, since no shell sees them. Refused: no scheme, any other scheme, a missing // or
// an empty host, a leading dash, spaces, control characters and non-ASCII bytes.
INSTANTIATE_TEST_SUITE_P (Addresses, AddressCheck, ::testing::Values (AddressCase { "https://example.com/", true }, AddressCase { "http://example.com", true }, AddressCase { "HTTPS://example.com/path?q=1#top", true }, AddressCase { "https://user@example.com:8080/x", true }, AddressCase { "https://example.com/$(touch%20x)", true }, // harmless without a shell
                                                                      AddressCase { "", false }, AddressCase { "example.com", false }, AddressCase { "file:///etc/passwd", false }, AddressCase { "javascript:alert(1)", false }, AddressCase { "ftp://example.com/", false }, AddressCase { "https:example.com", false }, AddressCase { "https://", false }, AddressCase { "https:///path", false }, AddressCase { "https://:80/", false }, AddressCase { "-https://example.com", false }, AddressCase { "https://example.com/a b", false }, AddressCase { "https://example.com/\nsecond", false }, AddressCase { "https://ex\xc3\xa4mple.com/", false }));

TEST (UrlLauncher, HandsTheAddressOverAsOneLiteralArgument)
{
    RecordingOpener opener;
    const auto marker = opener.folder.getChildFile ("ran");
    // The query holds double quotes, $(...), ${IFS}, single quotes and backticks; a shell reading
    // it would run touch and create the marker.
    const juce::String address ("https://example.com/?a=\"$(touch${IFS}" + marker.getFullPathName() + ")\";b='`id`'&c=1");

    ASSERT_TRUE (UrlLauncher::openWith (opener.script.getFullPathName(), address));

    // The record must equal the address byte for byte on one line, which shows it arrived as
    // exactly one argument.
    EXPECT_EQ (opener.waitForRecord(), address + "\n");
    // No marker file means the command substitution was never expanded.
    EXPECT_FALSE (marker.exists());
}

namespace
{
    /** A file of /proc, which says it is empty until it is read. Copied
        through the stream buffer: GCC 12 at -O2 takes the end iterator of an
        istreambuf_iterator range for a possible null dereference. */
    std::string readProcFile (const std::string& path)
    {
        std::ifstream in (path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /** This process's children whose command line names `program`. */
    std::vector<pid_t> childrenRunning (const std::string& program)
    {
        std::vector<pid_t> found;
        // Each thread of this process keeps its own children list, so every task directory is
        // read.
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            std::istringstream children (readProcFile (task.getChildFile ("children").getFullPathName().toStdString()));
            // The children file is a list of pids separated by spaces, and extraction stops at its
            // end. cmdline holds the arguments separated by NUL bytes, so searching for the script
            // path finds it even when it is only an argument to the shell.
            for (pid_t pid = 0; children >> pid;)
                if (readProcFile ("/proc/" + std::to_string (pid) + "/cmdline").find (program) != std::string::npos)
                    found.push_back (pid);
        }
        return found;
    }
}

TEST (UrlLauncher, RefusesWithoutStartingAnything)
{
    // An opener that stops itself, to stay until it is ended: had the
    // refused call started it, it would be a child of this process when the
    // call returns (the spawn returns once the program runs).
    const auto folder = test_support::uniqueTempChild ("url-refusal");
    ASSERT_TRUE (folder.createDirectory());
    const auto opener = folder.getChildFile ("waiting-opener.sh");
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nkill -STOP $$\n", false, false, "\n"));
    opener.setExecutePermission (true);

    // A file: address is refused, so openWith returns false; the check below shows it returned
    // without spawning anything.
    EXPECT_FALSE (UrlLauncher::openWith (opener.getFullPathName(), "file:///etc/passwd"));
    // Had the opener started, its own kill -STOP would keep it alive, so it would still be listed
    // as a child here.
    const auto started = childrenRunning (opener.getFullPathName().toStdString());
    EXPECT_TRUE (started.empty()) << "the refused address started the opener";
    // Any opener found is killed so a failing run leaves no stopped process behind.
    for (const auto pid : started)
        ::kill (pid, SIGKILL);
    folder.deleteRecursively();
}

TEST (UrlLauncher, AMissingOpenerIsAFailure)
{
    EXPECT_FALSE (UrlLauncher::openWith ("/nonexistent/opener-program", "https://example.com/"));
    // An empty opener path fails as well.
    EXPECT_FALSE (UrlLauncher::openWith ({}, "https://example.com/"));
}

TEST (UrlLauncher, TheOpenerInheritsNoDescriptorsBeyondTheStandardThree)
{
    RecordingOpener opener;
    // A script that lists its open descriptors instead of its arguments.
    opener.script.replaceWithText ("#!/bin/sh\nls /proc/$$/fd > \"" + opener.record.getFullPathName() + ".tmp\"\nmv \""
                                       + opener.record.getFullPathName() + ".tmp\" \"" + opener.record.getFullPathName() + "\"\n",
                                   false, false, "\n");
    opener.script.setExecutePermission (true);

    // An inheritable descriptor, as libraries leave them (MIDI, X, JACK).
    constexpr int leaked = 200;
    // dup2 puts a copy at descriptor 200 without the close-on-exec flag, so only the launcher's
    // own handling can keep it out of the child.
    const int fd = ::open ("/dev/null", O_RDONLY);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::dup2 (fd, leaked), leaked);
    ::close (fd);

    ASSERT_TRUE (UrlLauncher::openWith (opener.script.getFullPathName(), "https://example.com/"));
    // trim drops the final newline, so fromLines gives no empty last entry.
    const auto descriptors = juce::StringArray::fromLines (opener.waitForRecord().trim());
    ::close (leaked);

    // Descriptor 0 must be listed, which shows the listing really came from the opener.
    EXPECT_TRUE (descriptors.contains ("0"));
    EXPECT_FALSE (descriptors.contains (juce::String (leaked))) << descriptors.joinIntoString (" ");
}
