// The BROWSE tab on its own, with the open model given by a device
// environment of any model id and the application layer played by fake
// services: what it lists, its folder history, drops on the folder chooser,
// re-reading after a save or a model change, the double-click actions and
// drags from the tree.

#include "gui/browser/BrowserComponent.h"
#include "support/ModelIds.h"

#include "BrowserTreeHelpers.h"
#include "FakeBrowserServices.h"
#include "MouseDriver.h"
#include "core/environment/TestModel.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "platform/language/EnvironmentGuard.h"
#include "support/MessageLoop.h"
#include "support/OutsideBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace
{
    using test_support::q2020Id;
    using test_support::q2120Id;

    // Every file kind of every model, from the model table: scene-set files,
    // then the scene-data and global-data files of the models that have them.
    // clang-format off
    const char* const sceneSetExtensions[] = {
        ".brasko_st_set", ".srnek_st_set", ".dunmar2_data", ".dunmar25air_data", ".wexlo_set", ".qn_wexlo_set",
        ".brasko2_data", ".tolvin2_set", ".srnek2_data", ".dunmar25_data", ".dunmar_data", ".brasko_data",
        ".tolvin_set", ".srnek_set"
    };
    // Only the models that have scene-data files appear here. The first test expects the q2020Id
    // model to list only .tolvin_data from this table, and the q2120Id model to list only
    // .srnek_st_data.
    const char* const sceneDataExtensions[] = {
        ".brasko_st_data", ".srnek_st_data", ".wexlo_data", ".qn_wexlo_data", ".tolvin2_data", ".tolvin_data", ".srnek_data"
    };
    // Like the scene-data table, each model that has global-data files contributes one extension.
    // makeFixture makes one file named "file" for each extension.
    const char* const globalDataExtensions[] = {
        ".brasko_st_glob", ".srnek_st_glob", ".wexlo_glob", ".qn_wexlo_glob", ".tolvin2_glob", ".tolvin_glob"
    };
    // clang-format on

    DeviceId deviceOf (int modelId) { return DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0); }

    using FakeServices = browser_test::FakeBrowserServices;

    /** A drop target that remembers the drag that reached it. */
    struct DropTarget : juce::Component,
                        juce::DragAndDropTarget
    {
        // Accepting every drag makes each drop in the tests reach itemDropped, so drops counts
        // exactly the drops that arrived.
        bool isInterestedInDragSource (const SourceDetails&) override { return true; }
        // Records what a drop brought: its description, its source component and the file the
        // browser says the drag carries. drops lets a test tell a missed drop from one that
        // carried no file.
        void itemDropped (const SourceDetails& details) override
        {
            description = details.description.toString();
            source = details.sourceComponent.get();
            // browser must have been set before any drop. Window sets it; until then it is null
            // and this line would dereference it.
            carried = browser->getDraggedFile (details);
            ++drops;
        }

        BrowserComponent* browser = nullptr;
        juce::String description;
        juce::Component* source = nullptr;
        juce::File carried;
        int drops = 0;
    };

    /** The browser in a window, with a drop target beside it. */
    struct Window : juce::DocumentWindow
    {
        // The browser sits at x 0..174 and the target from x 200, both inside one content
        // component. A drag can therefore leave the browser and land on the target within the same
        // window.
        explicit Window (BrowserComponent& b) : juce::DocumentWindow ("browser", juce::Colours::black, 0)
        {
            content.addAndMakeVisible (b);
            content.addAndMakeVisible (target);
            b.setBounds (0, 0, 174, 271);
            target.setBounds (200, 0, 100, 100);
            target.browser = &b;
            content.setSize (320, 280);
            // The content is not owned by the window and the window resizes to it. The content
            // stays a member that ~Window detaches before the members are destroyed.
            setContentNonOwned (&content, true);
            setVisible (true);
        }

        // The browser itself belongs to the fixture, so the window only detaches the content here
        // and never deletes the browser.
        ~Window() override { clearContentComponent(); }

        juce::Component content;
        DropTarget target;
    };

    struct BrowserTest : ::testing::Test
    {
        void SetUp() override
        {
            MessageEngine::acquire();
            SupportedModels::acquire();
            PreferencesData::acquire();
            // The fake services play the application layer for every browser made in the test.
            // Their calls list is what the double-click and refusal tests compare.
            BrowserServices::install (&services);
            setCurrentUndoManager (&undoManager);
            // If the temporary folder cannot be made, SetUp fails the test before its body runs.
            const auto made = folder.createDirectory();
            ASSERT_TRUE (made.wasOk()) << folder.getFullPathName() << ": " << made.getErrorMessage();
        }

        void TearDown() override
        {
            // The window goes first because its content holds the browser as a child. Then the
            // browser goes, before the environment and the singletons it uses.
            window.reset();
            browser.reset();
            // The current environment is cleared before the object is destroyed, so the global
            // pointer never refers to a deleted environment.
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            setCurrentUndoManager (nullptr);
            BrowserServices::install (nullptr);
            PreferencesData::release();
            SupportedModels::release();
            MessageEngine::release();
            // Everything make and makeRaw created lives under this folder and goes with it.
            folder.deleteRecursively();
        }

        /** An environment that knows only its model. */
        void openModel (int modelId)
        {
            // The pointer is cleared first because the assignment below destroys the old
            // environment. Without this the current pointer would dangle for a moment.
            setCurrentDeviceEnvironment (nullptr);
            environment = std::make_unique<DeviceEnvironment> (deviceOf (modelId));
            setCurrentDeviceEnvironment (environment.get());
        }

        /** An environment of the given model with the test model's data. */
        void openModelWithData (int modelId)
        {
            DeviceEnvironment::ModelObjects objects;
            // A test_model::Center as the data centre gives the environment scene data, which the
            // double-click test reads and undoes.
            objects.dataCenter = std::make_unique<test_model::Center>();
            setCurrentDeviceEnvironment (nullptr);
            environment = std::make_unique<DeviceEnvironment> (deviceOf (modelId), std::move (objects));
            setCurrentDeviceEnvironment (environment.get());
        }

        // A path ending in '/' becomes a folder. Any other path becomes a file holding the text
        // "x". The returned File is what the tests compare roots and selections against.
        juce::File make (const juce::String& path)
        {
            auto file = folder.getChildFile (path);
            if (path.endsWithChar ('/'))
                file.createDirectory();
            else
                file.replaceWithText ("x");
            return file;
        }

        /** make() for a name of raw bytes, which need not be text. */
        void makeRaw (const std::string& name) const
        {
            // The path is built as raw std::string bytes so the name reaches the file system
            // unchanged, not converted through juce::String.
            const auto path = folder.getFullPathName().toStdString() + "/" + name;
            // A folder is made with mkdir. A file is first written under the text name "raw" and
            // then renamed to the byte name, because juce::File would treat the name as text.
            if (name.back() == '/')
                ASSERT_EQ (::mkdir (path.c_str(), 0755), 0) << name;
            else
                ASSERT_TRUE (juce::File (folder).getChildFile ("raw").replaceWithText ("x")
                             && ::rename (folder.getChildFile ("raw").getFullPathName().toRawUTF8(), path.c_str()) == 0)
                    << name;
        }

        /** Files of every model, a file no model has, hidden ones and folders. */
        void makeFixture()
        {
            // One file for each extension of each table, all with the stem "file", so the expected
            // sets come from withPrefix("file", ...).
            for (auto* e : sceneSetExtensions)
                make (juce::String ("file") + e);
            for (auto* e : sceneDataExtensions)
                make (juce::String ("file") + e);
            for (auto* e : globalDataExtensions)
                make (juce::String ("file") + e);

            // .ostr and readme.txt belong to no model, and the dot-prefixed file is hidden. None
            // of them may ever be listed.
            make ("file.ostr");
            make ("readme.txt");
            make (".hidden.tolvin_set");
            make ("empty/");
            // nested/ is made before its files and holds one global file of each of the two models
            // that the first test opens in turn.
            make ("nested/");
            make ("nested/inner.tolvin_glob");
            make ("nested/inner.srnek_st_glob");
        }

        /** A browser past its start (the chooser's first notice has arrived). */
        BrowserComponent& makeBrowser()
        {
            browser = std::make_unique<BrowserComponent>();
            browser->setSize (174, 271);
            // The browser's constructor leaves the folder chooser's first notice posted.
            // Delivering it here means every test starts from the settled state.
            test_support::deliverPosted();
            return *browser;
        }

        void show() { window = std::make_unique<Window> (*browser); }

        // The tree reads folders on its own thread. pumpUntil runs the message loop until loading
        // has finished, and callers assert on its result.
        bool waitUntilRead()
        {
            return test_support::pumpUntil ([&] { return ! browser->getFileTree()->isLoading(); });
        }

        void showFolder (const juce::File& root)
        {
            browser->setRoot (root);
            ASSERT_TRUE (waitUntilRead());
        }

        // Folders are listed with a trailing '/', as the expected sets show.
        std::set<juce::String> listed (juce::TreeViewItem* parent = nullptr) { return browser_test::listed (*browser->getFileTree(), parent); }

        juce::TreeViewItem* itemNamed (const juce::String& name, juce::TreeViewItem* parent = nullptr)
        {
            return browser_test::itemNamed (*browser->getFileTree(), name, parent);
        }

        juce::Point<int> rowCentre (juce::TreeViewItem& item) { return browser_test::rowCentre (*browser->getFileTree(), item); }

        // Only posts the message. Its handler runs when the test delivers posted messages.
        void post (int type) { ::postMessage (new Message4Param (type)); }

        EnvironmentGuard locale;
        FakeServices services;
        // Keeps up to 30000 units of undo and at least 30 transactions, the two juce::UndoManager
        // limits.
        juce::UndoManager undoManager { 30000, 30 };
        std::unique_ptr<DeviceEnvironment> environment;
        std::unique_ptr<BrowserComponent> browser;
        std::unique_ptr<Window> window;
        // A fresh temporary child for each test. SetUp creates it and TearDown deletes it
        // recursively.
        juce::File folder = test_support::uniqueTempChild ("browser");
    };

    // Builds the expected names for a whole extension table, for example "file" + ".tolvin_set".
    template <size_t n>
    std::set<juce::String> withPrefix (const char* prefix, const char* const (&extensions)[n])
    {
        std::set<juce::String> names;
        for (auto* e : extensions)
            names.insert (juce::String (prefix) + e);
        return names;
    }
}

