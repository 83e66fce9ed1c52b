// The step-sequencer editor's 42 commands: names, default keys, enable rules
// over pages, selections, ports, the about overlay and the clipboard, the
// shared keys, what Select Device does, and the menu bar.

#include "EditorFixture.h"

#include "sequencer/gui/Q2150_MenuBarModel.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <set>

namespace
{
    using namespace editor_test;

    // clang-format off
    struct CommandText
    {
        // Command ID as registered with the command manager. The table lists the IDs in the same
        // ascending order that getAllCommands reports.
        int id;
        const char* name;
        const char* key; // as the key mapping names it; "" for none
    };

    // One row per command, 256 to 297 with no gaps, so row i is the command with ID 256 + i, and
    // the tests walk rows and IDs together. Several rows share a key, such as Ctrl+R for the three
    // Reset Current commands; a later test checks that at most one command of each such group is
    // enabled at a time.
    const CommandText commandTexts[] = {
        { 256, "Select Device...", "Ctrl+D" },
        { 257, "New", "Ctrl+N" },
        { 258, "Open...", "Ctrl+O" },
        { 259, "Save", "Ctrl+S" },
        { 260, "Save As...", "Ctrl+Shift+S" },
        { 261, "Load Project File...", "Ctrl+P" },
        { 262, "Save Current Project...", "Ctrl+Shift+P" },
        { 263, "Load Scale File...", "Ctrl+A" },
        { 264, "Save Current Scale...", "Ctrl+Shift+A" },
        { 265, "Load Control Mapping File...", "Ctrl+M" },
        { 266, "Save Current Control Mapping...", "Ctrl+Shift+M" },
        { 267, "Quit", "Ctrl+Q" },
        { 268, "Undo", "Ctrl+Z" },
        { 269, "Redo", "Ctrl+Shift+Z" },
        { 270, "Cut", "Ctrl+X" },
        { 271, "Copy", "Ctrl+C" },
        { 272, "Paste", "Ctrl+V" },
        { 273, "Clear", "Backspace" },
        { 274, "Reset All Projects", "" },
        { 275, "Reset Current Project", "Ctrl+R" },
        { 276, "Reset All Scales", "" },
        { 277, "Reset Current Scale", "Ctrl+R" },
        { 278, "Reset All Control Mappings", "" },
        { 279, "Reset Current Control Mapping", "Ctrl+R" },
        { 280, "Preferences...", "Ctrl+comma" },
        { 281, "Receive All", "Ctrl+L" },
        { 282, "Write All", "Ctrl+T" },
        { 283, "Receive All Projects", "" },
        { 284, "Write All Projects", "" },
        { 285, "Receive Current Project", "Ctrl+Shift+L" },
        { 286, "Write Current Project", "Ctrl+Shift+T" },
        { 287, "Receive All Scales", "" },
        { 288, "Write All Scales", "" },
        { 289, "Receive Current Scale", "Ctrl+Shift+L" },
        { 290, "Write Current Scale", "Ctrl+Shift+T" },
        { 291, "Receive All Control Mappings", "" },
        { 292, "Write All Control Mappings", "" },
        { 293, "Receive Current Control Mapping", "Ctrl+Shift+L" },
        { 294, "Write Current Control Mapping", "Ctrl+Shift+T" },
        { 295, "Receive Globals", "Ctrl+Shift+L" },
        { 296, "Write Globals", "Ctrl+Shift+T" },
        { 297, "About...", "" },
    };
    // clang-format on

    /** "Ctrl+Shift+S", "Backspace", "Ctrl+comma" as a key press. */
    juce::KeyPress keyOf (const juce::String& text)
    {
        // Backspace has no + parts and is a named key, so it is handled before splitting.
        if (text == "Backspace")
            return juce::KeyPress (juce::KeyPress::backspaceKey);

        // Splits on + only, so a text without modifiers gives a single part, which is the key
        // itself.
        auto parts = juce::StringArray::fromTokens (text, "+", {});
        int modifiers = 0;
        if (parts.contains ("Ctrl"))
            modifiers |= juce::ModifierKeys::ctrlModifier;
        if (parts.contains ("Shift"))
            modifiers |= juce::ModifierKeys::shiftModifier;
        // The key is the last part. The word comma maps to the comma character and anything else
        // to its first character, so letters keep the upper case written in the table:
        // Ctrl+Shift+S gives 'S' with ctrl and shift set.
        const auto last = parts[parts.size() - 1];
        return juce::KeyPress (last == "comma" ? ',' : (int) last[0], juce::ModifierKeys (modifiers), 0);
    }

