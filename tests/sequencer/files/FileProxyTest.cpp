/*
 * Tests for FileProxy's document commands: new, open, save, save as, the single-item load and save
 * commands, and opening a file that is handed over. ScriptedDialogs stands in for the user: each
 * test queues answers and chosen files, runs one command, then checks the result code, the
 * container data, the undo history, the changed and item-loaded flags, the remembered file, the
 * window title and the calls the view received. SetUp installs English translations so dialog
 * texts compare as plain English strings, and installs the scripted dialogs before fetching the
 * proxy; TearDown removes both. The proxy is a shared instance, so SetUp clears its remembered
 * file.
 */
#include "sequencer/files/FileProxy.h"

#include "core/resources/FrameworkTranslation.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/edit/EditFixture.h"
#include "sequencer/files/FileFormats.h"

#include <cstring>
#include <deque>

using namespace sequencer_test;
using namespace plavion_editor::q2150::data::file;

namespace
{
    /** Answers the file commands' questions and dialogs from a script and
        writes down what was shown. */
    struct ScriptedDialogs : FileCommandDialogs
    {
        // Records the question as "title|message" and returns the next scripted answer. An empty
        // queue answers 0, which the cases below treat as Cancel. The cases use 1 for Yes, 2 for
        // No and -1 for another box already being open.
        int askYesNoCancel (const juce::String& title, const juce::String& message) override
        {
            questions.add (title + "|" + message);
            return pop (answers, 0);
        }

        // Records "open <title> <pattern>" so a test can check which chooser was shown. An empty
        // queue returns a default File, which the proxy treats as a cancelled chooser: open() then
        // returns 0 and changes nothing.
        juce::File chooseFileToOpen (const juce::String& title, const juce::String& pattern) override
        {
            dialogs.add ("open " + title + " " + pattern);
            return pop (filesToOpen, juce::File());
        }

        // Works like chooseFileToSave's open counterpart. An empty queue returns a default File,
        // which Save As treats as cancelled, so save() with no remembered file returns
        // FileProxy::cancelled.
        juce::File chooseFileToSave (const juce::String& title, const juce::String& pattern) override
        {
            dialogs.add ("save " + title + " " + pattern);
            return pop (filesToSave, juce::File());
        }

        void showWarning (const juce::String& title, const juce::String& message) override { warnings.add (title + "|" + message); }

        // Falls back to `otherwise` instead of failing when a call was not scripted. For example,
        // answers = { 2 } answers the first question No and any later question 0.
        template <typename T>
        static T pop (std::deque<T>& queue, T otherwise)
        {
            if (queue.empty())
                return otherwise;
            auto next = queue.front();
            queue.pop_front();
            return next;
        }

        // Each call takes one element from the front, so the queue order is the order of the
        // dialogs.
        std::deque<int> answers;
        std::deque<juce::File> filesToOpen, filesToSave;
        // Tests clear these logs before a step whenever they compare them whole, because the logs
        // grow across steps.
        juce::StringArray questions, dialogs, warnings;
    };

    struct FileProxyTest : EditFixture
    {
        void SetUp() override
        {
            EditFixture::SetUp();
            // createTempFile only yields a unique path that does not exist yet; createDirectory
            // turns that path into the test's folder.
            folder = juce::File::createTempFile ("sequencer-file-commands");
            ASSERT_TRUE (folder.createDirectory());

            const auto english = createFrameworkTranslation ("en");
            ASSERT_NE (english, nullptr);
            // The copy built from the English translation becomes the current mapping, so texts
            // such as discardQuestion and "Error|File open failed." match exactly.
            juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (*english));

            // The raw pointer is taken before ownership moves to setFileCommandDialogs. It stays
            // valid only until TearDown installs nullptr.
            auto d = std::make_unique<ScriptedDialogs>();
            dialogs = d.get();
            setFileCommandDialogs (std::move (d));