//==============================================================================
TEST_F (BrowserTest, WithAQ2020OpenItListsEverySceneSetFileButOnlyTheQ2020sOtherFiles)
{
    makeFixture();
    openModel (q2020Id);
    makeBrowser();
    showFolder (folder);

    auto expected = withPrefix ("file", sceneSetExtensions);
    // Beyond every scene-set file, the q2020Id model lists only its own scene-data and global-data
    // files and the two folders. The .ostr file, readme.txt, the hidden file and the other models'
    // files stay out.
    expected.insert ({ "file.tolvin_data", "file.tolvin_glob", "empty/", "nested/" });
    EXPECT_EQ (listed(), expected);

    auto* nested = itemNamed ("nested");
    ASSERT_NE (nested, nullptr);
    // Opening a folder starts another read on the tree's thread, so the test waits again before
    // listing its children.
    nested->setOpen (true);
    ASSERT_TRUE (waitUntilRead());
    EXPECT_EQ (listed (nested), std::set<juce::String> ({ "inner.tolvin_glob" }));

    // Another model opens (message 2): its own files replace the Q2020's,
    // also in the open folder, which stays open.
    openModel (q2120Id);
    // The browser re-reads only once the environment-replaced message is delivered. Changing the
    // environment alone does not change the list.
    post (MessageType::environmentReplaced);
    test_support::deliverPosted();
    ASSERT_TRUE (waitUntilRead());

    expected.erase ("file.tolvin_data");
    expected.erase ("file.tolvin_glob");
    expected.insert ({ "file.srnek_st_data", "file.srnek_st_glob" });
    EXPECT_EQ (listed(), expected);
    // The open folder keeps its item and its openness across the re-read, while its children
    // change with the model.
    EXPECT_TRUE (nested->isOpen());
    EXPECT_EQ (listed (nested), std::set<juce::String> ({ "inner.srnek_st_glob" }));

    // Without a model only folders are listed.
    setCurrentDeviceEnvironment (nullptr);
    post (MessageType::environmentReplaced);
    test_support::deliverPosted();
    ASSERT_TRUE (waitUntilRead());
    // Without an environment even the scene-set files, which every model lists, disappear.
    EXPECT_EQ (listed(), std::set<juce::String> ({ "empty/", "nested/" }));
}

