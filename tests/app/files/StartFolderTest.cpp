// Where the file dialogs start: a controller's in the folder where a file of
// the same kind was last chosen in this run (the documents folder before), the
// step sequencer's in the home folder; never in the process's working folder.

#include "FileCommandsFixture.h"

#include "gui/browser/BrowserComponent.h"
#include "gui/window/DialogService.h"
#include "platform/OutsideText.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/files/Files.h"
#include "support/ModelIds.h"

#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>

using namespace file_commands_test;
using DialogKind = FileDialogFolders::Kind;

namespace
{
    /** Runs with a home folder of its own (holding a documents folder), and
        the working folder somewhere else again. */
    class StartFolderTest : public FileCommandsTest
    {
    protected:
        void SetUp() override
        {
            home = juce::File::createTempFile ("plavion-home");
            ASSERT_TRUE (documents().createDirectory());
            const char* previous = std::getenv ("HOME");
            previousHome = previous != nullptr ? juce::String (previous) : juce::String();
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

            previousWorkingFolder = juce::File::getCurrentWorkingDirectory();
            workingFolder = juce::File::createTempFile ("plavion-working");
            ASSERT_TRUE (workingFolder.createDirectory());
            workingFolder.setAsCurrentWorkingDirectory();

            FileCommandsTest::SetUp();
        }

        void TearDown() override
        {
            FileCommandsTest::TearDown();
            previousWorkingFolder.setAsCurrentWorkingDirectory();
            workingFolder.deleteRecursively();
            if (previousHome.isNotEmpty())
                setenv ("HOME", previousHome.toRawUTF8(), 1);
            else
                unsetenv ("HOME");
            home.deleteRecursively();
        }

        juce::File documents() const { return home.getChildFile ("Documents"); }

        /** A folder of the scratch folder, made. */
        juce::File madeFolder (const juce::String& name) const
        {
            const auto made = fileNamed (name);
            made.createDirectory();
            return made;
        }

        juce::File home, workingFolder, previousWorkingFolder;
        juce::String previousHome;
    };

    struct ControllerDialog
    {
        const char* command;
        DialogKind kind;
        bool (FileManager::*run) (DeviceEnvironment*);
        bool saves;
    };

    // Every file dialog of the controller editor, a Q2020's (it has every kind).
    const ControllerDialog controllerDialogs[] {
        // clang-format off
        { "Open scene set",          DialogKind::sceneSet,   &FileManager::openSceneSet,        false },
        { "Save As",                 DialogKind::sceneSet,   &FileManager::saveAs,              true  },
        { "Load Scene Data File",    DialogKind::sceneData,  &FileManager::openSceneData,       false },
        { "Save Scene Data File",    DialogKind::sceneData,  &FileManager::saveSceneData,       true  },
        { "Open global data",        DialogKind::globalData, &FileManager::openGlobalData,      false },
        { "Save global data",        DialogKind::globalData, &FileManager::saveGlobalData,      true  },
        { "Save scene dump (.syx)",  DialogKind::sysExDump,  &FileManager::saveSceneDumpSysEx,  true  },
        { "Save global dump (.syx)", DialogKind::sysExDump,  &FileManager::saveGlobalDumpSysEx, true  },
        // clang-format on
    };
}

//==============================================================================
TEST_F (StartFolderTest, ControllerDialogsStartInTheFolderOfTheirKindsLastChosenFileElseTheDocumentsFolder)
{
    host->switchDeviceEnvironment (disconnected (test_support::q2020Id));
    auto* environment = host->getDeviceEnvironment();
    ASSERT_NE (environment, nullptr);

    // Cancelled each time: a dialog that chose nothing moves nothing.
    const auto startOf = [&] (const ControllerDialog& dialog) {
        dialogs->shown.clear();
        dialogs->files = { juce::File() };
        (files->*dialog.run) (environment);
        return dialogs->shown.empty() ? juce::File ("/no-dialog") : dialogs->shown.back().folder;
    };

    std::map<DialogKind, juce::File> expected;
    const auto expectStarts = [&] (const char* after) {
        for (const auto& dialog : controllerDialogs)
        {
            const auto found = expected.find (dialog.kind);
            EXPECT_EQ (startOf (dialog).getFullPathName(), (found != expected.end() ? found->second : documents()).getFullPathName())
                << dialog.command << " after " << after;
        }
    };

    expectStarts ("the start");

    // A file chosen in a save dialog moves the open and save dialogs of its kind only.
    for (const auto& dialog : controllerDialogs)
    {
        if (! dialog.saves || expected.count (dialog.kind) != 0)
            continue;
        const auto chosen = madeFolder (dialog.command).getChildFile ("chosen");
        dialogs->files = { chosen };
        ASSERT_TRUE ((files->*dialog.run) (environment)) << dialog.command;
        expected[dialog.kind] = chosen.getParentDirectory();
        expectStarts (dialog.command);
    }

    // And one chosen in an open dialog.
    const auto elsewhere = madeFolder ("elsewhere").getChildFile ("scene.tolvin_data");
    ASSERT_TRUE (files->writeSceneDataFile (environment, elsewhere, *environment->getCurrentSceneData()));
    dialogs->files = { elsewhere };
    ASSERT_TRUE (files->openSceneData (environment));
    expected[DialogKind::sceneData] = elsewhere.getParentDirectory();
    expectStarts ("a scene file opened");

    // A folder that is gone by now: the documents folder again.
    ASSERT_TRUE (expected[DialogKind::globalData].deleteRecursively());
    expected.erase (DialogKind::globalData);
    expectStarts ("the global data's folder was removed");

    // Without a documents folder: the home folder.
    ASSERT_TRUE (documents().deleteRecursively());
    expected.clear();
    host->getMasterGuiManager()->getFileDialogFolders() = {};
    EXPECT_EQ (startOf (controllerDialogs[0]).getFullPathName(), home.getFullPathName());
}

