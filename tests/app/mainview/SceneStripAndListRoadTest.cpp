// The scene strip and the controller list of a Q2020 in the editor's window,
// with the real core behind them: mouse events go through the window's peer,
// undo through the Edit menu's command, dropped files through the core's
// message handling into the scene set.
//
// A picture of the main view goes to the folder named by PLAVION_SCREENSHOTS
// when it is set (to look at, never to compare).

#include "app/files/FileCommandsFixture.h"
#include "gui/browser/BrowserTreeHelpers.h"
#include "gui/browser/MouseDriver.h"
#include "support/ModelIds.h"

#include "app/ActionManager.h"
#include "core/roles/GuiController.h"
#include "core/roles/SceneDataAccessor.h"
#include "gui/browser/BrowserComponent.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainComponent.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "gui/panel/TargetListComponent.h"
#include "gui/panel/TargetSelectComponent.h"
#include "gui/scenes/SceneSelectComponent.h"
#include "gui/window/MainWindow.h"

#include <set>
#include <stdexcept>

namespace
{
    using namespace file_commands_test;

    using test_support::q2020Id;
    constexpr int numQ2020Controllers = 16; // common, X-Y common, X, Y, twelve pads

    class SceneStripAndListRoad : public FileCommandsTest
    {
    protected:
        void SetUp() override
        {
            // The host, files, folder and dialogs used by the tests come from the base fixture, so
            // its set-up has to run before anything here touches them.
            FileCommandsTest::SetUp();
            gui = host->getMasterGuiManager();
            ASSERT_TRUE (gui->createMainWindow());
            // need throws if the window was not made; with the window brought to the front,
            // dropped files and mouse events reach this window rather than another one.
            need (gui->getMainWindow()).toFront (false); // drops go to the window on top

            // The device environment is switched to the Q2020 id built by disconnected. The posted
            // messages are then delivered so that the main component and its parts exist before
            // they are looked up.
            host->switchDeviceEnvironment (disconnected (q2020Id));
            host->onDeviceEnvironmentSwitched (true);
            test_support::deliverPosted();

            view = gui->getMainComponent();
            ASSERT_NE (view, nullptr);
            // Each dynamic_cast gives null when the view holds a part of another type; the
            // assertions below stop the set-up in that case.
            strip = dynamic_cast<SceneSelectComponent*> (view->getSceneSelector());
            list = dynamic_cast<TargetListComponent*> (view->getControllerList());
            panel = dynamic_cast<TargetSelectComponent*> (view->getPanel());
            ASSERT_NE (strip, nullptr);
            ASSERT_NE (list, nullptr);
            ASSERT_NE (panel, nullptr);
        }

        /** A test that reaches a missing part fails loudly. */
        template <typename T>
        static T& need (T* part)
        {
            // This throws instead of asserting because the gtest ASSERT macros only return from
            // functions that return void, and need returns a reference; gtest reports the uncaught
            // exception as a failure of the test.
            if (part == nullptr)
                throw std::logic_error ("missing part");
            return *part;
        }

        // Each call reads the environment afresh from the host, so a later switch of environment
        // is followed.
        DeviceEnvironment& environment() { return need (host->getDeviceEnvironment()); }
        SceneData& scene (int i) { return need (environment().getSceneData (i)); }
        SceneSelectButtonComponent& button (int i) { return need (strip->getSceneButton (i)); }

        void undo()
        {
            // The undo goes through the Edit menu's command rather than straight to the undo
            // manager, so the command's path is what gets tested; the posted messages are then
            // delivered so the views show the undone state.
            host->getCommandManager()->invokeDirectly (CommandIds::editUndo, false);
            test_support::deliverPosted();
        }

        /** Drags scene button `from` onto `to` with the mouse, holding Ctrl or not. */
        void dragScene (int from, int to, bool ctrl)
        {
            // The modifiers are set globally for the drag and restored afterwards, so a Ctrl drag
            // does not leave Ctrl held for later steps. The point { 40, 12 } is the centre of an
            // 80 by 24 button.
            const juce::ModifierKeys saved = juce::ModifierKeys::currentModifiers;
            juce::ModifierKeys::currentModifiers = ctrl ? juce::ModifierKeys::ctrlModifier : 0;
            browser_test::MouseDriver (*view).dragAndDrop (button (from), { 40, 12 }, button (to), { 40, 12 });
            juce::ModifierKeys::currentModifiers = saved;
        }

