/*
 * Tests an atomic file save on POSIX. It must write the given bytes in one or more pieces, replace
 * or create its target while following links, keep an existing file's mode, and refuse paths that
 * are not regular files. On any failure it must leave the old file and no temporary file behind.
 * Each test works in a fresh folder that the fixture makes and removes, and most loop over the two
 * ways of making the temporary file, chosen through a global testing switch. A second global
 * switch makes a chosen save step fail, and TearDown puts both switches back so that one test
 * cannot affect the next.
 */
#include "platform/AtomicSave.h"
#include "platform/OutsideText.h"

#include "support/PathKinds.h"
#include "support/SmallFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace
{
    using platform::SaveStep;

    /** The two ways a save makes its temporary file. */
    struct Way
    {
        // Shown in SCOPED_TRACE so a failure says which way was in use.
        const char* name;
        // Passed to allowNamelessTemporaryFilesForTesting: false forces the named way.
        bool nameless;
    };
    // Tests loop over both entries, so each check runs once with nameless temporary files allowed
    // and once with them turned off.
    const Way ways[] = { { "nameless temporary file", true }, { "named temporary file", false } };

    struct AtomicSaveTest : ::testing::Test
    {
        // ASSERT in SetUp stops the test before its body runs if the folder cannot be made.
        void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }

        void TearDown() override
        {
            // Both switches are process-wide, so they are reset even when a test ends early on a
            // failed ASSERT.
            platform::failSavesAtForTesting (SaveStep::none);
            platform::allowNamelessTemporaryFilesForTesting (true);
            test_support::removeTree (folder);
        }

        // Switches the global setting, which stays in force until the next call or TearDown.
        static void use (const Way& way) { platform::allowNamelessTemporaryFilesForTesting (way.nameless); }

        static platform::SaveResult save (const juce::File& file, const juce::String& text,
                                          const platform::SaveOptions& options = {})
        {
            // The length passed is the UTF-8 byte count, not the character count: a two-byte
            // letter counts as 2.
            return platform::saveFileAtomically (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), options);
        }

        static juce::String contentOf (const juce::File& file)
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            return bytes.toString();
        }

        static mode_t modeOf (const juce::File& file)
        {
            struct stat info
            {};
            EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
            // The mask keeps the permission, setuid, setgid and sticky bits and drops the
            // file-type bits, so it compares directly with a chmod value.
            return info.st_mode & 07777;
        }

        static bool isLink (const juce::File& file)
        {
            struct stat info
            {};
            // lstat looks at the path itself, so a link is seen as a link and not as its
            // destination.
            return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
        }

        // A unique child per fixture instance, so tests never share a folder.
        const juce::File folder = test_support::uniqueTempChild ("atomic-save");
    };
}

TEST_F (AtomicSaveTest, WritesAndReplacesLeavingNothingElse)
{
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        use (way);
        const auto target = folder.getChildFile ("settings.xml");
        // Starts each way with no target, so the first save creates the file rather than replacing
        // one.
        target.deleteFile();

        ASSERT_TRUE (save (target, "first").wasOk());
        EXPECT_EQ (contentOf (target), "first");
        ASSERT_TRUE (save (target, "second, longer").wasOk());
        EXPECT_EQ (contentOf (target), "second, longer");
        // An empty text still counts as a save and leaves a zero-length file.
        ASSERT_TRUE (save (target, "").wasOk());
        EXPECT_EQ (target.getSize(), 0);

        // Pieces are written one after the other.
        const std::string head = "head:", body = "body";
        // Each piece is a pointer and a length, and the pieces land in the given order.
        ASSERT_TRUE (platform::saveFileAtomically (target, { { head.data(), head.size() }, { body.data(), body.size() } }).wasOk());
        EXPECT_EQ (contentOf (target), "head:body");

        // Only the target remains, so no temporary file is left after any of the saves.
        EXPECT_EQ (test_support::namesIn (folder), juce::StringArray ("settings.xml"));
    }

    // A folder that is not there: nothing is made.
    const auto nowhere = folder.getChildFile ("missing").getChildFile ("settings.xml");
    const auto result = save (nowhere, "text");
    // A missing parent folder fails at the open step, and the parent is not created.
    EXPECT_EQ (result.failedStep, SaveStep::open);
    EXPECT_TRUE (result.couldNotOpen());
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
}

