/*
 * Builds a booted core for file-command tests. SetUp boots the core with an English resource,
 * gives the master GUI manager a ScriptedDialogs that the fixture keeps a non-owning pointer to,
 * creates a scratch folder and starts a MessageRecorder; TearDown undoes these in reverse order. A
 * test queues answers and files on the dialogs, runs a FileManager command, then reads `shown` for
 * what was asked and in what order. ThreeKindDataCenter, ThreeKindGlobalData and
 * ThreeKindFileAccessor make a model with scene data, scene sets and global data, which
 * openThreeKindModel installs as the current environment without Host. writeQ2010File writes a
 * fixed 320-byte file for the environment that openQ2010 opens.
 */
#pragma once

#include "app/Application.h"
#include "app/FileDiscardChecker.h"
#include "app/FileManager.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/StandardPlavionFileAccessor.h"
#include "core/registry/DeviceId.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/FileAccessor.h"
#include "core/undo/UndoActions.h"
#include "models/q2010/Q2010SceneData.h"
#include "support/FileBytes.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace file_commands_test
{
    using Bytes = std::vector<juce::uint8>;
    using Answer = DialogService::Answer;

    // Copies getSize bytes starting at getData into a vector, so EXPECT_EQ can compare contents
    // and print them on failure. The using-declaration below adds test_support's overloads, which
    // the tests call with files, to the same overload set.
    inline Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

    using test_support::bytesOf;

    /** Answers every box and file dialog from a script and records what was shown. */
    class ScriptedDialogs : public DialogService
    {
    public:
        enum class Kind { message,
                          question,
                          openFile,
                          saveFile };

        // One record per recorded dialog call, appended in call order.
        struct Shown
        {
            Kind kind;
            juce::String title, text; ///< the message, or the dialog's pattern
            // Stays a null File for boxes, questions and the chooseFileToOpen/Save calls, which
            // have no start folder.
            juce::File folder {}; ///< where a file dialog started
        };

        // Records the message as text and always returns true; the icon and the last flag are
        // ignored.
        bool showMessageBox (Icon, const juce::String& title, const juce::String& message, bool) override
        {
            shown.push_back ({ Kind::message, title, message });
            return true;
        }

        // Answers are popped front to back. Once the queue is empty every further question is
        // cancelled, so a test that scripts too few answers sees a cancel rather than a crash.
        Answer showYesNoCancel (Icon, const juce::String& title, const juce::String& message) override
        {
            shown.push_back ({ Kind::question, title, message });
            if (answers.empty())
                return Answer::cancel;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }

        // The four file choosers record their call and then share nextFile. Tests therefore queue
        // files in the order the dialogs appear, whether they are open or save dialogs.
        juce::File chooseFileToOpen (const juce::String& title, const juce::String& patterns) override
        {
            shown.push_back ({ Kind::openFile, title, patterns });
            return nextFile();
        }

        juce::File chooseFileToSave (const juce::String& title, const juce::String& patterns) override
        {
            shown.push_back ({ Kind::saveFile, title, patterns });
            return nextFile();
        }

        juce::File chooseFileToOpenIn (const juce::String& title, const juce::String& patterns,
                                       const juce::File& startFolder) override
        {
            shown.push_back ({ Kind::openFile, title, patterns, startFolder });
            return nextFile();
        }

        juce::File chooseFileToSaveIn (const juce::String& title, const juce::String& patterns,
                                       const juce::File& startFolder) override
        {
            shown.push_back ({ Kind::saveFile, title, patterns, startFolder });
            return nextFile();
        }

        // Custom dialogs are not scripted: they return 0 and are not recorded, so kinds() never
        // lists them.
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*,
                                  const NativeDialogStyle&) override { return 0; }

        /** The kinds shown so far, in order. */
        std::vector<Kind> kinds() const
        {
            std::vector<Kind> result;
            for (const auto& s : shown)
                result.push_back (s.kind);
            return result;
        }

        // Keeps only the texts of message boxes, so tests can assert the exact error boxes even
        // when questions and file dialogs came between them.
        std::vector<juce::String> messages() const
        {
            std::vector<juce::String> result;
            for (const auto& s : shown)
                if (s.kind == Kind::message)
                    result.push_back (s.text);
            return result;
        }

        // Grows until a test clears it. Tests clear it between cases so that indices such as
        // shown[0] refer to the current command.
        std::vector<Shown> shown;
        std::deque<Answer> answers;
        std::deque<juce::File> files; ///< a null file cancels the dialog

    private:
        // An empty queue gives a null File, which has the same effect as a queued cancel.
        juce::File nextFile()
        {
            if (files.empty())
                return {};
            const auto f = files.front();
            files.pop_front();
            return f;
        }
    };

    /** Records the types of the program-wide messages that were delivered. */
    class MessageRecorder : public juce::MessageListener
    {
    public:
        // Stays registered with the MessageEngine for the recorder's whole lifetime. The engine
        // must exist at both ends, so the fixture creates the recorder after bootCore and resets
        // it first in TearDown.
        MessageRecorder() { MessageEngine::peek()->addListener (this); }
        ~MessageRecorder() override { MessageEngine::peek()->removeListener (this); }

        // Only Message4Param messages are recorded. Messages are recorded only when delivered, so
        // tests call test_support::deliverPosted before received().
        void handleMessage (const juce::Message& message) override
        {
            if (const auto* m = dynamic_cast<const Message4Param*> (&message))
                types.push_back (m->type);
        }

        // A linear search; a type that was delivered several times still counts once.
        bool received (int type) const { return std::find (types.begin(), types.end(), type) != types.end(); }

        std::vector<int> types;
    };

    //==============================================================================
    /** A model with all three file kinds, made of the Q2010's scene classes
        and a 16-byte global block, registered under the id of a model with
        those kinds (13). */
    class ThreeKindGlobalData : public DefaultImageData<GlobalData>
    {
    public:
        // Hands the 16 defaults to DefaultImageData. A reset is visible as byte 0 being 1 again,
        // and a saved global file is these 16 bytes after its header.
        ThreeKindGlobalData() : DefaultImageData (defaults, (int) sizeof (defaults)) {}

    private:
        static constexpr juce::uint8 defaults[16] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    };

    class ThreeKindDataCenter : public DataCenter
    {
    public:
        // Replaces the base's scene set and global data with Q2010 scene classes and the 16-byte
        // global block. The factory overrides below create the same Q2010 types, so newly created
        // data has the same shape as the stored data.
        ThreeKindDataCenter()
        {
            sceneSet = std::make_unique<Q2010SceneSet>();
            globalData = std::make_unique<ThreeKindGlobalData>();
        }

        std::unique_ptr<SceneData> createSceneData() const override { return std::make_unique<Q2010SceneData>(); }
        std::unique_ptr<SceneSet> createSceneSet() const override { return std::make_unique<Q2010SceneSet>(); }
    };

    class ThreeKindFileAccessor : public FileAccessor
    {
    public:
        // Each read and write delegates to the standard accessor with fixed eight-character ids
        // and writes version 0. Scene data and scene sets share the scene-data id.
        void readSceneData (SceneData& d, juce::InputStream& in) override { files.readData (d, in, "TestScnD"); }
        void writeSceneData (const SceneData& d, juce::OutputStream& out) override { files.writeData (d, out, "TestScnD", 0); }
        void readSceneSet (SceneSet& s, juce::InputStream& in) override { files.readSceneSet (s, in, "TestScnD", "TestScnS"); }
        void writeSceneSet (const SceneSet& s, juce::OutputStream& out) override { files.writeSceneSet (s, out, "TestScnD", "TestScnS", 0); }
        void readGlobalData (GlobalData& d, juce::InputStream& in) override { files.readGlobalData (d, in, "TestGlbD"); }
        void writeGlobalData (const GlobalData& d, juce::OutputStream& out) override { files.writeGlobalData (d, out, "TestGlbD", 0); }
        // The three probes answer false for any stream.
        bool isSceneDataFile (juce::InputStream&) override { return false; }
        bool isSceneSetFile (juce::InputStream&) override { return false; }
        bool isGlobalDataFile (juce::InputStream&) override { return false; }

    private:
        StandardPlavionFileAccessor files;
    };

    inline constexpr int threeKindModelId = 13;

    //==============================================================================
    /** A booted core with scripted dialogs and a scratch folder. */
    class FileCommandsTest : public ::testing::Test
    {
    protected:
        // The resource factory is set before bootCore so the core's strings come from the English
        // resource, and the dialog service is swapped before any command runs. If bootCore fails,
        // the ASSERT ends SetUp early with host still null, which TearDown checks for.
        void SetUp() override
        {
            CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            files = host->getFileManager();
            // Ownership moves to the GUI manager; `dialogs` stays usable until the host is
            // released.
            auto scripted = std::make_unique<ScriptedDialogs>();
            dialogs = scripted.get();
            host->getMasterGuiManager()->setDialogService (std::move (scripted));

            // createTempFile gives a unique, not yet existing path in the temp folder, and
            // createDirectory turns it into the scratch folder.
            folder = juce::File::createTempFile ("plavion-files");
            ASSERT_TRUE (folder.createDirectory());
            recorder = std::make_unique<MessageRecorder>();
        }

        void TearDown() override
        {
            // Removed first, while the MessageEngine it listens to still exists.
            recorder.reset();
            // If a test installed its own environment, the current environment is pointed back at
            // Host's (or at null) before testEnvironment is destroyed, so the current pointer
            // never refers to a deleted object.
            if (testEnvironment != nullptr)
            {
                setCurrentDeviceEnvironment (host != nullptr ? host->getDeviceEnvironment() : nullptr);
                testEnvironment.reset();
            }
            // Keeps releasing until peek returns null.
            while (Host::peek() != nullptr)
                Host::release();
            CVWBResource::setFactoryForTesting (nullptr);
            // Read-only flags are cleared recursively first, because a test stopped by an ASSERT
            // can leave a locked subfolder that deleteRecursively could not empty.
            folder.setReadOnly (false, true);
            folder.deleteRecursively();
        }

        // Returns an id for the given model with connected set to false and every other field zero
        // or empty.
        static DeviceId disconnected (int modelId) { return DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0); }

        /** Host's environment switched to a new Q2010. */
        DeviceEnvironment* openQ2010()
        {
            // Returns whatever environment Host holds after the switch to model 12.
            host->switchDeviceEnvironment (disconnected (12));
            return host->getDeviceEnvironment();
        }

        /** The three-kind model as the current environment (not Host's). */
        DeviceEnvironment* openThreeKindModel()
        {
            // The new environment owns the data center and accessor moved into it, and the fixture
            // owns the environment. Only setCurrentDeviceEnvironment is told about it; TearDown
            // restores the previous current environment.
            DeviceEnvironment::ModelObjects objects;
            objects.dataCenter = std::make_unique<ThreeKindDataCenter>();
            objects.fileAccessor = std::make_unique<ThreeKindFileAccessor>();
            testEnvironment = std::make_unique<DeviceEnvironment> (disconnected (threeKindModelId), std::move (objects));
            setCurrentDeviceEnvironment (testEnvironment.get());
            return testEnvironment.get();
        }

        juce::File fileNamed (const juce::String& name) const { return folder.getChildFile (name); }

        /** Writes a Q2010 scene-set file whose scene bytes are all `fill`. */
        juce::File writeQ2010File (const juce::String& name, juce::uint8 fill)
        {
            // The first 64 bytes are a fixed header. resize then pads the file to 320 bytes with
            // `fill`, so offsets 64 through 319, 256 bytes in all, hold `fill`.
            Bytes file {
                0x32,
                0x30,
                0x31,
                0x30,
                0x53,
                0x63,
                0x6e,
                0x53,
                0x20,
                0x00,
                0x20,
                0x01,
                0x00,
                0x00,
                0x00,
                0x00,
                0x00,
                0x00,
                0xff,
                0xff,
                0x01,
                0x00,
                0x00,
                0x00,
                0x00,
                0x01,
                0x00,
                0x00,
                0xff,
                0xff,
                0xff,
                0xff,
                0x32,
                0x30,
                0x31,
                0x30,
                0x53,
                0x63,
                0x6e,
                0x44,
                0x20,
                0x00,
                0x00,
                0x01,
                0x00,
                0x00,
                0x00,
                0x00,
                0x00,
                0x00,
                0xff,
                0xff,
                0x01,
                0x00,
                0x00,
                0x00,
                0x00,
                0x01,
                0x00,
                0x00,
                0xff,
                0xff,
                0xff,
                0xff,
            };
            file.resize (320, fill);
            const auto target = fileNamed (name);
            target.replaceWithData (file.data(), file.size());
            return target;
        }

        // host and files are non-owning; both are set in SetUp and stay valid until TearDown
        // releases the host.
        Host* host = nullptr;
        FileManager* files = nullptr;
        ScriptedDialogs* dialogs = nullptr;
        juce::File folder;
        std::unique_ptr<MessageRecorder> recorder;
        std::unique_ptr<DeviceEnvironment> testEnvironment;
    };
}
