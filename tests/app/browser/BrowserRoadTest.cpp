// The file browser in the editor's window with the real core behind it: files
// double-clicked in its tree are opened by the file manager with its save
// questions and error boxes, a save lands in an open folder, and files dragged
// from the tree onto the panel reach the core as drop messages. The Q2010 is
// the model that is built; a model of the tests' own with scene-data and
// global-data files (and a global editor) poses as the Q2020 where one is
// needed.

#include "app/files/FileCommandsFixture.h"
#include "gui/browser/BrowserTreeHelpers.h"
#include "gui/browser/MouseDriver.h"

#include "core/files/ChunkHeader.h"
#include "core/roles/GuiController.h"
#include "gui/browser/BrowserComponent.h"
#include "gui/edit/GlobalEditComponent.h"
#include "gui/main/MainComponent.h"

namespace
{
    using namespace file_commands_test;

    /** The test model's global editor: a page that shows nothing. */
    struct GlobalPage : GlobalEditComponent
    {
        GlobalPage() { setSize (300, 200); }
        void refreshFromData (const Message4Param&) override {}
    };

    struct ThreeKindGui : GuiController
    {
        ParameterEditComponent* createEditComponent (int, const juce::Array<ParameterInformation*>&) override { return nullptr; }
        GlobalEditComponent* createGlobalEditComponent() override { return new GlobalPage(); }
        int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>&, ParameterDisplayComponentHolder*) override { return 0; }
        int getNumParameterTypes() override { return 0; }
        juce::String getParameterTypeName (int) override { return {}; }
        int getNumEditTypes() override { return 1; }
        juce::String getEditTypeName (int) override { return {}; }
        int getDefaultParameterType() override { return 0; }
    };

    /** Drop messages as they reach the core: type and first parameter (the
        file they carry belongs to the core, which handles them first). */
    struct DropRecorder : juce::MessageListener
    {
        DropRecorder() { MessageEngine::peek()->addListener (this); }
        ~DropRecorder() override { MessageEngine::peek()->removeListener (this); }

        void handleMessage (const juce::Message& message) override
        {
            if (const auto* m = dynamic_cast<const Message4Param*> (&message))
                if (m->type == MessageType::fileDropped || m->type == MessageType::sceneFileDropped
                    || m->type == MessageType::globalFileDropped)
                    drops.push_back ({ m->type, m->param1 });
        }

        std::vector<std::pair<int, int>> drops;
    };

    class BrowserRoadTest : public FileCommandsTest
    {
    protected:
        void SetUp() override
        {
            FileCommandsTest::SetUp();
            gui = host->getMasterGuiManager();
            ASSERT_TRUE (gui->createMainWindow());
        }

        void TearDown() override
        {
            drops.reset();
            FileCommandsTest::TearDown();
        }

        /** The Q2010 shown in the window with the BROWSE tab at the folder. */
        DeviceEnvironment* showQ2010()
        {
            auto* environment = openQ2010();
            host->onDeviceEnvironmentSwitched (true);
            showBrowser();
            return environment;
        }

        /** The test model as the open model, with a global editor. */
        DeviceEnvironment* openTestModel()
        {
            DeviceEnvironment::ModelObjects objects;
            objects.dataCenter = std::make_unique<ThreeKindDataCenter>();
            objects.fileAccessor = std::make_unique<ThreeKindFileAccessor>();
            objects.guiController = std::make_unique<ThreeKindGui>();
            testEnvironment = std::make_unique<DeviceEnvironment> (disconnected (threeKindModelId), std::move (objects));
            setCurrentDeviceEnvironment (testEnvironment.get());
            ::postMessage (new Message4Param (MessageType::environmentReplaced));
            return testEnvironment.get();
        }

        void showBrowser()
        {
            view = gui->getMainComponent();
            ASSERT_NE (view, nullptr);
            view->selectTab (MainComponent::browseTab);
            browser = view->getFileBrowser();
            test_support::deliverPosted();
            browser->setRoot (folder);
            waitUntilRead();
        }

        void waitUntilRead()
        {
            test_support::deliverPosted();
            ASSERT_TRUE (test_support::pumpUntil ([&] { return ! browser->getFileTree()->isLoading(); }));
        }

        /** Waits until no drag is under way, its picture has left the
            display (a next drag looks for its target through the windows
            there, and would find the fading picture of this one) and the
            core has taken every message posted so far (a double click's, a
            drop's). */
        void settle (int windowsBefore = -1)
        {
            auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&tree());
            EXPECT_TRUE (test_support::pumpUntil ([container, windowsBefore] {
                auto* engine = MessageEngine::peek();
                auto& desktop = juce::Desktop::getInstance();
                return (container == nullptr || ! container->isDragAndDropActive()) && (engine == nullptr || engine->getNumWaiting() == 0)
                    && ! desktop.getAnimator().isAnimating() && (windowsBefore < 0 || desktop.getNumComponents() <= windowsBefore);
            },
                                                  30000))
                << "the program did not settle";
        }

        BrowserFileTree& tree() { return *browser->getFileTree(); }

        /** Double-clicks the file's row in the tree, as a user does. */
        void doubleClick (const juce::String& name, juce::TreeViewItem* parent = nullptr)
        {
            waitUntilRead();
            auto* item = browser_test::itemNamed (tree(), name, parent);
            ASSERT_NE (item, nullptr) << name << " is not listed";
            browser_test::MouseDriver (tree()).doubleClick (tree(), browser_test::rowCentre (tree(), *item));
            settle();
        }

        /** Drags the file's row onto the middle of the panel. */
        void dragOntoPanel (const juce::String& name)
        {
            auto* item = browser_test::itemNamed (tree(), name);
            ASSERT_NE (item, nullptr) << name << " is not listed";
            auto* panel = view->getPanel();
            ASSERT_NE (panel, nullptr);
            const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
            browser_test::MouseDriver (tree()).dragAndDrop (tree(), browser_test::rowCentre (tree(), *item), *panel,
                                                            panel->getLocalBounds().getCentre());
            settle (windowsBefore); // the drag image leaves, the core handles the drop
        }

        void writeBroken (const juce::String& name) { fileNamed (name).replaceWithText ("not a data file"); }

        MasterGuiManager* gui = nullptr;
        MainComponent* view = nullptr;
        BrowserComponent* browser = nullptr;
        std::unique_ptr<DropRecorder> drops;
    };
}

