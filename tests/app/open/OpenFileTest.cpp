/*
 * Drives the host through every way a document reaches the editor (the boot file, open requests,
 * device choices on the select page, drops and the file manager) and checks what ends up open.
 * Each test gets a freshly booted core and host with manual MIDI ports and auto-receive off, an
 * empty connected-device list, and a ScriptedOpenDialogs that answers save questions from a queue.
 * Helpers write Q2010 scene-set files into a temporary folder and deliver messages at once, so
 * results can be read right after. Tests inspect the open model id, scene byte 0, the window
 * title, the pending file and the dialog counts.
 */
#include "app/Application.h"
#include "app/CommandManagers.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/data/Data.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/ModelInformation.h"
#include "core/undo/UndoActions.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/files/Files.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "support/CapturingLogger.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"
#include "support/OutsideBytes.h"
#include "support/PathKinds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace
{
    using test_support::q2010Id;
    using test_support::q2020Id;

    /** Answers the save questions from a script and counts them. */
    class ScriptedOpenDialogs : public DialogService
    {
    public:
        // Counts every box and records it as "title|message", with "warning " in front for the
        // warning icon, so tests can compare exact texts. It always answers true.
        bool showMessageBox (Icon icon, const juce::String& title, const juce::String& message, bool) override
        {
            ++boxes;
            boxTexts.add ((icon == Icon::warning ? "warning " : "") + title + "|" + message);
            return true;
        }

        // Pops the next scripted answer. Once the queue is empty it answers cancel, so an
        // unplanned extra question is still answered and shows up in `questions`.
        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override
        {
            ++questions;
            if (answers.empty())
                return Answer::cancel;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }

        // The choosers return whatever the test stored beforehand. If nothing was stored, they
        // return a default juce::File, which the save test treats as a cancelled Save As.
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return openFrom; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return saveTo; }
        // No custom dialog is shown here; both calls just return 0.
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*, const NativeDialogStyle&) override { return 0; }

        // Running totals kept for the fixture's whole life. Tests compare them before and after a
        // step, or against absolute counts when they start from a fresh fixture.
        int questions = 0, boxes = 0;
        juce::StringArray boxTexts;
        juce::File openFrom, saveTo;
        // Read front to back by showYesNoCancel. Tests assign a whole new list right before each
        // step that is expected to ask.
        std::deque<Answer> answers;
    };

    /** Counts broadcasts of one message type. */
    struct MessageCounter : juce::MessageListener
    {
        // Registers with the MessageEngine on construction, so the core must already be booted.
        explicit MessageCounter (int typeToCount) : type (typeToCount) { MessageEngine::peek()->addListener (this); }
        // Unregisters only while an engine is still reachable through peek, so the counter can
        // outlive a released host.
        ~MessageCounter() override
        {
            if (auto* e = MessageEngine::peek())
                e->removeListener (this);
        }
        void handleMessage (const juce::Message& m) override
        {
            // Counts only Message4Param messages of the chosen type and ignores all others.
            if (auto* p = dynamic_cast<const Message4Param*> (&m); p != nullptr && p->type == type)
                ++count;
        }
        int type, count = 0;
    };

    struct OpenFileFixture : ::testing::Test
    {
        // The core is booted before anything is looked up through peek. Manual ports and
        // auto-receive are switched off and the connected list is emptied, so device lookups and
        // receives start the same in every test. The scripted dialogs go onto this particular
        // host.
        void SetUp() override
        {
            folder.createDirectory();
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            PreferencesData::peek()->setMidiPortManualSetting (false);
            PreferencesData::peek()->setEnableAutoReceive (false);
            ConnectedDeviceIdList::peek()->clear();
            useScriptedDialogs();
        }

        void TearDown() override
        {
            // Releases repeatedly until no host is left, so tests that boot the core again still
            // end with no host.
            while (Host::peek() != nullptr)
                Host::release();
            folder.deleteRecursively();
        }

        // The GUI manager takes the unique_ptr and the fixture keeps a raw pointer to the same
        // object. After any reboot this must be called again, because the new host carries no
        // scripted dialogs.
        void useScriptedDialogs()
        {
            auto d = std::make_unique<ScriptedOpenDialogs>();
            dialogs = d.get();
            host->getMasterGuiManager()->setDialogService (std::move (d));
        }

        /** Boots without a file up to the device select page. */
        void bootToDeviceSelectPage()
        {
            // An empty file means there is no boot document. After the boot ends, posted messages
            // are delivered so the device select page is fully in place before the test goes on.
            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting(); }));
            test_support::deliverPosted();
        }

        /** A Q2010 file whose first byte (global MIDI channel) is `channel`. */
        juce::File writeQ2010File (const char* name, int channel)
        {
            // Switches the host to a disconnected Q2010 and writes through that environment, so
            // the previously open environment is replaced. Tests that want a clean Q2010
            // afterwards switch again. For example, channel 9 puts 9 in data[0], which firstByte
            // reads back after the file is opened.
            host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
            auto* env = host->getDeviceEnvironment();
            env->getCurrentSceneData()->getData()[0] = (juce::uint8) channel;
            const auto file = folder.getChildFile (name);
            EXPECT_TRUE (host->getFileManager()->writeSceneSetFile (env, file));
            return file;
        }

        // Tests treat -1 as "no model open", for example after a refused boot file.
        int openModel() const { return host->getCurrentModelId(); }
        // Reads byte 0 of the current scene, so an environment must be open.
        int firstByte() const { return host->getDeviceEnvironment()->getCurrentSceneData()->getData()[0]; }

        // Handled by calling handleMessage directly rather than posting, so the open, or its
        // refusal, has already happened when this returns. The host takes the file from its
        // pending slot.
        void sendOpenRequest (const juce::File& file)
        {
            host->setPendingFile (file);
            host->handleMessage (Message4Param (MessageType::openDocumentRequest));
        }

        void chooseDevice (const DeviceId& id)
        {
            // sendNow delivers the choice at once. The DeviceId travels as a heap copy attached to
            // the message.
            MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0, new DeviceId (id)), nullptr);
        }

        // A unique folder per fixture. It is created in SetUp and removed recursively in TearDown.
        juce::File folder = test_support::uniqueTempChild ("open-file");
        Host* host = nullptr;
        ScriptedOpenDialogs* dialogs = nullptr;
    };
}

