// The step-sequencer editor inside the booted core: chosen on the device
// select page it fills the main window with its tabs, menus and keys; its
// preferences run the shared dialog through the GUI manager; Select Device
// asks about changed data and brings the device select page back; its
// transfer boxes count as the program's open box. Boxes are scripted.

#include "app/ActionManager.h"
#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterConnectionManager.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "gui/preferences/PreferencesEditComponent.h"
#include "gui/window/DialogService.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/gui/Q2150_CommandTarget.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "sequencer/gui/Q2150_MenuBarModel.h"
#include "sequencer/gui/Q2150_Widgets.h"
#include "sequencer/transfer/DeviceCommunicator.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
    namespace command = plavion_editor::q2150::command;
    using plavion_editor::q2150::ApplicationHost;

    // Records each box instead of showing it and answers from a script, so a test can check what
    // the editor asked and whether the GUI manager counted the box as the program's open box at
    // that moment.
    class ScriptedSequencerDialogs : public DialogService
    {
    public:
        // Stores "title|message" and samples the GUI manager's modal state while the box is up; it
        // always reports the box as accepted.
        bool showMessageBox (Icon, const juce::String& title, const juce::String& message, bool) override
        {
            boxes.add (title + "|" + message);
            modalDuringBox.push_back (gui != nullptr && gui->isModalOpen());
            return true;
        }

        // Scripted answers are used front first, one per question. Once the script is empty every
        // question gets cancel, so a question the test did not expect leaves the data and the page
        // as they were.
        Answer showYesNoCancel (Icon, const juce::String& title, const juce::String& message) override
        {
            questions.add (title + "|" + message);
            if (answers.empty())
                return Answer::cancel;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }

        // The file choosers return an empty File and the plain dialog returns 0, so any flow
        // reaching them sees nothing chosen.
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }

        // Records the title, whether the content is the shared PreferencesEditComponent, the
        // parent it was shown over and the modal state, then returns dialogResult so the test
        // decides between OK and Cancel.
        int runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content, juce::Component* parent,
                                  const NativeDialogStyle&) override
        {
            dialogs.add (title);
            sharedDialog = dynamic_cast<PreferencesEditComponent*> (content.get()) != nullptr;
            dialogParent = parent;
            modalDuringBox.push_back (gui != nullptr && gui->isModalOpen());
            return dialogResult;
        }

        // Set by the fixture after construction; while it is null, every modal sample is recorded
        // as false.
        MasterGuiManager* gui = nullptr;
        juce::StringArray boxes, questions, dialogs;
        std::vector<bool> modalDuringBox;
        std::deque<Answer> answers;
        // OK by default, so the preferences dialog commits unless a test sets the cancel result
        // first.
        int dialogResult = PreferencesEditComponent::okResult;
        bool sharedDialog = false;
        juce::Component* dialogParent = nullptr;
    };

    // Boots the core, hands the GUI manager scripted dialogs and a quit handler that does nothing,
    // and resets the preferences and the connected device list. It then starts the host and waits
    // until the device select page is up, which is where every test begins.
    struct StepSequencerInTheWindow : ::testing::Test
    {
        void SetUp() override
        {
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            gui = host->getMasterGuiManager();
            // The dialog service moves into the GUI manager; the raw pointer kept here stays valid
            // only while the manager holds it.
            auto d = std::make_unique<ScriptedSequencerDialogs>();
            dialogs = d.get();
            dialogs->gui = gui;
            gui->setDialogService (std::move (d));
            // An empty quit handler keeps a close request from ending the test process.
            gui->setQuitHandler ([] {});

            preferences = PreferencesData::peek();
            // With the preferences file deleted, a later check can tell whether OK wrote it.
            preferences->getFile().deleteFile();
            // With no ports set by hand and no auto receive, nothing is contacted at start; the
            // disabled Receive All check relies on this.
            preferences->setMidiPortManualSetting (false);
            preferences->setEnableAutoReceive (false);
            ConnectedDeviceIdList::peek()->clear();

            // An empty File starts the host with no file to load.
            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_TRUE (test_support::pumpUntil ([this] { return gui->isDeviceSelectPageShown(); }));
        }

        void TearDown() override
        {
            // Releases every Host until peek returns null, so the next SetUp boots a fresh core.
            while (Host::peek() != nullptr)
                Host::release();
            if (preferences != nullptr)
                preferences = nullptr;
        }

        void chooseStepSequencer()
        {
            // Sends the same deviceChosen message the device select page sends; the model id in
            // the DeviceId picks the editor. Delivering the posted messages lets the page switch
            // finish before this returns.
            MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0,
                                                               new DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0)),
                                            nullptr);
            test_support::deliverPosted();
        }

        Q2150_MainComponent* editor() const
        {
            // Null when there is no main window or its model component is not the sequencer
            // editor; the tests use this to see that the editor is gone.
            auto* window = gui->getMainWindow();
            return window != nullptr ? dynamic_cast<Q2150_MainComponent*> (window->getModelComponent()) : nullptr;
        }

        // Runs the command synchronously through the core's command manager and returns whether a
        // target performed it.
        bool invoke (juce::CommandID id) { return host->getCommandManager()->invokeDirectly (id, false); }

        // The emulated backend is declared before useBackend, so it exists when the ScopedBackend
        // installs it for the whole life of the fixture.
        std::shared_ptr<platform::midi::EmulatedMidiBackend> backend = std::make_shared<platform::midi::EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        Host* host = nullptr;
        MasterGuiManager* gui = nullptr;
        ScriptedSequencerDialogs* dialogs = nullptr;
        PreferencesData* preferences = nullptr;
    };

    TEST_F (StepSequencerInTheWindow, ChosenOnTheDeviceSelectPageItFillsTheWindowWithItsTabsMenusAndKeys)
    {
        chooseStepSequencer();
        auto* window = gui->getMainWindow();
        auto* sequencer = editor();
        ASSERT_NE (sequencer, nullptr);
        EXPECT_FALSE (gui->isDeviceSelectPageShown());
        EXPECT_TRUE (sequencer->isShowing());
        // Checked as lower bounds, so a larger window still passes.
        EXPECT_GE (sequencer->getWidth(), 1282);
        EXPECT_GE (sequencer->getHeight(), 702);
        // No file is loaded, so the title ends in "Untitled".
        EXPECT_EQ (window->getName(), "TELM PLAVION Editor - Untitled");

        // Tab labels are checked in page order 0 to 3.
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ (sequencer->getTab (page).getButtonText(), juce::StringArray ({ "PROJECT", "SCALE", "CONTROL", "GLOBAL" })[page]);
        EXPECT_TRUE (sequencer->getPage (0).isShowing());

        auto* barComponent = dynamic_cast<juce::MenuBarComponent*> (window->getMenuBarComponent());
        ASSERT_NE (barComponent, nullptr);
        auto* menuBar = dynamic_cast<Q2150_MenuBarModel*> (barComponent->getModel());
        ASSERT_NE (menuBar, nullptr);
        EXPECT_EQ (menuBar->getMenuBarNames(), juce::StringArray ({ "File", "Edit", "Communication", "Help" }));

        // The core's command manager serves the editor's commands, with their keys.
        auto* commands = host->getCommandManager();
        // The editor's target comes first, so its commands take precedence over the core's.
        EXPECT_EQ (commands->getFirstCommandTarget (0), &sequencer->getCommandTarget());
        EXPECT_EQ (commands->getNameOfCommand (command::receiveAll), "Receive All");
        // Ctrl+comma is bound to the preferences command.
        EXPECT_EQ (commands->getKeyMappings()->findCommandForKeyPress (juce::KeyPress (',', juce::ModifierKeys::ctrlModifier, 0)),
                   command::preferences);

        // Without a device or ports set by hand there is nothing to talk to.
        juce::ApplicationCommandInfo info (command::receiveAll);
        ASSERT_NE (commands->getTargetForCommand (command::receiveAll, info), nullptr);
        // The target exists but marks Receive All disabled.
        EXPECT_NE (info.flags & juce::ApplicationCommandInfo::isDisabled, 0);
    }

    TEST_F (StepSequencerInTheWindow, ChosenAfterAControllerModelItsCommandsAreTheOnesThatRun)
    {
        // The controller's panel goes only once the editor is made, and takes
        // the command manager's first target with it.
        using test_support::q2010Id;
        // Chooses the controller model first, so the step-sequencer editor replaces its panel.
        MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0,
                                                           new DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0)),
                                        nullptr);
        test_support::deliverPosted();
        ASSERT_EQ (host->getCurrentModelId(), q2010Id);

        chooseStepSequencer();
        auto* sequencer = editor();
        ASSERT_NE (sequencer, nullptr);
        // After the switch the sequencer, not the controller, is the first target, and About runs
        // on it.
        EXPECT_EQ (host->getCommandManager()->getFirstCommandTarget (0), &sequencer->getCommandTarget());
        ASSERT_TRUE (invoke (command::about));
        EXPECT_TRUE (sequencer->isAboutShown());
    }

    TEST_F (StepSequencerInTheWindow, PreferencesRunTheSharedDialogAndItsOkWritesTheFileAndScans)
    {
        chooseStepSequencer();
        auto* sequencer = editor();
        ASSERT_NE (sequencer, nullptr);
        const auto file = preferences->getFile();

        // Cancel first: nothing may be written and no scan may start.
        dialogs->dialogResult = PreferencesEditComponent::cancelResult;
        ASSERT_TRUE (invoke (command::preferences));
        EXPECT_EQ (dialogs->dialogs, juce::StringArray ("Preferences"));
        EXPECT_TRUE (dialogs->sharedDialog);
        EXPECT_EQ (dialogs->dialogParent, sequencer);
        EXPECT_FALSE (file.existsAsFile());
        EXPECT_FALSE (host->getMasterConnectionManager()->isScanning());

        dialogs->dialogResult = PreferencesEditComponent::okResult;
        ASSERT_TRUE (invoke (command::preferences));
        EXPECT_TRUE (file.existsAsFile()) << "written at OK";
        EXPECT_TRUE (host->getMasterConnectionManager()->isScanning()) << "the devices are looked for again";
        // Two entries, one for each preferences dialog, and both were counted as the open box
        // while shown.
        EXPECT_EQ (dialogs->modalDuringBox, (std::vector<bool> { true, true }));
        EXPECT_FALSE (gui->isModalOpen());
        // Lets the scan finish so it does not run into the next step.
        test_support::pumpUntil ([this] { return ! host->getMasterConnectionManager()->isScanning(); });

        // Refused while another box is open, as the controllers' dialog is.
        ASSERT_TRUE (gui->beginModal());
        ASSERT_TRUE (invoke (command::preferences));
        gui->endModal();
        EXPECT_EQ (dialogs->dialogs.size(), 2);
    }

    TEST_F (StepSequencerInTheWindow, SelectDeviceAsksAboutChangedDataAndBringsTheDeviceSelectPageBack)
    {
        chooseStepSequencer();
        ASSERT_NE (editor(), nullptr);
        // The sequencer's ApplicationHost exists only while the editor is open; leaving the editor
        // must drop it.
        auto* sequencer = ApplicationHost::peekInstance();
        ASSERT_NE (sequencer, nullptr);

        // Unchanged data: no question.
        ASSERT_TRUE (invoke (command::selectDevice));
        ASSERT_TRUE (test_support::pumpUntil ([this] { return gui->isDeviceSelectPageShown(); }));
        EXPECT_TRUE (dialogs->questions.isEmpty());
        EXPECT_EQ (editor(), nullptr);
        EXPECT_EQ (ApplicationHost::peekInstance(), nullptr);

        // Changed data: asked; Cancel stays.
        chooseStepSequencer();
        ASSERT_NE (editor(), nullptr);
        // Changes a global value, which marks the data changed and leaves an undo step.
        ApplicationHost::peekInstance()->globalEditor.changeGlobalValue (1, 3);
        dialogs->answers = { DialogService::Answer::cancel };
        ASSERT_TRUE (invoke (command::selectDevice));
        // Delivers any posted part of the command before the checks.
        test_support::deliverPosted();
        EXPECT_EQ (dialogs->questions, juce::StringArray ("Confirm|Do you want to save the changes?"));
        EXPECT_NE (editor(), nullptr);
        EXPECT_FALSE (gui->isDeviceSelectPageShown());
        // Cancel keeps the editor and its undo history.
        EXPECT_TRUE (host->getUndoManager()->canUndo());

        // No: back to the device select page with a clean state.
        dialogs->answers = { DialogService::Answer::no };
        ASSERT_TRUE (invoke (command::selectDevice));
        ASSERT_TRUE (test_support::pumpUntil ([this] { return gui->isDeviceSelectPageShown(); }));
        EXPECT_EQ (dialogs->questions.size(), 2);
        EXPECT_EQ (editor(), nullptr);
        // No discards the changes and clears the undo history.
        EXPECT_FALSE (host->getUndoManager()->canUndo());
        // Once the editor is gone, the core's action manager is the first command target again.
        EXPECT_EQ (host->getCommandManager()->getFirstCommandTarget (0), static_cast<juce::ApplicationCommandTarget*> (host->getActionManager())) << "the core's commands again";
    }

    TEST_F (StepSequencerInTheWindow, TransferBoxesAreTheProgramsOpenBox)
    {
        // Ports set by hand that this test's emulated backend does not add, so opening them fails
        // and the error box appears.
        preferences->setMidiPortManualSetting (true);
        preferences->setMidiInPortName ("Nothing Out");
        preferences->setMidiOutPortName ("Nothing In");
        chooseStepSequencer();
        ASSERT_NE (editor(), nullptr);

        ASSERT_TRUE (invoke (command::receiveAll));
        EXPECT_EQ (dialogs->boxes, juce::StringArray ("Error|Open Error."));
        // The error box was counted as the open box while shown and released afterwards.
        EXPECT_EQ (dialogs->modalDuringBox, std::vector<bool> { true });
        EXPECT_FALSE (gui->isModalOpen());
    }

    TEST_F (StepSequencerInTheWindow, ACloseRequestDuringATransferWaitsForItsEnd)
    {
        namespace communicator = plavion_editor::q2150::device_communicator;
        using plavion_editor::q2150::EditorView;

        // Ports that take the requests and never answer: the transfer's
        // progress window stays up until the (shortened) time-out.
        backend->addInput ("Silent Sequencer");
        backend->addOutput ("Silent Sequencer");
        preferences->setMidiPortManualSetting (true);
        preferences->setMidiInPortName ("Silent Sequencer");
        preferences->setMidiOutPortName ("Silent Sequencer");
        chooseStepSequencer();
        ASSERT_NE (editor(), nullptr);
        // Changed data makes a close request ask once the transfer is over.
        ApplicationHost::peekInstance()->globalEditor.changeGlobalValue (1, 3); // something to lose
        int quits = 0;
        // Counts quits, so the test can show that a close request during a transfer does not quit.
        gui->setQuitHandler ([&quits] { ++quits; });
        auto* window = gui->getMainWindow();

        struct Case
        {
            const char* what;
            int page;
            juce::CommandID command;
            bool chain; // a chain of transfers, which counts between its phases too
        };
        const Case cases[] {
            { "Receive All", EditorView::projectPage, command::receiveAll, true },
            // One item's transfer: nothing but the transfer itself keeps the window.
            { "the GLOBAL page's Receive", EditorView::globalPage, command::receiveGlobals, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            dialogs->boxes.clear();
            dialogs->questions.clear();
            quits = 0;
            // Selects the page whose command the case runs.
            editor()->selectPage (c.page);

            // Scales the transfer timing down to 0.01 so the time-out comes quickly; it is set
            // back to 1.0 once the transfer ends.
            communicator::setTimeScaleForTesting (0.01);
            ASSERT_TRUE (invoke (c.command));
            ASSERT_TRUE (communicator::isTransferPending());
            EXPECT_EQ (communicator::isChainActive(), c.chain);
            // The progress window is found as JUCE's currently modal component, not through the
            // GUI manager.
            auto* progress = juce::Component::getCurrentlyModalComponent();
            ASSERT_NE (progress, nullptr) << "no progress window";
            EXPECT_FALSE (gui->isModalOpen()) << "the progress window is not a box of the GUI manager";

            // The window manager's close request: no question over the progress
            // window, no quit, and the progress window brought to the front.
            struct : juce::ComponentListener
            {
                void componentBroughtToFront (juce::Component&) override { ++times; }
                int times = 0;
            } front;
            // The listener is attached only around the close request, so only that request's
            // effect is counted.
            progress->addComponentListener (&front);
            window->closeButtonPressed();
            progress->removeComponentListener (&front);
            EXPECT_TRUE (dialogs->questions.isEmpty());
            EXPECT_EQ (quits, 0);
            EXPECT_EQ (front.times, 1);

            // Waits until the single transfer and any chain are both over; a chain also counts
            // between its phases.
            ASSERT_TRUE (test_support::pumpUntil ([] { return ! communicator::isTransferPending() && ! communicator::isChainActive(); }));
            communicator::setTimeScaleForTesting (1.0);
            EXPECT_EQ (dialogs->boxes, juce::StringArray ("Error|Communication timed out."));

            // Over: the request asks about the changed data as before (Cancel stays).
            dialogs->answers = { DialogService::Answer::cancel };
            window->closeButtonPressed();
            EXPECT_EQ (dialogs->questions, juce::StringArray ("Confirm|Do you want to save the changes?"));
            EXPECT_EQ (quits, 0);
        }
    }
}