TEST_F (BrowserTest, ItStartsAtTheDocumentsFolderWithTheStoredHistory)
{
    auto* preferences = PreferencesData::peek();
    const juce::StringArray history { "/stored/one", "/stored/two" };
    preferences->setFileBrowserHistories (history);
    // The stored last folder is deliberately different from where the browser starts. This shows
    // it is not the start folder and is only overwritten later.
    preferences->lastFileBrowserFolder = "/somewhere/else";

    // A home folder of its own, with a documents folder.
    const auto documents = make ("home/Documents/");
    EnvironmentGuard home;
    // HOME is pointed into the temporary folder, so the Documents folder made above is the one the
    // browser finds.
    home.set ("HOME", documents.getParentDirectory().getFullPathName().toRawUTF8());

    browser = std::make_unique<BrowserComponent>();
    auto& b = *browser;

    // Straight after construction, before any message is delivered, the tree and chooser already
    // sit at Documents with the stored history. The last folder is still untouched.
    EXPECT_EQ (b.getFileTree()->getRoot(), documents);
    EXPECT_EQ (b.getFolderChooser().getRecentlyUsedFilenames(), history);
    EXPECT_EQ (b.getFolderChooser().getCurrentFile(), documents);
    EXPECT_EQ (preferences->lastFileBrowserFolder, "/somewhere/else");

    // The chooser's own start is announced afterwards: the documents folder
    // becomes the last folder, the history is stored as it is, and the tree
    // stays at that folder.
    test_support::deliverPosted();
    EXPECT_EQ (preferences->lastFileBrowserFolder, documents.getFullPathName());
    EXPECT_EQ (preferences->getFileBrowserHistories(), history);
    EXPECT_EQ (b.getFileTree()->getRoot(), documents);

    // Without a documents folder, where the file dialogs start: the home
    // folder, not a folder that is not there.
    ASSERT_TRUE (documents.deleteRecursively());
    // A second browser made after Documents is gone starts at HOME itself.
    browser = std::make_unique<BrowserComponent>();
    EXPECT_EQ (browser->getFileTree()->getRoot(), documents.getParentDirectory());
}