TEST_F (OpenFileFixture, FindDeviceIdPrefersAListedDeviceUnlessPortsAreSetByHand)
{
    // The only connected entry, with ports named so a lookup that returns it can be told apart by
    // its MIDI input name.
    const DeviceId listed (q2010Id, true, 2, "Q2010 In", 3, "Q2010 Out", 1, 4, 0);
    ConnectedDeviceIdList::peek()->add (listed);

    struct Case
    {
        bool manual;
        int model;
        bool connected;
        const char* in;
    };
    const Case cases[] = {
        { false, q2010Id, true, "Q2010 In" }, // the scan found it
        { false, q2020Id, false, "" }, // not listed: a disconnected id of its model
        { true, q2010Id, false, "" }, // ports by hand: never the listed one
        { false, 0, false, "" },
    };
    // The manual flag is set before each lookup. The table's last case, model 0, still gives an id
    // of that model, disconnected and with no input name.
    for (auto& c : cases)
    {
        PreferencesData::peek()->setMidiPortManualSetting (c.manual);
        const auto id = host->findDeviceId (c.model);
        EXPECT_EQ (id.getModelId(), c.model);
        EXPECT_EQ (id.isConnected(), c.connected) << c.model << " manual " << c.manual;
        EXPECT_EQ (id.getMidiInName(), c.in);
    }
}

TEST_F (OpenFileFixture, ABootFileOfAKnownModelOpensInsteadOfTheDeviceSelectPage)
{
    // The file is written with the first host. That host is then released and the core booted
    // again, so start below meets the file as the boot file of a fresh host.
    const auto file = writeQ2010File ("boot.brasko_data", 9);
    Host::release();
    ASSERT_TRUE (Application::bootCore());
    host = Host::peek();
    useScriptedDialogs();
    // Registered before start so that the boot's environment switch is counted.
    MessageCounter replaced (MessageType::environmentReplaced);

    ASSERT_TRUE (host->start (file));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting(); }));
    test_support::deliverPosted();

    // The boot file's model is opened without a device, its data is unmodified and it is bound to
    // the file. The title is the base title plus the file name. Menus are on, the select page is
    // skipped, the pending file is used up, and nothing was asked.
    ASSERT_EQ (openModel(), q2010Id);
    EXPECT_FALSE (host->getDeviceEnvironment()->getDeviceId().isConnected());
    EXPECT_EQ (firstByte(), 9);
    EXPECT_FALSE (host->getDeviceEnvironment()->getDataCenter()->isModified());
    EXPECT_EQ (host->getDeviceEnvironment()->getDataCenter()->getFile(), file);
    auto* window = host->getMasterGuiManager()->getMainWindow();
    EXPECT_EQ (window->getName(), window->getBaseTitle() + " - boot.brasko_data");
    EXPECT_TRUE (host->getActionManager()->areMenusEnabled());
    EXPECT_FALSE (host->getMasterGuiManager()->isDeviceSelectPageShown());
    EXPECT_EQ (host->getPendingFile(), juce::File());
    EXPECT_GE (replaced.count, 1);
    EXPECT_EQ (dialogs->questions, 0);
}

TEST_F (OpenFileFixture, BootFilesThatNoModelOwnsLeadToTheDeviceSelectPage)
{
    // Extensions are matched with their exact letter case here.
    for (auto* name : { "notes.txt", "noextension", "BOOT.BRASKO_DATA", "dir.brasko_data/file" })
    {
        SCOPED_TRACE (name);
        // openFileAtBoot returns false for each of these names and opens no model, so openModel
        // stays -1.
        host->setPendingFile (folder.getChildFile (name));
        EXPECT_FALSE (host->openFileAtBoot());
        EXPECT_EQ (openModel(), -1);
    }

    // Booting with such a file ends on the device select page with menus disabled, the same as
    // booting with no file.
    ASSERT_TRUE (host->start (folder.getChildFile ("notes.txt")));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting(); }));
    EXPECT_TRUE (host->getMasterGuiManager()->isDeviceSelectPageShown());
    EXPECT_FALSE (host->getActionManager()->areMenusEnabled());
}