            // The same instance serves every test, so state from an earlier test is cleared by the
            // next line.
            proxy = FileProxy::getInstance();
            ASSERT_NE (proxy, nullptr);
            proxy->setFile ({});
        }

        void TearDown() override
        {
            // Uninstalling the dialogs destroys the ScriptedDialogs object, so `dialogs` must not
            // be used after this line.
            setFileCommandDialogs (nullptr);
            juce::LocalisedStrings::setCurrentMappings (nullptr);
            folder.deleteRecursively();
            EditFixture::TearDown();
        }

        /** A whole-device file whose scale 0 is named `scaleName`; the
            container's data is put back as it was. */
        juce::File wholeDeviceFile (const char* name, const char* scaleName)
        {
            // The record is changed only long enough to write the file: its first 12 bytes are
            // zeroed, then the name is copied in. The name must be at most 12 bytes; "FROM FILE"
            // is 9. Because of the restore, the in-memory scale 0 keeps its name (empty after the
            // factory load), and only the file carries the new one.
            auto& scale = data::getScales()[0];
            const auto kept = scale;
            std::memset (scale.bytes, 0, 12);
            std::memcpy (scale.bytes, scaleName, std::strlen (scaleName));
            const auto file = folder.getChildFile (name);
            // EXPECT rather than ASSERT, so that a failed write still reaches the restore below.
            EXPECT_EQ (writeAllDataFile (file), 0);
            scale = kept;
            return file;
        }

        // Reads the name back through the scale editor, so the tests see what the editor shows
        // after a load.
        juce::String scale0Name() const { return host->scaleEditor.getScaleName (0); }

        /** An undoable edit: the data counts as changed. */
        void edit() { host->globalEditor.changeGlobalValue (1, 3); }

        /** A file in a folder that does not exist: it cannot be written. */
        juce::File unwritable() const { return folder.getChildFile ("missing/song.ostr"); }

        // The title ends in " *" while there are unsaved changes and shows only the file's name,
        // not its folder.
        juce::String title() const { return host->makeWindowTitle(); }

        juce::File folder;
        ScriptedDialogs* dialogs = nullptr;
        FileProxy* proxy = nullptr;
    };

    // Compared against the "title|message" form that askYesNoCancel records.
    const juce::String discardQuestion = "Confirm|Do you want to save the changes?";
}

