// The preferences dialog as the booted core opens it (Edit > Preferences),
// and the road of ports set by hand: written at once, no scan at boot, the
// device select page listing every model, and the automatic receive talking
// on the stored ports. MIDI runs through the in-process backend to an
// emulated Q2010; the dialogs run in the program's own windows.

#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterConnectionManager.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/SupportedModels.h"
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainComponent.h"
#include "gui/preferences/PreferencesEditComponent.h"
#include "gui/window/DialogService.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/CapturingLogger.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"

#include "InProcessDevice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::midi::EmulatedMidiBackend;
using test_support::getChild;

namespace
{
    using Step = std::function<void (juce::DialogWindow&, PreferencesEditComponent&)>;

    void click (juce::Button& button)
    {
        // Delivers the posted reactions to the click, so the next step sees their effect.
        button.triggerClick();
        test_support::deliverPosted();
    }

    /** Selects the list item showing this text, as the user picks it. */
    void choose (juce::ComboBox& list, const juce::String& text)
    {
        // Selects the first item whose text matches exactly. When nothing matches, the failure is
        // recorded and the selection is left as it was.
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItemText (i) == text)
                return list.setSelectedItemIndex (i);

        ADD_FAILURE() << "no item " << text;
    }

    /** The real dialogs, with a script that acts in the preferences dialog
        once it is on screen; boxes are answered at once and recorded. */
    class RoadDialogs : public DialogService, private juce::Timer
    {
    public:
        // Every message box is recorded and answered at once, without showing a window.
        bool showMessageBox (Icon, const juce::String&, const juce::String& message, bool) override
        {
            boxes.add (message);
            return true;
        }

        // Yes/no/cancel answers cancel, and the file choosers return an empty file, so none of
        // them blocks the test.
        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override { return Answer::cancel; }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }

        int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                         juce::Component* parent) override
        {
            // Dialogs without a close button are passed to the real service unchanged.
            return real.runDialogWithoutCloseButton (title, std::move (content), parent);
        }

        int runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                  juce::Component* parent, const NativeDialogStyle& style) override
        {
            // The title and style are recorded, the script is re-armed, and a deadline is set. The
            // timer then polls every 20 ms while the real dialog runs modally; the call returns
            // only after the dialog has closed.
            nativeTitles.add (title);
            lastStyle = style;
            stepRan = false;
            deadline = juce::Time::getMillisecondCounter() + (juce::uint32) test_support::hangMilliseconds;
            startTimer (20);
            const int result = real.runNativeTitleDialog (title, std::move (content), parent, style);
            stopTimer();
            return result;
        }

        Step step;
        bool stepRan = false;
        juce::StringArray boxes, nativeTitles;
        NativeDialogStyle lastStyle;

    private:
        void timerCallback() override
        {
            // Finds the current modal dialog and its preferences content; both are null until the
            // dialog is up.
            auto* window = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
            auto* content = window != nullptr ? dynamic_cast<PreferencesEditComponent*> (window->getContentComponent())
                                              : nullptr;
            // Once the deadline has passed, the dialog is closed with 99 so that a script which
            // never closes it cannot hang the test.
            if (juce::Time::getMillisecondCounter() > deadline && window != nullptr)
            {
                ADD_FAILURE() << "the preferences dialog stayed open";
                window->exitModalState (99);
                return;
            }

            // The script runs only once per dialog, and only after the content is actually
            // showing.
            if (stepRan || content == nullptr || ! content->isShowing())
                return;

            stepRan = true;
            if (step)
                step (*window, *content);
        }

        // The service that opens real windows, to which the recorded dialogs are passed.
        JuceDialogService real;
        juce::uint32 deadline = 0;
    };

    using test_support::CapturingLogger;

    /** The file's identity on disk: a file replaced by a rename is a new one. */
    ino_t inodeOf (const juce::File& file)
    {
        // Returns 0 when stat fails, for example when the file does not exist.
        struct stat info
        {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : 0;
    }

    struct PreferencesRoad : ::testing::Test
    {
        // Each test boots the core, but starts the host only where the test needs to. The
        // preferences file is deleted and reloaded, so every test begins from the defaults.
        void SetUp() override
        {
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            gui = host->getMasterGuiManager();
            connection = host->getMasterConnectionManager();
            auto d = std::make_unique<RoadDialogs>();
            dialogs = d.get();
            gui->setDialogService (std::move (d));
            MessageEngine::peek()->addListener (&messages);
            juce::Logger::setCurrentLogger (&logger);

            preferences = PreferencesData::peek();
            file = preferences->getFile();
            file.deleteRecursively();
            preferences->load();
        }

        void TearDown() override
        {
            // The logger and listener are fixture members, so they are detached before the host is
            // released and the fixture is destroyed.
            juce::Logger::setCurrentLogger (nullptr);
            if (auto* engine = MessageEngine::peek())
                engine->removeListener (&messages);
            while (Host::peek() != nullptr)
                Host::release();
            // deleteRecursively also removes the folder that the failing-write test puts in the
            // file's place.
            file.deleteRecursively();
        }

        /** Edit > Preferences, as the menu or Ctrl+comma invokes it. */
        void openPreferences()
        {
            // Runs synchronously, and returns only after the real modal dialog has closed.
            ASSERT_TRUE (host->getCommandManager()->invokeDirectly (CommandIds::preferences, false));
        }

        void scanAndWait()
        {
            connection->scanDevices();
            ASSERT_TRUE (test_support::pumpUntil ([this] { return ! connection->isScanning(); }));
            test_support::deliverPosted();
        }

        std::unique_ptr<juce::XmlElement> readFile() const { return juce::XmlDocument::parse (file); }

        static juce::String valueIn (const juce::XmlElement& root, const char* tag)
        {
            auto* element = root.getChildByName (tag);
            // A missing element yields a marker that differs from the empty string, so an expected
            // "" cannot be met by an absent tag.
            return element != nullptr ? element->getStringAttribute ("Value") : "<missing>";
        }

        DeviceSelectComponent* deviceSelectPage() const
        {
            auto* view = gui->getMainComponent();
            return view != nullptr ? dynamic_cast<DeviceSelectComponent*> (view->getDeviceSelectComponent()) : nullptr;
        }

        // Members are initialised in order: the emulated backend, then the scope that installs it,
        // then the device on that backend. All of this happens before SetUp boots the core.
        std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        emulator::InProcessDevice device { *backend, emulator::makeDeviceSettings ("Q2010") };
        Host* host = nullptr;
        MasterGuiManager* gui = nullptr;
        MasterConnectionManager* connection = nullptr;
        RoadDialogs* dialogs = nullptr;
        PreferencesData* preferences = nullptr;
        juce::File file;
        test_support::MessageTypeCounter messages;
        CapturingLogger logger;
    };
}