TEST_F (AtomicSaveTest, EveryKindOfTarget)
{
    // What a save does to each kind of path: replaces a regular file (through
    // a link too, which stays a link), makes a missing one (a dangling link's
    // destination too), and refuses the rest, leaving it as it was. With the
    // settings' option a named pipe or a socket is replaced; never a folder or
    // a device.
    struct Expected
    {
        // The first field applies without replaceFifoOrSocket, the second with it.
        bool saved, savedReplacingPipes;
    };
    const std::map<juce::String, Expected> expected {
        { "regular file", { true, true } },
        { "named pipe", { false, true } },
        { "socket", { false, true } },
        { "folder", { false, false } },
        { "device", { false, false } },
        { "missing", { true, true } },
        { "dangling link", { true, true } },
    };

    for (const bool replacePipes : { false, true })
    {
        // The first pass replaces some entries with regular files, so the folder and its kinds are
        // rebuilt for each option value.
        test_support::removeTree (folder);
        ASSERT_TRUE (folder.createDirectory().wasOk());
        platform::SaveOptions options;
        options.replaceFifoOrSocket = replacePipes;

        for (const auto& kind : test_support::makePathKinds (folder, ".xml", { 'o', 'l', 'd' }))
        {
            SCOPED_TRACE (kind.kind + (replacePipes ? " (replacing pipes)" : ""));
            // "link to " is eight characters, so "link to folder" maps to "folder" and shares that
            // kind's expectations.
            const auto base = kind.kind.startsWith ("link to ") ? kind.kind.substring (8) : kind.kind;
            if (base == "device" && replacePipes)
                continue; // a fault here would replace the machine's /dev/null

            struct stat before
            {};
            // Records whether the path resolved and its type, so a refused save can be checked to
            // have changed neither.
            const bool existed = ::stat (kind.path.getFullPathName().toRawUTF8(), &before) == 0;
            const bool wasLink = isLink (kind.path);

            platform::SaveResult result;
            // returnsInTime makes a save that blocks on some kind of path fail the test instead of
            // hanging it.
            ASSERT_TRUE (test_support::returnsInTime (folder, [&] { result = save (kind.path, "new", options); }));

            const auto& e = expected.at (base);
            // The error text is shown when the outcome differs from the table.
            EXPECT_EQ (result.wasOk(), replacePipes ? e.savedReplacingPipes : e.saved) << result.errorText;
            EXPECT_EQ (isLink (kind.path), wasLink) << "a link stays a link, a file a file";

            struct stat after
            {};
            const bool exists = ::stat (kind.path.getFullPathName().toRawUTF8(), &after) == 0;
            if (result.wasOk())
            {
                EXPECT_TRUE (exists && S_ISREG (after.st_mode));
                EXPECT_EQ (contentOf (kind.path), "new");
            }
            else
            {
                // A refusal happens at the target step, before any temporary file is made, and the
                // message names the path.
                EXPECT_EQ (result.failedStep, SaveStep::target);
                EXPECT_TRUE (result.errorText.contains (kind.path.getFullPathName())) << result.errorText;
                ASSERT_EQ (exists, existed);
                // Compares only the S_IFMT type bits, so a pipe stays a pipe and a folder a
                // folder.
                EXPECT_EQ (after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the kind is kept";
            }
        }

        // The regular file a link leads to has the new content; nothing else
        // came into the folder.
        EXPECT_EQ (contentOf (folder.getChildFile ("regular.xml")), "new");
        // No entry of the temporary-file pattern survived any of the saves or refusals.
        for (const auto& name : test_support::namesIn (folder))
            EXPECT_FALSE (platform::isTemporaryFileName (name)) << name;
    }
}

TEST_F (AtomicSaveTest, LinksAreFollowedToTheirFile)
{
    // A relative link in a chain of two into another folder.
    const auto elsewhere = folder.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory().wasOk());
    const auto real = elsewhere.getChildFile ("real.ostr");
    ASSERT_TRUE (real.replaceWithText ("old"));
    // Link targets are relative to the link's folder: "link.ostr" leads to "middle", which leads
    // to "elsewhere/real.ostr".
    ASSERT_EQ (::symlink ("elsewhere/real.ostr", folder.getChildFile ("middle").getFullPathName().toRawUTF8()), 0);
    const auto link = folder.getChildFile ("link.ostr");
    ASSERT_EQ (::symlink ("middle", link.getFullPathName().toRawUTF8()), 0);

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        use (way);
        // The way's own name is the content, so each pass writes something new.
        ASSERT_TRUE (save (link, way.name).wasOk());
        EXPECT_TRUE (isLink (link));
        EXPECT_TRUE (isLink (folder.getChildFile ("middle")));
        EXPECT_EQ (contentOf (real), way.name);
        // The destination's folder holds only the real file afterwards.
        EXPECT_EQ (test_support::namesIn (elsewhere), juce::StringArray ("real.ostr"));
    }

    // A loop of links is refused.
    const auto a = folder.getChildFile ("a"), b = folder.getChildFile ("b");
    ASSERT_EQ (::symlink ("b", a.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("a", b.getFullPathName().toRawUTF8()), 0);
    // A loop of links does not resolve to any file, so the save is refused at the target step and
    // both links are left as they were.
    EXPECT_EQ (save (a, "x").failedStep, SaveStep::target);
    EXPECT_TRUE (isLink (a) && isLink (b));
}