        /** Each scene filled with its own byte after the name. */
        void markScenes()
        {
            // Only the four scenes of the Q2020 are marked; marks reads the same byte back.
            for (int i = 0; i < 4; ++i)
                scene (i).getData()[100] = (juce::uint8) (0x10 + i);
        }

        std::vector<int> marks()
        {
            std::vector<int> result;
            for (int i = 0; i < 4; ++i)
                result.push_back (scene (i).getData()[100]);
            return result;
        }

        std::vector<int> listRows()
        {
            std::vector<int> rows;
            // Rows are checked in index order, so the result comes out sorted and can be compared
            // with a literal vector.
            for (int i = 0; i < numQ2020Controllers; ++i)
                if (list->getList().isRowSelected (i))
                    rows.push_back (i);
            return rows;
        }

        std::vector<int> selectedBoxes()
        {
            std::vector<int> boxes;
            auto* holder = panel->getHolder();
            // Display indices match row and controller indices, so the three helpers can be
            // compared with one another.
            for (int i = 0; i < holder->getNumDisplays(); ++i)
                if (holder->isSelected (holder->getDisplay (i)))
                    boxes.push_back (i);
            return boxes;
        }

        std::vector<int> selectedControllers()
        {
            std::vector<int> indices;
            auto* controllers = environment().getGuiController();
            for (int i = 0; i < controllers->getNumControllers(); ++i)
                if (controllers->getSelection()->isSelected (i))
                    indices.push_back (i);
            return indices;
        }

        void saveScreenshot (const juce::String& name)
        {
            // Without the variable or a window, nothing is written and the test goes on.
            const auto folderName = juce::SystemStats::getEnvironmentVariable ("PLAVION_SCREENSHOTS", {});
            auto* window = gui->getMainWindow();
            if (folderName.isEmpty() || window == nullptr)
                return;

            const juce::File target (juce::File (folderName).getChildFile (name));
            // The folder is created in case it is missing, and an old picture is deleted because
            // juce::FileOutputStream appends to an existing file.
            target.getParentDirectory().createDirectory();
            target.deleteFile();
            juce::FileOutputStream out (target);
            juce::PNGImageFormat().writeImageToStream (window->createComponentSnapshot (window->getLocalBounds()), out);
        }

        MasterGuiManager* gui = nullptr;
        MainComponent* view = nullptr;
        SceneSelectComponent* strip = nullptr;
        TargetListComponent* list = nullptr;
        TargetSelectComponent* panel = nullptr;
    };
}