//==============================================================================
TEST_F (PreferencesRoad, OkWritesTheFileInOneStepAndScansOnce)
{
    ASSERT_TRUE (gui->createMainWindow());
    // An existing file is saved first, so its inode can be compared with the one OK leaves behind.
    ASSERT_TRUE (preferences->save());
    const auto inodeBefore = inodeOf (file);

    // The script toggles two switches, picks an input port and presses OK.
    dialogs->step = [] (juce::DialogWindow&, PreferencesEditComponent& content) {
        click (getChild<juce::Button> (content, "AutoReceive"));
        click (getChild<juce::Button> (content, "WarningBeforeWriting"));
        choose (getChild<juce::ComboBox> (content, "MidiInDevice"), "Brasko MIDI 1 Out");
        getChild<juce::Button> (content, "OkButton").triggerClick();
    };
    openPreferences();

    ASSERT_TRUE (dialogs->stepRan);
    // Exactly one dialog with that title was opened, with this style.
    EXPECT_EQ (dialogs->nativeTitles, juce::StringArray ("Preferences"));
    EXPECT_EQ (dialogs->lastStyle.background, juce::Colour (0xff000000));
    EXPECT_FALSE (dialogs->lastStyle.escapeCloses);
    EXPECT_FALSE (dialogs->lastStyle.resizable);
    EXPECT_FALSE (gui->isModalActive());

    // On disk before anything else happens, by replacing the old file whole
    // (a new file renamed over it), with no temporary file left behind.
    const auto root = readFile();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (valueIn (*root, "EnableAutoReceive"), "false");
    EXPECT_EQ (valueIn (*root, "WarningBeforeWriting"), "false");
    // The manual port switch was not touched, so it keeps the default value written here.
    EXPECT_EQ (valueIn (*root, "MidiPortManualSetting"), "false");
    EXPECT_EQ (valueIn (*root, "MidiInPortName"), "Brasko MIDI 1 Out");
    EXPECT_EQ (valueIn (*root, "MidiOutPortName"), "");
    // A new inode shows that the old file was replaced by a rename, not rewritten in place.
    EXPECT_NE (inodeOf (file), inodeBefore);
    // Counting with and without hidden entries must give the same result; a difference would mean
    // a hidden temporary file was left in the folder.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"))
        << "a hidden temporary file is left";

    // One scan, sent once to the device's port.
    EXPECT_TRUE (connection->isScanning());
    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! connection->isScanning(); }));
    test_support::deliverPosted();
    EXPECT_EQ (messages.counts[MessageType::scanFinished], 1);
    // The device received exactly one message: the single scan request.
    EXPECT_EQ (device.getReceivedMessageCount(), 1);
    EXPECT_TRUE (dialogs->boxes.isEmpty());
}