TEST_F (OpenFileFixture, AnOpenRequestWhileABoxIsOpenIsDroppedAndTheNextOneRuns)
{
    bootToDeviceSelectPage();
    const auto file = writeQ2010File ("request.brasko_data", 5);
    // A fresh Q2010 environment, so firstByte reads 0 until the file with 5 is really opened.
    host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));

    auto* gui = host->getMasterGuiManager();
    // While the modal box is open the request is dropped: the scene stays at 0 and the file stays
    // pending.
    ASSERT_TRUE (gui->beginModal());
    sendOpenRequest (file);
    EXPECT_EQ (firstByte(), 0);
    EXPECT_EQ (host->getPendingFile(), file); // kept until the next request replaces it
    gui->endModal();

    // After endModal the same request runs: it reads 5 and clears the pending file.
    sendOpenRequest (file);
    EXPECT_EQ (firstByte(), 5);
    EXPECT_EQ (host->getPendingFile(), juce::File());
}

TEST_F (OpenFileFixture, ChoosingAnotherDeviceAsksFirstAndACancelKeepsTheScreenAndTheDocument)
{
    bootToDeviceSelectPage();
    chooseDevice (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
    ASSERT_EQ (openModel(), q2010Id);
    auto* before = host->getDeviceEnvironment();
    // Marking the document modified makes any environment switch ask the save question first.
    before->getDataCenter()->setModified();

    auto* gui = host->getMasterGuiManager();
    gui->getMainComponent()->showDeviceSelect();
    ASSERT_TRUE (gui->isDeviceSelectPageShown());

    // Cancel keeps everything as it was: the same environment object, still modified, the select
    // page still shown and the controller editor still on the Q2010.
    dialogs->answers = { DialogService::Answer::cancel };
    chooseDevice (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
    EXPECT_EQ (dialogs->questions, 1);
    EXPECT_EQ (host->getDeviceEnvironment(), before);
    EXPECT_TRUE (before->getDataCenter()->isModified());
    EXPECT_TRUE (gui->isDeviceSelectPageShown());
    EXPECT_TRUE (gui->isControllerEditor());
    EXPECT_EQ (gui->getCurrentModelId(), q2010Id);

    // "No" drops the changes. Choosing a Q2010 again then gives a clean document and hides the
    // page, after one more question.
    dialogs->answers = { DialogService::Answer::no };
    chooseDevice (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
    EXPECT_EQ (dialogs->questions, 2);
    EXPECT_FALSE (host->getDeviceEnvironment()->getDataCenter()->isModified());
    EXPECT_FALSE (gui->isDeviceSelectPageShown());
}

TEST_F (OpenFileFixture, AStepSequencerFileRequestOverModifiedControllerDataAsksTheSaveQuestion)
{
    bootToDeviceSelectPage();
    chooseDevice (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
    host->getDeviceEnvironment()->getDataCenter()->setModified();
    const auto sequencerFile = folder.getChildFile ("song.ostr");
    // writeAllDataFile reports success as 0.
    ASSERT_EQ (plavion_editor::q2150::data::file::writeAllDataFile (sequencerFile), 0);

    // Cancel keeps the Q2010 and its modified data, yet the request is used up: unlike the modal
    // case, the pending file is cleared.
    dialogs->answers = { DialogService::Answer::cancel };
    sendOpenRequest (sequencerFile);
    EXPECT_EQ (dialogs->questions, 1);
    EXPECT_EQ (openModel(), q2010Id);
    EXPECT_TRUE (host->getDeviceEnvironment()->getDataCenter()->isModified());
    EXPECT_EQ (host->getPendingFile(), juce::File());

    // After "no", model 0 is open, and its editor component must be the one holding the requested
    // file.
    dialogs->answers = { DialogService::Answer::no };
    sendOpenRequest (sequencerFile);
    EXPECT_EQ (dialogs->questions, 2);
    EXPECT_EQ (openModel(), 0);

    // The step-sequencer editor opened the file as it was created.
    auto* window = host->getMasterGuiManager()->getMainWindow();
    ASSERT_NE (window, nullptr);
    auto* editor = dynamic_cast<Q2150_MainComponent*> (window->getModelComponent());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getOpenFile(), sequencerFile);
    EXPECT_EQ (host->getPendingFile(), juce::File());

    // A second one goes to the open editor with message 27; the environment stays.
    const auto second = folder.getChildFile ("second.ostr");
    ASSERT_EQ (plavion_editor::q2150::data::file::writeAllDataFile (second), 0);
    // A second sequencer file keeps the same environment object. The editor takes the file later,
    // hence pumpUntil, and the host's step-sequencer file slot ends up empty.
    auto* environment = host->getDeviceEnvironment();
    sendOpenRequest (second);
    EXPECT_EQ (host->getDeviceEnvironment(), environment);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return editor->getOpenFile() == second; }));
    EXPECT_EQ (host->getStepSequencerFile(), juce::File());

    // Controller files are refused while that editor is shown, and stay pending.
    const auto controllerFile = writeQ2010File ("other.brasko_data", 3);
    // With the model 0 environment shown, a controller file leaves model 0 open and stays in the
    // pending slot.
    host->switchDeviceEnvironment (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
    sendOpenRequest (controllerFile);
    EXPECT_EQ (openModel(), 0);
    EXPECT_EQ (host->getPendingFile(), controllerFile);
}

TEST_F (OpenFileFixture, DroppedFilesOpenAndASceneDropIsOneUndoStepOnAnExistingScene)
{
    bootToDeviceSelectPage();
    const auto file = writeQ2010File ("dropped.brasko_data", 7);
    // Switching again after writeQ2010File gives an empty Q2010 scene, so the drop has to be what
    // changes byte 0 from 0 to 7.
    host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
    ASSERT_EQ (firstByte(), 0);

    // fileDropped opens the attached file directly, with no request and no question for unmodified
    // data.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::fileDropped, 0, 0, new juce::File (file)), nullptr);
    EXPECT_EQ (firstByte(), 7);

    // A missing file changes nothing.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::fileDropped, 0, 0, new juce::File (folder.getChildFile ("gone.brasko_data"))), nullptr);
    EXPECT_EQ (firstByte(), 7);

    // The Q2010 keeps no single-scene files: its scene reader leaves the new
    // scene as made (factory data). That is enough to see the drop replace
    // the scene as one undo step.
    const auto sceneFile = folder.getChildFile ("scene.data");
    sceneFile.replaceWithText ("-");
    // Byte 2 of the current scene is read fresh each time, because the drop and undo can change
    // it.
    const auto pitchBendSpeed = [&] { return (int) host->getDeviceEnvironment()->getCurrentSceneData()->getData()[2]; };

    host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
    // Set to 0 so the value 2 from the new scene can be told apart; nothing is on the undo stack
    // yet.
    host->getDeviceEnvironment()->getCurrentSceneData()->getData()[2] = 0;
    auto* undo = host->getUndoManager();
    ASSERT_FALSE (undo->canUndo());

    // A drop on scene 3 names a scene the model does not have and is ignored.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::sceneFileDropped, 3, 0, new juce::File (sceneFile)), nullptr);
    EXPECT_FALSE (undo->canUndo());
    EXPECT_EQ (pitchBendSpeed(), 0);

    // Dropped on scene 0: byte 2 becomes 2 under one undo step named "SceneDataFileDropped" and
    // scene 0 stays current. A single undo restores 0 and leaves nothing more to undo.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::sceneFileDropped, 0, 0, new juce::File (sceneFile)), nullptr);
    EXPECT_EQ (pitchBendSpeed(), 2);
    EXPECT_EQ (undo->getUndoDescription(), "SceneDataFileDropped");
    EXPECT_EQ (host->getDeviceEnvironment()->getCurrentScene(), 0);
    ASSERT_TRUE (undo->undo());
    EXPECT_EQ (pitchBendSpeed(), 0);
    EXPECT_FALSE (undo->canUndo());

    // A missing file is not read and makes no undo step.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::sceneFileDropped, 0, 0, new juce::File (folder.getChildFile ("gone.data"))), nullptr);
    EXPECT_FALSE (undo->canUndo());

    // Global data: the Q2010 has none, so nothing is read and nothing asked.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::globalFileDropped, 0, 0, new juce::File (file)), nullptr);
    EXPECT_EQ (pitchBendSpeed(), 0);
    EXPECT_FALSE (host->getMasterGuiManager()->isGlobalEditorShown());
}

TEST_F (OpenFileFixture, AChosenDeviceIsReceivedOnlyWhenWantedAndReachable)
{
    using test_support::CapturingLogger;

    bootToDeviceSelectPage();

    struct Case
    {
        bool autoReceive, manualPorts, connected, receives;
    };
    // Receiving is expected only when auto-receive is on and the device is either connected or its
    // ports were set by hand. For example, the case {true, false, false} gives false because
    // neither holds.
    const Case cases[] = {
        { false, false, true, false },
        { true, false, false, false }, // listed but gone, ports not set by hand
        { true, true, false, true },
        { true, false, true, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.autoReceive ? "auto " : "") + (c.manualPorts ? "manual " : "") + (c.connected ? "connected" : ""));
        PreferencesData::peek()->setEnableAutoReceive (c.autoReceive);
        PreferencesData::peek()->setMidiPortManualSetting (c.manualPorts);

        // The logger is a local, so it is installed only for this choice. It is taken down before
        // the loop scope ends, so juce never keeps a pointer to a destroyed logger.
        CapturingLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        chooseDevice (DeviceId (q2010Id, c.connected, 0, "Q2010 In", 0, "Q2010 Out", 0, 1, 0));
        // Posted messages are delivered while the logger is still installed, so anything they log
        // is captured too.
        test_support::deliverPosted();
        juce::Logger::setCurrentLogger (nullptr);

        // A receive is detected by a log line containing "Communication: ".
        EXPECT_EQ (logger.contains ("Communication: "), c.receives);
    }
}

