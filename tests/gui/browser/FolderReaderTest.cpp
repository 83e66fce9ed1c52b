// The file browser's background reading: what a folder lists and in which
// order, reading again, and that nothing on the message thread ever waits for
// a reading, also one that hangs (a slow or network drive), when the root
// changes or the browser goes. Runs under the sanitizers.

#include "gui/browser/FolderReader.h"
#include "gui/browser/BrowserComponent.h"
#include "gui/browser/BrowserFileTree.h"

#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
    /** Accepts the files whose extension is in its list (changeable while it
        is used); can be made to hang inside its answer for one file name
        until it is let go. */
    class TestFilter : public juce::FileFilter
    {
    public:
        TestFilter() : juce::FileFilter ("test") {}

        bool isFileSuitable (const juce::File& file) const override
        {
            if (file.getFileName() == hangOn.load())
            {
                hanging = true;
                // Notes when its thread is asked to end, while it hangs on.
                while (! release.wait (5))
                    if (juce::Thread::currentThreadShouldExit())
                        askedToEnd = true;
                hanging = false;
            }

            const juce::ScopedLock sl (lock);
            return extensions.contains (file.getFileExtension());
        }

        bool isDirectorySuitable (const juce::File&) const override { return true; }

        void accept (const juce::StringArray& newExtensions)
        {
            const juce::ScopedLock sl (lock);
            extensions = newExtensions;
        }

        std::atomic<const char*> hangOn { "" };
        mutable std::atomic<bool> hanging { false }, askedToEnd { false };
        mutable juce::WaitableEvent release { true };

    private:
        juce::CriticalSection lock;
        juce::StringArray extensions { ".x" };
    };

    /** Counts the change messages of one listing. */
    struct ChangeCounter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    };

    juce::StringArray namesOf (const FolderContents& contents)
    {
        juce::StringArray names;
        for (int i = 0; i < contents.getNumEntries(); ++i)
            names.add (contents.getEntry (i).name + (contents.getEntry (i).isDirectory ? "/" : ""));
        return names;
    }

    struct FolderReaderTest : ::testing::Test
    {
        void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }

        void TearDown() override
        {
            filter.release.signal();
            folder.deleteRecursively();
        }

        juce::File make (const juce::String& path)
        {
            auto file = folder.getChildFile (path);
            if (path.endsWithChar ('/'))
                file.createDirectory();
            else
                file.create();
            return file;
        }

        bool waitUntilRead (const FolderContents& contents)
        {
            return test_support::pumpUntil ([&] { return ! contents.isStillLoading(); });
        }

        juce::File folder = test_support::uniqueTempChild ("reader");
        TestFilter filter;
    };
}

//==============================================================================
TEST_F (FolderReaderTest, AFolderListsItsFoldersFirstThenTheAcceptedFilesInNaturalOrder)
{
    for (auto* name : { "b10.x", "b9.x", "B2.x", "a.x", "other.y", ".hidden.x", "noextension" })
        make (name);
    make ("zeta/");
    make ("Alpha/");
    make (".git/");

    FolderReader reader (filter);
    ChangeCounter changes;
    FolderContents contents (reader, folder);
    contents.addChangeListener (&changes);

    EXPECT_TRUE (contents.isStillLoading());
    ASSERT_TRUE (waitUntilRead (contents));

    EXPECT_EQ (namesOf (contents), juce::StringArray ({ "Alpha/", "zeta/", "a.x", "B2.x", "b9.x", "b10.x" }))
        << "hidden entries and files the filter refuses are left out";
    EXPECT_EQ (contents.getFile (2), folder.getChildFile ("a.x"));
    EXPECT_GE (changes.count, 1);
    EXPECT_EQ (reader.getThread().getThreadName(), "PlavionBrowserFileTreeThread");

    contents.removeChangeListener (&changes);
}

TEST_F (FolderReaderTest, AFolderThatIsNotThereListsNothing)
{
    FolderReader reader (filter);
    FolderContents contents (reader, folder.getChildFile ("missing"));
    ASSERT_TRUE (waitUntilRead (contents));
    EXPECT_EQ (contents.getNumEntries(), 0);
}

TEST_F (FolderReaderTest, ReadingAgainAddsNewNamesDropsGoneOnesAndKeepsTheRest)
{
    make ("keep.x");
    make ("gone.x");
    make ("later.y");

    FolderReader reader (filter);
    FolderContents contents (reader, folder);
    ASSERT_TRUE (waitUntilRead (contents));
    ASSERT_EQ (namesOf (contents), juce::StringArray ({ "gone.x", "keep.x" }));

    ChangeCounter changes;
    contents.addChangeListener (&changes);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        juce::StringArray expected;
        bool announced;
    };

    const Step steps[] = {
        { "nothing changed on disk: no change message", [] {}, { "gone.x", "keep.x" }, false },
        { "a file added and one removed",
          [&] {
        folder.getChildFile ("gone.x").deleteFile();
        make ("new.x");
        make ("sub/");
         },
          { "sub/", "keep.x", "new.x" },
          true },
        { "the filter now takes other files", [&] { filter.accept ({ ".y" }); }, { "sub/", "later.y" }, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        changes.count = 0;
        step.change();
        contents.refresh();
        EXPECT_TRUE (contents.isStillLoading());
        ASSERT_TRUE (waitUntilRead (contents));
        EXPECT_EQ (namesOf (contents), step.expected);
        EXPECT_EQ (changes.count > 0, step.announced);
    }

    contents.removeChangeListener (&changes);
}

