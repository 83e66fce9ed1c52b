#pragma once

// The step-sequencer editor's main component as the core runs it, without
// the core: an undo manager of the core's size, a command manager, boxes and
// file choosers answered from a script, and the emulated step sequencer on
// the in-process MIDI backend behind the ports named by hand.

#include "TransferFixture.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/resources/FrameworkTranslation.h"
#include "gui/window/DialogService.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/files/Files.h"
#include "sequencer/gui/EditorLink.h"
#include "sequencer/gui/Q2150_CommandTarget.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "sequencer/transfer/DeviceCommunicator.h"
#include "sequencer/transfer/MidiCommunication.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <deque>
#include <optional>

namespace editor_test
{
    using namespace plavion_editor::q2150;
    namespace communicator = plavion_editor::q2150::device_communicator;
    namespace command = plavion_editor::q2150::command;
    using data::file::FileProxy;

    /** Every box and dialog of the editor, answered from a script and written down. */
    struct ScriptedBoxes : DialogService
    {
        // DialogService: the transfers' boxes.
        bool showMessageBox (Icon icon, const juce::String& title, const juce::String& message, bool withCancel) override
        {
            boxes.add (juce::String (icon == Icon::warning ? "warning " : "") + title + "|" + message);
            portsOpenAtBox.push_back (midi_communication::arePortsOpen());
            return withCancel ? answerOk : true;
        }

        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override { return Answer::cancel; }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*, const NativeDialogStyle&) override { return 0; }

        // The file commands' questions, choosers and errors.
        int askYesNoCancel (const juce::String& title, const juce::String& message)
        {
            questions.add (title + "|" + message);
            if (answers.empty())
                return 0;
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        }

        void showWarning (const juce::String& title, const juce::String& message) { boxes.add ("warning " + title + "|" + message); }

        juce::File nextFile (const juce::String& title, const juce::String& pattern)
        {
            choosers.add (title + "|" + pattern);
            if (files.empty())
                return {};
            const auto file = files.front();
            files.pop_front();
            return file;
        }