    // Joins IDs with trailing spaces so that EXPECT_EQ on the text prints both lists whole when
    // they differ; { 256, 257 } becomes "256 257 ".
    std::string listOf (const std::vector<int>& ids)
    {
        std::string text;
        for (auto id : ids)
            text += std::to_string (id) + " ";
        return text;
    }

    // The commands enabled whatever the page and the selections.
    const std::vector<int> always { 256, 257, 258, 259, 260, 267, 280, 297 };

    // The std::set sorts and drops duplicates, so the result is ascending whatever order the extra
    // IDs come in and however they overlap with always.
    std::vector<int> alwaysAnd (std::initializer_list<int> more)
    {
        std::set<int> ids (always.begin(), always.end());
        ids.insert (more);
        return { ids.begin(), ids.end() };
    }

    /** One situation of the editor: the page, the project marks, the
        selected control items and the clipboard item (-1: none). */
    struct Situation
    {
        const char* what;
        // Page index as the cases name it: 0 PROJECT, 1 SCALE, 2 CONTROL, 3 GLOBAL.
        int page;
        // Current, copied and cut project numbers, each -1 for none.
        int project, copySource, cutSource;
        std::vector<int> selection;
        int clipboard;
        // True sets the MIDI input port to the device's editor input; false clears the port name.
        bool ports;
    };

    class CommandTest : public EditorTest
    {
    protected:
        // Every test starts with a fresh editor. Marking project 5 as existing gives the cases
        // that choose project 5 something to cut and copy.
        void SetUp() override
        {
            EditorTest::SetUp();
            makeEditor();
            // Project 5 holds data, so it can be cut and copied.
            data::getProjects()[5].setExists (true);
        }

        // Puts the editor into one situation. The page is selected first and the project marks are
        // set after it.
        void enter (const Situation& s)
        {
            editor->selectPage (s.page);
            host->currentProject.set (s.project);
            host->copySourceProject.set (s.copySource);
            host->cutSourceProject.set (s.cutSource);
            // The clipboard is emptied so that nothing is left over from an earlier situation. A
            // clipboard item is then made by selecting it and copying, which is why the real
            // selection is set only afterwards; set earlier, it would be replaced by the
            // clipboard's item.
            host->controlEditor.forgetClipboard();
            if (s.clipboard >= 0)
            {
                host->controlEditor.setSelection ({ s.clipboard });
                host->controlEditor.copyItem();
            }
            juce::Array<int> selection;
            for (const auto item : s.selection)
                selection.add (item);
            host->controlEditor.setSelection (selection);
            // Ports count as present only when the input port name is the device's editor input;
            // an empty name means no ports.
            preferences->setMidiInPortName (s.ports ? device->getEditorInputName() : juce::String());
        }
    };

    // Collects, in order, the IDs of the commands the manager reports as invoked, so a test can
    // see which command a key press ran. Because it lives on the test's stack, it must be removed
    // from the manager before the test ends.
    struct InvocationRecorder : juce::ApplicationCommandManagerListener
    {
        void applicationCommandInvoked (const juce::ApplicationCommandTarget::InvocationInfo& info) override
        {
            ids.push_back (info.commandID);
        }
        void applicationCommandListChanged() override {}
        std::vector<int> ids;
    };

    // Control item indices. The cases treat 3 and 5 as knobs and 30 and 40 as pads, and paste is
    // expected only when the clipboard item is of the same kind as the selection.
    constexpr int knob3 = 3, knob5 = 5, padItem = 30, otherPad = 40;