//==============================================================================
TEST_F (BrowserRoadTest, ADoubleClickedSceneSetFileOpensThroughTheFileManagerWithTheSaveQuestion)
{
    writeQ2010File ("set.brasko_data", 0x22);
    writeBroken ("broken.brasko_data");
    auto* environment = showQ2010();
    auto* document = environment->getDataCenter();
    document->getSceneData (0)->getData()[100] = 0x77;
    document->setModified();

    // Cancel keeps the document.
    dialogs->answers = { Answer::cancel };
    doubleClick ("set.brasko_data");
    EXPECT_EQ (dialogs->kinds(), std::vector<ScriptedDialogs::Kind> { ScriptedDialogs::Kind::question });
    EXPECT_EQ (dialogs->shown[0].text, "Do you want to save the changes?");
    EXPECT_EQ (document->getSceneData (0)->getData()[100], 0x77);
    EXPECT_TRUE (document->isModified());

    // A file that cannot be read shows the file manager's error and changes
    // nothing, also after the changes were let go.
    dialogs->shown.clear();
    dialogs->answers = { Answer::no };
    doubleClick ("broken.brasko_data");
    ASSERT_EQ (dialogs->kinds(), (std::vector<ScriptedDialogs::Kind> { ScriptedDialogs::Kind::question, ScriptedDialogs::Kind::message }));
    EXPECT_EQ (dialogs->shown[1].title, "Error");
    EXPECT_EQ (document->getSceneData (0)->getData()[100], 0x77);
    EXPECT_TRUE (document->isModified()) << "the changes are still there, so they still count as unsaved";
    EXPECT_EQ (document->getFile(), juce::File());

    // No: the file replaces the document.
    dialogs->shown.clear();
    dialogs->answers = { Answer::no };
    doubleClick ("set.brasko_data");
    EXPECT_EQ (dialogs->kinds(), std::vector<ScriptedDialogs::Kind> { ScriptedDialogs::Kind::question });
    EXPECT_EQ (document->getSceneData (0)->getData()[100], 0x22);
    EXPECT_FALSE (document->isModified());
    EXPECT_EQ (document->getFile(), fileNamed ("set.brasko_data"));
    EXPECT_EQ (host->getDeviceEnvironment(), environment);
}