// A folder typed or pasted into the folder box whose name holds a mark
// (its bytes were not text), in a folder whose entry of those bytes is there
// or not: it can only lead to another folder, so it is refused in words, and
// the tree and the history stay as they were.
TEST_F (BrowserTest, AFolderWithAMarkTypedIntoTheFolderBoxIsRefusedInWords)
{
    // The folder whose name is not text holds a file every model lists, so a wrong switch to it
    // would show in the tree.
    makeRaw ("caf\xe9/");
    make ("caf\xe9/inside.brasko_data");
    const auto start = make ("start/");
    openModel (12);
    const juce::StringArray history { start.getFullPathName() };
    PreferencesData::peek()->setFileBrowserHistories (history);

    auto& b = makeBrowser();
    test_support::deliverPosted();
    // Making start the chooser's current file and delivering its notice sets the root. The history
    // then holds start alone.
    b.getFolderChooser().setCurrentFile (start, false, juce::sendNotificationSync);
    test_support::deliverPosted();
    ASSERT_EQ (b.getFileTree()->getRoot(), start);

    for (const auto& name : { test_support::textOf (U"caf\ufffd"), test_support::textOf (U"pasted\ufffd\ufffd") })
    {
        SCOPED_TRACE (name);
        services.calls.clear();
        const auto typed = folder.getChildFile (name);
        b.getFolderChooser().getTextList().setText (typed.getFullPathName(), juce::sendNotificationSync);
        test_support::deliverPosted();

        // The refusal is exactly one services call, "refuse" followed by the typed path. No other
        // services call happens.
        EXPECT_EQ (services.calls, juce::StringArray ("refuse " + typed.getFullPathName()));
        EXPECT_EQ (b.getFileTree()->getRoot(), start);
        EXPECT_EQ (b.getFolderChooser().getCurrentFile(), start);
        EXPECT_EQ (b.getFolderChooser().getRecentlyUsedFilenames(), history);
        // Neither the chooser's history nor the stored one gains the refused path.
        EXPECT_EQ (PreferencesData::peek()->getFileBrowserHistories(), history);
    }
}

TEST_F (BrowserTest, PickingAFolderFromTheHistoryMakesItTheRootAndTheNewestOfAtMostEight)
{
    juce::StringArray history;
    // Eight folders fill the history to the chooser's limit; ItsPartsAndLayout checks that limit
    // is 8.
    for (int i = 0; i < 8; ++i)
        history.add (make ("history" + juce::String (i) + "/").getFullPathName());

    make ("history5/file.brasko_data");
    openModel (12);
    PreferencesData::peek()->setFileBrowserHistories (history);

    auto& b = makeBrowser();
    test_support::deliverPosted();
    auto& list = b.getFolderChooser().getTextList();
    ASSERT_EQ (list.getNumItems(), 8);

    // The user picks the sixth entry; the chooser tells its listeners
    // asynchronously, so the new root comes a message later.
    list.setSelectedItemIndex (5, juce::sendNotificationSync);
    // The new root arrives only after the chooser's asynchronous notice, so the loop is pumped
    // until the root is history[5].
    ASSERT_TRUE (test_support::pumpUntil ([&] { return b.getFileTree()->getRoot().getFullPathName() == history[5]; }));
    ASSERT_TRUE (waitUntilRead());

    auto expected = history;
    // The picked entry moves to the front and the others keep their order: [0..7] becomes [5, 0,
    // 1, 2, 3, 4, 6, 7].
    expected.move (5, 0);
    EXPECT_EQ (b.getFileTree()->getRoot().getFullPathName(), history[5]);
    EXPECT_EQ (listed(), std::set<juce::String> ({ "file.brasko_data" }));
    EXPECT_EQ (b.getFolderChooser().getRecentlyUsedFilenames(), expected);
    EXPECT_EQ (PreferencesData::peek()->getFileBrowserHistories(), expected);
    // The picked folder also becomes the stored last folder.
    EXPECT_EQ (PreferencesData::peek()->lastFileBrowserFolder, history[5]);

    // A ninth folder, typed in: the oldest entry goes.
    const auto typed = make ("typed/");
    list.setText (typed.getFullPathName(), juce::sendNotificationSync);
    test_support::deliverPosted();

    expected.insert (0, typed.getFullPathName());
    // Inserting the typed folder makes nine entries, and dropping index 8 removes the oldest. From
    // [typed, 5, 0, 1, 2, 3, 4, 6, 7] the entry that goes is history7.
    expected.remove (8);
    EXPECT_EQ (b.getFileTree()->getRoot(), typed);
    EXPECT_EQ (b.getFolderChooser().getRecentlyUsedFilenames(), expected);
    EXPECT_EQ (PreferencesData::peek()->getFileBrowserHistories(), expected);

    // The stored history is what the preferences file gets.
    const auto xml = PreferencesData::peek()->createXml();
    auto* stored = xml->getChildByName ("FileBrowserHistories");
    ASSERT_NE (stored, nullptr);
    ASSERT_EQ (stored->getNumChildElements(), 8);
    EXPECT_EQ (stored->getChildElement (0)->getStringAttribute ("Value"), typed.getFullPathName());
}