TEST_F (FileProxyTest, NewAsksOnlyWhenTheDataCountsAsChanged)
{
    // Each case applies one way of making the data count as changed. The question must appear for
    // every case except "unchanged".
    struct Case
    {
        const char* what;
        std::function<void (FileProxyTest&)> change;
        bool asks;
    };
    const Case cases[] = {
        { "unchanged", [] (auto&) {}, false },
        { "undo history", [] (auto& t) { t.edit(); }, true },
        { "received from the device", [] (auto& t) { t.host->setChanged (true); }, true },
        { "an item file loaded", [] (auto& t) { t.host->setItemLoaded (true); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every iteration first clears all three sources of change, so a case is affected only by
        // its own change.
        undo.clearUndoHistory();
        host->setChanged (false);
        host->setItemLoaded (false);
        dialogs->questions.clear();
        // Answering No lets newDocument discard the data without saving. The answer is queued even
        // when no question is expected; it is replaced on the next iteration.
        dialogs->answers = { 2 };

        c.change (*this);
        EXPECT_EQ (proxy->newDocument(), 0);
        EXPECT_EQ (dialogs->questions.size(), c.asks ? 1 : 0);
        if (c.asks)
        {
            EXPECT_EQ (dialogs->questions[0], discardQuestion);
        }
        // After New, nothing counts as unsaved, whichever source made the data count as changed.
        EXPECT_FALSE (host->hasUnsavedChanges());
    }
}

TEST_F (FileProxyTest, NewGoesOnOnlyWhenTheDataMayGo)
{
    // Each case scripts the answer to the discard question and, for Yes, the file chosen in Save
    // As. `replaced` says whether New went ahead.
    struct Case
    {
        const char* what;
        int answer;
        bool chooseSaveFile, writable;
        bool replaced;
        const char* warning;
    };
    // clang-format off
    const Case cases[] = {
        { "Cancel",                       0, false, false, false, nullptr },
        { "another box is open",         -1, false, false, false, nullptr },
        { "No",                           2, false, false, true,  nullptr },
        { "Yes, Save As cancelled",       1, false, false, false, nullptr },
        { "Yes, the write fails",         1, true,  false, false, "Error|File open failed." },
        { "Yes, written",                 1, true,  true,  true,  nullptr },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (loadFactoryDefaults(), 0);
        const auto remembered = folder.getChildFile ("remembered.ostr");
        proxy->setFile (remembered);
        host->currentProject.set (4);
        undo.clearUndoHistory();
        edit();
        dialogs->answers = { c.answer };
        dialogs->warnings.clear();
        // The file name comes from the case text with commas replaced, so each written case gets
        // its own file.
        const auto saved = folder.getChildFile (juce::String (c.what).replaceCharacter (',', '_') + ".ostr");
        // With no save file queued, a Yes answer leads to a Save As chooser that returns an empty
        // File, that is, a cancelled one.
        if (c.chooseSaveFile)
            dialogs->filesToSave = { c.writable ? saved : unwritable() };

        // New returns 0 in every case. Only the state shows whether it went on.
        EXPECT_EQ (proxy->newDocument(), 0);

        EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), 1), c.replaced ? 0 : 3);
        EXPECT_EQ (undo.canUndo(), ! c.replaced);
        // When New goes on, it forgets the remembered file and the current project and clears the
        // undo history. This holds even in "Yes, written", where the data was just saved
        // elsewhere. When New stops, all of these stay, and the title keeps its " *".
        EXPECT_EQ (proxy->getFile(), c.replaced ? juce::File() : remembered);
        EXPECT_EQ (host->currentProject.get(), c.replaced ? -1 : 4);
        EXPECT_EQ (title(), c.replaced ? "TELM PLAVION Editor - Untitled" : "TELM PLAVION Editor - remembered.ostr *");
        // Only a failed write produces a warning. Cancel, No and a cancelled Save As stay silent.
        EXPECT_EQ (dialogs->warnings.joinIntoString (""), c.warning != nullptr ? c.warning : "");
        if (c.writable)
        {
            EXPECT_TRUE (saved.existsAsFile());
        }
    }
}

