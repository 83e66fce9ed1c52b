/*
 * Drives MainWindow through a FakeCore that stands in for MainWindow::Core, scripting every answer
 * and counting each call the window makes. The fixture acquires the MessageEngine before any
 * window exists and releases it only after the window is destroyed. open() delivers posted
 * messages so the window's start-up work has run before any check. The cases cover the opening
 * size and menus, the title built from the document, and switching between the common view and a
 * model's view. They also cover where a close request goes: the discard check in the controllers'
 * editor, a save question in the step sequencer, and neither while a box or transfer is open.
 */
#include "gui/window/MainWindow.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    class WindowDataCenter : public DataCenter
    {
    public:
        // Nothing here needs scene objects, so both factories return null.
        std::unique_ptr<SceneData> createSceneData() const override { return nullptr; }
        std::unique_ptr<SceneSet> createSceneSet() const override { return nullptr; }
    };

    /** The core as the window sees it, with every answer scripted. */
    struct FakeCore : MainWindow::Core
    {
        // Null until a test sets hasDocument, so the window first sees the no-document case.
        const DataCenter* getDataCenter() const override { return hasDocument ? &document : nullptr; }
        void registerCommandsAndMenus() override { ++registrations; }
        juce::ApplicationCommandManager* getCommandManager() const override { return &commands; }
        juce::MenuBarModel* getCoreMenuBar() const override { return &coreMenuBar; }

        // Only key 0 has a model view; any other key gets null, and the key-5 case shows the
        // window then keeps its current content.
        std::unique_ptr<juce::Component> createModelComponent (int key) override
        {
            if (key != 0)
                return nullptr;
            auto c = std::make_unique<juce::Component> ("sequencer");
            // The same size as getModelComponentWidth/Height report for key 0, which the switching
            // case expects as the window's minimum.
            c->setSize (1282, 702);
            return c;
        }

        std::unique_ptr<juce::MenuBarModel> createModelMenuBar (int key) override
        {
            return key == 0 ? std::make_unique<Menu>() : nullptr;
        }

        int getModelComponentWidth (int key) const override { return key == 0 ? 1282 : 0; }
        int getModelComponentHeight (int key) const override { return key == 0 ? 702 : 0; }

        bool hasUnsavedStepSequencerData() const override { return sequencerChanged; }
        // Returns saveResult as the close cases read it: 0 a written file, -1 a cancelled save
        // dialog, other values such as 4 a failed write.
        int saveStepSequencerData() override
        {
            ++saves;
            return saveResult;
        }

        // Records each question as "title|message" and returns answer: 1 Yes, 2 No, 0 Cancel, -1
        // no answer because another box is open.
        int askYesNoCancel (const juce::String& title, const juce::String& message) override
        {
            questions.add (title + "|" + message);
            return answer;
        }

        bool confirmDiscardOfDocument() override
        {
            ++discardChecks;
            return discardAllowed;
        }
        void quit() override { ++quits; }
        bool isBoxOrTransferOpen() const override { return boxOrTransferOpen; }

        struct Menu : juce::MenuBarModel
        {
            juce::StringArray getMenuBarNames() override { return { "Sequencer" }; }
            juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
            void menuItemSelected (int, int) override {}
        };

        // Mutable so the const getters above can hand out non-const pointers.
        mutable juce::ApplicationCommandManager commands;
        mutable Menu coreMenuBar;
        WindowDataCenter document;
        bool hasDocument = false;
        bool sequencerChanged = false;
        int saveResult = 0;
        int answer = 0;
        bool discardAllowed = true;
        bool boxOrTransferOpen = false;
        juce::StringArray questions;
        // Call counters that the cases reset between passes and read after each close request.
        int registrations = 0, saves = 0, discardChecks = 0, quits = 0;
    };

    /** A modal window of its own, as a box or a transfer's window is. */
    struct Box : juce::Component
    {
        Box()
        {
            setSize (200, 100);
            addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            setVisible (true);
            // Modal without taking focus, and it returns at once instead of running a loop, so the
            // main window finds a modal box above it.
            enterModalState (false);
        }

        // Leaving the modal state here means no modal component is left once the box's scope ends.
        ~Box() override { exitModalState (0); }

        void broughtToFront() override { ++timesBroughtToFront; }

        int timesBroughtToFront = 0;
    };

    juce::MenuBarModel* shownMenuBar (MainWindow& w)
    {
        // Null when the window shows no menu bar or its component is not a MenuBarComponent.
        auto* bar = dynamic_cast<juce::MenuBarComponent*> (w.getMenuBarComponent());
        return bar != nullptr ? bar->getModel() : nullptr;
    }

    struct MainWindowFixture : ::testing::Test
    {
        MainWindowFixture() { MessageEngine::acquire(); }
        ~MainWindowFixture() override
        {
            // The window goes before the engine is released, so nothing the window tears down
            // meets a released engine.
            window.reset();
            MessageEngine::release();
        }

        MainWindow& open()
        {
            window = std::make_unique<MainWindow> (core);
            // Runs the messages the window posted while opening, such as those that fill the menu
            // bar, before any check.
            test_support::deliverPosted();
            return *window;
        }

        FakeCore core;
        std::unique_ptr<MainWindow> window;
    };
}

