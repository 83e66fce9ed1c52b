/*
 * Tests MasterConnectionManager against an EmulatedMidiBackend, with InProcessDevice emulating a
 * Q2010 on named ports and SteppedCommandClock making replies arrive in time. Each test boots the
 * core and installs ScriptedConnectionDialogs as the dialog service. It also counts MessageEngine
 * messages by type and resets the preferences to automatic ports with the write warning on. The
 * tests cover scanning, which ports openPorts picks, the failure and refusal paths of transfers,
 * the connection lock, and claiming the master port. TearDown clears the current environment
 * before destroying it, then removes the listener and releases the host.
 */
#include "app/MasterConnectionManager.h"
#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "gui/connection/ConnectionDialog.h"
#include "gui/window/DialogService.h"
#include "models/kit/ModelAssembly.h"
#include "models/q2010/Q2010SceneDataAccessor.h"
#include "models/q2010/Q2010Support.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"

#include "InProcessDevice.h"
#include "SteppedCommandClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

using platform::midi::EmulatedMidiBackend;

namespace
{
    /** Answers the write warning as told and runs a connection dialog until
        its command has ended, remembering what it showed. */
    class ScriptedConnectionDialogs : public DialogService
    {
    public:
        // Records every box text; returning okAnswer lets tests decline the write warning.
        bool showMessageBox (Icon, const juce::String&, const juce::String& message, bool) override
        {
            boxes.add (message);
            return okAnswer;
        }

        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override { return Answer::cancel; }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }

        int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                         juce::Component*) override
        {
            // Every dialog title is recorded, even for content that is not a ConnectionDialog.
            titles.add (title);
            // Runs before the dialog's command is awaited, so a test can act while a command is in
            // progress.
            if (whileRunning != nullptr)
                whileRunning();
            auto* dialog = dynamic_cast<ConnectionDialog*> (content.get());
            // Other content returns 0 at once without pumping.
            if (dialog == nullptr)
                return 0;

            // Pumps the message loop until the dialog's command has ended, then keeps the final
            // status text.
            test_support::pumpUntil ([dialog] { return ! dialog->isRunning(); });
            statusTexts.add (dialog->getStatusText());
            // Success gives 1, anything else 0.
            return dialog->hasSucceeded() ? 1 : 0;
        }

        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*,
                                  const NativeDialogStyle&) override
        {
            return 0;
        }

        bool okAnswer = true;
        juce::StringArray boxes, titles, statusTexts;
        std::function<void()> whileRunning; ///< called as a command's dialog opens
    };

    struct ConnectionFixture : ::testing::Test
    {
        void SetUp() override
        {
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            manager = host->getMasterConnectionManager();
            ASSERT_NE (manager, nullptr);
            auto d = std::make_unique<ScriptedConnectionDialogs>();
            // The raw pointer is taken before ownership moves to the GUI manager.
            dialogs = d.get();
            host->getMasterGuiManager()->setDialogService (std::move (d));
            MessageEngine::peek()->addListener (&messages);
            preferences = PreferencesData::peek();
            // Each test starts with automatic port selection and the write warning on; tests
            // change these as they need.
            preferences->setMidiPortManualSetting (false);
            preferences->setWarningBeforeWriting (true);
        }

        void TearDown() override
        {
            // The current environment is cleared before the environment is destroyed, so nothing
            // current points at freed memory.
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            // The engine may already be gone, so the listener is removed only when it still
            // exists.
            if (auto* engine = MessageEngine::peek())
                engine->removeListener (&messages);
            while (Host::peek() != nullptr)
                Host::release();
        }

        void useManualPorts (const juce::String& in, const juce::String& out)
        {
            preferences->setMidiPortManualSetting (true);
            preferences->setMidiInPortName (in);
            preferences->setMidiOutPortName (out);
        }

        /** A Q2010 document whose device id names these ports (by default
            ports nobody has). */
        void openQ2010Document (const juce::String& in = "Gone Out", const juce::String& out = "Gone In")
        {
            // Model 12 is the id the scan reports for the emulated Q2010; the port names are the
            // ones the document names.
            const DeviceId id (12, true, 0, in, 0, out, 1, 0, 0);
            environment = assembleModelEnvironment<Q2010DataCenter, Q2010SceneDataAccessor, NoModelObject,
                                                   Q2010FileAccessor, NoModelObject, Q2010ConnectionManager,
                                                   Q2010SysExGenerator> (id, "Q2010ParameterStrings");
            // Commands act on whichever environment is current.
            setCurrentDeviceEnvironment (environment.get());
        }

        bool anythingSent() const
        {
            // Checks every emulated output, not just the device's.
            for (int i = 0; i < backend->getNumOutputDevices(); ++i)
                if (! backend->getSentMessages (i).empty())
                    return true;
            return false;
        }

        command_tests::SteppedCommandClock clock; // a reply is never late
        // Declared before useBackend so the backend exists when the scope installs it, and is
        // destroyed after the scope ends.
        std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        Host* host = nullptr;
        MasterConnectionManager* manager = nullptr;
        ScriptedConnectionDialogs* dialogs = nullptr;
        PreferencesData* preferences = nullptr;
        test_support::MessageTypeCounter messages;
        std::unique_ptr<DeviceEnvironment> environment;
    };
}