TEST_F (FileProxyTest, OpenReadsTheChosenFileAndLeavesACleanState)
{
    // The file carries the scale name "FROM FILE", while the in-memory scale 0 stays empty. A
    // non-empty scale0Name therefore shows that the file was read.
    const auto song = wholeDeviceFile ("song.ostr", "FROM FILE");

    struct Case
    {
        const char* what;
        int answer;
        bool chooseSaveFile, writable;
        bool opened;
    };
    // clang-format off
    const Case cases[] = {
        { "Cancel",                       0, false, false, false },
        { "another box is open",         -1, false, false, false },
        { "No",                           2, false, false, true  },
        { "Yes, Save As cancelled",       1, false, false, true  },  // goes on all the same
        { "Yes, the write fails",         1, true,  false, false },
        { "Yes, written",                 1, true,  true,  true  },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (loadFactoryDefaults(), 0);
        proxy->setFile ({});
        undo.clearUndoHistory();
        edit();
        host->currentProject.set (3);
        host->copySourceProject.set (7);
        // Sets up a selection, a clipboard item, copy and project marks and a non-default page, so
        // the checks below can show that a successful open resets each of them.
        host->controlEditor.setSelection (juce::Array<int> (20));
        host->controlEditor.copyItem();
        view.page = EditorView::scalePage;
        view.calls.clear();
        dialogs->dialogs.clear();
        dialogs->answers = { c.answer };
        // The open chooser always returns the good file. Whether it is read depends only on the
        // answer to the question and on the save that may come first.
        dialogs->filesToOpen = { song };
        if (c.chooseSaveFile)
            dialogs->filesToSave = { c.writable ? folder.getChildFile ("before-open.ostr") : unwritable() };

        EXPECT_EQ (proxy->open(), 0);

        // When the open stops, it stops before the open chooser: the data, the undo history and
        // the dialog log show no sign of a read.
        if (! c.opened)
        {
            EXPECT_EQ (scale0Name(), "");
            EXPECT_TRUE (undo.canUndo());
            EXPECT_FALSE (dialogs->dialogs.joinIntoString ("|").contains ("open ")) << "no open dialog";
            continue;
        }

        EXPECT_TRUE (dialogs->dialogs.contains ("open Open... *.ostr"));
        EXPECT_EQ (scale0Name(), "FROM FILE");
        EXPECT_EQ (proxy->getFile(), song);
        EXPECT_EQ (proxy->getFileName(), "song.ostr");
        EXPECT_EQ (host->currentProject.get(), -1);
        EXPECT_EQ (host->copySourceProject.get(), -1);
        EXPECT_EQ (host->cutSourceProject.get(), -1);
        EXPECT_TRUE (host->controlEditor.getSelection().isEmpty());
        EXPECT_EQ (host->controlEditor.getClipboardItemIndex(), -1);
        EXPECT_FALSE (undo.canUndo());
        EXPECT_FALSE (host->isChanged());
        EXPECT_FALSE (host->isItemLoaded());
        // A successful open notifies the view of each loaded part in this order and then selects a
        // page, replacing the scale page set above.
        EXPECT_EQ (view.calls, (std::vector<std::string> { "controlMappingLoaded", "projectLoaded", "scaleLoaded", "globalLoaded", "selectPage 1" }));
        EXPECT_EQ (title(), "TELM PLAVION Editor - song.ostr");
    }

    // A cancelled open dialog changes nothing; a damaged file is reported.
    ASSERT_EQ (loadFactoryDefaults(), 0);
    // Clearing the undo history leaves nothing unsaved, so open() goes straight to the chooser,
    // which this time returns nothing.
    proxy->setFile ({});
    undo.clearUndoHistory();
    dialogs->filesToOpen = {};
    EXPECT_EQ (proxy->open(), 0);
    EXPECT_EQ (scale0Name(), "");

    const auto damaged = folder.getChildFile ("damaged.ostr");
    juce::MemoryBlock bytes;
    song.loadFileAsData (bytes);
    // Flips one bit at byte 300. That byte lies past the 256-byte header, in the archive the
    // header's digest covers, so the check fails and open() returns 3, the code for invalid
    // contents.
    static_cast<char*> (bytes.getData())[300] ^= 1;
    damaged.replaceWithData (bytes.getData(), bytes.getSize());
    dialogs->filesToOpen = { damaged };
    dialogs->warnings.clear();
    EXPECT_EQ (proxy->open(), 3);
    EXPECT_EQ (dialogs->warnings, juce::StringArray ("Error|File contents are invalid."));
    EXPECT_EQ (scale0Name(), "");
    // The remembered file stays empty: a failed open does not remember the damaged file.
    EXPECT_EQ (proxy->getFile(), juce::File());
}