TEST_F (MainWindowFixture, OpensWithTheMainViewAtItsSizeAndTheCoreMenuBar)
{
    auto& w = open();

    ASSERT_NE (w.getMainComponent(), nullptr);
    // The common view opens at its own fixed size, not at the model view's 1282 by 702.
    EXPECT_EQ (w.getMainComponent()->getWidth(), 754);
    EXPECT_EQ (w.getMainComponent()->getHeight(), 576);
    EXPECT_TRUE (w.isVisible());
    EXPECT_TRUE (w.isOnDesktop());
    EXPECT_TRUE (w.isUsingNativeTitleBar());
    EXPECT_FALSE (w.isResizable());
    EXPECT_EQ (shownMenuBar (w), &core.coreMenuBar);
    EXPECT_GE (core.registrations, 1);
    EXPECT_EQ (w.getName(), "TELM PLAVION Editor");
    EXPECT_FALSE (w.isShowingModelComponent());

    // The content fills the client area below the menu bar.
    EXPECT_EQ (w.getWidth(), 754);
    // The native title bar lies outside the component, so the width is the content's and the
    // height adds only the menu bar.
    EXPECT_EQ (w.getHeight(), 576 + w.getMenuBarComponent()->getHeight());
}

TEST (MainWindowTitle, MarksModifiedSceneDataOnly)
{
    struct Case
    {
        const char* file;
        bool modified;
        const char* expected;
    };
    // An empty path gives "Untitled", and modification adds " *" after whichever name is shown.
    const Case cases[] {
        { "", false, "Telm Plavion Editor - Untitled" },
        { "", true, "Telm Plavion Editor - Untitled *" },
        { "/music/live.tolvin_set", false, "Telm Plavion Editor - live.tolvin_set" },
        { "/music/live.tolvin_set", true, "Telm Plavion Editor - live.tolvin_set *" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MainWindow::makeTitle ("Telm Plavion Editor", c.file[0] != 0 ? juce::File (c.file) : juce::File(), c.modified),
                   juce::String (c.expected));
}

TEST_F (MainWindowFixture, MessageOneRefreshesTheTitleFromTheDocument)
{
    auto& w = open();
    const auto base = w.getBaseTitle();

    // No document: the base title.
    postMessage (new Message4Param (MessageType::documentChanged));
    // Delivered at once, with no document the title is only the base.
    test_support::deliverPosted();
    EXPECT_EQ (w.getName(), base);

    core.hasDocument = true;
    // Only the scene's modified state marks the title, so this flag alone must not add " *".
    core.document.globalModified = true; // global changes never mark the title
    postMessage (new Message4Param (MessageType::documentChanged));
    // Waits on the title itself instead of a fixed number of deliveries, since the refresh may
    // take more than one.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return w.getName() != base; }));
    EXPECT_EQ (w.getName(), base + " - Untitled");

    core.document.setModified();
    postMessage (new Message4Param (MessageType::documentChanged));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return w.getName().endsWith ("*"); }));
    EXPECT_EQ (w.getName(), base + " - Untitled *");

    // A save: the file's name replaces "Untitled" and the mark goes.
    core.document.clearModified();
    // The title shows only the file's name, without its folder.
    core.document.setFile (juce::File ("/music/live.tolvin_set"));
    postMessage (new Message4Param (MessageType::documentChanged));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! w.getName().endsWith ("*"); }));
    EXPECT_EQ (w.getName(), base + " - live.tolvin_set");

    // Other messages leave the title alone.
    core.document.setModified();
    // The document is modified again, yet a message of another type must not add the mark.
    postMessage (new Message4Param (MessageType::deviceListChanged));
    test_support::deliverPosted();
    EXPECT_EQ (w.getName(), base + " - live.tolvin_set");
}