TEST_F (ConnectionFixture, TheManualPortSettingRunsNoScan)
{
    backend->addInput ("Some Out");
    backend->addOutput ("Some In");
    useManualPorts ("Some Out", "Some In");

    manager->scanDevices();
    // Delivers posted messages so a scanFinished, had one been sent, would be counted.
    test_support::deliverPosted();

    EXPECT_FALSE (manager->isScanning());
    EXPECT_EQ (messages.counts[MessageType::scanFinished], 0);
    EXPECT_FALSE (backend->isInputOpen (0));
    EXPECT_FALSE (backend->isOutputOpen (0));
}

TEST_F (ConnectionFixture, AScanFindsTheDeviceAndClosesItsPortsOnMessage4)
{
    emulator::InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2010"), "Dev Out", "Dev In");

    manager->scanDevices();
    EXPECT_TRUE (manager->isScanning());
    // The scan opens the device's port at once and runs asynchronously.
    EXPECT_TRUE (backend->isInputOpen (device.getEditorInputIndex()));

    // A second request while the first scan is open must not start another
    // one on its ports, nor leave them open after its message 4.
    manager->scanDevices();

    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! manager->isScanning(); }));
    test_support::deliverPosted();

    EXPECT_EQ (messages.counts[MessageType::scanFinished], 1);
    // Exactly one message sent: the second request did not add a scan of its own.
    EXPECT_EQ (backend->getSentMessages (device.getEditorOutputIndex()).size(), 1u);
    EXPECT_FALSE (backend->isInputOpen (device.getEditorInputIndex()));
    EXPECT_FALSE (backend->isOutputOpen (device.getEditorOutputIndex()));

    auto* list = ConnectedDeviceIdList::peek();
    ASSERT_EQ (list->size(), 1);
    EXPECT_EQ (list->get (0).getModelId(), 12);
    // The editor's input is the device's output, hence the crossed names.
    EXPECT_EQ (list->get (0).getMidiInName(), "Dev Out");
    EXPECT_EQ (list->get (0).getMidiOutName(), "Dev In");

    // The span is over: a new scan runs.
    manager->scanDevices();
    EXPECT_TRUE (manager->isScanning());
    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! manager->isScanning(); }));
}

TEST_F (ConnectionFixture, PortsOpenByThePreferencesNamesWithTheManualSettingElseByTheDevicesNames)
{
    const int devIn = backend->addInput ("Dev Out");
    const int devOut = backend->addOutput ("Dev In");
    const int prefIn = backend->addInput ("Pref Out");
    const int prefOut = backend->addOutput ("Pref In");
    // The document's device names the device ports, while the preferences name the other pair.
    const DeviceId device (12, true, devIn, "Dev Out", devOut, "Dev In", 1, 0, 0);

    struct Case
    {
        bool manual;
        int in, out, otherIn, otherOut;
    };
    // With the manual setting the preference ports open; without it the device's ports open, and
    // never both pairs.
    for (const auto& c : { Case { true, prefIn, prefOut, devIn, devOut }, Case { false, devIn, devOut, prefIn, prefOut } })
    {
        SCOPED_TRACE (c.manual ? "manual" : "device");
        preferences->setMidiPortManualSetting (c.manual);
        preferences->setMidiInPortName ("Pref Out");
        preferences->setMidiOutPortName ("Pref In");

        ASSERT_TRUE (manager->openPorts (&device));
        EXPECT_TRUE (backend->isInputOpen (c.in));
        EXPECT_TRUE (backend->isOutputOpen (c.out));
        EXPECT_FALSE (backend->isInputOpen (c.otherIn));
        EXPECT_FALSE (backend->isOutputOpen (c.otherOut));

        // closePorts closes both ports of whichever pair was opened.
        manager->closePorts();
        EXPECT_FALSE (backend->isInputOpen (c.in));
        EXPECT_FALSE (backend->isOutputOpen (c.out));
    }
}

