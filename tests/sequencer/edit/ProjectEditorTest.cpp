/*
 * Tests the host's project editor against the container's project records. Each test drives
 * host->projectEditor and then checks four things: record bytes against snapshots taken with the
 * fixture helpers; the host values currentProject, cutSourceProject and copySourceProject, where
 * -1 means none; the number of undo transactions; and the notifications the RecordingView logged.
 * Undo and redo through the fixture's manager must restore the snapshots byte for byte.
 */
#include "EditFixture.h"

#include "sequencer/actions/ProjectActions.h"

#include <cstring>

using namespace sequencer_test;

namespace
{
    struct ProjectEditorTest : EditFixture
    {
        project::Q2150_ProjectEditor& editor() { return host->projectEditor; }
        // JUCE lists one undo description per transaction, so 3 means three separate undoable
        // steps.
        int transactions() const { return undo.getUndoDescriptions().size(); }

        /** The Init Project state by hand: flags 0, block 0xFF with "PROJ" and
            the name, and the patterns of `before`. */
        static void expectInitProjectState (int n, const std::vector<Byte>& before)
        {
            const auto& p = data::getProjects()[n];
            // Bytes 1 to 3 are not checked; byte 0 and bytes 4 to 67 must be zero.
            EXPECT_EQ (p.bytes[0], 0) << n;
            for (int i = 4; i < 68; ++i)
                EXPECT_EQ (p.bytes[i], 0) << n << " flag byte " << i;
            // Twenty bytes at 68: the four-byte "PROJ" tag, the twelve characters of "Init
            // Project" and four zero bytes, which together fill the 16-byte name field after the
            // tag.
            EXPECT_EQ (0, std::memcmp (p.bytes + 68, "PROJInit Project\0\0\0\0", 20)) << n;
            for (int i = 68 + 20; i < 580; ++i)
                EXPECT_EQ (p.bytes[i], 0xff) << n << " block byte " << i;
            // From byte 580 to the end the record must equal before, so an init keeps the
            // patterns.
            EXPECT_EQ (0, std::memcmp (p.bytes + 580, before.data() + 580, ProjectRecord::size - 580)) << n << ": the patterns stay";
        }
    };
}

TEST_F (ProjectEditorTest, CutThenPasteOntoTwoProjectsGivesThemTheContentsFromBeforeTheCut)
{
    for (int n : { 3, 8, 9 })
        fillProject (n);
    const auto before3 = projectBytes (3);

    host->currentProject.set (3);
    // The cut writes the init state into project 3 at once and makes it the cut source, with no
    // copy source.
    editor().cutCurrentProject();
    expectInitProjectState (3, before3);
    EXPECT_EQ (host->cutSourceProject.get(), 3);
    EXPECT_EQ (host->copySourceProject.get(), -1);

    // Both pastes get before3 although project 3 now holds the init state, so a paste after a cut
    // takes the saved contents, not the source's present bytes.
    for (int target : { 8, 9 })
    {
        host->currentProject.set (target);
        editor().pasteToCurrentProject();
        EXPECT_EQ (projectBytes (target), before3) << target;
    }
    EXPECT_EQ (host->cutSourceProject.get(), 3) << "the mark stays for further pastes";
    // One transaction each: the cut and two pastes.
    EXPECT_EQ (transactions(), 3);

    // Undo walks back paste, paste, cut.
    const auto after9 = projectBytes (9);
    undo.undo();
    // The first undo reverts only the paste onto 9.
    EXPECT_NE (projectBytes (9), after9);
    undo.undo();
    undo.undo();
    EXPECT_EQ (projectBytes (3), before3);
    // Undoing the cut also clears the cut source.
    EXPECT_EQ (host->cutSourceProject.get(), -1);
}