TEST_F (MainWindowFixture, AnotherEnvironmentWithoutADocumentTakesTheFileNameOutOfTheTitle)
{
    auto& w = open();
    const auto base = w.getBaseTitle();
    core.hasDocument = true;
    core.document.setFile (juce::File ("/music/live.brasko_data"));
    postMessage (new Message4Param (MessageType::documentChanged));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return w.getName() == base + " - live.brasko_data"; }));

    // The step sequencer, or a model whose data is not edited here: message 2
    // alone must not leave the old document's name up.
    core.hasDocument = false;
    // Here the title must fall back to the base, since no document is there to name.
    postMessage (new Message4Param (MessageType::environmentReplaced));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return w.getName() == base; }));

    // Back to a document: message 2 names it as well.
    core.hasDocument = true;
    // The same message type puts the file name back once a document is there again.
    postMessage (new Message4Param (MessageType::environmentReplaced));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return w.getName() == base + " - live.brasko_data"; }));
}

TEST_F (MainWindowFixture, ClosingTheControllerEditorQuitsOnlyWhenTheDocumentMayBeDropped)
{
    auto& w = open();

    core.discardAllowed = false;
    // With the discard refused, the close request stops after one check and does not quit.
    w.closeButtonPressed();
    EXPECT_EQ (core.discardChecks, 1);
    EXPECT_EQ (core.quits, 0);

    core.discardAllowed = true;
    w.closeButtonPressed();
    EXPECT_EQ (core.quits, 1);
    // In the controllers' editor, the window itself asks nothing; only the discard check decides.
    EXPECT_TRUE (core.questions.isEmpty()) << "the controllers' questions belong to the discard check";
}

TEST_F (MainWindowFixture, SwitchingToTheStepSequencerAndBack)
{
    auto& w = open();
    juce::Component::SafePointer<juce::Component> oldView (w.getMainComponent());

    // Returns 1 when a view was made for the key, and the old view is deleted in its place.
    ASSERT_EQ (w.showModelMainComponent (0), 1);
    EXPECT_EQ (oldView.getComponent(), nullptr) << "the controllers' view is deleted";
    EXPECT_EQ (w.getMainComponent(), nullptr);
    ASSERT_NE (w.getModelComponent(), nullptr);
    EXPECT_EQ (w.getContentComponent(), w.getModelComponent());
    EXPECT_TRUE (w.isShowingModelComponent());
    EXPECT_EQ (w.getContentKey(), 0);
    // The model view is resizable, unlike the common view, with a minimum no smaller than the
    // model's reported size.
    EXPECT_TRUE (w.isResizable());
    auto* sequencerMenu = shownMenuBar (w);
    ASSERT_NE (sequencerMenu, nullptr);
    EXPECT_NE (sequencerMenu, &core.coreMenuBar);
    if (sequencerMenu != nullptr)
    {
        EXPECT_EQ (sequencerMenu->getMenuBarNames(), juce::StringArray ("Sequencer"));
    }
    EXPECT_GE (w.getMinimumWidth(), 1282);
    EXPECT_GE (w.getMinimumHeight(), 702);

    // The view and the menu bar are restored by separate calls, so both are needed to get back to
    // the common editor.
    w.showCommonMainComponent();
    w.useCommonMenuBar();
    ASSERT_NE (w.getMainComponent(), nullptr);
    // -1 shows the common view is built fresh rather than kept from before.
    EXPECT_EQ (w.getMainComponent()->getModelId(), -1) << "a new view with no model set";
    EXPECT_EQ (w.getModelComponent(), nullptr);
    EXPECT_FALSE (w.isShowingModelComponent());
    EXPECT_FALSE (w.isResizable());
    EXPECT_EQ (shownMenuBar (w), &core.coreMenuBar);
    EXPECT_EQ (w.getMainComponent()->getWidth(), 754);
    EXPECT_EQ (w.getMainComponent()->getHeight(), 576);
}