TEST_F (AtomicSaveTest, ModesAreKept)
{
    // Sets a known umask for the kept-mode checks and keeps the old one to restore at the end.
    const auto previousMask = ::umask (022);

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        use (way);

        // Includes 0400: even a read-only file is expected to be replaced and keep its mode.
        for (const mode_t mode : { 0600u, 0640u, 0644u, 0400u, 0755u })
        {
            SCOPED_TRACE (mode);
            const auto file = folder.getChildFile ("kept");
            file.deleteFile();
            ASSERT_TRUE (file.replaceWithText ("old"));
            ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);

            ASSERT_TRUE (save (file, "new").wasOk());
            EXPECT_EQ (modeOf (file), mode);
            EXPECT_EQ (contentOf (file), "new");
        }

        // A new file gets what the umask leaves of 0666.
        for (const mode_t mask : { 022u, 077u, 027u })
        {
            SCOPED_TRACE (mask);
            ::umask (mask);
            const auto file = folder.getChildFile ("new");
            file.deleteFile();
            ASSERT_TRUE (save (file, "new").wasOk());
            // For example, 022 gives 0644, 077 gives 0600 and 027 gives 0640.
            EXPECT_EQ (modeOf (file), 0666 & ~mask);
        }
        ::umask (022);
    }

    ::umask (previousMask);
}

TEST_F (AtomicSaveTest, AFailureAtAnyStepKeepsTheOldFile)
{
    // Every step at which a save can be made to fail, from opening the temporary file to renaming
    // it over the target.
    const SaveStep steps[] = { SaveStep::open, SaveStep::write, SaveStep::flush, SaveStep::sizeCheck, SaveStep::rename };

    for (const auto& way : ways)
    {
        for (const bool existing : { true, false })
        {
            for (const auto step : steps)
            {
                // The step is shown as its integer value.
                SCOPED_TRACE (juce::String (way.name) + (existing ? ", existing file" : ", new file") + ", step "
                              + juce::String ((int) step));
                use (way);
                const auto file = folder.getChildFile ("data.bin");
                file.deleteFile();
                if (existing)
                {
                    ASSERT_TRUE (file.replaceWithText ("the old file"));
                    // A mode other than what a new file would get, so a replaced file would show
                    // up in the check below.
                    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0600), 0);
                }

                // Failure is injected for this one save only and turned off at once, so the next
                // round's setup files are written normally.
                platform::failSavesAtForTesting (step);
                const auto result = save (file, "the new file, which is longer");
                platform::failSavesAtForTesting (SaveStep::none);

                EXPECT_FALSE (result.wasOk());
                EXPECT_EQ (result.failedStep, step);
                EXPECT_TRUE (result.errorText.contains (file.getFullPathName())) << result.errorText;
                if (existing)
                {
                    EXPECT_EQ (contentOf (file), "the old file");
                    EXPECT_EQ (modeOf (file), 0600u);
                    // For an existing target, the message says the old file was kept.
                    EXPECT_TRUE (result.errorText.contains ("old file was left")) << result.errorText;
                }
                else
                {
                    EXPECT_FALSE (file.exists());
                }
                // One name for an existing target, none for a new one, so no temporary file
                // outlives a failure at any step.
                EXPECT_EQ (test_support::namesIn (folder).size(), existing ? 1 : 0) << test_support::namesIn (folder).joinIntoString (" ");
            }
        }
    }
}