TEST_F (FolderReaderTest, ABigFolderArrivesInStepsAndEndsComplete)
{
    constexpr int numFiles = 3000;
    for (int i = 0; i < numFiles; ++i)
        make ("f" + juce::String (i) + ".x");

    FolderReader reader (filter);
    FolderContents contents (reader, folder);
    ASSERT_TRUE (waitUntilRead (contents));
    ASSERT_EQ (contents.getNumEntries(), numFiles);

    for (int i = 0; i < numFiles; ++i)
        ASSERT_EQ (contents.getEntry (i).name, "f" + juce::String (i) + ".x") << "natural order";
}

//==============================================================================
// A reading that hangs (here inside the filter, as it would inside the
// operating system on a dead network drive) must not hold up the message
// thread: the root changes and the browser goes at once, and the stopped
// reading is deleted when the thread comes back.

TEST_F (FolderReaderTest, ARootChangeWhileAFolderHangsNeitherWaitsNorLosesTheNewRoot)
{
    make ("a.x");
    make ("stuck.x");
    make ("z.x");
    const auto otherRoot = make ("other/");
    make ("other/fine.x");

    filter.hangOn = "stuck.x";
    filter.release.reset();

    // Lets the reading go after a long while even if the code under test
    // waited for it, so that a fault fails the test instead of hanging it:
    // longer than the test's own waits may take on a busy machine.
    std::atomic<bool> releasedBySafetyNet { false };
    std::thread safetyNet ([&] {
        if (! filter.release.wait (3 * test_support::hangMilliseconds))
        {
            releasedBySafetyNet = true;
            filter.release.signal();
        }
    });

    FolderReader reader (filter);
    auto tree = std::make_unique<BrowserFileTree> (reader, folder);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return filter.hanging.load(); }));

    tree.reset(); // the root changes: the hanging reading is told to stop
    tree = std::make_unique<BrowserFileTree> (reader, otherRoot);

    EXPECT_TRUE (filter.hanging.load()) << "the message thread went on while the old reading hangs";
    EXPECT_FALSE (releasedBySafetyNet.load());
    EXPECT_EQ (reader.getNumRetiring(), 1);
    EXPECT_TRUE (tree->isLoading()) << "one thread: the new root waits for it";

    filter.release.signal();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! tree->isLoading() && reader.getNumRetiring() == 0; }));
    EXPECT_EQ (tree->getNumRowsInTree(), 1);
    EXPECT_EQ (tree->getRootContents().getFile (0), otherRoot.getChildFile ("fine.x"));

    tree.reset();
    safetyNet.join();
}

TEST_F (FolderReaderTest, TheReaderGoesWhileAReadingHangsOnceTheThreadComesBack)
{
    make ("stuck.x");
    filter.hangOn = "stuck.x";
    filter.release.reset();

    auto reader = std::make_unique<FolderReader> (filter);
    auto tree = std::make_unique<BrowserFileTree> (*reader, folder);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return filter.hanging.load(); }));

    tree.reset();

    // The reader's destructor waits for its thread, without a limit: the
    // thread is let go from elsewhere once the destructor has asked it to
    // end, so that the destructor is seen to wait.
    std::thread releaser ([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        while (! filter.askedToEnd.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        filter.release.signal();
    });

    reader.reset();
    EXPECT_TRUE (filter.askedToEnd.load()) << "the destructor never asked its thread to end";
    EXPECT_FALSE (filter.hanging.load());
    releaser.join();
}

//==============================================================================
namespace
{
    struct BrowserRootChangeTest : ::testing::Test
    {
        void SetUp() override
        {
            MessageEngine::acquire();
            SupportedModels::acquire();
            environment = std::make_unique<DeviceEnvironment> (DeviceId (12, false, 0, {}, 0, {}, 0, 0, 0));
            setCurrentDeviceEnvironment (environment.get());
        }

        void TearDown() override
        {
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            for (auto& f : folders)
                f.deleteRecursively();
            SupportedModels::release();
            MessageEngine::release();
        }

        juce::File makeFolder (int numFiles)
        {
            auto f = test_support::uniqueTempChild ("roots");
            f.createDirectory();
            for (int i = 0; i < numFiles; ++i)
                f.getChildFile ("Scene " + juce::String (i) + ".brasko_data").create();
            folders.push_back (f);
            return f;
        }

        std::unique_ptr<DeviceEnvironment> environment;
        std::vector<juce::File> folders;
    };
}

TEST_F (BrowserRootChangeTest, ChangingTheRootWhileBigFoldersAreReadEndsWithTheLastRootListed)
{
    const auto big = makeFolder (4000);
    const auto other = makeFolder (2500);
    const auto last = makeFolder (3);

    auto browser = std::make_unique<BrowserComponent>();

    // The root changes at times spread over the reading, whatever it has
    // got to by then: nothing is waited for, any timing must end well.
    for (int round = 0; round < 6; ++round)
    {
        browser->setRoot (round % 2 == 0 ? big : other);
        test_support::pumpMessages (round * 7);
    }

    browser->setRoot (last);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! browser->getFileTree()->isLoading(); }));
    EXPECT_EQ (browser->getFileTree()->getRoot(), last);
    EXPECT_EQ (browser->getFileTree()->getNumRowsInTree(), 3);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return browser->getReader().getNumRetiring() == 0; }))
        << "every stopped reading is deleted once the thread has let go of it";

    // The browser goes while a big folder is still being read.
    browser->setRoot (big);
    test_support::pumpMessages (5);
    browser.reset();
}