TEST_F (BrowserRoadTest, ADoubleClickedSceneDataFileReplacesTheCurrentSceneAsOneUndoStep)
{
    showQ2010();
    auto* environment = openTestModel();
    auto* document = environment->getDataCenter();
    auto* undo = host->getUndoManager();

    auto scene = document->createSceneData();
    std::fill (scene->getData(), scene->getData() + scene->getSize(), (juce::uint8) 0x33);
    ASSERT_TRUE (files->writeSceneDataFile (environment, fileNamed ("scene.tolvin_data"), *scene));
    writeBroken ("broken.tolvin_data");
    waitUntilRead();

    const auto before = bytesOf (*environment->getCurrentSceneData());
    document->setModified();
    undo->clearUndoHistory();

    doubleClick ("broken.tolvin_data");
    EXPECT_EQ (dialogs->kinds(), std::vector<ScriptedDialogs::Kind> { ScriptedDialogs::Kind::message });
    EXPECT_EQ (bytesOf (*environment->getCurrentSceneData()), before);
    EXPECT_FALSE (undo->canUndo());

    dialogs->shown.clear();
    doubleClick ("scene.tolvin_data");
    EXPECT_TRUE (dialogs->shown.empty()) << "no question: the step can be undone";
    EXPECT_EQ (bytesOf (*environment->getCurrentSceneData()), bytesOf (*scene));
    EXPECT_EQ (undo->getUndoDescription(), "SceneDataFileOpenByBrowser");

    ASSERT_TRUE (undo->undo());
    EXPECT_EQ (bytesOf (*environment->getCurrentSceneData()), before);
    EXPECT_FALSE (undo->canUndo()) << "one step";
}

TEST_F (BrowserRoadTest, ADoubleClickedGlobalDataFileAsksFirstThenReadsAndShowsTheGlobalEditor)
{
    showQ2010();
    auto* environment = openTestModel();
    auto* document = environment->getDataCenter();
    auto* global = document->getGlobalData();

    const auto original = bytesOf (*global);
    std::fill (global->getData(), global->getData() + global->getSize(), (juce::uint8) 0x44);
    ASSERT_TRUE (files->writeGlobalDataFile (environment, fileNamed ("global.tolvin_glob")));
    const auto fromFile = bytesOf (*global);
    writeBroken ("broken.tolvin_glob");
    waitUntilRead();

    using Kind = ScriptedDialogs::Kind;

    struct Case
    {
        const char* what;
        const char* file;
        bool modified;
        std::deque<Answer> answers;
        std::vector<Kind> shown;
        bool replaced, editorShown, stillModified;
    };

    // clang-format off
    const Case cases[] = {
        { "unmodified: read at once",           "global.tolvin_glob", false, {},               {},                                  true,  true,  false },
        { "modified, Cancel: nothing changes",  "global.tolvin_glob", true,  { Answer::cancel }, { Kind::question },                 false, false, true },
        { "modified, No: replaced",             "global.tolvin_glob", true,  { Answer::no },     { Kind::question },                 true,  true,  false },
        { "modified, Yes: saved, then read",    "global.tolvin_glob", true,  { Answer::yes },    { Kind::question, Kind::saveFile }, true,  true,  false },
        { "modified, No, broken file",          "broken.tolvin_glob", true,  { Answer::no },     { Kind::question, Kind::message },  false, false, true },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        gui->closeGlobalEditor();
        ASSERT_TRUE (test_support::pumpUntil ([this] { return ! gui->isGlobalEditorShown(); }));
        std::copy (original.begin(), original.end(), global->getData());
        document->globalModified = c.modified;
        dialogs->shown.clear();
        dialogs->answers = c.answers;
        const auto saved = fileNamed ("saved.tolvin_glob");
        saved.deleteFile();
        dialogs->files = { saved };

        doubleClick (c.file);

        EXPECT_EQ (dialogs->kinds(), c.shown);
        if (! c.shown.empty() && c.shown[0] == Kind::question)
        {
            EXPECT_EQ (dialogs->shown[0].text, "Do you want to save the global data changes?");
        }
        EXPECT_EQ (bytesOf (*global), c.replaced ? fromFile : original);
        EXPECT_EQ (gui->isGlobalEditorShown(), c.editorShown);
        EXPECT_EQ (document->globalModified, c.stillModified);
        if (c.answers == std::deque<Answer> { Answer::yes })
        {
            const auto written = bytesOf (saved);
            ASSERT_GE (written.size(), ChunkHeader::size + original.size());
            EXPECT_EQ (Bytes (written.begin() + ChunkHeader::size, written.begin() + ChunkHeader::size + (std::ptrdiff_t) original.size()),
                       original)
                << "the changes were saved before they went";
        }
    }
}