    //==============================================================================
    TEST_F (CommandTest, NamesAndDefaultKeysOfAllFortyTwo)
    {
        juce::Array<juce::CommandID> ids;
        editor->getCommandTarget().getAllCommands (ids);
        // Exactly 42 commands, with none missing and no extras.
        ASSERT_EQ (ids.size(), 42);

        for (int i = 0; i < 42; ++i)
        {
            const auto& expected = commandTexts[i];
            SCOPED_TRACE (expected.id);
            EXPECT_EQ (ids[i], expected.id) << "ascending";

            juce::ApplicationCommandInfo info (expected.id);
            editor->getCommandTarget().getCommandInfo (expected.id, info);
            EXPECT_EQ (info.shortName, expected.name);
            EXPECT_TRUE (info.description.isEmpty());
            EXPECT_TRUE (info.categoryName.isEmpty());

            if (juce::String (expected.key).isEmpty())
            {
                EXPECT_TRUE (info.defaultKeypresses.isEmpty());
            }
            else
            {
                ASSERT_EQ (info.defaultKeypresses.size(), 1);
                // Printing JUCE's own description of the key makes a mismatch readable.
                EXPECT_EQ (info.defaultKeypresses[0], keyOf (expected.key)) << info.defaultKeypresses[0].getTextDescription();
            }

            // The command manager knows them under the same names.
            EXPECT_EQ (commands.getNameOfCommand (expected.id), expected.name);
        }

        // 298 is one past the last command, and perform must return false for an ID the target
        // does not handle.
        EXPECT_FALSE (editor->getCommandTarget().perform (juce::ApplicationCommandTarget::InvocationInfo (298)));
    }