TEST_F (MainWindowFixture, AKeyWithoutAModelComponentLeavesTheContentAlone)
{
    auto& w = open();
    auto* view = w.getMainComponent();
    // Returns 0 for a key that has no model component, and nothing else changes.
    EXPECT_EQ (w.showModelMainComponent (5), 0);
    EXPECT_EQ (w.getMainComponent(), view);
    EXPECT_EQ (w.getContentComponent(), view);
    EXPECT_FALSE (w.isShowingModelComponent());
    EXPECT_EQ (shownMenuBar (w), &core.coreMenuBar);
}

TEST_F (MainWindowFixture, ClosingTheStepSequencerAsksOnlyWhenThereIsSomethingToLose)
{
    struct Case
    {
        const char* what;
        bool changed;
        int answer;
        int saveResult;
        int expectedQuestions, expectedSaves, expectedQuits;
    };
    // Columns: unsaved sequencer changes, the scripted answer, the save result, then the expected
    // numbers of questions, saves and quits.
    const Case cases[] {
        // clang-format off
        { "nothing to lose quits at once",           false,  0,  0, 0, 0, 1 },
        { "Yes and a written file quits",            true,   1,  0, 1, 1, 1 },
        { "Yes and a cancelled save dialog stays",   true,   1, -1, 1, 1, 0 },
        { "Yes and a failed write stays",            true,   1,  4, 1, 1, 0 },
        { "No quits without saving",                 true,   2,  0, 1, 0, 1 },
        { "Cancel stays",                            true,   0,  0, 1, 0, 0 },
        { "no answer (another box open) stays",      true,  -1,  0, 1, 0, 0 },
        // clang-format on
    };

    auto& w = open();
    // The sequencer stays shown through every case, because quit() only counts here.
    ASSERT_EQ (w.showModelMainComponent (0), 1);

    for (const auto& c : cases)
    {
        core.questions.clear();
        // discardChecks is not reset, because it must stay 0 through all cases in the sequencer.
        core.saves = core.quits = 0;
        core.sequencerChanged = c.changed;
        core.answer = c.answer;
        core.saveResult = c.saveResult;

        w.closeButtonPressed();

        EXPECT_EQ (core.questions.size(), c.expectedQuestions) << c.what;
        EXPECT_EQ (core.saves, c.expectedSaves) << c.what;
        EXPECT_EQ (core.quits, c.expectedQuits) << c.what;
        EXPECT_EQ (core.discardChecks, 0) << c.what;
    }

    // The first row asks nothing, so the first recorded question comes from the second row.
    EXPECT_EQ (core.questions[0], "Confirm|Do you want to save the changes?");
}

TEST_F (MainWindowFixture, WhileABoxOrATransferIsOpenACloseRequestOnlyBringsTheBoxToTheFront)
{
    // The window manager asks the main window to close while a box is up:
    // in either editor, whatever there is to lose, nothing is asked, saved
    // or quit, and the box comes back in front of the window.
    auto& w = open();
    core.sequencerChanged = true;
    // With answer 2 (No), any question that got through would lead straight to a quit.
    core.answer = 2; // No: quit without saving, were it asked

    for (const bool sequencer : { false, true })
    {
        SCOPED_TRACE (sequencer ? "step sequencer" : "controllers");
        if (sequencer)
        {
            // The first pass stays in the controllers' editor; the second switches to the
            // sequencer.
            ASSERT_EQ (w.showModelMainComponent (0), 1);
        }
        core.questions.clear();
        core.discardChecks = core.saves = core.quits = 0;

        {
            // The box lives only in this block, so it is modal during the request and gone after
            // it.
            Box box;
            core.boxOrTransferOpen = true;
            // The main window goes in front first, so a later rise in the box's count shows the
            // close request brought it back.
            w.toFront (false);
            const auto before = box.timesBroughtToFront;

            w.closeButtonPressed();

            EXPECT_GT (box.timesBroughtToFront, before);
            EXPECT_TRUE (core.questions.isEmpty());
            EXPECT_EQ (core.discardChecks, 0);
            EXPECT_EQ (core.saves, 0);
            EXPECT_EQ (core.quits, 0);
        }

        // A transfer between two of its windows: no box to show, and still no quit.
        w.closeButtonPressed();
        EXPECT_EQ (core.quits, 0);

        // Once it is over, the request asks and quits as before.
        core.boxOrTransferOpen = false;
        w.closeButtonPressed();
        EXPECT_EQ (core.quits, 1);
        // Exactly one check runs per pass: the discard check in the controllers' editor, or the
        // save question in the sequencer.
        EXPECT_EQ (core.discardChecks + core.questions.size(), 1);
    }
}