TEST_F (BrowserTest, OnlyAFolderDroppedOnTheChooserChangesTheRoot)
{
    const auto aFile = make ("plain.brasko_data");
    const auto aFolder = make ("dropped/");
    const auto another = make ("another/");

    auto& b = makeBrowser();
    test_support::deliverPosted();
    // The root is set directly, and the histories are captured after this, so the refused drops
    // are compared against this state.
    b.setRoot (another);
    auto& chooser = b.getFolderChooser();
    const auto historyBefore = chooser.getRecentlyUsedFilenames();
    const auto storedBefore = PreferencesData::peek()->getFileBrowserHistories();

    // The chooser shows interest even in a plain file. Files are refused at the drop, not at the
    // interest check.
    EXPECT_TRUE (chooser.isInterestedInFileDrag ({ aFile.getFullPathName() }));

    struct Case
    {
        const char* what;
        juce::StringArray files;
    };

    // A drop is refused if its first path is a file, even when a folder follows. It is also
    // refused when the path does not exist or is relative.
    const Case refused[] = {
        { "a file", { aFile.getFullPathName() } },
        { "a file first, then a folder", { aFile.getFullPathName(), aFolder.getFullPathName() } },
        { "a path that is not there", { folder.getChildFile ("missing").getFullPathName() } },
        { "a relative path", { "dropped" } },
    };

    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.what);
        // The drag-over flag is set on enter and cleared by the drop, whether or not the drop is
        // refused.
        chooser.fileDragEnter (c.files, 1, 1);
        EXPECT_TRUE (chooser.isFileDragOver());
        chooser.filesDropped (c.files, 1, 1);
        EXPECT_FALSE (chooser.isFileDragOver());
        test_support::deliverPosted();

        EXPECT_EQ (b.getFileTree()->getRoot(), another);
        EXPECT_EQ (chooser.getRecentlyUsedFilenames(), historyBefore);
        EXPECT_EQ (PreferencesData::peek()->getFileBrowserHistories(), storedBefore);
    }

    // Only an existing absolute folder becomes the root and heads both the chooser's history and
    // the stored history.
    chooser.filesDropped ({ aFolder.getFullPathName() }, 1, 1);
    test_support::deliverPosted();
    EXPECT_EQ (b.getFileTree()->getRoot(), aFolder);
    EXPECT_EQ (chooser.getRecentlyUsedFilenames()[0], aFolder.getFullPathName());
    EXPECT_EQ (PreferencesData::peek()->getFileBrowserHistories()[0], aFolder.getFullPathName());
}

TEST_F (BrowserTest, AFileDraggedOverTheChooserOutlinesItInTranslucentRed)
{
    auto& b = makeBrowser();
    auto& chooser = b.getFolderChooser();
    const auto plain = chooser.createComponentSnapshot (chooser.getLocalBounds());

    chooser.fileDragEnter ({ folder.getFullPathName() }, 1, 1);
    const auto over = chooser.createComponentSnapshot (chooser.getLocalBounds());
    chooser.fileDragExit ({ folder.getFullPathName() });
    const auto after = chooser.createComponentSnapshot (chooser.getLocalBounds());

    // Allows 2 per channel for rounding in the blended colour, and ignores alpha.
    const auto near = [] (juce::Colour x, juce::Colour y) {
        return std::abs (x.getRed() - y.getRed()) <= 2 && std::abs (x.getGreen() - y.getGreen()) <= 2
            && std::abs (x.getBlue() - y.getBlue()) <= 2;
    };

    // The expected pixel is the plain pixel with red at 20 % opacity laid over it.
    const auto red = juce::Colour (0xffff0000).withAlpha (0.2f);
    // One point one pixel in from the top-left corner and one two pixels in from the right edge at
    // mid-height. Both lie inside the drag outline.
    for (auto p : { juce::Point<int> (1, 1), juce::Point<int> (chooser.getWidth() - 2, chooser.getHeight() / 2) })
    {
        EXPECT_TRUE (near (over.getPixelAt (p.x, p.y), plain.getPixelAt (p.x, p.y).overlaidWith (red))) << p.toString();
        EXPECT_EQ (after.getPixelAt (p.x, p.y), plain.getPixelAt (p.x, p.y)) << p.toString();
    }

    // With the chooser 24 pixels high this samples (12, 12), past a three-pixel frame. There the
    // drag must change nothing.
    const int inside = chooser.getHeight() / 2;
    EXPECT_EQ (over.getPixelAt (inside, inside), plain.getPixelAt (inside, inside)) << "only a frame of three pixels";
}