//==============================================================================
TEST_F (SceneStripAndListRoad, TheQ2020ShowsFourSceneButtonsInOneRowTheGlobalButtonAndItsControllers)
{
    ASSERT_EQ (strip->getNumSceneButtons(), 4);
    // The strip runs the full width of the view and is 36 pixels high at its top.
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (0, 0, view->getWidth(), 36));
    for (int i = 0; i < 4; ++i)
    {
        // Buttons are 80 wide on an 88 pitch, which leaves an 8 pixel gap: button 0 starts at x 8,
        // button 1 at 96, button 3 at 272.
        EXPECT_EQ (button (i).getBounds(), juce::Rectangle<int> (i * 88 + 8, 6, 80, 24));
        EXPECT_EQ (button (i).getLabel(), "Scene " + juce::String (i + 1));
    }

    ASSERT_NE (strip->getGlobalButton(), nullptr);
    EXPECT_EQ (strip->getGlobalButton()->getButtonText(), "Global");

    // A scene named through the undoable rename shows its name after message 1.
    auto* common = environment().getGuiController()->getController (0);
    ASSERT_NE (common, nullptr);
    // A new transaction keeps the rename as its own undo step; the third button's default label
    // "Scene 3" becomes "Drums".
    host->getUndoManager()->beginNewTransaction();
    host->getUndoManager()->perform (new SetSceneNameAction (2, "Drums", *common));
    test_support::deliverPosted();
    EXPECT_EQ (button (2).getLabel(), "Drums");

    // One row per controller, pads with their numbers.
    EXPECT_EQ (list->getNumRows(), numQ2020Controllers);
    // The set drops any duplicates, so a size of 16 means no two rows share a text.
    std::set<juce::String> texts;
    for (int r = 0; r < numQ2020Controllers; ++r)
        texts.insert (TargetListComponent::getRowText (r));
    EXPECT_EQ (texts.size(), (size_t) numQ2020Controllers) << "every row tells its controller";
    EXPECT_FALSE (TargetListComponent::getRowText (0).contains (" - ")) << "a single controller: its name alone";
    // Row 2 is X, row 3 is Y, and rows 4 to 15 are pads 1 to 12.
    EXPECT_TRUE (TargetListComponent::getRowText (2).endsWith (" - X"));
    EXPECT_TRUE (TargetListComponent::getRowText (3).endsWith (" - Y"));
    EXPECT_TRUE (TargetListComponent::getRowText (4).endsWith (" - 1"));
    EXPECT_TRUE (TargetListComponent::getRowText (15).endsWith (" - 12"));

    // The Global button opens the global editor.
    browser_test::MouseDriver (*view).click (*strip->getGlobalButton(), { 40, 12 });
    test_support::deliverPosted();
    EXPECT_TRUE (gui->isGlobalEditorShown());
    gui->closeGlobalEditor();
    // The view fades back from the global editor; the next click waits until the fade has
    // finished.
    EXPECT_TRUE (test_support::pumpUntil ([&] { return ! view->isFading(); }));

    // With pad 3 selected, for the picture.
    browser_test::MouseDriver (*view).click (button (1), { 40, 12 });
    // Row 6 is pad 3, because pad 1 is row 4.
    list->getList().selectRowsBasedOnModifierKeys (6, {}, false);
    test_support::deliverPosted();
    saveScreenshot ("q2020-main-view.png");
}

TEST_F (SceneStripAndListRoad, ClickingAndDraggingScenesWithTheMouseEachUndoneByOneUndo)
{
    markScenes();
    const auto before = marks();

    // A click only makes scene 4 current; there is nothing to undo afterwards.
    browser_test::MouseDriver (*view).click (button (3), { 40, 12 });
    EXPECT_EQ (environment().getCurrentScene(), 3);
    EXPECT_FALSE (host->getUndoManager()->canUndo());

    // Ctrl: scene 1 is copied onto scene 3, which becomes current.
    dragScene (0, 2, true);
    // Scene 0's mark 0x10 overwrites scene 2's 0x12, and the other scenes keep their own marks.
    EXPECT_EQ (marks(), (std::vector<int> { 0x10, 0x11, 0x10, 0x13 }));
    EXPECT_EQ (environment().getCurrentScene(), 2);
    EXPECT_TRUE (environment().getDataCenter()->isModified());
    undo();
    EXPECT_EQ (marks(), before);
    EXPECT_FALSE (host->getUndoManager()->canUndo());

    // Without Ctrl they swap.
    dragScene (0, 2, false);
    // A swap moves 0x12 to index 0 and 0x10 to index 2.
    EXPECT_EQ (marks(), (std::vector<int> { 0x12, 0x11, 0x10, 0x13 }));
    EXPECT_EQ (environment().getCurrentScene(), 2);
    undo();
    EXPECT_EQ (marks(), before);
    EXPECT_FALSE (host->getUndoManager()->canUndo());
    // Once the only change is undone, the data centre reports itself unmodified again.
    EXPECT_FALSE (environment().getDataCenter()->isModified());

    // Onto itself: nothing.
    dragScene (1, 1, false);
    EXPECT_EQ (marks(), before);
    EXPECT_FALSE (host->getUndoManager()->canUndo());
}

