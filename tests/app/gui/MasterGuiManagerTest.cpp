/*
 * Tests MasterGuiManager against a scripted DialogService: the fixture acquires the resource and
 * message singletons, gives the manager a ScriptedGuiDialogs that answers boxes from a queue and
 * records every one asked, and counts quit requests instead of quitting. Each test drives the
 * manager's boxes, file choosers, dialog runners, discard check, pages and close handling, then
 * reads that record. Most cases turn on the open-box flag set by beginModal and cleared by
 * endModal: while it is set, boxes and close requests are refused, and it must be cleared again
 * even when a box throws. The fixture's destructor resets the manager before releasing the
 * singletons it acquired.
 */
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/resources/CVWBResource.h"
#include "gui/main/MainViewServices.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>

namespace
{
    // One byte of global data, so a document can be built with or without a global part.
    class TestGlobalData : public GlobalData
    {
    public:
        int getSize() const override { return 1; }
        juce::uint8* getData() override { return &byte; }
        const juce::uint8* getData() const override { return &byte; }
        void initialise() override { byte = 0; }

    private:
        juce::uint8 byte = 0;
    };

    // A document whose scene factories return null; the global part exists only when the
    // constructor asks for it.
    class TestDataCenter : public DataCenter
    {
    public:
        explicit TestDataCenter (bool withGlobalData)
        {
            // Without global data, the "a model without global data" case expects no global
            // question even though globalModified is set.
            if (withGlobalData)
                globalData = std::make_unique<TestGlobalData>();
        }

        std::unique_ptr<SceneData> createSceneData() const override { return nullptr; }
        std::unique_ptr<SceneSet> createSceneSet() const override { return nullptr; }
    };

    /** Answers every box from a script and records what was asked. */
    class ScriptedGuiDialogs : public DialogService
    {
    public:
        struct Asked
        {
            Icon icon;
            juce::String title, message;
        };

        // Records the box, runs the test's hook while it counts as open, then answers with
        // okAnswer; the last argument is ignored.
        bool showMessageBox (Icon icon, const juce::String& title, const juce::String& message, bool) override
        {
            asked.push_back ({ icon, title, message });
            runWhileOpen();
            return okAnswer;
        }

        // Answers are taken front first, and an empty script answers Cancel: with answers {yes,
        // no} the third call returns Answer::cancel.
        Answer showYesNoCancel (Icon icon, const juce::String& title, const juce::String& message) override
        {
            asked.push_back ({ icon, title, message });
            runWhileOpen();
            if (answers.empty())
                return Answer::cancel;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }

        // Recorded with Icon::none and an empty message; the pattern is ignored and chosenFile is
        // returned whatever it is.
        juce::File chooseFileToOpen (const juce::String& title, const juce::String&) override
        {
            asked.push_back ({ Icon::none, title, {} });
            runWhileOpen();
            return chosenFile;
        }

        // Shares the open chooser's record and answer, so a save appears as one more entry
        // returning the same file.
        juce::File chooseFileToSave (const juce::String& title, const juce::String& p) override
        {
            return chooseFileToOpen (title, p);
        }

        // Dialog runners are not scripted: they go to a real JuceDialogService, so
        // FinishingContent really runs in a modal loop.
        int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                         juce::Component* parent) override
        {
            return real.runDialogWithoutCloseButton (title, std::move (content), parent);
        }