TEST_F (OpenFileFixture, AFileRequestedDuringTheBootIsOpenedOnceTheBootEnds)
{
    // Written with the first host; the reboot below makes a fresh host that has no document yet.
    const auto file = writeQ2010File ("later.brasko_data", 11);
    Host::release();
    ASSERT_TRUE (Application::bootCore());
    host = Host::peek();
    useScriptedDialogs();

    // The request is queued with postMessage while the boot is still running. pumpUntil then waits
    // for it to be opened once the boot is over.
    ASSERT_TRUE (host->start (juce::File()));
    host->setPendingFile (file);
    ::postMessage (new Message4Param (MessageType::openDocumentRequest));

    ASSERT_TRUE (test_support::pumpUntil ([&] { return openModel() == q2010Id; }));
    EXPECT_FALSE (host->isBooting());
    EXPECT_EQ (firstByte(), 11);
    EXPECT_EQ (host->getPendingFile(), juce::File());
    // Opened over the device select page, which the boot showed: it is gone.
    EXPECT_FALSE (host->getMasterGuiManager()->isDeviceSelectPageShown());
}

TEST_F (OpenFileFixture, TheOpenDeviceChosenAgainOnlyHidesThePageAnotherOfItsModelIsRebuilt)
{
    bootToDeviceSelectPage();
    chooseDevice (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
    auto* gui = host->getMasterGuiManager();
    auto* undo = host->getUndoManager();
    // Byte 0 becomes 4 and is recorded as an undo step, so the test can see whether the document
    // and its history survive.
    host->getDeviceEnvironment()->getCurrentSceneData()->getData()[0] = 4;
    undo->beginNewTransaction();
    undo->perform (new SetSceneDataAction (0, *host->getDeviceEnvironment()->getCurrentSceneData()));
    ASSERT_TRUE (undo->canUndo());

    gui->getMainComponent()->showDeviceSelect();
    // chosenDeviceIsOpen only hides the page: the edited byte 4 and the undo history stay.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::chosenDeviceIsOpen), nullptr);
    EXPECT_FALSE (gui->isDeviceSelectPageShown());
    EXPECT_EQ (firstByte(), 4);
    EXPECT_TRUE (undo->canUndo());

    gui->getMainComponent()->showDeviceSelect();
    // Choosing a connected Q2010 builds a new environment. With the answer "no" the data goes back
    // to 0, the history is cleared and exactly one question was asked.
    dialogs->answers = { DialogService::Answer::no }; // the edit marked the scene modified
    chooseDevice (DeviceId (q2010Id, true, 0, "Q2010 In", 0, "Q2010 Out", 0, 1, 0));
    EXPECT_FALSE (gui->isDeviceSelectPageShown());
    EXPECT_TRUE (host->getDeviceEnvironment()->getDeviceId().isConnected());
    EXPECT_EQ (firstByte(), 0);
    EXPECT_FALSE (undo->canUndo());
    EXPECT_EQ (dialogs->questions, 1);
}

namespace
{
    /** A file of the model with the extension of the given kind, its content
        of no use to any reader. */
    juce::File otherModelFile (const juce::File& folder, int modelId, juce::String (ModelInformation::*extensionOfKind)() const)
    {
        // The member-function pointer picks which extension of the model is used. Every call names
        // the file "other" plus that extension, so calls for the same kind overwrite one file.
        const auto* model = SupportedModels::peek()->getModelInformation (modelId);
        const auto file = folder.getChildFile ("other" + (model->*extensionOfKind)());
        file.replaceWithText ("not a data file");
        return file;
    }
}

TEST_F (OpenFileFixture, TheTitleFollowsTheDocumentOnEveryRoadThatSwitchesTheEnvironment)
{
    bootToDeviceSelectPage();
    auto* window = host->getMasterGuiManager()->getMainWindow();
    ASSERT_NE (window, nullptr);
    const auto base = window->getBaseTitle();

    // What the title must read for whatever is open now: the step sequencer's
    // editor names its own document.
    auto expectedTitle = [&] {
        // The sequencer's own title is used only while the window shows a model component and a
        // sequencer instance exists. Otherwise the title is built from the open data center, or is
        // the bare base title when there is none.
        if (window->isShowingModelComponent())
            if (auto* sequencer = plavion_editor::q2150::ApplicationHost::peekInstance())
                return sequencer->makeWindowTitle();
        auto* environment = host->getDeviceEnvironment();
        auto* document = environment != nullptr ? environment->getDataCenter() : nullptr;
        return document != nullptr ? MainWindow::makeTitle (base, document->getFile(), document->isModified()) : base;
    };

    const auto first = writeQ2010File ("first.brasko_data", 1);
    const auto second = writeQ2010File ("second.brasko_data", 2);
    const auto sequencerFile = folder.getChildFile ("song.ostr");
    // This file holds a single character.
    sequencerFile.replaceWithText ("x");

    struct Road
    {
        const char* name;
        std::function<void()> take;
        const char* fileShownAfter; // null: no file of ours is open afterwards
    };
    // Each road leaves the Q2010 document. Only the same-model scene set should name a file of
    // ours afterwards.
    const Road roads[] = {
        // The device select page (message 14).
        { "another model chosen", [&] { chooseDevice (DeviceId (q2020Id, false, 0, {}, 0, {}, 0, 0, 0)); }, nullptr },
        { "another device of the model chosen", [&] { chooseDevice (DeviceId (q2010Id, true, 1, "Q2010 In", 1, "Q2010 Out", 1, 0, 0)); }, nullptr },
        { "the step sequencer chosen", [&] { chooseDevice (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0)); }, nullptr },
        // Open requests of the operating system (message 3).
        { "scene set of another model", [&] { sendOpenRequest (otherModelFile (folder, q2020Id, &ModelInformation::getSceneSetExtension)); }, nullptr },
        { "scene data of another model", [&] { sendOpenRequest (otherModelFile (folder, q2020Id, &ModelInformation::getSceneDataExtension)); }, nullptr },
        { "global data of another model", [&] { sendOpenRequest (otherModelFile (folder, q2020Id, &ModelInformation::getGlobalDataExtension)); }, nullptr },
        { "step-sequencer file", [&] { sendOpenRequest (sequencerFile); }, nullptr },
        { "scene set of the same model", [&] { sendOpenRequest (second); }, "second.brasko_data" },
        // A scene-set file dropped on the view (message 21).
        { "dropped scene set of another model",
          [&] { host->handleMessage (Message4Param (MessageType::fileDropped, 0, 0, new juce::File (otherModelFile (folder, q2020Id, &ModelInformation::getSceneSetExtension)))); },
          nullptr },
    };

    // Every road starts from the same state: a disconnected Q2010 with first.brasko_data open.
    // This is asserted through the title before the road is taken.
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);

        // The Q2010 with its file open, as the user left it.
        chooseDevice (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
        sendOpenRequest (first);
        test_support::deliverPosted();
        ASSERT_EQ (window->getName(), base + " - first.brasko_data");

        // Posted messages are delivered after the road, so the title check sees any title update
        // they cause.
        road.take();
        test_support::deliverPosted();

        EXPECT_FALSE (window->getName().contains ("first.brasko_data")) << window->getName();
        EXPECT_EQ (window->getName(), expectedTitle());
        // Roads with a null name skip this check; their title is covered only by expectedTitle.
        if (road.fileShownAfter != nullptr)
        {
            EXPECT_TRUE (window->getName().contains (road.fileShownAfter)) << window->getName();
        }
    }

    // And back: from a model without a document of ours to a Q2010 file.
    chooseDevice (DeviceId (q2020Id, false, 0, {}, 0, {}, 0, 0, 0));
    sendOpenRequest (second);
    test_support::deliverPosted();
    EXPECT_EQ (window->getName(), base + " - second.brasko_data");
}

