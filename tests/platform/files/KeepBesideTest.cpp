/*
 * Checks platform::keepBeside, which sets aside what a path resolves to under a new name in the
 * path's own folder before a save replaces it. Each test works in a fresh temporary folder that
 * SetUp creates and TearDown removes. Each calls keepBeside with the tag "unreadable" and compares
 * the KeepResult's outcome, kept file and error text with what lies on disk. Saves go through
 * platform::saveFileAtomically, so the tests also show that a kept file outlives later saves
 * through the same path, even when it lies on another file system and its bytes must be copied.
 */
#include "platform/KeepBeside.h"
#include "platform/AtomicSave.h"

#include "support/FileBytes.h"
#include "support/PathKinds.h"
#include "support/SmallFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using Outcome = platform::KeepResult::Outcome;

    struct KeepBeside : ::testing::Test
    {
        void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }
        void TearDown() override { test_support::removeTree (folder); }

        // Stats the file, or lstats it when followLinks is false, so a kept entry that were itself
        // a link would show as one. A failing call records a nonfatal failure naming the path, and
        // the test goes on.
        static struct stat statOf (const juce::File& file, bool followLinks = true)
        {
            struct stat info
            {};
            const auto path = file.getFullPathName().toRawUTF8();
            EXPECT_EQ (followLinks ? ::stat (path, &info) : ::lstat (path, &info), 0) << path;
            return info;
        }

        // ASSERT inside a helper only returns from the helper: a failed save marks the test failed
        // but does not stop the caller.
        static void save (const juce::File& file, const char* text)
        {
            ASSERT_TRUE (platform::saveFileAtomically (file, text, std::strlen (text)).wasOk());
        }

        // A child path for this fixture only; SetUp makes it and TearDown removes the whole tree,
        // so nothing one test leaves behind reaches the next.
        const juce::File folder = test_support::uniqueTempChild ("keep-beside");
    };
}

TEST_F (KeepBeside, EveryKindOfPath)
{
    // What a save may replace is kept, as the thing it is (a link's
    // destination, never the link); what no save replaces is left alone.
    const std::map<juce::String, Outcome> expected {
        { "regular file", Outcome::kept },
        { "named pipe", Outcome::kept },
        { "socket", Outcome::kept },
        { "folder", Outcome::nothingToKeep },
        { "device", Outcome::nothingToKeep },
        { "missing", Outcome::nothingToKeep },
        { "dangling link", Outcome::nothingToKeep },
    };

    // The old bytes hold 0xe9 and a zero byte, so a copy that passed through text handling would
    // not compare equal.
    const std::vector<std::uint8_t> old { 'o', 'l', 'd', 0xe9, 0 };
    const auto kinds = test_support::makePathKinds (folder, ".xml", old);
    // A snapshot of the folder's names, used to prove that an outcome other than kept created
    // nothing.
    const auto made = test_support::namesIn (folder).joinIntoString (" ");
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.kind);
        // Drops the eight-character "link to " prefix, so a link is expected to behave as what it
        // points to: "link to socket" looks up "socket".
        const auto base = kind.kind.startsWith ("link to ") ? kind.kind.substring (8) : kind.kind;
        const auto result = platform::keepBeside (kind.path, "unreadable");

        ASSERT_EQ (result.outcome, expected.at (base)) << result.errorText;
        if (result.outcome != Outcome::kept)
        {
            EXPECT_EQ (test_support::namesIn (folder).joinIntoString (" "), made);
            continue;
        }

        EXPECT_EQ (result.keptFile.getParentDirectory(), kind.path.getParentDirectory());
        // The kept name is the path's own file name (for a link, the link's, not its
        // destination's), then ".unreadable-", eight digits, a dash, six digits and an optional
        // dash and number.
        EXPECT_TRUE (std::regex_match (result.keptFile.getFileName().toStdString(),
                                       std::regex (kind.path.getFileName().toStdString() + "\\.unreadable-[0-9]{8}-[0-9]{6}(-[0-9]+)?")))
            << result.keptFile.getFileName();

        // lstat on the kept file but stat on the path: for a link, the kept entry must carry the
        // destination's type and permission bits rather than be a link.
        const auto kept = statOf (result.keptFile, false);
        const auto original = statOf (kind.path);
        EXPECT_EQ (kept.st_mode, original.st_mode) << "the kind and mode of the file itself, not a link's";
        if (kind.isRegularFile)
        {
            // Only a regular file has bytes to compare; a pipe or socket is checked by its mode
            // alone.
            EXPECT_EQ (test_support::bytesOf (result.keptFile), old);
        }

        // The framework's deletion takes a socket for a folder.
        ASSERT_EQ (::unlink (result.keptFile.getFullPathName().toRawUTF8()), 0);
    }
}