        bool answerOk = true;
        juce::StringArray boxes, questions, choosers;
        std::vector<bool> portsOpenAtBox;
        std::deque<int> answers;
        std::deque<juce::File> files;
    };

    /** The file commands' part of the script, installed with the file proxy
        (which owns it) and forwarding to the fixture's boxes. */
    struct ForwardingFileDialogs : data::file::FileCommandDialogs
    {
        explicit ForwardingFileDialogs (ScriptedBoxes& boxesToUse) : target (boxesToUse) {}

        int askYesNoCancel (const juce::String& title, const juce::String& message) override
        {
            return target.askYesNoCancel (title, message);
        }

        juce::File chooseFileToOpen (const juce::String& title, const juce::String& pattern) override
        {
            return target.nextFile (title, pattern);
        }

        juce::File chooseFileToSave (const juce::String& title, const juce::String& pattern) override
        {
            return target.nextFile (title, pattern);
        }

        void showWarning (const juce::String& title, const juce::String& message) override { target.showWarning (title, message); }

        ScriptedBoxes& target;
    };

    /**
        A fresh editor over the emulated device, which the manual port setting
        names; the write warning and automatic receive off. The reply time-out
        is the real one, which a transfer that gets its replies never waits
        for; a test of a time-out shortens it. The editor is made by
        makeEditor(), so a test may change the link first.
    */
    class EditorTest : public transfer_test::StepSequencerOnManualPorts
    {
    protected:
        void SetUp() override
        {
            StepSequencerOnManualPorts::SetUp();
            if (HasFatalFailure())
                return;
            preferences->setEnableAutoReceive (false);

            setCurrentUndoManager (&undo);
            data::file::setFileCommandDialogs (std::make_unique<ForwardingFileDialogs> (boxes));
            ApplicationHost::setWindowTitleHandler ([this] (const juce::String& t) { title = t; });
            communicator::setTimeScaleForTesting (1.0);

            link.takePendingFile = [this] { return std::exchange (pendingFile, juce::File()); };
            link.takeStepSequencerFile = [this] { return std::exchange (handedOverFile, juce::File()); };
            link.getUndoManager = [this] { return &undo; };
            link.getCommandManager = [this] { return &commands; };
            link.getDialogService = [this] { return &boxes; };
            link.runNativeTitleDialog = [this] (const juce::String& t, std::unique_ptr<juce::Component> content,
                                                juce::Component* parent) -> std::optional<int> {
                dialogTitles.add (t);
                dialogParents.push_back (parent);
                dialogContents.add (content != nullptr ? juce::String (typeid (*content).name()) : juce::String());
                return dialogResult;
            };
            link.scanDevices = [this] { ++scans; };
            link.showDeviceSelectPage = [this] {
                ++deviceSelectPages;
                if (onDeviceSelectPage)
                    onDeviceSelectPage();
            };
            link.closeMainWindow = [this] { ++closes; };
            setEditorLink (link);
        }

        void TearDown() override
        {
            editor.reset();
            setEditorLink ({});
            data::file::setFileCommandDialogs (nullptr);
            ApplicationHost::setWindowTitleHandler ({});
            if (auto* proxy = FileProxy::getInstance())
                proxy->setFile ({});
            setCurrentUndoManager (nullptr);
            communicator::setTimeScaleForTesting (1.0);
            folder.deleteRecursively();
            StepSequencerOnManualPorts::TearDown();
        }

        /** From now on a reply wait runs out after half a second. */
        static void shortenReplyTimeOut() { communicator::setTimeScaleForTesting (0.05); }

        void makeEditor()
        {
            editor = std::make_unique<Q2150_MainComponent>();
            host = ApplicationHost::peekInstance();
            ASSERT_NE (host, nullptr);
            test_support::deliverPosted();
        }

        /** The command's enabled state as the command manager sees it. */
        bool isEnabled (juce::CommandID id)
        {
            juce::ApplicationCommandInfo info (id);
            editor->getCommandTarget().getCommandInfo (id, info);
            return (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
        }

        /** The enabled ids among 256-297. */
        std::vector<int> enabledCommands()
        {
            std::vector<int> ids;
            for (int id = command::first; id <= command::last; ++id)
                if (isEnabled (id))
                    ids.push_back (id);
            return ids;
        }

        bool invoke (juce::CommandID id) { return commands.invokeDirectly (id, false); }

        /** Runs the message loop until no transfer waits for its completion. */
        bool waitForTransfers (int timeoutMilliseconds = 30000)
        {
            return test_support::pumpUntil ([] { return ! communicator::isTransferPending(); }, timeoutMilliseconds);
        }

        juce::File writeWholeDeviceFile (const juce::String& name)
        {
            folder.createDirectory();
            const auto file = folder.getChildFile (name);
            EXPECT_EQ (data::file::writeAllDataFile (file), 0);
            return file;
        }

        juce::UndoManager undo { 30000, 30 };
        juce::ApplicationCommandManager commands;
        ScriptedBoxes boxes;
        EditorLink link;

        juce::File pendingFile, handedOverFile;
        std::optional<int> dialogResult;
        juce::StringArray dialogTitles, dialogContents;
        std::vector<juce::Component*> dialogParents;
        int scans = 0, deviceSelectPages = 0, closes = 0;
        std::function<void()> onDeviceSelectPage;
        juce::String title;

        // A random name: a name merely free now can be taken by a run of
        // these tests in another checkout, whose TearDown then removes it.
        juce::File folder = juce::File::createTempFile ("-seq-editor");
        std::unique_ptr<Q2150_MainComponent> editor;
        ApplicationHost* host = nullptr;
    };

    /** The editor made at once and showing one page (EditorView::Page). */
    template <int page>
    class PageTest : public EditorTest
    {
    protected:
        void SetUp() override
        {
            EditorTest::SetUp();
            if (HasFatalFailure())
                return;
            makeEditor();
            editor->selectPage (page);
            test_support::deliverPosted();
        }
    };
}