        int runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                  juce::Component* parent, const NativeDialogStyle& style) override
        {
            return real.runNativeTitleDialog (title, std::move (content), parent, style);
        }

        // Lets a test call back into the manager while a box is up: nested boxes, close requests,
        // or a throw.
        void runWhileOpen()
        {
            if (whileOpen)
                whileOpen();
        }

        // Grows with every box shown; tests clear it or compare sizes before and after.
        std::vector<Asked> asked;
        std::deque<Answer> answers;
        bool okAnswer = true;
        // Default-constructed until a test sets it, so a chooser then returns an empty File.
        juce::File chosenFile;
        std::function<void()> whileOpen;
        JuceDialogService real;
    };

    /** Content that ends its dialog with a given result once it is showing. */
    class FinishingContent : public juce::Component, private juce::Timer
    {
    public:
        // The flag is held by reference and set by the destructor, so a test can see that the
        // runner deleted the content.
        FinishingContent (int resultToReturn, bool& deletedFlag, std::function<void()> duringRunToUse = {})
            : result (resultToReturn), deleted (deletedFlag), duringRun (std::move (duringRunToUse))
        {
            setSize (300, 100);
            startTimer (30);
        }
        ~FinishingContent() override { deleted = true; }

    private:
        // Waits until the dialog is actually on screen, runs the hook while the dialog is modal,
        // then ends the dialog's modal loop.
        void timerCallback() override
        {
            if (! isShowing())
                return;
            stopTimer();
            if (duringRun)
                duringRun();
            // The window holding the content is what runs modally, so the result is given to the
            // top-level component, not to this one.
            getTopLevelComponent()->exitModalState (result);
        }

        int result;
        bool& deleted;
        std::function<void()> duringRun;
    };

    /** Counts how often the watched window is brought to the front. */
    struct FrontCounter : juce::ComponentListener
    {
        // Stops listening so no listener is left on a window that outlives the counter.
        ~FrontCounter() override { watch (nullptr); }

        // SafePointer means a window already deleted is simply not unhooked; passing nullptr only
        // stops watching.
        void watch (juce::Component* window)
        {
            if (watched != nullptr)
                watched->removeComponentListener (this);
            watched = window;
            if (window != nullptr)
                window->addComponentListener (this);
        }

        void componentBroughtToFront (juce::Component&) override { ++times; }

        juce::Component::SafePointer<juce::Component> watched;
        int times = 0;
    };

    // Builds a manager with scripted dialogs and a quit counter; documents are supplied later
    // through openDocument.
    struct GuiFixture : ::testing::Test
    {
        GuiFixture()
        {
            // The factory is installed before acquire so that acquire builds the resource from it;
            // it is removed again after release.
            CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
            CVWBResource::acquire();
            MessageEngine::acquire();
            gui = std::make_unique<MasterGuiManager>();
            auto d = std::make_unique<ScriptedGuiDialogs>();
            // A raw pointer kept for the tests; the manager owns the object, so it is valid only
            // while gui lives.
            dialogs = d.get();
            gui->setDialogService (std::move (d));
            gui->setQuitHandler ([this] { ++quits; });
        }

        ~GuiFixture() override
        {
            // The manager goes first, while the singletons it may use still exist.
            gui.reset();
            MessageEngine::release();
            CVWBResource::release();
            CVWBResource::setFactoryForTesting (nullptr);
        }

        void openDocument (bool withGlobalData)
        {
            document = std::make_unique<TestDataCenter> (withGlobalData);
            // The source reads the member on each call, so a later openDocument swaps documents
            // without installing a new source.
            gui->setDocumentSource ([this] { return document.get(); });
        }

        std::unique_ptr<MasterGuiManager> gui;
        ScriptedGuiDialogs* dialogs = nullptr;
        std::unique_ptr<TestDataCenter> document;
        int quits = 0;
    };

    using Answer = DialogService::Answer;
}

//==============================================================================
TEST_F (GuiFixture, OneBoxAtATime)
{
    int nestedYesNo = 0;
    bool nestedMessage = true;
    bool flagWhileOpen = false;
    // Runs inside the first box, so both nested requests meet the flag already set.
    dialogs->whileOpen = [&] {
        flagWhileOpen = gui->isModalActive();
        nestedYesNo = gui->showYesNoCancelBox (DialogService::Icon::question, "again", "again");
        nestedMessage = gui->showMessageBox ("again", "again", false);
    };

    EXPECT_TRUE (gui->showMessageBox ("Error", "Failed to write to the file.", false));
    EXPECT_TRUE (flagWhileOpen);
    EXPECT_EQ (nestedYesNo, -1) << "refused at once while a box is open";
    EXPECT_FALSE (nestedMessage);
    // Only the outer box was recorded; neither refused one reached the dialog service.
    ASSERT_EQ (dialogs->asked.size(), 1u) << "the refused boxes were never shown";
    EXPECT_EQ (dialogs->asked[0].icon, DialogService::Icon::none);
    EXPECT_FALSE (gui->isModalActive());

    // The file commands set the flag around their dialogs and go on even when it was set.
    dialogs->whileOpen = nullptr;
    // The first beginModal takes the flag and the second is refused because it is already set.
    ASSERT_TRUE (gui->beginModal());
    EXPECT_FALSE (gui->beginModal());
    EXPECT_EQ (gui->showYesNoCancelBox (DialogService::Icon::question, "t", "m"), -1);
    EXPECT_FALSE (showErrorBox ("t", "m", false)) << "no Host: nothing to show it with";
    dialogs->chosenFile = juce::File ("/music/a.tolvin_set");
    // Choosers go ahead even with the flag set, and leave it set because endModal belongs to
    // whoever called beginModal.
    EXPECT_EQ (gui->chooseFileToOpen (FileDialogFolders::Kind::sceneSet, "Open scene set file", "*.tolvin_set"), dialogs->chosenFile);
    EXPECT_TRUE (gui->isModalActive()) << "the flag belongs to whoever set it";
    gui->endModal();
    // Without an outer owner the chooser sets the flag itself and clears it on return.
    EXPECT_EQ (gui->chooseFileToSave (FileDialogFolders::Kind::sceneSet, "Save", "*.tolvin_set"), dialogs->chosenFile);
    EXPECT_FALSE (gui->isModalActive());
}

