// A file handed to the running editor by a second start, after a first file
// of each kind was handed to it: a controller's scene set, scene data and
// global data, and a step-sequencer file. Controller files switch to their
// model and are read whatever was open before, unless the step sequencer's
// editor is shown: it takes its own files and nothing else, and a refused
// file stays waiting until the next request.

#include "app/Application.h"
#include "app/FileManager.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/data/Data.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "gui/window/DialogService.h"
#include "sequencer/files/Files.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
    using test_support::q2010Id;
    using test_support::q2020Id;

    /** Counts the boxes a hand-over shows; nothing here should ask anything. */
    class CountingDialogs : public DialogService
    {
    public:
        // Each message box is counted and answered true; the test expects the count to stay at
        // zero, so any box a hand-over shows makes the pair fail.
        bool showMessageBox (Icon, const juce::String&, const juce::String&, bool) override
        {
            ++shown;
            return true;
        }
        // A yes/no/cancel question is counted as well and answered cancel.
        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override
        {
            ++shown;
            return Answer::cancel;
        }
        // Choosers return an empty file and the dialogs return 0; none of these are counted, only
        // the two boxes above.
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*, const NativeDialogStyle&) override { return 0; }

        // Only the two methods above raise it; the test reads it after each pair of hand-overs.
        int shown = 0;
    };

    enum class Handed { sceneSet,
                        sceneData,
                        globalData,
                        sequencer };

    // Used only to label failure messages; a value outside the four cases gives "?".
    const char* nameOf (Handed h)
    {
        switch (h)
        {
            case Handed::sceneSet: return "a Q2010 scene set";
            case Handed::sceneData: return "a Q2020 scene";
            case Handed::globalData: return "Q2020 global data";
            case Handed::sequencer: return "a step-sequencer file";
        }
        return "?";
    }

    // Written at index 1 of scene and global data before they are saved; isShown looks for it to
    // tell a file's data from what a model starts with.
    constexpr juce::uint8 marker = 0x5a;

    class HandOver : public ::testing::Test
    {
    protected:
        // Boots once only to write the files, then shuts down; the files stay in the folder, and
        // each pair in the test boots its own editor.
        void SetUp() override
        {
            ASSERT_TRUE (folder.createDirectory());
            boot();

            // One file of each controller kind, each with a byte no default has.
            auto* files = host->getFileManager();
            // The Q2010 environment's scene 0 is marked and saved whole as a scene set.
            host->switchDeviceEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));
            auto* environment = host->getDeviceEnvironment();
            environment->getSceneData (0)->getData()[1] = marker;
            ASSERT_TRUE (files->writeSceneSetFile (environment, fileOf (Handed::sceneSet)));

            // On the Q2020, scene 0 and global data are both marked, then saved to separate files.
            host->switchDeviceEnvironment (DeviceId (q2020Id, false, 0, {}, 0, {}, 0, 0, 0));
            environment = host->getDeviceEnvironment();
            environment->getSceneData (0)->getData()[1] = marker;
            environment->getGlobalData()->getData()[1] = marker;
            ASSERT_TRUE (files->writeSceneDataFile (environment, fileOf (Handed::sceneData), *environment->getSceneData (0)));
            ASSERT_TRUE (files->writeGlobalDataFile (environment, fileOf (Handed::globalData)));

            // Two step-sequencer files hold the same data; the second gives a
            // sequencer-after-sequencer pair a different path, which getOpenFile can tell apart. A
            // return of 0 is what the assertion takes as written.
            ASSERT_EQ (plavion_editor::q2150::data::file::writeAllDataFile (fileOf (Handed::sequencer)), 0);
            ASSERT_EQ (plavion_editor::q2150::data::file::writeAllDataFile (secondSequencerFile()), 0);
            shutDown();
        }

        // Releases any host a failed assertion left running, then removes the folder and its
        // files.
        void TearDown() override
        {
            shutDown();
            test_support::removeTree (folder);
        }

        /** A running editor at its device select page, no model open yet. */
        void boot()
        {
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            // The gui manager owns the service after the move, so this raw pointer is good only
            // until the host is released.
            auto d = std::make_unique<CountingDialogs>();
            dialogs = d.get();
            host->getMasterGuiManager()->setDialogService (std::move (d));
            // No hand-set MIDI port, no automatic receive and no connected devices, so the start
            // ends at the device select page with no model open.
            PreferencesData::peek()->setMidiPortManualSetting (false);
            PreferencesData::peek()->setEnableAutoReceive (false);
            ConnectedDeviceIdList::peek()->clear();
            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_TRUE (test_support::pumpUntil ([this] { return ! host->isBooting(); }, 30000));
            test_support::deliverPosted();
        }

        // Releases until no host is left and clears the pointer, so calling it again, as TearDown
        // does, does nothing more.
        void shutDown()
        {
            while (Host::peek() != nullptr)
                Host::release();
            host = nullptr;
        }

        juce::File fileOf (Handed h) const
        {
            switch (h)
            {
                case Handed::sceneSet: return folder.getChildFile ("set.brasko_data");
                case Handed::sceneData: return folder.getChildFile ("scene.tolvin_data");
                case Handed::globalData: return folder.getChildFile ("global.tolvin_glob");
                case Handed::sequencer: return folder.getChildFile ("song.ostr");
            }
            return {};
        }

        juce::File secondSequencerFile() const { return folder.getChildFile ("second.ostr"); }

        /** A second start of the program with the file on its command line. */
        void handOver (const juce::File& file)
        {
            // A second Application is made only to receive the command line; the path is quoted as
            // a command line would carry it.
            Application secondStart;
            secondStart.anotherInstanceStarted ("\"" + file.getFullPathName() + "\"");
            bool handled = false;
            // The callback is queued behind whatever the hand-over posted, so once it has run
            // those messages have been handled; deliverPosted then runs what they posted.
            juce::MessageManager::callAsync ([&handled] { handled = true; });
            ASSERT_TRUE (test_support::pumpUntil ([&handled] { return handled; }));
            test_support::deliverPosted();
        }

        Q2150_MainComponent* sequencerEditor() const
        {
            // Null when there is no window or its model component is not the step sequencer's
            // editor.
            auto* window = host->getMasterGuiManager()->getMainWindow();
            return window != nullptr ? dynamic_cast<Q2150_MainComponent*> (window->getModelComponent()) : nullptr;
        }

        /** Whether the editor shows what this file holds. */
        bool isShown (Handed h, const juce::File& file) const
        {
            // With no environment open nothing counts as shown.
            auto* environment = host->getDeviceEnvironment();
            if (environment == nullptr)
                return false;
            auto* document = environment->getDataCenter();

            switch (h)
            {
                // A scene set counts only on the Q2010, with the document tied to this very file
                // and scene 0 marked.
                case Handed::sceneSet:
                    return host->getCurrentModelId() == q2010Id && document->getFile() == file
                        && document->getSceneData (0)->getData()[1] == marker;
                case Handed::sceneData:
                    // Scene data is checked in the current scene, not scene 0.
                    return host->getCurrentModelId() == q2020Id && environment->getCurrentSceneData()->getData()[1] == marker;
                case Handed::globalData:
                    // Global data counts only once the global editor is also open.
                    return host->getCurrentModelId() == q2020Id && environment->getGlobalData()->getData()[1] == marker
                        && host->getMasterGuiManager()->isGlobalEditorShown();
                // The step sequencer runs as model 0; its open file may be set by posted work, so
                // this waits for it and is false if pumpUntil gives up.
                case Handed::sequencer:
                {
                    auto* editor = sequencerEditor();
                    return host->getCurrentModelId() == 0 && editor != nullptr
                        && test_support::pumpUntil ([editor, file] { return editor->getOpenFile() == file; });
                }
            }
            return false;
        }

        // A fresh child of the temporary folder, created in SetUp and removed in TearDown.
        juce::File folder = test_support::uniqueTempChild ("hand-over");
        Host* host = nullptr;
        CountingDialogs* dialogs = nullptr;
    };
}

