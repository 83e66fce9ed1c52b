#pragma once

#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/Records.h"

#include <vector>

/*
    The undoable changes of control-mapping items. Each keeps the mapping
    slot it was made in, so undo and redo change that slot whichever one is
    shown by then, and each ends by telling the host's mapping-data
    listeners.
*/
namespace plavion_editor::q2150::control
{
    /** One item of one slot from its old to its new contents. */
    class ItemChangeAction : public StepSequencerAction
    {
    public:
        ItemChangeAction (int slot, const ControlItem& oldItem, const ControlItem& newItem);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int mappingSlot;
        ControlItem oldItem, newItem;
    };

    /** A paste: the new item's part of the target's kind goes to the target
        item (found in the old target item's index) of the target slot. The
        source slot is -1 when the new item is cut contents. */
    class CopyPasteAction : public StepSequencerAction
    {
    public:
        CopyPasteAction (const ControlItem& newItem, const ControlItem& oldTargetItem, int sourceSlot, int targetSlot,
                         int sourceItemIndex, int targetItemIndex);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        ControlItem newItem, oldTargetItem;
        int sourceSlot, targetSlot, sourceItemIndex, targetItemIndex;
    };

    /** Items of one slot back to that slot's factory values. The old items
        are read out of the mapping when the action is made. */
    class ClearAction : public StepSequencerAction
    {
    public:
        ClearAction (int slot, const juce::Array<int>& indexes);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override;

    private:
        int mappingSlot;
        std::vector<int> itemIndexes;
        std::vector<ControlItem> oldItems;
    };
}