TEST_F (GuiFixture, YesNoCancelAnswersAndTheWriteWarning)
{
    // The answers map to 1 for yes, 2 for no and 0 for cancel, as the three checks below show.
    dialogs->answers = { Answer::yes, Answer::no, Answer::cancel };
    EXPECT_EQ (gui->showYesNoCancelBox (DialogService::Icon::question, "Confirm", "Save?"), 1);
    EXPECT_EQ (gui->showYesNoCancelBox (DialogService::Icon::question, "Confirm", "Save?"), 2);
    EXPECT_EQ (gui->showYesNoCancelBox (DialogService::Icon::question, "Confirm", "Save?"), 0);
    EXPECT_EQ (dialogs->asked.back().title, "Confirm");

    dialogs->okAnswer = true;
    EXPECT_TRUE (gui->confirmDeviceWrite());
    EXPECT_EQ (dialogs->asked.back().icon, DialogService::Icon::warning);
    EXPECT_EQ (dialogs->asked.back().title, TRANS ("warning"));
    EXPECT_EQ (dialogs->asked.back().message, TRANS ("warning_on_device_write"));
    dialogs->okAnswer = false;
    EXPECT_FALSE (gui->confirmDeviceWrite());

    // Neither refusal below may show a box, so the record's size must not change.
    const auto shown = dialogs->asked.size();
    dialogs->okAnswer = true;
    gui->beginModal();
    EXPECT_FALSE (gui->confirmDeviceWrite()) << "an unanswered warning never lets the write go ahead";
    gui->endModal();
    gui->setCurrentModelId (0);
    // Model 0 is the step-sequencer editor, where the write warning is refused without a question.
    EXPECT_FALSE (gui->confirmDeviceWrite()) << "not in the step-sequencer editor";
    EXPECT_EQ (dialogs->asked.size(), shown);
}

TEST_F (GuiFixture, DialogRunnersReturnTheContentsResultAndDeleteIt)
{
    ASSERT_TRUE (gui->createMainWindow());

    bool deleted = false;
    bool flagDuringRun = false;
    // The result is optional: here it holds the content's exit value, 1, and the content has been
    // deleted by the time the call returns.
    const auto result = gui->runDialogWithoutCloseButton (
        "Communication", std::make_unique<FinishingContent> (1, deleted, [&] { flagDuringRun = gui->isModalActive(); }));
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (*result, 1);
    EXPECT_TRUE (deleted);
    EXPECT_TRUE (flagDuringRun);
    EXPECT_FALSE (gui->isModalActive());

    bool deleted2 = false;
    const auto result2 = gui->runNativeTitleDialog ("Preferences", std::make_unique<FinishingContent> (4, deleted2), {});
    ASSERT_TRUE (result2.has_value());
    EXPECT_EQ (*result2, 4);
    EXPECT_TRUE (deleted2);

    // Refused while another box is open: not run, but the content doesn't leak.
    bool deleted3 = false;
    gui->beginModal();
    // A refused runner returns no value, but still destroys the content it was handed.
    EXPECT_FALSE (gui->runDialogWithoutCloseButton ("Communication", std::make_unique<FinishingContent> (1, deleted3)).has_value());
    EXPECT_TRUE (deleted3);
    gui->endModal();
}