TEST_F (FileProxyTest, SaveAndSaveAs)
{
    // Save without a remembered file is Save As; cancelling it gives -1.
    edit();
    // SetUp cleared the remembered file, so Save falls through to Save As. The empty save queue
    // makes Save As cancelled; the edit stays undoable.
    EXPECT_EQ (proxy->save(), FileProxy::cancelled);
    EXPECT_EQ (dialogs->dialogs, juce::StringArray ("save Save As... *.ostr"));
    EXPECT_TRUE (undo.canUndo());

    // Save As writes, remembers the file and leaves a clean state.
    const auto first = folder.getChildFile ("first.ostr");
    dialogs->filesToSave = { first };
    EXPECT_EQ (proxy->saveAs(), 0);
    EXPECT_TRUE (first.existsAsFile());
    EXPECT_EQ (proxy->getFile(), first);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (title(), "TELM PLAVION Editor - first.ostr");
    // At least one title update reached the view. The exact count is not fixed.
    EXPECT_GE (view.titleUpdates, 1);

    // What was written reads back.
    host->setChanged (true);
    // Overwrites the saved value 3 with 0 in memory, so that the read below can show that the file
    // holds 3.
    data::setGlobalValue (*data::getGlobalParameters(), 1, 0);
    ASSERT_EQ (readAllDataFile (first), 0);
    EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), 1), 3);

    // Save writes the remembered file without a dialog.
    dialogs->dialogs.clear();
    edit();
    // With a remembered file, Save writes it directly, and no chooser entry is logged.
    EXPECT_EQ (proxy->save(), 0);
    EXPECT_TRUE (dialogs->dialogs.isEmpty());
    EXPECT_FALSE (host->hasUnsavedChanges());

    // A failed Save As keeps the remembered file and the changes.
    edit();
    // The item flag is set so that the failed Save below can show that a failure keeps it.
    host->setItemLoaded (true);
    dialogs->filesToSave = { unwritable() };
    // 2 is the "File open failed." code: the chosen file lies in a folder that does not exist.
    EXPECT_EQ (proxy->saveAs(), 2);
    EXPECT_EQ (proxy->getFile(), first);
    EXPECT_TRUE (undo.canUndo());
    EXPECT_EQ (dialogs->warnings, juce::StringArray ("Error|File open failed."));

    // A failed Save keeps the undo history, the flags and the " *".
    proxy->setFile (unwritable());
    host->setChanged (true);
    dialogs->warnings.clear();
    EXPECT_EQ (proxy->save(), 2);
    EXPECT_TRUE (undo.canUndo());
    EXPECT_TRUE (host->isChanged());
    EXPECT_TRUE (host->isItemLoaded());
    // The file name is "song.ostr" even though its folder is missing, and the " *" shows that the
    // changes still count as unsaved.
    EXPECT_EQ (title(), "TELM PLAVION Editor - song.ostr *");
    EXPECT_EQ (dialogs->warnings, juce::StringArray ("Error|File open failed."));
}