TEST_F (OpenFileFixture, QuittingTheStepSequencerWithUnsavedDataQuitsOnlyOnceTheSaveWroteTheFile)
{
    using plavion_editor::q2150::ApplicationHost;
    using plavion_editor::q2150::data::file::FileProxy;

    int quits = 0;
    auto* gui = host->getMasterGuiManager();
    // Set before the boot, so a quit only bumps the counter instead of closing the process.
    gui->setQuitHandler ([&] { ++quits; });
    bootToDeviceSelectPage();
    // Model 0 opens the step-sequencer editor and its ApplicationHost and FileProxy.
    chooseDevice (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
    auto* window = gui->getMainWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_NE (dynamic_cast<Q2150_MainComponent*> (window->getModelComponent()), nullptr);
    auto* sequencer = ApplicationHost::peekInstance();
    ASSERT_NE (sequencer, nullptr);
    auto* proxy = FileProxy::getInstance();
    ASSERT_NE (proxy, nullptr);

    // An edit: undo history, and the title says so.
    sequencer->globalEditor.changeGlobalValue (1, 3);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return window->getName().endsWith (" *"); }));

    // Yes, and the file cannot be written: the error is shown and nothing quits.
    proxy->setFile (folder.getChildFile ("missing/song.ostr"));
    dialogs->answers = { DialogService::Answer::yes };
    host->closeMainWindow();
    EXPECT_EQ (quits, 0);
    EXPECT_EQ (dialogs->questions, 1);
    EXPECT_EQ (dialogs->boxTexts, juce::StringArray ("warning Error|File open failed."));
    EXPECT_TRUE (sequencer->hasUnsavedChanges());
    test_support::deliverPosted();
    EXPECT_TRUE (window->getName().endsWith (" *")) << "the title still shows the change";

    // Yes, and without a file the Save As dialog is cancelled: nothing quits.
    proxy->setFile ({});
    dialogs->answers = { DialogService::Answer::yes };
    host->closeMainWindow();
    EXPECT_EQ (quits, 0);
    EXPECT_TRUE (sequencer->hasUnsavedChanges());

    // Yes, and Save As writes the file: the program quits.
    const auto written = folder.getChildFile ("song.ostr");
    // Now Save As returns a real path: the file is written, the changes count as saved and the
    // quit handler runs exactly once.
    dialogs->saveTo = written;
    dialogs->answers = { DialogService::Answer::yes };
    host->closeMainWindow();
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_FALSE (sequencer->hasUnsavedChanges());
    EXPECT_TRUE (test_support::pumpUntil ([&] { return window->getName() == "TELM PLAVION Editor - song.ostr"; }));
}