TEST_F (GuiFixture, SaveQuestionsBeforeDataIsDropped)
{
    // flags picks the questions: 1 scene, 2 global, 3 both. expected is 0 to go on, 1 cancelled, 2
    // refused because a box is open.
    struct Case
    {
        const char* what;
        int flags;
        bool sceneModified, globalModified, hasGlobal;
        std::vector<Answer> answers;
        bool boxBusy;
        int expected;
        int questions;
        bool sceneModifiedAfter, globalModifiedAfter;
    };
    // Discards are applied only when every question passes: in "Cancel at the second keeps both"
    // the scene's No is answered, yet both flags stay set.
    const Case cases[] {
        // clang-format off
        { "nothing modified asks nothing",           3, false, false, true,  {},                           false, 0, 0, false, false },
        { "No discards the scene data",              1, true,  false, true,  { Answer::no },               false, 0, 1, false, false },
        { "Cancel keeps it",                         1, true,  false, true,  { Answer::cancel },           false, 1, 1, true,  false },
        { "Yes without a file manager cannot save",  1, true,  false, true,  { Answer::yes },              false, 1, 1, true,  false },
        { "scene first, then global",                3, true,  true,  true,  { Answer::no, Answer::no },   false, 0, 2, false, false },
        { "Cancel at the second keeps both",         3, true,  true,  true,  { Answer::no, Answer::cancel }, false, 1, 2, true,  true },
        { "a cancelled scene part skips global",     3, true,  true,  true,  { Answer::cancel },           false, 1, 1, true,  true },
        { "global only",                             2, true,  true,  true,  { Answer::no },               false, 0, 1, true,  false },
        { "a model without global data",             2, false, true,  false, {},                           false, 0, 0, false, true },
        { "another box open: not asked, not go on",  3, true,  true,  true,  {},                           true,  2, 0, true,  true },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        // A fresh document for each case, so modified flags never carry over.
        openDocument (c.hasGlobal);
        if (c.sceneModified)
            document->setModified();
        document->globalModified = c.globalModified;
        dialogs->asked.clear();
        dialogs->answers.assign (c.answers.begin(), c.answers.end());

        if (c.boxBusy)
            gui->beginModal();
        EXPECT_EQ (gui->checkDiscard (c.flags), c.expected) << c.what;
        if (c.boxBusy)
            gui->endModal();

        EXPECT_EQ ((int) dialogs->asked.size(), c.questions) << c.what;
        EXPECT_EQ (document->isModified(), c.sceneModifiedAfter) << c.what;
        EXPECT_EQ (document->globalModified, c.globalModifiedAfter) << c.what;
    }

    // The questions come scene first, then global, with the texts checked below.
    openDocument (true);
    document->setModified();
    document->globalModified = true;
    dialogs->asked.clear();
    dialogs->answers = { Answer::no, Answer::no };
    gui->checkDiscard (3);
    ASSERT_EQ (dialogs->asked.size(), 2u);
    EXPECT_EQ (dialogs->asked[0].icon, DialogService::Icon::question);
    EXPECT_EQ (dialogs->asked[0].title, "Confirm");
    EXPECT_EQ (dialogs->asked[0].message, "Do you want to save the changes?");
    EXPECT_EQ (dialogs->asked[1].message, "Do you want to save the global data changes?");

    gui->setDocumentSource (nullptr);
    // With no document source there is nothing to check, so the answer is 0 without a question.
    EXPECT_EQ (gui->checkDiscard (3), 0) << "no document: nothing to lose";
}