TEST_F (FileProxyTest, SingleItemCommands)
{
    // Item files to load, made from the factory state with one byte changed.
    auto& project5 = data::getProjects()[5];
    project5.setExists (true);
    const auto projectFile = folder.getChildFile ("p.ostrproj");
    ASSERT_EQ (writeProjectFile (projectFile, data::getProjects, 5), 0);
    project5.setExists (false);

    // Each item is written with one marked change, then the marker is undone in memory. Loading it
    // back can then only come from the file.
    std::memcpy (data::getScales()[2].bytes, "LOADED", 6);
    const auto scaleFile = folder.getChildFile ("s.ostrscale");
    ASSERT_EQ (writeScaleFile (scaleFile, data::getScales, 2), 0);
    std::memset (data::getScales()[2].bytes, 0, 6);

    data::getControlMapping (6)->part (0)[1] = 2;
    const auto mappingFile = folder.getChildFile ("m.ostrctrl");
    ASSERT_EQ (writeControlMappingFile (mappingFile, data::getControlMappings, 6), 0);
    data::getControlMapping (6)->part (0)[1] = 0;

    // The item commands act on the current project, the current scale and the mapping slot
    // selected here.
    host->currentProject.set (5);
    host->currentScale.set (2);
    host->setMappingSlot (6);

    // Loading a project file into project 5 leaves 5 selected.
    host->copySourceProject.set (9);
    edit();
    host->setChanged (true);
    view.calls.clear();
    dialogs->filesToOpen = { projectFile };
    EXPECT_EQ (proxy->loadProjectFile(), 0);
    EXPECT_EQ (dialogs->dialogs, juce::StringArray ("open Load Project File *.ostrproj"));
    EXPECT_TRUE (project5.exists());
    EXPECT_EQ (host->currentProject.get(), 5);
    EXPECT_EQ (host->copySourceProject.get(), -1);
    EXPECT_EQ (host->cutSourceProject.get(), -1);
    // A project load notifies the view of the project part only, unlike a whole open, which
    // notifies all parts.
    EXPECT_EQ (view.calls, (std::vector<std::string> { "projectLoaded" }));
    EXPECT_FALSE (undo.canUndo());
    EXPECT_TRUE (host->isChanged()) << "a project load leaves the changed flag";
    EXPECT_TRUE (host->isItemLoaded());
    EXPECT_TRUE (title().endsWith (" *"));

    // Loading a scale clears both flags before the load sets the item flag again.
    edit();
    view.calls.clear();
    dialogs->filesToOpen = { scaleFile };
    EXPECT_EQ (proxy->loadScaleFile(), 0);
    EXPECT_EQ (host->scaleEditor.getScaleName (2), "LOADED");
    EXPECT_FALSE (host->isChanged());
    EXPECT_TRUE (host->isItemLoaded());
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (view.calls, (std::vector<std::string> { "scaleLoaded" }));

    // Loading a mapping forgets the clipboard, keeps the selection.
    host->controlEditor.setSelection (juce::Array<int> (21));
    host->controlEditor.copyItem();
    dialogs->filesToOpen = { mappingFile };
    EXPECT_EQ (proxy->loadControlMappingFile(), 0);
    EXPECT_EQ (data::getControlMapping (6)->part (0)[1], 2);
    EXPECT_EQ (host->controlEditor.getClipboardItemIndex(), -1);
    EXPECT_EQ (host->controlEditor.getClipboardSlot(), -1);
    EXPECT_EQ (host->controlEditor.getSelection(), juce::Array<int> (21));

    // Saving an item clears the undo history only.
    struct Save
    {
        const char* what;
        std::function<int (FileProxy&)> command;
        const char* dialog;
    };
    const Save saves[] = {
        { "project", [] (FileProxy& p) { return p.saveProjectFile(); }, "save Save Project *.ostrproj" },
        { "scale", [] (FileProxy& p) { return p.saveScaleFile(); }, "save Save Scale *.ostrscale" },
        { "mapping", [] (FileProxy& p) { return p.saveControlMappingFile(); }, "save Save Current Control Mapping *.ostrctrl" },
    };
    // A remembered whole-device file that does not exist. The item saves must leave its name
    // unchanged.
    proxy->setFile (folder.getChildFile ("whole.ostr"));
    for (const auto& s : saves)
    {
        SCOPED_TRACE (s.what);
        edit();
        host->setChanged (true);
        dialogs->dialogs.clear();
        const auto file = folder.getChildFile (juce::String ("saved-") + s.what);
        dialogs->filesToSave = { file };
        EXPECT_EQ (s.command (*proxy), 0);
        EXPECT_EQ (dialogs->dialogs, juce::StringArray (s.dialog));
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_FALSE (undo.canUndo());
        // Unlike a whole save, an item save leaves the changed flag set: only the undo history is
        // cleared.
        EXPECT_TRUE (host->isChanged());
        EXPECT_EQ (proxy->getFileName(), "whole.ostr");
    }

    // A failed or cancelled item command changes nothing.
    const auto scaleBefore = scaleFile.loadFileAsString();
    edit();
    dialogs->warnings.clear();
    // The mapping file is shorter than a project file, so reading it as a project fails with 3 and
    // shows the contents warning.
    dialogs->filesToOpen = { mappingFile }; // too short for a project
    EXPECT_EQ (proxy->loadProjectFile(), 3);
    EXPECT_EQ (dialogs->warnings, juce::StringArray ("Error|File contents are invalid."));
    EXPECT_TRUE (undo.canUndo());
    dialogs->filesToOpen = {};
    // An empty open chooser cancels the scale load. It returns 0 and keeps the undo history.
    EXPECT_EQ (proxy->loadScaleFile(), 0);
    EXPECT_TRUE (undo.canUndo());

    // Without a valid current item the commands do nothing.
    host->currentProject.set (-1);
    dialogs->dialogs.clear();
    EXPECT_EQ (proxy->loadProjectFile(), 0);
    EXPECT_EQ (proxy->saveProjectFile(), 0);
    EXPECT_TRUE (dialogs->dialogs.isEmpty());
}