TEST_F (AtomicSaveTest, AFullDiskNeverGivesAShortFile)
{
    // A small mounted file system, so some sizes cannot fit beside the old file. The test is
    // skipped where it cannot be mounted.
    test_support::SmallFileSystem disk (64);
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot().toStdString();

    const auto file = disk.getFolder().getChildFile ("PreferencesData.xml");
    int failures = 0, successes = 0;

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        use (way);

        // Sizes on both sides of what fits beside the old file.
        for (const int size : { 1000, 8000, 30000, 40000, 60000, 70000, 200000, 5000 })
        {
            // The last size, 5000, comes right after the largest, so a save just after a disk-full
            // failure is also tried.
            SCOPED_TRACE (size);
            const juce::String old ("old contents");
            // Rewrites the old content each round, so the old file always sits beside the
            // temporary file.
            ASSERT_TRUE (save (file, old).wasOk());

            const auto text = juce::String::repeatedString ("x", size);
            const auto result = save (file, text);

            if (result.wasOk())
            {
                ++successes;
                EXPECT_EQ (file.getSize(), size);
                EXPECT_EQ (contentOf (file), text);
            }
            else
            {
                ++failures;
                EXPECT_EQ (contentOf (file), old);
                // A full disk is reported with ENOSPC, and the old content is left intact, not cut
                // short.
                EXPECT_EQ (result.errorNumber, ENOSPC) << result.errorText;
            }
            EXPECT_EQ (test_support::namesIn (disk.getFolder()), juce::StringArray ("PreferencesData.xml"));
        }
    }

    // Both outcomes must occur; otherwise the sizes did not straddle the space left.
    EXPECT_GT (failures, 0);
    EXPECT_GT (successes, 0);
}

// The temporary file shows in its folder for a moment: a long name is cut
// before a letter, never inside one, so that its name stays text.
TEST_F (AtomicSaveTest, TemporaryNamesOfLongNamesAreCutBetweenLetters)
{
    // Letters of two, three and four UTF-8 bytes.
    for (const char* letter : { "\xc3\xa9", "\xe3\x81\x82", "\xf0\x9f\x8e\xb9" })
    {
        // One ASCII letter first, so that no width of letter divides the room left.
        const auto name = "x" + juce::String::repeatedString (juce::String::fromUTF8 (letter), 100) + ".xml";
        // The name is long enough that it has to be shortened.
        const auto temporary = platform::temporaryFileNameFor (name);
        EXPECT_TRUE (platform::isWellFormedText (temporary.toRawUTF8(), std::strlen (temporary.toRawUTF8()))) << letter;
        EXPECT_TRUE (platform::isTemporaryFileName (temporary)) << letter;
        // The leading dot hides the temporary file, and the cut keeps at least one whole letter
        // after the "x".
        EXPECT_TRUE (temporary.startsWith (".x" + juce::String::fromUTF8 (letter))) << letter;
    }
}

TEST_F (AtomicSaveTest, OnlyStaleTemporaryFilesOfOurOwnAreRemoved)
{
    // A process that has ended.
    const auto child = ::fork();
    // The child ends at once; waitpid reaps it, so its pid names a process known to have ended.
    if (child == 0)
        ::_exit (0);
    ASSERT_GT (child, 0);
    ASSERT_EQ (::waitpid (child, nullptr, 0), child);

    // Names of our pattern: this host's, for a given process.
    const auto ours = platform::temporaryFileNameFor ("settings.xml");
    ASSERT_TRUE (platform::isTemporaryFileName (ours));
    // The ".<pid>." field of our own name, which ofProcess swaps for another process id.
    const auto pidField = juce::String (".") + juce::String ((int) ::getpid()) + ".";
    auto ofProcess = [&] (long process) { return ours.replace (pidField, "." + juce::String ((juce::int64) process) + "."); };
    auto otherHost = [&] (const juce::String& name) {
        // 14 is the marker's length, so at points to the eight-character field after it.
        const auto at = name.indexOf (".plavion-save.") + 14;
        // Swaps that field between two different values, so the name reads as another host's.
        return name.substring (0, at) + (name.substring (at, at + 8) == "00000000" ? "00000001" : "00000000") + name.substring (at + 8);
    };

    struct Case
    {
        juce::String name;
        bool old; // last changed two minutes ago
        bool removed;
    };
    // Pid 1 always runs, so names for it stand for a saver still at work. Only names matching the
    // pattern, hidden, and either old or from an ended process on this host, should be removed.
    const Case cases[] = {
        { ofProcess (child), false, true }, // its saver ended
        { ofProcess (1), false, false }, // its saver still runs
        { ofProcess (1) + "x", true, false }, // not our pattern (seven random characters)
        { ofProcess (1).replace ("settings", "a"), true, true }, // old
        { otherHost (ofProcess (child)), false, false }, // another machine's, maybe still saving
        { otherHost (ofProcess (child)).replace ("settings", "b"), true, true },
        { ofProcess (child).substring (1), true, false }, // not hidden
        { ".settings.xml.swp", true, false }, // another program's
        { ".settings.xml.plavion-save.zzzzzzzz.1.abcdef", true, false },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithText ("x")) << c.name;
        if (c.old)
        {
            // Two minutes back, for both access and modification times.
            const utimbuf times { std::time (nullptr) - 120, std::time (nullptr) - 120 };
            ASSERT_EQ (::utime (file.getFullPathName().toRawUTF8(), &times), 0);
        }
    }

    // Things that are not files keep their names whatever they are called.
    const auto folderOfPattern = folder.getChildFile (ofProcess (child).replace ("settings", "folder"));
    // A folder and a dangling link with pattern names must survive, since only regular files are
    // removed.
    ASSERT_TRUE (folderOfPattern.createDirectory().wasOk());
    const auto linkOfPattern = folder.getChildFile (ofProcess (child).replace ("settings", "link"));
    ASSERT_EQ (::symlink ("/nowhere", linkOfPattern.getFullPathName().toRawUTF8()), 0);

    // removeStaleTemporaryFiles is expected to return the number of files it removed.
    int expectedRemoved = 0;
    for (const auto& c : cases)
        expectedRemoved += c.removed ? 1 : 0;
    EXPECT_EQ (platform::removeStaleTemporaryFiles (folder), expectedRemoved);

    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).exists(), ! c.removed) << c.name;
    EXPECT_TRUE (folderOfPattern.isDirectory());
    EXPECT_TRUE (isLink (linkOfPattern));
}

