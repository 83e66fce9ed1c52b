#include "EditFixture.h"

#include "sequencer/actions/ControlActions.h"
#include "sequencer/actions/GlobalActions.h"
#include "sequencer/actions/ProjectActions.h"
#include "sequencer/actions/ScaleActions.h"

using namespace sequencer_test;

// An action costs one unit per started KiB it keeps. Figures by hand: a
// project record is 248,388 bytes, so two of them are 485.1 KiB; the heads
// of 64 projects (the bytes before the patterns) are 64 x 580 = 36.25 KiB.
TEST_F (EditFixture, ActionsCostTheMemoryTheyKeep)
{
    const auto& p = data::getProjects()[0];
    const ControlItem item {};
    const ScaleRecord scale {};

    struct Case
    {
        const char* action;
        std::unique_ptr<StepSequencerAction> made;
        int minimumUnits, maximumUnits;
    };
    Case cases[] = {
        { "duplicate", std::make_unique<project::ProjectDuplicateAction> (0, 1, p, p), 486, 486 },
        { "paste", std::make_unique<project::ProjectPasteAction> (0, 1, p, p), 486, 486 },
        { "change", std::make_unique<project::ProjectChangeAction> (0, p, p), 486, 486 },
        { "reset all projects", std::make_unique<project::ProjectAllClearAction>(), 37, 37 },
        { "clear project", std::make_unique<project::ProjectClearAction> (0, p), 1, 1 },
        { "cut project", std::make_unique<project::ProjectCutAction> (0), 1, 1 },
        { "copy project", std::make_unique<project::ProjectCopyAction> (0), 1, 1 },
        { "item change", std::make_unique<control::ItemChangeAction> (0, item, item), 1, 1 },
        { "item paste", std::make_unique<control::CopyPasteAction> (item, item, 0, 0, 0, 0), 1, 1 },
        { "clear one item", std::make_unique<control::ClearAction> (0, juce::Array<int> (3)), 1, 1 },
        { "scale clear", std::make_unique<scale::ScaleClearAction> (0, scale), 1, 1 },
        { "scale rename", std::make_unique<scale::ScaleRenameAction> (0, scale, "NEW"), 1, 1 },
        { "scale enable", std::make_unique<scale::ScaleEnableChangeAction> (0, 0, false, true), 1, 1 },
        { "scale value", std::make_unique<scale::ScaleValueChangeAction> (0, 0, 0, 1), 1, 1 },
        { "global value", std::make_unique<global::GlobalValueChangeAction> (0, 0, 1), 1, 1 },
    };

    for (auto& c : cases)
    {
        EXPECT_GE (c.made->getSizeInUnits(), c.minimumUnits) << c.action;
        EXPECT_LE (c.made->getSizeInUnits(), c.maximumUnits) << c.action;
        EXPECT_EQ (c.made->createCoalescedAction (c.made.get()), nullptr) << c.action << ": never merged";
    }

    // A clear of all 84 items keeps 84 old items of 44 bytes: at least 4 KiB.
    juce::Array<int> all;
    for (int n = 0; n < items::numItems; ++n)
        all.add (n);
    EXPECT_GE (control::ClearAction (0, all).getSizeInUnits(), 4);
}

TEST_F (EditFixture, TheBudgetDropsOldEditsByTheirMemory)
{
    // Renames keep two records each: 486 units, so 61 of them fill the
    // 30,000 units and older ones go.
    host->currentProject.set (0);
    for (int i = 0; i < 100; ++i)
        host->projectEditor.renameCurrentProject ("NAME " + juce::String (i));
    EXPECT_EQ (undo.getUndoDescriptions().size(), 61);

    // Resets of all projects keep 37 units each: a hundred stay.
    undo.clearUndoHistory();
    for (int i = 0; i < 100; ++i)
        host->projectEditor.resetAllProjects();
    EXPECT_EQ (undo.getUndoDescriptions().size(), 100);

    // Small edits of one gesture stay separate actions in one transaction.
    undo.clearUndoHistory();
    host->controlEditor.setSelection (juce::Array<int> (1, 2));
    host->controlEditor.setMidiChannel (3);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
}