TEST_F (ConnectionFixture, AMissingOutputLeavesNeitherPortOpenAndTheNextTryCanOpenThemAgain)
{
    const int prefIn = backend->addInput ("Pref Out");
    backend->addOutput ("Pref In");
    useManualPorts ("Pref Out", "Nowhere");

    // With no device, openPorts uses the preference names; the missing output makes it fail
    // without leaving the input open.
    EXPECT_FALSE (manager->openPorts (nullptr));
    EXPECT_FALSE (backend->isInputOpen (prefIn));

    preferences->setMidiOutPortName ("Pref In");
    // Once the name exists, the same call succeeds, so the failure left nothing behind.
    EXPECT_TRUE (manager->openPorts (nullptr));
    manager->closePorts();
}

TEST_F (ConnectionFixture, AMissingOutputShowsTheFailureInTheDialogAndTheReceiveStillRefreshes)
{
    const int prefIn = backend->addInput ("Pref Out");
    useManualPorts ("Pref Out", "Nowhere");
    openQ2010Document();

    // The receive fails, but its dialog still shows and records the failure text.
    EXPECT_FALSE (manager->receiveSceneData());

    ASSERT_EQ (dialogs->statusTexts.size(), 1);
    EXPECT_EQ (dialogs->statusTexts[0], "Failed to open the MIDI port.");
    EXPECT_EQ (dialogs->titles[0], "Communication");
    EXPECT_FALSE (backend->isInputOpen (prefIn));

    test_support::deliverPosted();
    // Even the failed receive posts one documentChanged.
    EXPECT_EQ (messages.counts[MessageType::documentChanged], 1);
}

TEST_F (ConnectionFixture, CommandsTalkOnThePreferredPortsWhateverDeviceTheDocumentNames)
{
    emulator::InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2010"), "Pref Out", "Pref In");
    useManualPorts ("Pref Out", "Pref In");
    // The document names ports that do not exist; the manual preferences decide where the command
    // talks.
    openQ2010Document();

    EXPECT_TRUE (manager->receiveSceneData());
    ASSERT_EQ (dialogs->statusTexts.size(), 1);
    EXPECT_FALSE (backend->getSentMessages (device.getEditorOutputIndex()).empty());
    // The command closes the input again when it ends.
    EXPECT_FALSE (backend->isInputOpen (device.getEditorInputIndex()));
}

TEST_F (ConnectionFixture, DecliningTheWriteWarningSendsNothingAndShowsNoDialog)
{
    emulator::InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2010"), "Pref Out", "Pref In");
    useManualPorts ("Pref Out", "Pref In");
    openQ2010Document();
    dialogs->okAnswer = false;

    // Declining the warning stops each write before its dialog, so two boxes and no titles.
    EXPECT_FALSE (manager->writeSceneData());
    EXPECT_FALSE (manager->writeSceneSet());

    EXPECT_EQ (dialogs->boxes.size(), 2);
    EXPECT_TRUE (dialogs->titles.isEmpty());
    EXPECT_FALSE (anythingSent());

    // Without the warning preference nothing is asked and the write runs.
    preferences->setWarningBeforeWriting (false);
    // With the preference off, no box is added and the write shows its dialog.
    EXPECT_TRUE (manager->writeSceneData());
    EXPECT_EQ (dialogs->boxes.size(), 2);
    EXPECT_EQ (dialogs->titles.size(), 1);
}