TEST_F (GuiFixture, TheWindowTitleAndTheCloseQuestion)
{
    ASSERT_TRUE (gui->createMainWindow());
    auto* window = gui->getMainWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_NE (gui->getMainComponent(), nullptr);
    EXPECT_EQ (gui->getMainComponent()->getWidth(), 754);
    EXPECT_EQ (gui->getMainComponent()->getHeight(), 576);
    EXPECT_EQ (window->getName(), "Telm Plavion Editor");

    openDocument (true);
    document->setModified();
    // The title changes only after the posted documentChanged message is delivered, hence the
    // pump.
    postMessage (new Message4Param (MessageType::documentChanged));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return window->getName().endsWith ("*"); }));
    EXPECT_EQ (window->getName(), "Telm Plavion Editor - Untitled *");

    document->clearModified();
    document->globalModified = true;
    postMessage (new Message4Param (MessageType::documentChanged));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! window->getName().endsWith ("*"); }));
    // Only scene changes add the asterisk; the global flag alone leaves the title plain.
    EXPECT_EQ (window->getName(), "Telm Plavion Editor - Untitled") << "global-only changes don't mark the title";

    // Closing with modified data asks; Cancel keeps the program running.
    document->setModified();
    dialogs->answers = { Answer::cancel };
    // Cancel keeps the program running and the data modified; one question has been asked.
    window->closeButtonPressed();
    EXPECT_EQ (dialogs->asked.size(), 1u);
    EXPECT_EQ (quits, 0);
    EXPECT_TRUE (document->isModified());

    // Another box open: the question can't be asked and the program stays.
    gui->beginModal();
    // With the flag set, no question is asked: the count checked next rises from 1 only by the two
    // No answers.
    window->closeButtonPressed();
    gui->endModal();
    EXPECT_EQ (quits, 0);

    // No to both questions: quit.
    dialogs->answers = { Answer::no, Answer::no };
    window->closeButtonPressed();
    EXPECT_EQ (dialogs->asked.size(), 3u);
    EXPECT_EQ (quits, 1);

    // Nothing modified: quit without a question.
    window->closeButtonPressed();
    EXPECT_EQ (dialogs->asked.size(), 3u);
    EXPECT_EQ (quits, 2);
}

TEST_F (GuiFixture, ACloseRequestWhileABoxIsUpNeitherAsksNorQuits)
{
    // Nothing to lose, so with no box up the request quits at once. The
    // window manager asks the main window to close while a box is up all
    // the same: then nothing may happen but the box coming to the front.
    ASSERT_TRUE (gui->createMainWindow());
    auto* window = gui->getMainWindow();
    openDocument (true);

    int quitsWhileUp = -1;
    std::size_t questionsWhileUp = 0;
    FrontCounter box;
    // Watches the box that is up, asks the main window to close, and records quits and any new
    // questions while the box is still open.
    const auto closeWhileUp = [&] {
        box.watch (juce::Component::getCurrentlyModalComponent());
        const auto asked = dialogs->asked.size();
        window->closeButtonPressed();
        quitsWhileUp = quits;
        questionsWhileUp = dialogs->asked.size() - asked;
        box.watch (nullptr);
    };
    dialogs->whileOpen = closeWhileUp;

    bool deleted = false;
    struct Case
    {
        const char* what;
        std::function<void()> open;
        bool window; // a window of the program's own (the scripted boxes show none)
    };
    const Case cases[] {
        { "the Communication window",
          [&] { gui->runDialogWithoutCloseButton ("Communication", std::make_unique<FinishingContent> (1, deleted, closeWhileUp)); }, true },
        { "the preferences",
          [&] { gui->runNativeTitleDialog ("Preferences", std::make_unique<FinishingContent> (4, deleted, closeWhileUp), {}); }, true },
        { "a message box", [&] { gui->showMessageBox ("Error", "Failed to write to the file.", false); }, false },
        { "a file chooser", [&] { gui->chooseFileToOpen (FileDialogFolders::Kind::sceneSet, "Open scene set file", "*.tolvin_set"); }, false },
    };

    for (const auto& c : cases)
    {
        quitsWhileUp = -1;
        box.times = 0;
        c.open();
        EXPECT_EQ (quitsWhileUp, 0) << c.what;
        EXPECT_EQ (questionsWhileUp, 0u) << c.what;
        // Only the program's own windows can be brought to the front, and exactly once for each
        // close request.
        if (c.window)
        {
            EXPECT_EQ (box.times, 1) << c.what << " was not brought to the front";
        }
    }

    // With every box gone, the same close request quits at once.
    window->closeButtonPressed();
    EXPECT_EQ (quits, 1) << "with no box up, nothing to lose quits at once";
}