TEST_F (SceneStripAndListRoad, DroppedFilesStoreOnlyTheFirstValidSceneFileAsOneUndoStep)
{
    markScenes();
    const auto before = marks();

    // Two copies of scene 0 with different marks, 0x51 and 0x52, show which of the two dropped
    // scene files was taken.
    auto first = environment().getDataCenter()->createSceneData();
    first->copyFrom (scene (0));
    first->getData()[100] = 0x51;
    auto second = environment().getDataCenter()->createSceneData();
    second->copyFrom (scene (0));
    second->getData()[100] = 0x52;
    ASSERT_TRUE (files->writeSceneDataFile (&environment(), fileNamed ("first.tolvin_data"), *first));
    ASSERT_TRUE (files->writeSceneDataFile (&environment(), fileNamed ("second.tolvin_data"), *second));
    ASSERT_TRUE (files->writeSceneSetFile (&environment(), fileNamed ("set.tolvin_set")));
    ASSERT_TRUE (files->writeGlobalDataFile (&environment(), fileNamed ("global.tolvin_glob")));
    writeQ2010File ("foreign.brasko_data", 0x22);

    const auto path = [this] (const char* name) { return fileNamed (name).getFullPathName(); };

    // A scene set, global data, or another model's scene file is refused when dropped on its own.
    for (const auto* refused : { "set.tolvin_set", "global.tolvin_glob", "foreign.brasko_data" })
        EXPECT_FALSE (button (1).isInterestedInFileDrag ({ path (refused) })) << refused;

    // Another model's scene file first, then two of the open model's.
    const juce::StringArray dropped { path ("foreign.brasko_data"), path ("first.tolvin_data"), path ("second.tolvin_data") };
    // The list as a whole is accepted even though its first file would be refused on its own.
    ASSERT_TRUE (button (1).isInterestedInFileDrag (dropped));
    button (1).filesDropped (dropped, 40, 12);
    test_support::deliverPosted();

    // Only the first of the open model's scene files, marked 0x51, lands in scene 1, and scene 1
    // becomes current; the second file, marked 0x52, is ignored.
    EXPECT_EQ (marks(), (std::vector<int> { 0x10, 0x51, 0x12, 0x13 }));
    EXPECT_EQ (environment().getCurrentScene(), 1);
    EXPECT_TRUE (dialogs->shown.empty()) << "no error box";

    undo();
    EXPECT_EQ (marks(), before);
    EXPECT_FALSE (host->getUndoManager()->canUndo()) << "one step";
}

TEST_F (SceneStripAndListRoad, PanelBoxesAndListRowsFollowEachOther)
{
    // The control tab shows the panel of boxes; the posted messages are delivered so its displays
    // are laid out before they are clicked.
    view->selectTab (MainComponent::controlTab);
    test_support::deliverPosted();
    auto& rows = list->getList();

    // A box at the end of the list: its row is selected and scrolled into view.
    auto* holder = panel->getHolder();
    // Clicking box 15 at { 5, 5 } selects controller 15 and its row, and scrolls the list so that
    // the last row is inside the list's bounds.
    browser_test::MouseDriver (*view).click (*holder->getDisplay (15), { 5, 5 });
    test_support::deliverPosted();
    EXPECT_EQ (selectedControllers(), std::vector<int> { 15 });
    EXPECT_EQ (listRows(), std::vector<int> { 15 });
    const auto rowArea = rows.getRowPosition (15, true);
    EXPECT_TRUE (rows.getLocalBounds().contains (rowArea)) << "row 15 is in view";
    EXPECT_EQ (view->getShownEditType(), 4) << "the pad page";

    // Rows chosen with Shift and Ctrl select the boxes and open the common page.
    rows.selectRowsBasedOnModifierKeys (4, {}, false);
    rows.selectRowsBasedOnModifierKeys (6, juce::ModifierKeys::shiftModifier, false);
    test_support::deliverPosted();
    EXPECT_EQ (selectedBoxes(), (std::vector<int> { 4, 5, 6 }));
    EXPECT_EQ (view->getShownEditType(), 4);
    ASSERT_NE (view->getEditPage(), nullptr);

    rows.selectRowsBasedOnModifierKeys (2, juce::ModifierKeys::ctrlModifier, false);
    test_support::deliverPosted();
    EXPECT_EQ (selectedBoxes(), (std::vector<int> { 2, 4, 5, 6 }));
    EXPECT_EQ (view->getShownEditType(), 0) << "an axis and pads share no page";

    // Ctrl toggles each row: row 3 is added, and rows 4, 5 and 6 are taken out again, which leaves
    // rows 2 and 3, the two axes.
    rows.selectRowsBasedOnModifierKeys (3, juce::ModifierKeys::ctrlModifier, false);
    rows.selectRowsBasedOnModifierKeys (4, juce::ModifierKeys::ctrlModifier, false);
    rows.selectRowsBasedOnModifierKeys (5, juce::ModifierKeys::ctrlModifier, false);
    rows.selectRowsBasedOnModifierKeys (6, juce::ModifierKeys::ctrlModifier, false);
    test_support::deliverPosted();
    EXPECT_EQ (selectedBoxes(), (std::vector<int> { 2, 3 }));
    EXPECT_EQ (view->getShownEditType(), 2) << "the X-Y page for both axes";
}