TEST_F (PreferencesRoad, CancelAndTheTitleBarsCloseWriteNothingAndDoNotScan)
{
    ASSERT_TRUE (gui->createMainWindow());

    // The two ways of leaving without OK: the Cancel button, and the window's own close.
    const std::pair<const char*, std::function<void (juce::DialogWindow&, PreferencesEditComponent&)>> ways[] = {
        { "Cancel", [] (juce::DialogWindow&, PreferencesEditComponent& c) { getChild<juce::Button> (c, "CancelButton").triggerClick(); } },
        { "title bar", [] (juce::DialogWindow& window, PreferencesEditComponent&) { window.userTriedToCloseWindow(); } },
    };

    for (const auto& [way, leave] : ways)
    {
        SCOPED_TRACE (way);
        // The init-capture copies the exit action into the step, so it is still there when the
        // dialog calls it.
        dialogs->step = [leave = leave] (juce::DialogWindow& window, PreferencesEditComponent& content) {
            click (getChild<juce::Button> (content, "MidiPortManualSetting"));
            click (getChild<juce::Button> (content, "AutoReceive"));
            choose (getChild<juce::ComboBox> (content, "MidiOutDevice"), "Brasko MIDI 1 In");
            leave (window, content);
        };
        openPreferences();
        ASSERT_TRUE (dialogs->stepRan);

        EXPECT_FALSE (connection->isScanning());
        // The in-memory settings keep their defaults, and the file, deleted in SetUp, is never
        // created.
        EXPECT_FALSE (preferences->getMidiPortManualSetting());
        EXPECT_TRUE (preferences->getEnableAutoReceive());
        EXPECT_TRUE (preferences->getMidiOutPortName().isEmpty());
        EXPECT_FALSE (file.exists());
        EXPECT_FALSE (gui->isModalActive());
    }

    test_support::deliverPosted();
    // Checked after both ways have run: nothing was sent to the device, and no scan finished.
    EXPECT_EQ (device.getReceivedMessageCount(), 0);
    EXPECT_EQ (messages.counts[MessageType::scanFinished], 0);
}

TEST_F (PreferencesRoad, AFileThatCannotBeWrittenIsReportedAndTheSettingsStillHold)
{
    ASSERT_TRUE (gui->createMainWindow());
    // A folder stands where the file should go, so the write must fail.
    ASSERT_TRUE (file.createDirectory()); // nothing can be renamed over a folder

    dialogs->step = [] (juce::DialogWindow&, PreferencesEditComponent& content) {
        click (getChild<juce::Button> (content, "WarningBeforeWriting"));
        getChild<juce::Button> (content, "OkButton").triggerClick();
    };
    openPreferences();

    EXPECT_EQ (dialogs->boxes, juce::StringArray ("Failed to write to the file."));
    // The setting is still changed in memory even though the write failed.
    EXPECT_FALSE (preferences->getWarningBeforeWriting());
    // The scan that OK starts runs despite the failure.
    EXPECT_TRUE (connection->isScanning());
    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! connection->isScanning(); }));
}

TEST_F (PreferencesRoad, NoDialogWhileAnotherIsOpenNorOverTheStepSequencer)
{
    ASSERT_TRUE (gui->createMainWindow());
    dialogs->step = [] (juce::DialogWindow&, PreferencesEditComponent& c) { getChild<juce::Button> (c, "OkButton").triggerClick(); };

    // While a modal session is open, the command must not open the dialog.
    ASSERT_TRUE (gui->beginModal());
    openPreferences();
    gui->endModal();

    // Model id 0 must block the dialog as well. The id is set back to -1 afterwards.
    gui->setCurrentModelId (0);
    openPreferences();
    gui->setCurrentModelId (-1);

    // No title was recorded, so neither attempt showed the dialog.
    EXPECT_TRUE (dialogs->nativeTitles.isEmpty());
    EXPECT_FALSE (connection->isScanning());
}