    TEST_F (CommandTest, EnabledCommandsBySituation)
    {
        // Each situation comes with the exact set of enabled IDs. From the table: project cut,
        // copy and clear need a current project, and paste needs a copied or cut one. Receive and
        // write need ports. On SCALE and GLOBAL the project marks change nothing. On CONTROL,
        // paste needs a clipboard item of the selected item's kind, and two selected items turn
        // off cut, copy and paste but keep clear.
        struct Case
        {
            Situation situation;
            std::vector<int> enabled;
        };

        // clang-format off
        const Case cases[] = {
            { { "PROJECT, nothing selected, ports", 0, -1, -1, -1, {}, -1, true },
              alwaysAnd ({ 274, 281, 282, 283, 284 }) },
            { { "PROJECT, a project, no ports", 0, 5, -1, -1, {}, -1, false },
              alwaysAnd ({ 261, 262, 270, 271, 273, 274, 275 }) },
            { { "PROJECT, no project but a copied one", 0, -1, 3, -1, {}, -1, false },
              alwaysAnd ({ 272, 274 }) },
            { { "PROJECT, a project and a cut one, ports", 0, 5, -1, 7, {}, -1, true },
              alwaysAnd ({ 261, 262, 270, 271, 272, 273, 274, 275, 281, 282, 283, 284, 285, 286 }) },
            { { "SCALE, ports", 1, 5, 3, -1, { knob3 }, knob5, true },
              alwaysAnd ({ 263, 264, 273, 276, 277, 281, 282, 287, 288, 289, 290 }) },
            { { "SCALE, no ports", 1, -1, -1, -1, {}, -1, false },
              alwaysAnd ({ 263, 264, 273, 276, 277 }) },
            { { "CONTROL, nothing selected, ports", 2, 5, -1, -1, {}, -1, true },
              alwaysAnd ({ 265, 266, 278, 279, 281, 282, 291, 292, 293, 294 }) },
            { { "CONTROL, a knob selected, a knob in the clipboard", 2, -1, -1, -1, { knob3 }, knob5, false },
              alwaysAnd ({ 265, 266, 270, 271, 272, 273, 278, 279 }) },
            { { "CONTROL, a pad selected, a knob in the clipboard", 2, -1, -1, -1, { padItem }, knob5, false },
              alwaysAnd ({ 265, 266, 270, 271, 273, 278, 279 }) },
            { { "CONTROL, a pad selected, a pad in the clipboard", 2, -1, -1, -1, { padItem }, otherPad, false },
              alwaysAnd ({ 265, 266, 270, 271, 272, 273, 278, 279 }) },
            { { "CONTROL, a knob and a pad selected", 2, -1, -1, -1, { knob3, padItem }, knob5, false },
              alwaysAnd ({ 265, 266, 273, 278, 279 }) },
            { { "GLOBAL, ports", 3, 5, 3, 7, { knob3 }, knob5, true },
              alwaysAnd ({ 281, 282, 295, 296 }) },
            { { "GLOBAL, no ports", 3, 5, 3, -1, {}, -1, false },
              always },
        };
        // clang-format on

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.situation.what);
            enter (c.situation);
            EXPECT_EQ (listOf (enabledCommands()), listOf (c.enabled));
        }

        // Undo and Redo follow the history, on every page.
        enter ({ "GLOBAL, an edit made", 3, -1, -1, -1, {}, -1, false });
        // One global change gives the history a step. After undoing it only Redo is offered, on
        // the GLOBAL page as elsewhere.
        host->globalEditor.changeGlobalValue (1, 3);
        EXPECT_EQ (listOf (enabledCommands()), listOf (alwaysAnd ({ 268 })));
        ASSERT_TRUE (invoke (command::undo));
        EXPECT_EQ (listOf (enabledCommands()), listOf (alwaysAnd ({ 269 })));
    }

    // Checks the rules in 4 pages × 2 projects × 3 selections × 3 clipboard states × 2 port states
    // × 2 overlay states, 288 situations in all.
    TEST_F (CommandTest, RulesThatHoldInEverySituation)
    {
        // Every page x project x selection x ports x overlay x clipboard kind.
        const std::vector<int> selections[] = { {}, { knob3 }, { padItem } };
        int situations = 0;

        for (int page = 0; page < 4; ++page)
            for (const int project : { -1, 5 })
                for (const auto& selection : selections)
                    for (const int clipboard : { -1, knob5, otherPad })
                        for (const bool ports : { false, true })
                            for (const bool overlay : { false, true })
                            {
                                SCOPED_TRACE (juce::String::formatted ("page %d project %d selection %d clipboard %d ports %d overlay %d", page,
                                                                       project, selection.empty() ? -1 : selection[0], clipboard, ports, overlay)
                                                  .toStdString());
                                // Copy and cut marks stay at -1 here, so the rules must hold
                                // without them.
                                enter ({ "", page, project, -1, -1, selection, clipboard, ports });
                                // The about overlay is shown after the situation is entered, so it
                                // must hide whatever the page would otherwise enable.
                                if (overlay)
                                    editor->showAbout();

                                const auto enabled = enabledCommands();
                                const std::set<int> on (enabled.begin(), enabled.end());

                                if (overlay)
                                {
                                    // With the overlay open only Quit and Preferences remain,
                                    // listed in ascending ID order.
                                    EXPECT_EQ (listOf (enabled), listOf ({ command::quit, command::preferences }));
                                }

                                // The loop condition includes ! ports, so the loop runs only
                                // without ports, checking that every command from receiveAll to
                                // writeGlobals is off.
                                for (int id = command::receiveAll; id <= command::writeGlobals && ! ports; ++id)
                                {
                                    EXPECT_EQ (on.count (id), 0u) << id;
                                }

                                // A shared key never has two commands to run.
                                for (const auto& group : { std::vector<int> { 285, 289, 293, 295 }, std::vector<int> { 286, 290, 294, 296 },
                                                           std::vector<int> { 275, 277, 279 } })
                                    EXPECT_LE (std::count_if (group.begin(), group.end(), [&] (int id) { return on.count (id) > 0; }), 1);

                                // Closing the overlay through its click handler makes the next
                                // situation start without it.
                                if (overlay)
                                    editor->getAboutComponent().onClick();
                                ++situations;
                            }

        // Guards against a loop that was skipped: the count must equal the product of all the
        // choices.
        EXPECT_EQ (situations, 4 * 2 * 3 * 3 * 2 * 2);
    }

    TEST_F (CommandTest, TheSharedKeysRunTheCommandOfThePageShown)
    {
        // Each chord is pressed on each page, and the recorder shows which command, if any, the
        // key mappings ran.
        InvocationRecorder recorder;
        commands.addListener (&recorder);
        auto* keys = commands.getKeyMappings();
        const int ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier;

        struct Case
        {
            const char* chord;
            juce::KeyPress key;
            int perPage[4]; // 0: nothing runs
        };
        const Case cases[] = {
            { "Ctrl+Shift+L", juce::KeyPress ('L', juce::ModifierKeys (ctrl | shift), 0), { 285, 289, 293, 295 } },
            { "Ctrl+Shift+T", juce::KeyPress ('T', juce::ModifierKeys (ctrl | shift), 0), { 286, 290, 294, 296 } },
            { "Ctrl+R", juce::KeyPress ('R', juce::ModifierKeys (ctrl), 0), { 275, 277, 279, 0 } },
        };

        for (const auto& c : cases)
            for (int page = 0; page < 4; ++page)
            {
                SCOPED_TRACE (juce::String (c.chord) + " on page " + juce::String (page));
                // Project 5 and ports make the per-page receive, write and reset commands
                // available, so the page alone decides which one runs.
                enter ({ "", page, 5, -1, -1, {}, -1, true });
                recorder.ids.clear();

                // keyPressed returns whether the chord was used; on the GLOBAL page Ctrl+R must go
                // unused and run nothing.
                EXPECT_EQ (keys->keyPressed (c.key, editor.get()), c.perPage[page] != 0);
                EXPECT_EQ (recorder.ids, c.perPage[page] != 0 ? std::vector<int> { c.perPage[page] } : std::vector<int> {});
                // A press may start a device transfer. Waiting for it and delivering the posted
                // messages keeps one press's work from reaching into the next page's check.
                ASSERT_TRUE (waitForTransfers());
                test_support::deliverPosted();
            }

        // None of the twelve presses may have shown a message box.
        EXPECT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");
        // The recorder is a local, so it must leave the manager's listener list before the test
        // returns.
        commands.removeListener (&recorder);
    }

    TEST_F (CommandTest, EditCommandsActOnThePageShown)
    {
        // Clear on the SCALE page empties the current scale as one undo step.
        enter ({ "", 1, -1, -1, -1, {}, -1, false });
        host->currentScale.set (2);
        // Resetting gives scale 2 non-zero content, and clearing the history afterwards leaves
        // Clear's step as the only one to undo.
        host->scaleEditor.resetCurrentScale();
        undo.clearUndoHistory();
        ASSERT_NE (data::getScales()[2].bytes[0], 0);
        ASSERT_TRUE (invoke (command::clear));
        // All ScaleRecord::size bytes of the scale are zero after Clear.
        EXPECT_EQ (std::count (data::getScales()[2].bytes, data::getScales()[2].bytes + ScaleRecord::size, 0), ScaleRecord::size);
        ASSERT_TRUE (invoke (command::undo));
        EXPECT_NE (data::getScales()[2].bytes[0], 0);
        // After one undo nothing remains, so Clear was exactly one step.
        EXPECT_FALSE (undo.canUndo());

        // ... and is not offered on the GLOBAL page.
        enter ({ "", 3, 5, -1, -1, {}, -1, false });
        // A false result means Clear did not run on the GLOBAL page.
        EXPECT_FALSE (invoke (command::clear));

        // Copy and Cut mark the current project; on the CONTROL page they take the item.
        enter ({ "", 0, 5, -1, -1, {}, -1, false });
        ASSERT_TRUE (invoke (command::copy));
        // On PROJECT, Copy records the current project as the copy source.
        EXPECT_EQ (host->copySourceProject.get(), 5);
        enter ({ "", 2, -1, -1, -1, { padItem }, -1, false });
        ASSERT_TRUE (invoke (command::copy));
        // On CONTROL, Copy puts the selected item in the clipboard instead of marking a project.
        EXPECT_EQ (host->controlEditor.getClipboardItemIndex(), padItem);
    }

    TEST_F (CommandTest, SelectDeviceAsksFirstAndLeavesOnlyAfterItHasReturned)
    {
        folder.createDirectory();
        // Leaving for the device select page is simulated by destroying the editor, so a case that
        // leaves must have it rebuilt before the next case.
        onDeviceSelectPage = [this] { editor.reset(); };

        struct Case
        {
            const char* what;
            bool changed;
            // Scripted replies to the save question, in the order asked: by the case names 0 is
            // Cancel, 1 Yes, 2 No and -1 no answer.
            std::vector<int> answers;
            juce::File saveTo; // where Save As writes, when it is asked
            // Whether a file is remembered before the command runs; with none, Yes leads to Save
            // As.
            bool fileRemembered;
            // Whether the editor must end up on the device select page once posted messages are
            // delivered.
            bool leaves;
        };
        const Case cases[] = {
            { "nothing changed: no question", false, {}, {}, true, true },
            { "Cancel", true, { 0 }, {}, true, false },
            { "no answer: another box is open", true, { -1 }, {}, true, false },
            { "Yes, but the save fails", true, { 1 }, {}, true, false },
            { "Yes, but Save As is cancelled", true, { 1 }, {}, false, false },
            { "Yes, and the save writes the file", true, { 1 }, folder.getChildFile ("saved.ostr"), false, true },
            { "No", true, { 2 }, {}, true, true },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // The previous case left and destroyed the editor, so it is made again here.
            if (editor == nullptr)
                makeEditor();
            deviceSelectPages = 0;
            boxes.questions.clear();
            boxes.boxes.clear();
            boxes.answers = { c.answers.begin(), c.answers.end() };
            if (c.saveTo != juce::File())
                boxes.files = { c.saveTo };

            // A remembered file in a folder that is not there cannot be written.
            const auto remembered = folder.getChildFile ("missing/song.ostr");
            // A remembered file in a missing folder makes Save fail. With no remembered file, Yes
            // asks Save As for a target, which boxes.files supplies only in the case that writes.
            FileProxy::getInstance()->setFile (c.fileRemembered ? remembered : juce::File());
            // A global change gives the editor unsaved changes, which is what makes the question
            // appear.
            if (c.changed)
                host->globalEditor.changeGlobalValue (1, 3);

            // The command only asks. The move to the device page is posted, so right after it
            // nothing has left and the editor still exists.
            ASSERT_TRUE (invoke (command::selectDevice));
            EXPECT_EQ (boxes.questions.size(), c.changed ? 1 : 0);
            EXPECT_EQ (deviceSelectPages, 0) << "not from inside the command";
            ASSERT_NE (editor, nullptr);

            // Delivering posted messages carries out the deferred leave when the answer allowed
            // it.
            test_support::deliverPosted();
            EXPECT_EQ (deviceSelectPages, c.leaves ? 1 : 0);
            EXPECT_EQ (editor == nullptr, c.leaves);

            if (c.leaves)
            {
                // Leaving resets the session: no history, no remembered file, an untitled window
                // title and no host instance.
                EXPECT_FALSE (undo.canUndo());
                EXPECT_EQ (FileProxy::getInstance()->getFile(), juce::File());
                EXPECT_EQ (title, "TELM PLAVION Editor - Untitled");
                EXPECT_EQ (ApplicationHost::peekInstance(), nullptr) << "the editor took its host with it";
            }
            else
            {
                // Staying keeps both the edit and its undo history.
                EXPECT_TRUE (undo.canUndo()) << "the history stays";
                EXPECT_TRUE (host->hasUnsavedChanges());
            }

            if (juce::String (c.what).contains ("save fails"))
            {
                // The failed save is reported in one warning box with this title and text.
                EXPECT_EQ (boxes.boxes, juce::StringArray ("warning Error|File open failed."));
            }
        }
    }

    TEST_F (CommandTest, QuitClosesTheMainWindow)
    {
        ASSERT_TRUE (invoke (command::quit));
        // closes counts requests to close the main window, and Quit must make exactly one.
        EXPECT_EQ (closes, 1);
    }

    TEST_F (CommandTest, TheMenuBarLaysTheCommandsOutInFourMenus)
    {
        Q2150_MenuBarModel menuBar;
        // Four menus, named in this order, and no others.
        EXPECT_EQ (menuBar.getMenuBarNames(), juce::StringArray ({ "File", "Edit", "Communication", "Help" }));

        // clang-format off
        const std::vector<int> layouts[] = {
            { 256, 0, 257, 258, 259, 260, 0, 261, 262, 0, 263, 264, 0, 265, 266, 0, 267 },
            { 268, 269, 0, 270, 271, 272, 273, 0, 274, 275, 0, 276, 277, 0, 278, 279, 0, 280 },
            { 281, 282, 0, 283, 284, 285, 286, 0, 287, 288, 289, 290, 0, 291, 292, 293, 294, 0, 295, 296 },
            { 297 },
            {},
        };
        // clang-format on

        enter ({ "", 3, -1, -1, -1, {}, -1, false });
        // Each layout lists a menu's item IDs from top to bottom, with 0 for a separator. Index 4
        // is past the four menus and must give an empty menu.
        for (int index = 0; index < 5; ++index)
        {
            SCOPED_TRACE (index);
            const auto menu = menuBar.getMenuForIndex (index, {});
            std::vector<int> ids;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                // Separators are recorded as 0 to match the layouts; they have no command, so the
                // checks below skip them.
                ids.push_back (item.isSeparator ? 0 : item.itemID);
                if (item.isSeparator)
                    continue;

                // A command item shows the command's own name, key and state.
                EXPECT_EQ (item.commandManager, &commands);
                const auto* text = std::find_if (std::begin (commandTexts), std::end (commandTexts),
                                                 [&] (const CommandText& t) { return t.id == item.itemID; });
                ASSERT_NE (text, std::end (commandTexts));
                EXPECT_EQ (item.text, text->name);
                // The enabled flag must match isEnabled for the GLOBAL page entered above, so the
                // menu shows the state of the page on screen.
                EXPECT_EQ (item.isEnabled, isEnabled (item.itemID)) << item.itemID;
            }
            EXPECT_EQ (ids, layouts[index]);
        }
    }
}