TEST_F (SceneStripAndListRoad, OpeningASceneSetFileOrShowingTheDeviceSelectPageClearsBoth)
{
    ASSERT_TRUE (files->writeSceneSetFile (&environment(), fileNamed ("set.tolvin_set")));

    // The helper makes the same two-row selection before each of the two clearing steps, so both
    // steps start from boxes 4 and 5.
    const auto selectTwoRows = [this] {
        list->getList().selectRowsBasedOnModifierKeys (4, {}, false);
        list->getList().selectRowsBasedOnModifierKeys (5, juce::ModifierKeys::shiftModifier, false);
        test_support::deliverPosted();
        ASSERT_EQ (selectedBoxes(), (std::vector<int> { 4, 5 }));
    };

    selectTwoRows();
    ASSERT_TRUE (files->openFile (&environment(), fileNamed ("set.tolvin_set"), true));
    test_support::deliverPosted();
    EXPECT_TRUE (listRows().empty());
    EXPECT_TRUE (selectedControllers().empty());
    EXPECT_TRUE (selectedBoxes().empty());

    selectTwoRows();
    // Going back to the device select page must clear the list rows, the controller selection and
    // the boxes in the same way that opening the set did.
    gui->showDeviceSelectPage();
    test_support::deliverPosted();
    EXPECT_TRUE (listRows().empty());
    EXPECT_TRUE (selectedControllers().empty());
    EXPECT_TRUE (selectedBoxes().empty());
}

TEST_F (SceneStripAndListRoad, AFileDraggedFromTheBrowserOntoASceneButtonLandsInThatScene)
{
    markScenes();
    const auto before = marks();
    auto dropped = environment().getDataCenter()->createSceneData();
    dropped->copyFrom (scene (0));
    dropped->getData()[100] = 0x61;
    ASSERT_TRUE (files->writeSceneDataFile (&environment(), fileNamed ("dragged.tolvin_data"), *dropped));

    // The browse tab is shown before the browser is used. Its root is then set to the fixture's
    // folder, and the test waits for the tree to finish loading so that the file's item can be
    // found.
    view->selectTab (MainComponent::browseTab);
    auto* browser = view->getFileBrowser();
    test_support::deliverPosted();
    browser->setRoot (folder);
    test_support::deliverPosted();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! browser->getFileTree()->isLoading(); }));
    auto& tree = *browser->getFileTree();

    const auto dragOnto = [&] (const juce::String& name, int sceneIndex) {
        auto* item = browser_test::itemNamed (tree, name);
        ASSERT_NE (item, nullptr) << name;
        // The drag starts at the centre of the item's row in the tree and ends in the middle of
        // the chosen scene button.
        browser_test::MouseDriver (tree).dragAndDrop (tree, browser_test::rowCentre (tree, *item), button (sceneIndex), { 40, 12 });
    };

    dragOnto ("dragged.tolvin_data", 3);
    // Only scene 3 takes the dragged file's mark 0x61; one undo brings all four marks back and
    // leaves nothing more to undo.
    EXPECT_EQ (marks(), (std::vector<int> { 0x10, 0x11, 0x12, 0x61 }));
    EXPECT_EQ (environment().getCurrentScene(), 3);

    undo();
    EXPECT_EQ (marks(), before);
    EXPECT_FALSE (host->getUndoManager()->canUndo());
}