TEST_F (GuiFixture, ABoxThatThrowsLeavesNoBoxOpenBehind)
{
    // A box's nested loop runs whatever the program has queued, and what
    // throws there leaves through the box. The open-box flag must go with
    // it: left set, it would refuse every later box and close request.
    ASSERT_TRUE (gui->createMainWindow());
    auto* window = gui->getMainWindow();
    openDocument (true); // nothing to lose: a close request quits at once
    // Every scripted box throws from inside its open state; the real dialog runners are not
    // covered here.
    dialogs->whileOpen = [] { throw std::runtime_error ("thrown in the box's loop"); };

    struct Case
    {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] {
        { "a message box", [&] { gui->showMessageBox ("Error", "Failed to write to the file.", false); } },
        { "the save question", [&] { gui->showYesNoCancelBox (DialogService::Icon::question, "Confirm", "Save?"); } },
        { "the write warning", [&] { gui->confirmDeviceWrite(); } },
        { "the file chooser to open", [&] { gui->chooseFileToOpen (FileDialogFolders::Kind::sceneSet, "Open scene set file", "*.tolvin_set"); } },
        { "the file chooser to save", [&] { gui->chooseFileToSave (FileDialogFolders::Kind::sceneSet, "Save", "*.tolvin_set"); } },
    };

    for (const auto& c : cases)
    {
        // The exception passes through the manager, the flag is cleared, and a close request then
        // quits.
        EXPECT_THROW (c.open(), std::runtime_error) << c.what;
        EXPECT_FALSE (gui->isModalActive()) << c.what;
        const auto before = quits;
        window->closeButtonPressed();
        EXPECT_EQ (quits, before + 1) << "the close request after " << c.what << " was refused";
    }
}

TEST_F (GuiFixture, DeviceSelectPageAndOtherPages)
{
    ASSERT_TRUE (gui->createMainWindow());

    openDocument (false);
    document->setModified();
    // The page needs the discard question first, and Cancel keeps the data and the current view.
    dialogs->answers = { Answer::cancel };
    gui->showDeviceSelectPage();
    EXPECT_FALSE (gui->isDeviceSelectPageShown()) << "Cancel leaves the page closed";
    EXPECT_TRUE (document->isModified());

    dialogs->answers = { Answer::no };
    gui->showDeviceSelectPage();
    EXPECT_TRUE (gui->isDeviceSelectPageShown());
    EXPECT_TRUE (gui->isPageOverlayShowing());

    // A device was chosen: the page goes.
    gui->setCurrentModelId (3);
    gui->refreshEditor();
    EXPECT_FALSE (gui->isDeviceSelectPageShown());

    // The view's pages need the application layer; this fixture has no Host.
    struct ServicesWithHost : MainViewServices
    {
        bool hasHost() const override { return true; }
        bool hasGuiManager() const override { return true; }
        bool hasFileManager() const override { return false; }
        bool isModalActive() const override { return false; }
        bool areCommandsAvailable() const override { return true; }
        void registerCommandsAndMenus() override {}
        juce::ApplicationCommandTarget* getCommandTable() override { return nullptr; }
    } services;
    MainViewServices::install (&services);
    const juce::ScopeGuard uninstall { [] { MainViewServices::install (nullptr); } };

    gui->showModel (3, false);
    EXPECT_EQ (gui->getMainComponent()->getModelId(), 3);
    gui->showAboutPage();
    EXPECT_TRUE (gui->isAboutPageShown());
    postMessage (new Message4Param (MessageType::closeAboutPage));
    EXPECT_TRUE (test_support::pumpUntil ([&] { return ! gui->isAboutPageShown(); }));

    gui->showGlobalEditor();
    EXPECT_FALSE (gui->isGlobalEditorShown()) << "no open model brings a global page";

    // The step sequencer without force leaves the window as it was.
    auto* view = gui->getMainComponent();
    // Without force the step sequencer is not shown: the same main component stays and the window
    // is not switched to it.
    gui->showModel (0, false);
    EXPECT_FALSE (gui->isControllerEditor());
    EXPECT_EQ (gui->getMainComponent(), view);
    EXPECT_FALSE (gui->getMainWindow()->isShowingModelComponent());
    gui->showDeviceSelectPage();
    EXPECT_FALSE (gui->isDeviceSelectPageShown()) << "pages belong to the controller editor";
}