TEST_F (OpenFileFixture, PathsThatAreNoFilesAreRefusedAtOnceOnEveryRoad)
{
    bootToDeviceSelectPage();
    const auto source = writeQ2010File ("source.brasko_data", 9);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (source.loadFileAsData (bytes));
    // The bytes of a valid Q2010 file with byte 0 equal to 9. Each regular path kind gets this
    // content.
    const auto* first = static_cast<const std::uint8_t*> (bytes.getData());

    const auto kindsFolder = folder.getChildFile ("kinds");
    ASSERT_TRUE (kindsFolder.createDirectory().wasOk());
    const auto kinds = test_support::makePathKinds (kindsFolder, ".brasko_data", { first, first + bytes.getSize() });

    // The boot file, a second start's hand-over, and the file manager's open
    // that the open dialog, a drop and the browser lead to.
    const std::pair<const char*, std::function<void (const juce::File&)>> roads[] = {
        { "boot file", [&] (const juce::File& f) { host->setPendingFile (f); host->openFileAtBoot(); } },
        { "hand-over", [&] (const juce::File& f) { sendOpenRequest (f); } },
        { "open", [&] (const juce::File& f) { host->getFileManager()->openFile (host->getDeviceEnvironment(), f, true); } },
    };

    // Every road is tried with every path kind, each time from a Q2010 whose byte 0 is 1, so
    // "read" (9) and "kept" (1) can be told apart.
    for (const auto& [road, open] : roads)
    {
        for (const auto& kind : kinds)
        {
            // The device's own name (/dev/null) names no model, so no road
            // opens it; a link to it with a model's extension is tried.
            if (kind.kind == "device")
                continue;

            SCOPED_TRACE (juce::String (road) + ", " + kind.kind);
            host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
            host->getDeviceEnvironment()->getCurrentSceneData()->getData()[0] = 1;
            const auto boxesBefore = dialogs->boxes;

            {
                // The watchdog lives only while the open runs. If it has fired when checked, the
                // open blocked instead of refusing at once.
                test_support::PipeWatchdog watchdog (kindsFolder);
                open (kind.path);
                ASSERT_FALSE (watchdog.hasFired()) << "the open waited";
            }

            // A regular file must open silently with byte 9. Any other kind must raise exactly one
            // box.
            if (kind.isRegularFile)
            {
                EXPECT_EQ (firstByte(), 9);
                EXPECT_EQ (dialogs->boxes, boxesBefore);
            }
            else
            {
                // At boot the file's model is built first and stays (an empty
                // document); elsewhere the open document is kept.
                EXPECT_EQ (firstByte(), juce::String (road) == "boot file" ? 0 : 1);
                EXPECT_EQ (dialogs->boxes, boxesBefore + 1) << "the error is shown";
                // The refusal text for each road and kind is printed for inspection; this does not
                // affect the result.
                if (dialogs->boxes > boxesBefore)
                    std::printf ("%-10s %-22s %s\n", road, kind.kind.toRawUTF8(), dialogs->boxTexts.strings.getLast().toRawUTF8());
            }
        }
    }
}