TEST_F (ConnectionFixture, TransfersWithoutTargetOrCommandReturnFalseSilently)
{
    // No document at all.
    EXPECT_FALSE (manager->receiveSceneSet (false));
    EXPECT_FALSE (manager->writeGlobalData());

    // Q2010 has no global data.
    openQ2010Document();
    // Q2010 has no global-data command, so these return false just as silently.
    EXPECT_FALSE (manager->receiveGlobalData (false));
    EXPECT_FALSE (manager->writeGlobalData());

    test_support::deliverPosted();
    EXPECT_TRUE (dialogs->titles.isEmpty());
    EXPECT_TRUE (dialogs->boxes.isEmpty());
    // Nothing was posted, so the document was never marked as changed.
    EXPECT_EQ (messages.counts[MessageType::documentChanged], 0);
}

TEST_F (ConnectionFixture, ACommandRunsWhileAScanIsOpenAndTheLockIsFreeAfterBoth)
{
    emulator::InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2010"), "Dev Out", "Dev In");
    openQ2010Document ("Dev Out", "Dev In");

    // The message thread holds the lock for the scan and takes it again for
    // the command's dialog.
    manager->scanDevices();
    ASSERT_TRUE (manager->isScanning());
    // The command runs on the message thread while the scan still holds the lock.
    EXPECT_TRUE (manager->receiveSceneData());

    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! manager->isScanning(); }));

    // Every enter had its exit: another thread gets the lock at once.
    auto other = std::async (std::launch::async, [this] {
        manager->enterConnectionLock();
        manager->exitConnectionLock();
    });
    // A future still waiting after two seconds means the lock was left held.
    EXPECT_EQ (other.wait_for (std::chrono::seconds (2)), std::future_status::ready);
}

TEST_F (ConnectionFixture, WhileTheMasterPortIsClaimedCommandsAndTheScanAreRefusedInWords)
{
    emulator::InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2010"), "Dev Out", "Dev In");
    openQ2010Document ("Dev Out", "Dev In");
    // The manager is the registered master-port service.
    ASSERT_EQ (MasterPortServices::get(), manager);
    const auto id = environment->getDeviceId();

    // A claim is refused while a command runs.
    bool claimedDuringCommand = true;
    // Tries to claim the port from inside the command's dialog; the claim must be refused.
    dialogs->whileRunning = [&] { claimedDuringCommand = manager->claimMasterPort (&id); };
    EXPECT_TRUE (manager->receiveSceneData());
    EXPECT_FALSE (claimedDuringCommand);
    dialogs->whileRunning = nullptr;

    // Claimed: every transfer and the scan are refused with a message and
    // nothing reaches the device; the ports stay open for the claim.
    ASSERT_TRUE (manager->claimMasterPort (&id));
    EXPECT_TRUE (manager->isMasterPortClaimed());
    EXPECT_FALSE (manager->claimMasterPort (&id)) << "one claim at a time";
    // Clears earlier output so the check below sees only traffic sent while claimed.
    backend->clearSentMessages (device.getEditorOutputIndex());
    const auto titlesBefore = dialogs->titles.size();
    dialogs->boxes.clear();

    EXPECT_FALSE (manager->receiveSceneSet (false));
    EXPECT_FALSE (manager->receiveSceneData());
    EXPECT_FALSE (manager->writeSceneData());
    manager->scanDevices();
    EXPECT_FALSE (manager->isScanning());

    // Three transfers and the scan each show the same refusal box.
    EXPECT_EQ (dialogs->boxes.size(), 4);
    for (const auto& box : dialogs->boxes)
        EXPECT_EQ (box, "The touch pad is being calibrated. Finish or cancel the calibration in the global window first.");
    EXPECT_EQ (dialogs->titles.size(), titlesBefore) << "no command dialog";
    EXPECT_TRUE (backend->getSentMessages (device.getEditorOutputIndex()).empty());
    // The claim keeps the ports open.
    EXPECT_TRUE (backend->isInputOpen (device.getEditorInputIndex()));

    // Released: the ports close and commands run again.
    manager->releaseMasterPort();
    EXPECT_FALSE (manager->isMasterPortClaimed());
    // Releasing closes the ports, and commands run again.
    EXPECT_FALSE (backend->isInputOpen (device.getEditorInputIndex()));
    EXPECT_TRUE (manager->receiveSceneData());
}