TEST_F (BrowserRoadTest, AfterASaveIntoAnOpenFolderTheFolderStaysOpenAndListsTheNewFile)
{
    fileNamed ("saves").createDirectory();
    writeQ2010File ("saves/old.brasko_data", 0x01);
    auto* environment = showQ2010();

    auto* saves = browser_test::itemNamed (tree(), "saves");
    ASSERT_NE (saves, nullptr);
    saves->setOpen (true);
    waitUntilRead();
    ASSERT_EQ (browser_test::listed (tree(), saves), std::set<juce::String> { "old.brasko_data" });

    dialogs->files = { fileNamed ("saves/new.brasko_data") };
    ASSERT_TRUE (files->saveAs (environment));
    waitUntilRead();

    EXPECT_TRUE (saves->isOpen());
    EXPECT_EQ (browser_test::itemNamed (tree(), "saves"), saves);
    EXPECT_EQ (browser_test::listed (tree(), saves), (std::set<juce::String> { "new.brasko_data", "old.brasko_data" }));
}

TEST_F (BrowserRoadTest, FilesDraggedFromTheTreeOntoThePanelReachTheCore)
{
    writeQ2010File ("set.brasko_data", 0x22);
    fileNamed ("folder").createDirectory();
    auto* environment = showQ2010();
    drops = std::make_unique<DropRecorder>();

    // A scene set: the core opens it (nothing is modified, so nothing is asked).
    dragOntoPanel ("set.brasko_data");
    EXPECT_EQ (drops->drops, (std::vector<std::pair<int, int>> { { MessageType::fileDropped, 0 } }));
    EXPECT_EQ (host->getDeviceEnvironment(), environment);
    EXPECT_EQ (environment->getCurrentSceneData()->getData()[100], 0x22);
    EXPECT_EQ (environment->getDataCenter()->getFile(), fileNamed ("set.brasko_data"));

    // A folder is no file to drop.
    drops->drops.clear();
    dragOntoPanel ("folder");
    EXPECT_TRUE (drops->drops.empty());

    // The test model's scene-data file lands on the current scene, its
    // global-data file as global data.
    auto* model = openTestModel();
    ASSERT_TRUE (files->writeSceneDataFile (model, fileNamed ("scene.tolvin_data"), *model->getCurrentSceneData()));
    ASSERT_TRUE (files->writeGlobalDataFile (model, fileNamed ("global.tolvin_glob")));
    waitUntilRead();

    dragOntoPanel ("scene.tolvin_data");
    dragOntoPanel ("global.tolvin_glob");
    EXPECT_EQ (drops->drops, (std::vector<std::pair<int, int>> { { MessageType::sceneFileDropped, model->getCurrentScene() }, { MessageType::globalFileDropped, 0 } }));
}
