// The folder chooser above the tree: its browse button's chooser runs under
// the GUI manager's modal flag, and what it returns becomes the current
// folder; its recent entries keep their limit.

#include "gui/browser/BrowserFilenameComponent.h"

#include "FakeBrowserServices.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    /** Answers the browse button's chooser itself, when the test says so. */
    struct ScriptedChooser : BrowserFilenameComponent
    {
        // The component starts at the given folder, which is why the first pick leaves this folder
        // second in the recent list.
        explicit ScriptedChooser (const juce::File& start)
            : BrowserFilenameComponent ("chooser", start, true, true, false, {}, {}, {})
        {
        }

        // Records what the dialog would have been given and keeps the callback, so a test can
        // answer later, after the component has set the modal flag and returned.
        void launchChooser (const juce::String& title, const juce::File& startFolder, int browserFlags,
                            std::function<void (const juce::File&)> chosen) override
        {
            shownTitle = title;
            shownStart = startFolder;
            shownFlags = browserFlags;
            answer = std::move (chosen);
        }

        juce::String shownTitle;
        juce::File shownStart;
        int shownFlags = 0;
        std::function<void (const juce::File&)> answer;
    };

    struct Listener : BrowserFilenameComponentListener
    {
        // Keeps one full path per change notification, so the tests can count notifications as
        // well as check their values.
        void filenameComponentChanged (BrowserFilenameComponent* c) override { heard.add (c->getCurrentFile().getFullPathName()); }
        juce::StringArray heard;
    };

    struct FolderChooserTest : ::testing::Test
    {
        // The fake is installed before any component is built, and TearDown uninstalls it before
        // the member is destroyed, so no component reaches a dead fake.
        void SetUp() override
        {
            BrowserServices::install (&services);
            start.createDirectory();
            picked.createDirectory();
        }

        void TearDown() override
        {
            BrowserServices::install (nullptr);
            start.deleteRecursively();
            picked.deleteRecursively();
        }

        browser_test::FakeBrowserServices services;
        juce::File start = test_support::uniqueTempChild ("start");
        juce::File picked = test_support::uniqueTempChild ("picked");
    };
}

TEST_F (FolderChooserTest, TheBrowseButtonsChooserRunsUnderTheModalFlagAndSetsTheFolder)
{
    ScriptedChooser chooser (start);
    Listener listener;
    chooser.addListener (&listener);
    // Flushes messages posted during construction, and the next line drops anything they reported,
    // so only changes caused by the browse button are counted.
    test_support::deliverPosted();
    listener.heard.clear();

    chooser.getBrowseButton()->triggerClick();
    test_support::deliverPosted();
    // A non-null callback shows the component reached launchChooser rather than failing to start.
    ASSERT_TRUE (chooser.answer != nullptr);
    EXPECT_EQ (chooser.shownTitle, "Choose a new file");
    EXPECT_EQ (chooser.shownStart, start);
    EXPECT_EQ (chooser.shownFlags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);
    EXPECT_TRUE (services.modal) << "no box of the core opens over the chooser";

    // Calling the stored callback stands in for the user's choice: the picked folder becomes
    // current and goes to the front of the recent list, ahead of the start folder.
    chooser.answer (picked);
    test_support::deliverPosted();
    EXPECT_FALSE (services.modal);
    EXPECT_EQ (chooser.getCurrentFile(), picked);
    EXPECT_EQ (chooser.getRecentlyUsedFilenames(), juce::StringArray (picked.getFullPathName(), start.getFullPathName()));
    EXPECT_EQ (listener.heard, juce::StringArray (picked.getFullPathName()));

    // Cancelled: nothing changes.
    chooser.getBrowseButton()->triggerClick();
    test_support::deliverPosted();
    // An empty File is the cancelled answer: the current file stays as picked and the count of
    // notifications stays at one.
    chooser.answer (juce::File());
    test_support::deliverPosted();
    EXPECT_FALSE (services.modal);
    EXPECT_EQ (chooser.getCurrentFile(), picked);
    EXPECT_EQ (listener.heard.size(), 1);

    // A flag set by someone else stays set.
    services.modal = true;
    // Here beginModal returns false because the flag is already set; the chooser must still open,
    // and its answer must not clear a flag it never took.
    chooser.getBrowseButton()->triggerClick();
    test_support::deliverPosted();
    chooser.answer (start);
    EXPECT_TRUE (services.modal);
    EXPECT_EQ (chooser.getCurrentFile(), start);

    chooser.removeListener (&listener);
}

TEST_F (FolderChooserTest, AChooserStillOpenWhenTheComponentGoesLeavesNoModalFlagBehind)
{
    auto chooser = std::make_unique<ScriptedChooser> (start);
    chooser->getBrowseButton()->triggerClick();
    test_support::deliverPosted();
    ASSERT_TRUE (services.modal);

    // The callback is copied first so that it can still be called after the component that created
    // it is gone.
    auto answer = chooser->answer;
    chooser.reset();
    // Destroying the component while its chooser is open must end the modal session it began.
    EXPECT_FALSE (services.modal);
    answer (picked); // a late answer reaches nothing
}

TEST_F (FolderChooserTest, RecentEntriesKeepTheirLimit)
{
    ScriptedChooser chooser (start);
    chooser.setRecentlyUsedFilenames ({ "/a", "/b", "/c", "/d" });
    EXPECT_EQ (chooser.getRecentlyUsedFilenames(), juce::StringArray ({ "/a", "/b", "/c", "/d" }));

    // Lowering the limit to 2 cuts the list from the end, leaving /a and /b.
    chooser.setMaxNumberOfRecentFiles (2);
    EXPECT_EQ (chooser.getRecentlyUsedFilenames(), juce::StringArray ({ "/a", "/b" }));

    // Adding a name already present moves it to the front without duplicating it, so /b, /a;
    // adding /e then pushes out the last entry, leaving /e, /b.
    chooser.addRecentlyUsedFile (juce::File ("/b"));
    EXPECT_EQ (chooser.getRecentlyUsedFilenames(), juce::StringArray ({ "/b", "/a" }));
    chooser.addRecentlyUsedFile (juce::File ("/e"));
    EXPECT_EQ (chooser.getRecentlyUsedFilenames(), juce::StringArray ({ "/e", "/b" }));

    // A limit of zero is raised to 1, so only the newest entry, /e, is kept.
    chooser.setMaxNumberOfRecentFiles (0);
    EXPECT_EQ (chooser.getMaxNumberOfRecentFiles(), 1);
    EXPECT_EQ (chooser.getRecentlyUsedFilenames(), juce::StringArray ({ "/e" }));
}