TEST_F (OpenFileFixture, AFileWhoseNameIsNotTextIsRefusedInWordsOnEveryRoadAndNoOtherFileIsTaken)
{
    bootToDeviceSelectPage();
    juce::MemoryBlock mine, another;
    ASSERT_TRUE (writeQ2010File ("mine.brasko_data", 9).loadFileAsData (mine));
    ASSERT_TRUE (writeQ2010File ("another.brasko_data", 5).loadFileAsData (another));
    // Paths are built as raw std::string so the on-disk name can hold bytes that juce::File would
    // not keep.
    const auto raw = [this] (const std::string& name) { return folder.getFullPathName().toStdString() + "/" + name; };
    // The localized refusal text must exist; each box must contain it.
    const auto refusal = getLocalizedString ("Exception_File_NameNotText");
    ASSERT_TRUE (refusal.isNotEmpty());

    // A separate Application instance passes the quoted path through anotherInstanceStarted, as a
    // second launch would. Posted messages are then delivered so the hand-over is handled.
    const auto startAgainWith = [] (const juce::File& f) {
        Application secondStart;
        secondStart.anotherInstanceStarted (f.getFullPathName().quoted());
        test_support::deliverPosted();
    };

    // Every way a file reaches the editor: the boot file, a second start's
    // hand-over, the Open and Save dialogs, a drop, the browser's double
    // click (the file manager's open).
    const std::pair<const char*, std::function<void (const juce::File&)>> roads[] = {
        { "boot file", [&] (const juce::File& f) { host->setPendingFile (f); host->openFileAtBoot(); } },
        { "second start", [&] (const juce::File& f) { startAgainWith (f); } },
        { "open dialog", [&] (const juce::File& f) { dialogs->openFrom = f; host->getFileManager()->openSceneSet (host->getDeviceEnvironment()); } },
        { "save dialog", [&] (const juce::File& f) { dialogs->saveTo = f; host->getFileManager()->saveAs (host->getDeviceEnvironment()); } },
        { "drop", [&] (const juce::File& f) { MessageEngine::peek()->sendNow (new Message4Param (MessageType::fileDropped, 0, 0, new juce::File (f)), nullptr); } },
        { "browser", [&] (const juce::File& f) { host->getFileManager()->openFile (host->getDeviceEnvironment(), f, true); } },
    };

    // One cleared scratch image is reused for every drawn alert.
    juce::Image scratch (juce::Image::ARGB, 800, 400, true);
    for (const auto& c : test_support::outsideBytesCases())
    {
        if (c.bytes.find ('\0') != std::string::npos)
            continue; // a file name cannot hold a zero byte
        // Every byte case is tried with both a controller extension and a sequencer extension.
        for (const auto* extension : { ".brasko_data", ".ostr" })
        {
            // The file the user means, and beside it one named with the
            // marks themselves, which reads the same.
            const auto shown = folder.getChildFile (test_support::textOf (c.shown) + extension);
            // The real file holds "mine" and is renamed through the OS so its name is the raw
            // bytes. The file at the shown name holds "another", so reading either one would
            // change byte 0 or this content.
            ASSERT_TRUE (juce::File (raw ("x")).replaceWithData (mine.getData(), mine.getSize()));
            ASSERT_EQ (::rename (raw ("x").c_str(), raw (c.bytes + extension).c_str()), 0);
            ASSERT_TRUE (shown.replaceWithData (another.getData(), another.getSize()));

            for (const auto& [road, open] : roads)
            {
                SCOPED_TRACE (juce::String (c.what) + ", " + extension + ", " + road);
                host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
                host->getDeviceEnvironment()->getCurrentSceneData()->getData()[0] = 1;
                dialogs->boxTexts.clear();

                // Every road must refuse: the Q2010 stays open with byte 0 at 1, the shown file
                // keeps its bytes, and exactly one box names the shown path and the refusal.
                open (shown);

                EXPECT_EQ (openModel(), q2010Id) << "nothing switched for it";
                EXPECT_EQ (firstByte(), 1) << "nothing read";
                juce::MemoryBlock anotherNow;
                EXPECT_TRUE (shown.loadFileAsData (anotherNow) && anotherNow == another) << "nothing written";
                ASSERT_EQ (dialogs->boxTexts.size(), 1) << "said in words";
                const auto box = dialogs->boxTexts[0];
                EXPECT_TRUE (box.contains (shown.getFullPathName())) << box;
                EXPECT_TRUE (box.contains (refusal)) << box;

                // The box as the program draws it: the marks show.
                if (juce::String (road) == "open dialog")
                {
                    // Only for the open dialog road, the recorded box is rebuilt as a juce alert
                    // split at "|" and painted. Each glyph of the path must then come from a font
                    // face that has it.
                    std::unique_ptr<juce::AlertWindow> alert (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
                        box.upToFirstOccurrenceOf ("|", false, false), box.fromFirstOccurrenceOf ("|", false, false), "OK", {}, {},
                        juce::MessageBoxIconType::NoIcon, 1, nullptr));
                    drawn_faces::SourceRecorder drawn (scratch);
                    {
                        juce::Graphics g (drawn);
                        alert->paintEntireComponent (g, true);
                    }
                    const auto at = drawn.text().indexOf (shown.getFullPathName());
                    ASSERT_GE (at, 0) << drawn.text();
                    drawn_faces::expectEachGlyphFromAFaceThatHasIt (drawn, shown.getFullPathName(), "error box", (size_t) at);
                }
            }
            // Both files are removed so the next extension or case starts from an empty pair.
            ASSERT_EQ (::unlink (raw (c.bytes + extension).c_str()), 0);
            ASSERT_TRUE (shown.deleteFile());
        }
    }
    // No road leaves a file waiting in the pending slot.
    EXPECT_EQ (host->getPendingFile(), juce::File());
}