TEST_F (KeepBeside, TheKeptBytesOutliveTheSavesThatReplaceTheFile)
{
    // Through a chain of two links, as a save follows it.
    const auto real = folder.getChildFile ("real.xml");
    // Saves go through a chain of two links, PreferencesData.xml to middle to real.xml; relative
    // link targets resolve against the link's own folder.
    const auto link = folder.getChildFile ("PreferencesData.xml");
    ASSERT_EQ (::symlink ("middle", link.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("real.xml", folder.getChildFile ("middle").getFullPathName().toRawUTF8()), 0);

    // Kept one after the other, within a second or not: each earlier one stays.
    std::vector<std::pair<juce::File, juce::String>> keptSoFar;
    // In each round a text is saved, kept, then overwritten with "replaced". Every file kept so
    // far must still hold its own text, so no later keep or save may touch an earlier copy.
    for (const char* text : { "first", "second", "third" })
    {
        SCOPED_TRACE (text);
        save (link, text);
        const auto result = platform::keepBeside (link, "unreadable");
        ASSERT_EQ (result.outcome, Outcome::kept) << result.errorText;
        save (link, "replaced");
        keptSoFar.emplace_back (result.keptFile, text);

        for (const auto& [file, bytes] : keptSoFar)
            EXPECT_EQ (file.loadFileAsString(), bytes) << file.getFileName();
    }

    EXPECT_EQ (real.loadFileAsString(), "replaced");
    // Two links, real.xml and three kept files.
    EXPECT_EQ (test_support::namesIn (folder).size(), 3 + 3);
}

TEST_F (KeepBeside, IntoAnotherFileSystemTheBytesAreCopied)
{
    // Skips rather than fails where the small file system cannot be mounted, and reports why.
    test_support::SmallFileSystem disk (64);
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot().toStdString();

    const auto elsewhere = disk.getFolder().getChildFile ("settings.xml");
    const std::string old ("old bytes \xe9");
    ASSERT_TRUE (elsewhere.replaceWithData (old.data(), old.size()));
    // A mode of 0600 on the destination lets the test check that the copy is no more readable than
    // the original.
    ASSERT_EQ (::chmod (elsewhere.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = folder.getChildFile ("PreferencesData.xml");
    ASSERT_EQ (::symlink (elsewhere.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    const auto result = platform::keepBeside (link, "unreadable");
    ASSERT_EQ (result.outcome, Outcome::kept) << result.errorText;
    // The kept file lies beside the link, not beside its destination on the other disk, so its
    // bytes had to be copied across file systems.
    EXPECT_EQ (result.keptFile.getParentDirectory(), folder);
    EXPECT_EQ (test_support::bytesOf (result.keptFile), test_support::bytesOf (elsewhere));
    EXPECT_EQ (statOf (result.keptFile, false).st_mode, (mode_t) (S_IFREG | 0600)) << "no one may read more of it than before";

    // After a save through the link, the copy still holds the old bytes.
    save (link, "new");
    EXPECT_EQ (test_support::bytesOf (result.keptFile), std::vector<std::uint8_t> (old.begin(), old.end()));

    // A named pipe has no bytes to copy: it cannot be kept, and says so.
    const auto pipe = disk.getFolder().getChildFile ("pipe.xml");
    // A pipe on the other disk: on the same file system a pipe is kept, but across file systems
    // there are no bytes to copy.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    const auto pipeLink = folder.getChildFile ("LicenseAccessURL.xml");
    ASSERT_EQ (::symlink (pipe.getFullPathName().toRawUTF8(), pipeLink.getFullPathName().toRawUTF8()), 0);
    const auto namesBefore = test_support::namesIn (folder).joinIntoString (" ");

    // Keeping fails, the error text names the link's path, and the folder's names are unchanged,
    // so no partial copy is left behind.
    const auto failed = platform::keepBeside (pipeLink, "unreadable");
    EXPECT_EQ (failed.outcome, Outcome::failed);
    EXPECT_TRUE (failed.errorText.contains (pipeLink.getFullPathName())) << failed.errorText;
    EXPECT_EQ (test_support::namesIn (folder).joinIntoString (" "), namesBefore);
}