TEST_F (AtomicSaveTest, SavesKilledAtRandomLeaveNothingAfterTheNextStart)
{
    const auto file = folder.getChildFile ("PreferencesData.xml");

    // Each version is a whole file: its number, repeated.
    auto version = [] (int n) { return juce::String::repeatedString (juce::String (n % 10), 200000); };
    const auto first = version (0);
    ASSERT_TRUE (save (file, first).wasOk());

    // A fixed seed makes the kill points the same on every run.
    std::mt19937 random (20261215);
    int strays = 0;

    for (int kill = 0; kill < 100; ++kill)
    {
        // Alternates the two ways across the kills.
        use (ways[kill % 2]);

        int pipe[2];
        // Before each save the child writes one byte. After reading `saves` of them, the parent
        // knows the child has at least started that save.
        ASSERT_EQ (::pipe (pipe), 0);
        std::vector<juce::String> versions;
        for (int n = 1; n <= 10; ++n)
            versions.push_back (version (n));

        const auto child = ::fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            ::close (pipe[0]);
            for (int n = 0;; ++n)
            {
                const char tick = 1;
                // The child stops if the write fails, for example once the parent has closed its
                // end.
                if (::write (pipe[1], &tick, 1) != 1)
                    ::_exit (1);
                const auto& text = versions[(size_t) (n % 10)];
                // The result is ignored; the child saves in a loop until it is killed.
                platform::saveFileAtomically (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
            }
        }
        ::close (pipe[1]);

        // Into the first, second or third save, then a little further.
        const int saves = std::uniform_int_distribution<int> (1, 3) (random);
        for (int i = 0; i < saves; ++i)
        {
            char tick = 0;
            ASSERT_EQ (::read (pipe[0], &tick, 1), 1);
        }
        // volatile keeps the compiler from dropping the loop, so the random delay really passes.
        volatile int spin = 0;
        const int spins = std::uniform_int_distribution<int> (0, 2000000) (random);
        for (int i = 0; i < spins; ++i)
            spin = spin + 1;

        ::kill (child, SIGKILL);
        int status = 0;
        // Reaps the killed child before the folder is inspected.
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        ::close (pipe[0]);

        // Strays are only counted and printed; they are expected to be gone after the cleanup
        // below.
        for (const auto& name : test_support::namesIn (folder))
            strays += platform::isTemporaryFileName (name) ? 1 : 0;
    }

    // The next start: what the settings' reader runs first.
    platform::removeStaleTemporaryFiles (folder);

    // After the cleanup only the target remains.
    EXPECT_EQ (test_support::namesIn (folder), juce::StringArray ("PreferencesData.xml"));
    const auto content = contentOf (file);
    ASSERT_EQ (content.length(), 200000);
    // Every character equals the first, so the file is one whole version and never a mix of two.
    EXPECT_EQ (content, juce::String::repeatedString (content.substring (0, 1), 200000)) << "a whole version";
    std::printf ("temporary files seen between the kills: %d\n", strays);
}