TEST_F (BrowserTest, AfterASaveIntoAnOpenFolderItStaysOpenAndListsTheNewFile)
{
    make ("sub/");
    make ("sub/old.brasko_data");
    // gone.brasko_data is deleted before the re-read, to show that removed files leave the list.
    make ("gone.brasko_data");
    openModel (12);
    makeBrowser();
    showFolder (folder);

    auto* sub = itemNamed ("sub");
    ASSERT_NE (sub, nullptr);
    sub->setOpen (true);
    ASSERT_TRUE (waitUntilRead());
    // Selects old.brasko_data, the only child of sub at this point, to check the selection
    // outlives the re-read.
    sub->getSubItem (0)->setSelected (true, true);

    make ("sub/new.brasko_data");
    make ("top.brasko_data");
    folder.getChildFile ("gone.brasko_data").deleteFile();
    // The saved-file message is what triggers the re-read. The files changed on disk before it are
    // picked up only once it is delivered.
    post (MessageType::fileSaved);
    test_support::deliverPosted();
    ASSERT_TRUE (waitUntilRead());

    EXPECT_TRUE (sub->isOpen());
    // Because the folder keeps its item, the sub pointer stays valid for the checks below.
    EXPECT_EQ (itemNamed ("sub"), sub) << "the folder's item is the same one";
    EXPECT_EQ (listed (sub), std::set<juce::String> ({ "new.brasko_data", "old.brasko_data" }));
    EXPECT_EQ (listed(), std::set<juce::String> ({ "sub/", "top.brasko_data" }));
    EXPECT_EQ (browser->getSelectedFile(), folder.getChildFile ("sub/old.brasko_data")) << "the selection stays";

    // The openness saved before the re-read is put back 300 ms after the
    // root's listing changed.
    sub->setOpen (false);
    // pumpUntil waits while the delayed restore of the saved openness opens the folder again.
    EXPECT_TRUE (test_support::pumpUntil ([sub] { return sub->isOpen(); }));
}

TEST_F (BrowserTest, ItsPartsAndLayout)
{
    make ("a.brasko_data");
    make ("folder/");
    openModel (12);
    auto& b = makeBrowser();
    showFolder (folder);

    auto* tree = b.getFileTree();
    EXPECT_EQ (b.getFolderChooser().getName(), "RootDirectorySelector");
    EXPECT_EQ (b.getFolderChooser().getBounds(), juce::Rectangle<int> (0, 0, 174, 24));
    EXPECT_EQ (b.getFolderChooser().getMaxNumberOfRecentFiles(), 8);
    EXPECT_EQ (tree->getName(), "FileBrowser");
    // The tree starts at y 32, eight pixels below the 24-pixel chooser, and fills the rest of the
    // 271-pixel height (239 pixels).
    EXPECT_EQ (tree->getBounds(), juce::Rectangle<int> (0, 32, 174, 271 - 32));
    EXPECT_EQ (tree->getIndentSize(), 18);
    EXPECT_EQ (tree->getDragAndDropDescription(), "PlavionFileTreeDrag");
    EXPECT_EQ (tree->getViewport()->getScrollBarThickness(), 12);
    EXPECT_EQ (b.getReader().getThread().getThreadName(), "PlavionBrowserFileTreeThread");

    auto* button = b.getFolderChooser().getBrowseButton();
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "...");
    EXPECT_EQ (button->getRight(), 174);
    // The browse button sits at the right edge, and the text list ends exactly where the button
    // begins.
    EXPECT_EQ (b.getFolderChooser().getTextList().getRight(), button->getX());

    // A frame of the background colour one pixel around the tree.
    const auto snapshot = b.createComponentSnapshot (b.getLocalBounds());
    // Row 31 is the last row of the gap above the tree and must be the main background colour.
    EXPECT_EQ (snapshot.getPixelAt (0, 31), (*ColorTable::getInstance())[ColorTable::mainBackground]);

    // A folder selected is no file for a drag or a double click.
    itemNamed ("folder")->setSelected (true, true);
    // With a folder selected the browser offers no file for a drag or a double click; with a file
    // selected it gives that file.
    EXPECT_EQ (b.getSelectedFile(), juce::File());
    itemNamed ("a.brasko_data")->setSelected (true, true);
    EXPECT_EQ (b.getSelectedFile(), folder.getChildFile ("a.brasko_data"));
}