TEST_F (OpenFileFixture, GlobalDataWhoseFileNameIsNotTextIsRefusedBeforeTheSaveQuestion)
{
    bootToDeviceSelectPage();
    // The file is created under a plain name and renamed through the OS to these raw bytes.
    // `shown` is the different name under which juce presents it.
    const auto raw = folder.getFullPathName().toStdString() + "/caf\xe9.tolvin_glob";
    ASSERT_TRUE (folder.getChildFile ("x").replaceWithText ("x") && ::rename (folder.getChildFile ("x").getFullPathName().toRawUTF8(), raw.c_str()) == 0);
    const auto shown = folder.getChildFile (juce::String::fromUTF8 ("caf\xef\xbf\xbd.tolvin_glob"));

    host->switchDeviceEnvironment (DeviceId (q2020Id, false, 0, {}, 0, {}, 0, 0, 0));
    auto* environment = host->getDeviceEnvironment();
    // Modified global data would normally bring up the save question before a global file is
    // opened.
    environment->getDataCenter()->globalModified = true;

    // The browser's double click and a drop both come here.
    EXPECT_FALSE (host->getFileManager()->openGlobalDataFile (environment, shown));
    EXPECT_EQ (dialogs->questions, 0) << "nothing asked for a file that cannot be read";
    ASSERT_EQ (dialogs->boxTexts.size(), 1);
    EXPECT_TRUE (dialogs->boxTexts[0].contains (shown.getFullPathName()));
    EXPECT_TRUE (environment->getDataCenter()->globalModified);
}