TEST_F (StartFolderTest, StepSequencerDialogsAlwaysStartInTheHomeFolder)
{
    using namespace plavion_editor::q2150;
    ApplicationHost::deleteInstance();
    auto* sequencer = ApplicationHost::getInstance();
    ASSERT_NE (sequencer, nullptr);
    ASSERT_EQ (data::file::loadFactoryDefaults(), 0);
    sequencer->currentProject.set (0);
    auto* proxy = data::file::FileProxy::getInstance();
    ASSERT_NE (proxy, nullptr);

    const struct
    {
        const char* command;
        int (data::file::FileProxy::*run)();
        const char* extension;
    } commands[] {
        // clang-format off
        { "Open",                      &data::file::FileProxy::open,                   ".ostr" },
        { "Save As",                   &data::file::FileProxy::saveAs,                 ".ostr" },
        { "Load project",              &data::file::FileProxy::loadProjectFile,        ".ostrproj" },
        { "Save project",              &data::file::FileProxy::saveProjectFile,        ".ostrproj" },
        { "Load scale",                &data::file::FileProxy::loadScaleFile,          ".ostrscale" },
        { "Save scale",                &data::file::FileProxy::saveScaleFile,          ".ostrscale" },
        { "Load control mapping",      &data::file::FileProxy::loadControlMappingFile, ".ostrctrl" },
        { "Save control mapping",      &data::file::FileProxy::saveControlMappingFile, ".ostrctrl" },
        // clang-format on
    };

    // Each command twice: cancelled, then with a file chosen in a folder of
    // its own (the save commands write it, the load commands read what the
    // save before wrote). Neither moves where the next dialog starts.
    for (const auto& c : commands)
    {
        const auto chosen = madeFolder (juce::String ("sequencer ") + c.extension).getChildFile (juce::String ("item") + c.extension);
        for (const auto& answer : { juce::File(), chosen })
        {
            dialogs->shown.clear();
            dialogs->files = { answer };
            (proxy->*c.run)();
            ASSERT_FALSE (dialogs->shown.empty()) << c.command;
            EXPECT_NE (dialogs->shown[0].kind, ScriptedDialogs::Kind::message) << c.command;
            EXPECT_EQ (dialogs->shown[0].folder.getFullPathName(), home.getFullPathName()) << c.command << (answer == juce::File() ? ", cancelled" : "");
        }
    }
    EXPECT_TRUE (fileNamed ("sequencer .ostrctrl").getChildFile ("item.ostrctrl").existsAsFile());

    ApplicationHost::deleteInstance();
}

//==============================================================================
namespace
{
    /** Where the framework's file dialog, once it is up, shows its files;
        then closes it as its Cancel button does. */
    class OpenedFolder : private juce::Timer
    {
    public:
        OpenedFolder() { startTimer (20); }
        ~OpenedFolder() override { stopTimer(); }

        juce::File folder { "/no-dialog" };
        juce::StringArray places; ///< what its list of places offers

    private:
        void timerCallback() override
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            if (dynamic_cast<juce::FileChooserDialogBox*> (modal) == nullptr)
                return;
            for (auto* child : modal->getChildren())
                if (auto* browser = findBrowser (*child))
                {
                    folder = browser->getRoot();
                    for (auto* part : browser->getChildren())
                        if (auto* box = dynamic_cast<juce::ComboBox*> (part))
                            for (int i = 0; i < box->getNumItems(); ++i)
                                places.add (box->getItemText (i));
                }
            stopTimer();
            modal->exitModalState (0);
        }