TEST_F (FileProxyTest, AFileHandedOverReplacesTheDataWithoutAQuestion)
{
    const auto song = wholeDeviceFile ("dropped.ostr", "DROPPED");

    // A damaged file: reported, and nothing changes.
    const auto damaged = folder.getChildFile ("damaged.ostr");
    // Text rather than a packed file, made long enough to be read past the header length, so the
    // contents check rejects it.
    damaged.replaceWithText ("not a step-sequencer file at all, but longer than its header would be.........");
    proxy->setFile (folder.getChildFile ("open.ostr"));
    edit();
    host->currentProject.set (2);
    // The true flag asks for the full load, the kind that also resets the editor state. A failure
    // still leaves the remembered name, the data, the undo history and the current project as they
    // were.
    EXPECT_EQ (proxy->openFile (damaged, true), 3);
    EXPECT_EQ (dialogs->warnings, juce::StringArray ("Error|File contents are invalid."));
    EXPECT_EQ (proxy->getFileName(), "open.ostr");
    EXPECT_EQ (scale0Name(), "");
    EXPECT_TRUE (undo.canUndo());
    EXPECT_EQ (host->currentProject.get(), 2);
    // A file that does not exist yields 2, the code for a failed open, not 3.
    EXPECT_EQ (proxy->openFile (folder.getChildFile ("gone.ostr"), true), 2);

    // A good one replaces unsaved data at once.
    host->copySourceProject.set (6);
    host->controlEditor.setSelection (juce::Array<int> (30));
    view.calls.clear();
    // No save question is asked, even though the edit above is still unsaved.
    EXPECT_EQ (proxy->openFile (song, true), 0);
    EXPECT_TRUE (dialogs->questions.isEmpty());
    EXPECT_EQ (scale0Name(), "DROPPED");
    EXPECT_EQ (proxy->getFile(), song);
    EXPECT_EQ (host->currentProject.get(), -1);
    // Unlike open(), openFile keeps the copy mark, while it still clears the current project and
    // the selection.
    EXPECT_EQ (host->copySourceProject.get(), 6) << "the copy and cut marks stay";
    EXPECT_TRUE (host->controlEditor.getSelection().isEmpty());
    EXPECT_FALSE (host->hasUnsavedChanges());
    // The same five notifications as a full open: four parts loaded plus the page selection.
    EXPECT_EQ (view.calls.size(), 5u);
    EXPECT_EQ (title(), "TELM PLAVION Editor - dropped.ostr");

    // The start-up file: only the data and the remembered file.
    ASSERT_EQ (loadFactoryDefaults(), 0);
    edit();
    host->currentProject.set (1);
    view.calls.clear();
    // With false, the file's data replaces the container, but the current project, the undo
    // history and the view are left untouched.
    EXPECT_EQ (proxy->openFile (song, false), 0);
    EXPECT_EQ (scale0Name(), "DROPPED");
    EXPECT_EQ (host->currentProject.get(), 1);
    EXPECT_TRUE (undo.canUndo());
    EXPECT_TRUE (view.calls.empty());
}

TEST_F (FileProxyTest, TheErrorBoxShowsEachCodesText)
{
    struct Case
    {
        int code;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        { 1, "Cannot execute due to the shortage of system memory." },
        { 2, "File open failed." },
        { 3, "File contents are invalid." },
        { 4, "File write failed." },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Each code goes through getResultKey and showFileError. The box shows the English text of
        // that key under the "Error" title.
        dialogs->warnings.clear();
        showFileError (getResultKey (c.code));
        EXPECT_EQ (dialogs->warnings, juce::StringArray (juce::String ("Error|") + c.text)) << c.code;
    }
}