//==============================================================================
TEST_F (BrowserTest, DoubleClicksOpenTheFileByItsKind)
{
    for (auto* name : { "set.srnek_st_set", "scene.tolvin_data", "global.tolvin_glob", "other.srnek_st_data",
                        "other.srnek_st_glob", "notes.txt", "seq.ostr" })
        make (name);
    const auto sub = make ("sub/");

    openModelWithData (q2020Id);
    // Scene 2 is made current so the scene-data case can show it went into the current scene and
    // not scene 0.
    environment->setCurrentScene (2);
    auto& b = makeBrowser();

    struct Case
    {
        const char* file;
        juce::StringArray calls;
    };

    // For the q2020Id model, a scene-set file opens and its own global file is read and then shown
    // in the global editor. The other model's files, unrelated kinds, a missing file (even with a
    // listed extension) and a folder cause no call.
    const Case cases[] = {
        { "set.srnek_st_set", { "open set.srnek_st_set" } },
        { "global.tolvin_glob", { "global global.tolvin_glob", "show global editor" } },
        { "other.srnek_st_data", {} },
        { "other.srnek_st_glob", {} },
        { "notes.txt", {} },
        { "seq.ostr", {} },
        { "missing.tolvin_set", {} },
        { "sub", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        services.calls.clear();
        b.fileDoubleClicked (folder.getChildFile (c.file));
        EXPECT_EQ (services.calls, c.calls);
    }
    // None of these double clicks may leave an undo step or an open transaction.
    EXPECT_EQ (undoManager.getNumActionsInCurrentTransaction(), 0);
    EXPECT_FALSE (undoManager.canUndo());

    // The global editor shows only for global data that was read.
    services.calls.clear();
    // With the global read failing, the read is still attempted but the editor is not shown.
    services.globalSucceeds = false;
    b.fileDoubleClicked (folder.getChildFile ("global.tolvin_glob"));
    EXPECT_EQ (services.calls, juce::StringArray ({ "global global.tolvin_glob" }));

    // A scene-data file goes into the current scene as one undo step.
    const auto before = std::vector<juce::uint8> (environment->getSceneData (2)->getData(),
                                                  environment->getSceneData (2)->getData() + test_model::sceneSize);
    services.calls.clear();
    b.fileDoubleClicked (folder.getChildFile ("scene.tolvin_data"));
    EXPECT_EQ (services.calls, juce::StringArray ({ "read scene.tolvin_data" }));
    // The fake read changes scene 2 only; scene 0 keeps its default bytes.
    EXPECT_EQ (environment->getSceneData (2)->getData()[0], 0x55);
    EXPECT_EQ (environment->getSceneData (0)->getData()[0], test_model::defaultScene[0]);
    EXPECT_EQ (undoManager.getUndoDescription(), "SceneDataFileOpenByBrowser");
    EXPECT_TRUE (environment->getDataCenter()->isModified());
    // One undo restores every byte of scene 2 and leaves nothing further to undo, so the read was
    // a single step.
    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (std::vector<juce::uint8> (environment->getSceneData (2)->getData(), environment->getSceneData (2)->getData() + test_model::sceneSize),
               before);
    EXPECT_FALSE (undoManager.canUndo());

    // A scene-data file that cannot be read changes nothing.
    services.readSucceeds = false;
    // A failed read leaves the scene data unchanged and adds no undo step.
    b.fileDoubleClicked (folder.getChildFile ("scene.tolvin_data"));
    EXPECT_EQ (environment->getSceneData (2)->getData()[0], before[0]);
    EXPECT_FALSE (undoManager.canUndo());

    // Without the file manager, the undo manager or a model nothing happens.
    services.readSucceeds = true;
    services.calls.clear();
    // Each precondition is removed in turn and restored afterwards. The environment stays unset,
    // and TearDown handles that.
    services.files = false;
    b.fileDoubleClicked (folder.getChildFile ("set.srnek_st_set"));
    services.files = true;
    setCurrentUndoManager (nullptr);
    b.fileDoubleClicked (folder.getChildFile ("set.srnek_st_set"));
    setCurrentUndoManager (&undoManager);
    setCurrentDeviceEnvironment (nullptr);
    b.fileDoubleClicked (folder.getChildFile ("set.srnek_st_set"));
    BrowserServices::install (nullptr);
    b.fileDoubleClicked (folder.getChildFile ("set.srnek_st_set"));
    BrowserServices::install (&services);
    // No call at all was recorded, so each missing precondition stops the action before anything
    // reaches the services.
    EXPECT_TRUE (services.calls.isEmpty());
}

TEST_F (BrowserTest, ADoubleClickOnARowOpensItsFileAndOnAFolderOpensTheFolder)
{
    make ("a.brasko_data");
    make ("sub/");
    make ("sub/b.brasko_data");
    openModelWithData (12);
    makeBrowser();
    // The browser is shown in a window so the mouse driver's events reach real rows.
    show();
    showFolder (folder);

    auto* tree = browser->getFileTree();
    browser_test::MouseDriver mouse (*tree);

    auto* file = itemNamed ("a.brasko_data");
    mouse.doubleClick (*tree, rowCentre (*file));
    test_support::deliverPosted();
    // The open request reaches the services after the posted messages are delivered, and the
    // double-clicked row stays selected.
    EXPECT_EQ (services.calls, juce::StringArray ({ "open a.brasko_data" }));
    EXPECT_TRUE (file->isSelected());

    services.calls.clear();
    auto* sub = itemNamed ("sub");
    mouse.doubleClick (*tree, rowCentre (*sub));
    // Double-clicking a folder row opens it in place, which starts a read on the tree's thread.
    ASSERT_TRUE (waitUntilRead());
    EXPECT_TRUE (sub->isOpen());
    EXPECT_EQ (listed (sub), std::set<juce::String> ({ "b.brasko_data" }));
    EXPECT_TRUE (services.calls.isEmpty()) << "a folder is not a file to open";
}

TEST_F (BrowserTest, DraggingARowCarriesItsFileFromTheTree)
{
    make ("a.brasko_data");
    make ("sub/");
    openModel (12);
    makeBrowser();
    show();
    showFolder (folder);

    auto* tree = browser->getFileTree();
    auto& target = window->target;
    browser_test::MouseDriver mouse (*tree);

    // The drop point (50, 50) lies inside the target's 100 × 100 bounds.
    mouse.dragAndDrop (*tree, rowCentre (*itemNamed ("a.brasko_data")), target, { 50, 50 });
    ASSERT_EQ (target.drops, 1);
    EXPECT_EQ (target.description, "PlavionFileTreeDrag");
    // The tree itself is the drag source, which is how getDraggedFile recognises the browser's own
    // drags.
    EXPECT_EQ (target.source, tree);
    EXPECT_EQ (target.carried, folder.getChildFile ("a.brasko_data"));

    // A folder is dragged too, but carries no file.
    mouse.dragAndDrop (*tree, rowCentre (*itemNamed ("sub")), target, { 50, 50 });
    // The folder's drag still arrives as a drop, counted by drops, but it carries an empty File.
    ASSERT_EQ (target.drops, 2);
    EXPECT_EQ (target.carried, juce::File());

    // A drag from anywhere else carries nothing of the browser's.
    juce::DragAndDropTarget::SourceDetails fromElsewhere ("PlavionFileTreeDrag", &target, {});
    itemNamed ("a.brasko_data")->setSelected (true, true);
    EXPECT_EQ (browser->getDraggedFile (fromElsewhere), juce::File());
}

TEST_F (BrowserTest, NamesThatAreNotTextAreListedMarkedAndTheirFilesHandedOnToBeRefused)
{
    std::vector<juce::String> files, folders;
    for (const auto& c : test_support::outsideBytesCases())
    {
        if (c.bytes.find ('\0') != std::string::npos)
            continue; // a file name cannot hold a zero byte
        SCOPED_TRACE (c.what);
        // For each case a file and a folder are made whose raw names hold the case's bytes. The
        // expected names are the shown text of those bytes plus the suffix.
        makeRaw (c.bytes + ".tolvin_set");
        makeRaw (c.bytes + " folder/");
        files.push_back (test_support::textOf (c.shown) + ".tolvin_set");
        folders.push_back (test_support::textOf (c.shown) + " folder");
    }

    locale.setLocale ("en_US.UTF-8");
    // A UTF-8 locale is set and the typeface cache cleared, so the fallback faces for the marks
    // are chosen afresh under that locale.
    juce::Typeface::clearTypefaceCache();
    openModelWithData (q2020Id);
    auto& b = makeBrowser();
    showFolder (folder);

    // Each row under its name with the marks, every glyph drawn by a face
    // that has it: the marks show.
    juce::Image scratch (juce::Image::ARGB, 400, BrowserFileTree::itemHeight, true);
    for (const auto& names : { files, folders })
        for (const auto& name : names)
        {
            SCOPED_TRACE (name);
            auto* row = itemNamed (name);
            ASSERT_NE (row, nullptr) << "listed under another name, or not at all";
            // Only the folders may offer children.
            EXPECT_EQ (row->mightContainSubItems(), name.endsWith (" folder"));
            drawn_faces::SourceRecorder drawn (scratch);
            {
                juce::Graphics g (drawn);
                row->paintItem (g, scratch.getWidth(), scratch.getHeight());
            }
            // The recorded text is compared without spaces because the recorder's text holds none.
            EXPECT_EQ (drawn.text(), name.removeCharacters (" "));
            drawn_faces::expectEachGlyphFromAFaceThatHasIt (drawn, name, "browser row");
        }
    // Every made entry is listed once and nothing else is listed.
    EXPECT_EQ (listed().size(), files.size() + folders.size());

    // A double click hands such a file on: the file manager says why it
    // cannot be opened.
    b.fileDoubleClicked (folder.getChildFile (files.front()));
    // The file is handed to the services' open call under its shown name, for the file manager to
    // refuse.
    EXPECT_EQ (services.calls, juce::StringArray ({ "open " + files.front() }));
}

TEST_F (BrowserTest, AFolderWhoseNameIsNotTextListsNothingNotAFolderNamedWithTheMarks)
{
    makeRaw ("caf\xe9/");
    makeRaw ("caf\xe9/mine.tolvin_set");
    // A real folder whose name is the marked text sits beside the raw folder and holds its own
    // file of a listed kind.
    const auto shown = make (juce::String::fromUTF8 ("caf\xef\xbf\xbd/"));
    make (shown.getFileName() + "/another.tolvin_set");
    openModel (q2020Id);
    makeBrowser();

    // Shown as root, the marked folder is expected to list nothing at all, so neither folder's
    // file appears.
    showFolder (shown);
    EXPECT_TRUE (listed().empty());
}