TEST_F (PreferencesRoad, PortsChosenByHandTurnTheDeviceSelectPageIntoTheListOfEveryModel)
{
    ASSERT_TRUE (gui->createMainWindow());
    // A scan finds the emulated device, so the page starts with a single row.
    scanAndWait();
    gui->showDeviceSelectPage();
    auto* page = deviceSelectPage();
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (page->getRows().size(), 1u) << "only the connected Q2010";
    // The baseline count, used to show that OK sends nothing with ports set by hand.
    const auto messagesBefore = device.getReceivedMessageCount();

    dialogs->step = [] (juce::DialogWindow&, PreferencesEditComponent& content) {
        click (getChild<juce::Button> (content, "MidiPortManualSetting"));
        choose (getChild<juce::ComboBox> (content, "MidiInDevice"), "Brasko MIDI 1 Out");
        choose (getChild<juce::ComboBox> (content, "MidiOutDevice"), "Brasko MIDI 1 In");
        getChild<juce::Button> (content, "OkButton").triggerClick();
    };
    openPreferences();

    // The page rebuilds during the OK itself, with no further messages delivered.
    EXPECT_EQ (page->getRows().size(), (size_t) SupportedModels::numModels) << "the page rebuilt its list for ports set by hand";
    EXPECT_FALSE (connection->isScanning()) << "no scan with ports set by hand";
    test_support::deliverPosted();
    EXPECT_EQ (device.getReceivedMessageCount(), messagesBefore);

    const auto root = readFile();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (valueIn (*root, "MidiPortManualSetting"), "true");
    EXPECT_EQ (valueIn (*root, "MidiInPortName"), "Brasko MIDI 1 Out");
    EXPECT_EQ (valueIn (*root, "MidiOutPortName"), "Brasko MIDI 1 In");
}

TEST_F (PreferencesRoad, WithStoredPortsTheBootSkipsTheScanAndTheReceiveUsesThem)
{
    // The ports are set before the host starts, so the boot reads them.
    preferences->setMidiPortManualSetting (true);
    preferences->setMidiInPortName ("Brasko MIDI 1 Out");
    preferences->setMidiOutPortName ("Brasko MIDI 1 In");
    preferences->setEnableAutoReceive (true);

    ASSERT_TRUE (host->start (juce::File()));
    // No scan is started, even right after start.
    EXPECT_FALSE (connection->isScanning());
    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! host->isBooting(); }));
    EXPECT_TRUE (logger.contains ("Boot (manual MIDI port setting)"));
    // Booting on manual ports sends nothing to the device.
    EXPECT_EQ (device.getReceivedMessageCount(), 0) << "nothing was sent to look for devices";

    // The page lists every model; the user picks the Q2010.
    auto* page = deviceSelectPage();
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (page->getRows().size(), (size_t) SupportedModels::numModels);
    int q2010Row = -1;
    // Finds the last row whose model id is 12, leaving -1 when none matches.
    for (size_t i = 0; i < page->getRows().size(); ++i)
        if (page->getRows()[i].getModelId() == 12)
            q2010Row = (int) i;
    ASSERT_GE (q2010Row, 0);
    getChild<juce::ListBox> (*page, "DeviceList").selectRow (q2010Row);
    page->chooseDevice();

    // The automatic receive runs through the communication dialog on the
    // stored ports and gets the device's scenes.
    ASSERT_TRUE (test_support::pumpUntil ([this] { return logger.contains ("Communication: receive scene set"); }));
    // The second wait lasts until the communication dialog has closed.
    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! gui->isModalActive(); }));
    // On failure, every captured log line is printed.
    EXPECT_TRUE (logger.contains ("Communication: receive scene set succeeded")) << logger.lines.joinIntoString ("\n");
    EXPECT_GT (device.getRecognisedRequestCount(), 0);
    // Both ports are closed again once the receive is done.
    EXPECT_FALSE (backend->isInputOpen (device.getEditorInputIndex()));
    EXPECT_FALSE (backend->isOutputOpen (device.getEditorOutputIndex()));
    ASSERT_NE (host->getDeviceEnvironment(), nullptr);
    EXPECT_EQ (host->getDeviceEnvironment()->getDeviceId().getModelId(), 12);
}