TEST_F (ProjectEditorTest, UndoingACutForgetsTheMarkButNotTheClipboard)
{
    fillProject (5);
    fillProject (8);
    const auto before5 = projectBytes (5), before8 = projectBytes (8);

    host->currentProject.set (5);
    editor().cutCurrentProject();
    undo.undo();

    EXPECT_EQ (projectBytes (5), before5);
    EXPECT_EQ (host->cutSourceProject.get(), -1);
    // The clipboard still holds the cut contents after the undo.
    EXPECT_EQ (bytesOf (editor().getClipboardRecord()), before5);

    host->currentProject.set (8);
    editor().pasteToCurrentProject();
    // With the clipboard filled but no cut or copy source, the paste changes nothing.
    EXPECT_EQ (projectBytes (8), before8) << "no mark, no source";
    // The undone cut sits on the redo side and the paste added no step, so nothing is left to
    // undo.
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (ProjectEditorTest, CopyPastesThePresentContentsOfTheSource)
{
    fillProject (3);
    fillProject (8);

    host->currentProject.set (3);
    editor().copyCurrentProject();
    EXPECT_EQ (host->copySourceProject.get(), 3);

    // A change of project 3 after the copy: a rename.
    editor().renameCurrentProject ("CHANGED");
    const auto changed3 = projectBytes (3);

    host->currentProject.set (8);
    editor().pasteToCurrentProject();
    // The paste reads project 3 at paste time, so the rename made after the copy reaches project
    // 8.
    EXPECT_EQ (projectBytes (8), changed3);
    EXPECT_EQ (projectName (8), "CHANGED");
}

TEST_F (ProjectEditorTest, CopyMarksAndItsUndoLeavesNoMark)
{
    host->currentProject.set (2);
    // Project 2 is not filled here; only the mark matters.
    editor().cutCurrentProject();
    ASSERT_EQ (host->cutSourceProject.get(), 2);

    host->currentProject.set (7);
    // The copy clears the cut source left by the cut on 2, so only one of the two marks is set.
    editor().copyCurrentProject();
    EXPECT_EQ (host->copySourceProject.get(), 7);
    EXPECT_EQ (host->cutSourceProject.get(), -1);

    // Reverts the copy only; the cut stays on the stack.
    undo.undo();
    EXPECT_EQ (host->copySourceProject.get(), -1);
    EXPECT_EQ (host->cutSourceProject.get(), -1) << "undo does not bring back a mark perform cleared";
}

TEST_F (ProjectEditorTest, DuplicateSelectsTheTargetAndItsUndoTheSource)
{
    fillProject (2);
    fillProject (9);
    const auto before2 = projectBytes (2), before9 = projectBytes (9);

    host->currentProject.set (4);
    // With source equal to target, no undo step is recorded.
    editor().duplicateProject (4, 4);
    EXPECT_FALSE (undo.canUndo()) << "onto itself: nothing";

    std::vector<int> selected;
    // From here the listener logs every value currentProject takes.
    host->currentProject.addListener ([&] (int p) { selected.push_back (p); });
    editor().duplicateProject (2, 9);
    EXPECT_EQ (projectBytes (9), before2);
    EXPECT_EQ (host->currentProject.get(), 9);
    EXPECT_EQ (transactions(), 1);

    undo.undo();
    EXPECT_EQ (projectBytes (9), before9);
    EXPECT_EQ (host->currentProject.get(), 2) << "the source, not the project current before";
    // The listener sees 9 twice during the duplicate and then 2 from the undo; pinning this exact
    // sequence shows any change in how often the editor sets currentProject.
    EXPECT_EQ (selected, (std::vector<int> { 9, 9, 2 }));

    // Redo writes the source bytes again and selects the target again.
    undo.redo();
    EXPECT_EQ (projectBytes (9), before2);
    EXPECT_EQ (host->currentProject.get(), 9);
}

TEST_F (ProjectEditorTest, ResetAllProjectsThenUndoIsByteIdentical)
{
    for (int n = 0; n < numProjects; ++n)
        fillProject (n);
    std::vector<std::vector<Byte>> before;
    for (int n = 0; n < numProjects; ++n)
        before.push_back (projectBytes (n));

    host->currentProject.set (6);
    // A copy source set by hand must be cleared by the reset as well.
    host->copySourceProject.set (1);
    // Every project goes to the init state in a single transaction, and all three host values end
    // at -1.
    editor().resetAllProjects();

    for (int n = 0; n < numProjects; ++n)
        expectInitProjectState (n, before[(size_t) n]);
    EXPECT_EQ (host->currentProject.get(), -1);
    EXPECT_EQ (host->copySourceProject.get(), -1);
    EXPECT_EQ (host->cutSourceProject.get(), -1);
    EXPECT_EQ (transactions(), 1);

    undo.undo();
    // ASSERT stops at the first project that differs instead of reporting every remaining one.
    for (int n = 0; n < numProjects; ++n)
        ASSERT_EQ (projectBytes (n), before[(size_t) n]) << "project " << n;

    undo.redo();
    for (int n = 0; n < numProjects; ++n)
        expectInitProjectState (n, before[(size_t) n]);
}

TEST_F (ProjectEditorTest, ClearKeepsThePatternsAndNeedsACurrentProject)
{
    fillProject (11);
    const auto before = projectBytes (11);

    // No project has been made current in this test, so the clear must record nothing.
    editor().clearCurrentProject();
    EXPECT_FALSE (undo.canUndo()) << "no current project: nothing";

    host->currentProject.set (11);
    // resetCurrentProject gives the same init state as a cut leaves behind, with the patterns
    // kept.
    editor().resetCurrentProject();
    expectInitProjectState (11, before);
    undo.undo();
    EXPECT_EQ (projectBytes (11), before);
}

TEST_F (ProjectEditorTest, RenameRules)
{
    struct Case
    {
        const char* what;
        juce::String name;
        bool stored;
        const char* nameField; // 16 bytes when stored
    };
    // clang-format off
    const Case cases[] = {
        { "12 characters of 15",       "ABCDEFGHIJKLMNO",                     true,  "ABCDEFGHIJKL\0\0\0\0" },
        { "lower case kept",           "bass line",                           true,  "bass line\0\0\0\0\0\0\0" },
        { "empty",                     "",                                    true,  "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0" },
        { "accented letter",           juce::String::fromUTF8 ("caf\xc3\xa9"), false, nullptr },
        { "a byte of 0x80 or more",    juce::String::fromUTF8 ("A\xe2\x82\xac"), false, nullptr },
    };
    // clang-format on

    fillProject (20);
    host->currentProject.set (20);

    // Fifteen characters store as the first twelve followed by four zeros, so a name keeps at most
    // twelve of the sixteen bytes. Lower case is stored unchanged, and any character outside ASCII
    // refuses the whole rename rather than being filtered out.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts with an empty history, so canUndo and the action count refer to this
        // rename alone.
        undo.clearUndoHistory();
        view.calls.clear();
        const auto before = projectBytes (20);

        editor().renameCurrentProject (c.name);

        const auto after = projectBytes (20);
        if (! c.stored)
        {
            EXPECT_EQ (after, before);
            EXPECT_FALSE (undo.canUndo());
            EXPECT_EQ (view.calls, (std::vector<std::string> { "projectsChanged" })) << "the page shows the stored name again";
            continue;
        }

        // 68 + 4 skips the first 68 bytes and the four-byte tag, which lands on the 16-byte name
        // field.
        EXPECT_EQ (0, std::memcmp (after.data() + 68 + 4, c.nameField, 16));
        // Every other byte stays.
        auto expected = before;
        std::memcpy (expected.data() + 68 + 4, c.nameField, 16);
        EXPECT_EQ (after, expected);
        // A stored rename is one action and sends projectReplaced; a refused one sends
        // projectsChanged with no action.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
        EXPECT_EQ (view.calls, (std::vector<std::string> { "projectReplaced" }));

        undo.undo();
        EXPECT_EQ (projectBytes (20), before);
    }

    // Without a current project nothing happens.
    host->currentProject.set (-1);
    undo.clearUndoHistory();
    editor().renameCurrentProject ("X");
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (ProjectEditorTest, EachActionTellsTheMainComponent)
{
    struct Case
    {
        const char* what;
        std::function<void (project::Q2150_ProjectEditor&)> run;
        std::vector<std::string> calls; // after perform; undo repeats the action's own call
    };
    const Case cases[] = {
        { "duplicate", [] (auto& e) { e.duplicateProject (1, 2); }, { "projectDuplicated", "projectDuplicated" } },
        { "cut", [] (auto& e) { e.cutCurrentProject(); }, { "projectsChanged" } },
        { "copy", [] (auto& e) { e.copyCurrentProject(); }, { "projectsChanged", "projectsChanged" } },
        { "clear", [] (auto& e) { e.clearCurrentProject(); }, { "projectsChanged", "projectsChanged" } },
        { "reset all", [] (auto& e) { e.resetAllProjects(); }, { "projectsChanged", "projectsChanged" } },
        { "rename", [] (auto& e) { e.renameCurrentProject ("R"); }, { "projectReplaced" } },
    };

    // Project 1 is current in each case, so duplicate 1 to 2 and the current-project actions all
    // have a target. Cut and rename expect one notification and the others two.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        host->currentProject.set (1);
        undo.clearUndoHistory();
        view.calls.clear();
        view.titleUpdates = 0;

        c.run (editor());
        EXPECT_EQ (view.calls, c.calls);
        // Each notification goes through record, which posts a title update.
        EXPECT_GE (view.titleUpdates, 1);
        // The title ends in " *" after each action, the same ending the received-scale test shows
        // alongside isChanged.
        EXPECT_TRUE (host->makeWindowTitle().endsWith (" *")) << "the title the update will show";

        view.calls.clear();
        undo.undo();
        ASSERT_FALSE (view.calls.empty());
        // Only the first entry is compared, because undo repeats the action's own notification but
        // the count may differ.
        EXPECT_EQ (view.calls.front(), c.calls.front());
    }
}

TEST_F (ProjectEditorTest, ACutsMarkChangesBeforeTheDataSoItsListenersSeeTheOldProject)
{
    fillProject (4);
    const auto before = projectBytes (4);
    std::vector<Byte> seenByListener;
    // Copies project 4 at the moment the cut source becomes 4.
    host->cutSourceProject.addListener ([&] (int p) {
        if (p == 4)
            seenByListener = projectBytes (4);
    });

    host->currentProject.set (4);
    editor().cutCurrentProject();
    // Equal to before, so the source was set while project 4 still held its contents, before the
    // init state was written.
    EXPECT_EQ (seenByListener, before);
}