TEST_F (HandOver, EachKindOfFileAfterEachKind)
{
    // Every ordered pair of the four kinds, 16 in all, each on a freshly booted editor.
    const Handed kinds[] { Handed::sceneSet, Handed::sceneData, Handed::globalData, Handed::sequencer };

    for (const auto first : kinds)
    {
        for (const auto second : kinds)
        {
            const auto what = juce::String (nameOf (second)) + " after " + nameOf (first);
            boot();

            handOver (fileOf (first));
            ASSERT_TRUE (isShown (first, fileOf (first))) << what << ": the first file";

            // Handing the same sequencer file twice could not show a change, so the second
            // sequencer file is used for that pair.
            const auto secondFile = second == Handed::sequencer && first == Handed::sequencer ? secondSequencerFile()
                                                                                              : fileOf (second);
            handOver (secondFile);

            if (first == Handed::sequencer && second != Handed::sequencer)
            {
                // Refused while the step sequencer's editor is shown: it stays,
                // and so does the file it shows; the file waits.
                EXPECT_TRUE (isShown (first, fileOf (first))) << what;
                // The refused file is kept as pending, to be taken by the next request.
                EXPECT_EQ (host->getPendingFile(), secondFile) << what;
            }
            else
            {
                EXPECT_TRUE (isShown (second, secondFile)) << what;
                // An accepted file leaves nothing pending.
                EXPECT_EQ (host->getPendingFile(), juce::File()) << what;
            }
            EXPECT_EQ (dialogs->shown, 0) << what << ": nothing was unsaved, nothing to ask or report";

            // Ends the pair so the next boot starts again at the device select page with no model
            // open.
            shutDown();
        }
    }
}