        static juce::FileBrowserComponent* findBrowser (juce::Component& c)
        {
            if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&c))
                return browser;
            for (auto* child : c.getChildren())
                if (auto* found = findBrowser (*child))
                    return found;
            return nullptr;
        }
    };
}

// The program's own dialogs (the framework's chooser, as the editor shows it
// where the system has no dialog of its own) open where they were told.
TEST_F (StartFolderTest, TheFrameworksFileDialogOpensInTheStartFolder)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    host->getMasterGuiManager()->setDialogService (std::make_unique<JuceDialogService>());
    dialogs = nullptr;
    host->switchDeviceEnvironment (disconnected (test_support::q2020Id));
    auto* environment = host->getDeviceEnvironment();

    {
        OpenedFolder opened;
        EXPECT_FALSE (files->saveAs (environment));
        EXPECT_EQ (opened.folder.getFullPathName(), documents().getFullPathName()) << "a controller's save dialog";
    }
    {
        OpenedFolder opened;
        EXPECT_FALSE (files->openSceneData (environment));
        EXPECT_EQ (opened.folder.getFullPathName(), documents().getFullPathName()) << "a controller's open dialog";
    }

    using namespace plavion_editor::q2150;
    ApplicationHost::deleteInstance();
    ASSERT_NE (ApplicationHost::getInstance(), nullptr);
    {
        OpenedFolder opened;
        EXPECT_EQ (data::file::FileProxy::getInstance()->open(), 0);
        EXPECT_EQ (opened.folder.getFullPathName(), home.getFullPathName()) << "the step sequencer's open dialog";
    }
    ApplicationHost::deleteInstance();
}

//==============================================================================
// HOME is bytes from outside. Named with a Latin-1 letter, at its end or
// inside, its path holds a mark that reaches no folder, or another one named
// with the mark itself (made beside it here, with a documents folder): every
// dialog, the framework's too, and the BROWSE tab start in the folder above,
// and the framework's list of places does not offer the home folder. The old
// editor crashed drawing the path, or listed another folder's files.
TEST_F (StartFolderTest, AHomeNamedInBytesThatAreNotTextStartsEveryDialogInTheFolderAboveIt)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    using namespace plavion_editor::q2150;
    const struct
    {
        const char* what;
        std::string name;
    } homes[] = { { "a Latin-1 letter at its end", "caf\xe9" }, { "a Latin-1 letter inside", "h\xe9me" } };

    host->getMasterGuiManager()->setDialogService (std::make_unique<JuceDialogService>());
    dialogs = nullptr;
    host->switchDeviceEnvironment (disconnected (test_support::q2020Id));
    auto* environment = host->getDeviceEnvironment();

    int made = 0;
    for (const auto& h : homes)
        for (const bool withDocuments : { false, true })
        {
            SCOPED_TRACE (std::string (h.what) + (withDocuments ? ", a documents folder in it" : ", nothing in it"));
            const auto above = madeFolder ("above " + juce::String (++made));
            const auto homeBytes = above.getFullPathName().toStdString() + "/" + h.name;
            ASSERT_EQ (::mkdir (homeBytes.c_str(), 0700), 0);
            if (withDocuments)
            {
                ASSERT_EQ (::mkdir ((homeBytes + "/Documents").c_str(), 0700), 0);
            }
            ASSERT_TRUE (above.getChildFile (platform::textFromOutsideBytes (h.name)).getChildFile ("Documents").createDirectory());
            setenv ("HOME", homeBytes.c_str(), 1);
            host->getMasterGuiManager()->getFileDialogFolders() = {};

            {
                OpenedFolder opened;
                EXPECT_FALSE (files->saveAs (environment));
                EXPECT_EQ (opened.folder.getFullPathName(), above.getFullPathName()) << "a controller's save dialog";
                EXPECT_FALSE (opened.places.contains (TRANS ("Home folder"))) << opened.places.joinIntoString (", ");
            }
            {
                OpenedFolder opened;
                EXPECT_FALSE (files->openSceneData (environment));
                EXPECT_EQ (opened.folder.getFullPathName(), above.getFullPathName()) << "a controller's open dialog";
            }

            ApplicationHost::deleteInstance();
            ASSERT_NE (ApplicationHost::getInstance(), nullptr);
            {
                OpenedFolder opened;
                EXPECT_EQ (data::file::FileProxy::getInstance()->open(), 0);
                EXPECT_EQ (opened.folder.getFullPathName(), above.getFullPathName()) << "the step sequencer's open dialog";
            }
            ApplicationHost::deleteInstance();

            const BrowserComponent browser;
            EXPECT_EQ (browser.getFileTree()->getRoot().getFullPathName(), above.getFullPathName()) << "the BROWSE tab";
        }
}
