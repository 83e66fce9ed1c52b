/*
 * Undoable edits of control mappings: changing one item, pasting part of an item onto another, and
 * resetting items to the slot's factory settings. Each action keeps what it needs to apply and
 * reverse itself, and writes through a slot lookup that ignores slots out of range. After every
 * perform and undo it tells the application host, if one exists, that mapping data changed.
 */
#include "sequencer/actions/ControlActions.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/FactoryData.h"

#include <cstring>

namespace plavion_editor::q2150::control
{
    namespace
    {
        ControlMappingRecord* mappingOf (int slot)
        {
            // An out-of-range slot gives null, which makes every write to it do nothing.
            return juce::isPositiveAndBelow (slot, numControlMappings) ? data::getControlMapping (slot) : nullptr;
        }

        void setItemIn (int slot, const ControlItem& item)
        {
            if (auto* mapping = mappingOf (slot))
                mapping->setItem (item);
        }

        void mappingDataChanged()
        {
            // With no host instance nobody is notified, but the change itself is still made.
            if (auto* host = ApplicationHost::peekInstance())
                host->notifyMappingDataChanged();
        }
    }

    //==============================================================================
    ItemChangeAction::ItemChangeAction (int slot, const ControlItem& oldItemIn, const ControlItem& newItemIn)
        : mappingSlot (slot), oldItem (oldItemIn), newItem (newItemIn)
    {
    }

    bool ItemChangeAction::perform()
    {
        setItemIn (mappingSlot, newItem);
        mappingDataChanged();
        return true;
    }

    bool ItemChangeAction::undo()
    {
        setItemIn (mappingSlot, oldItem);
        mappingDataChanged();
        return true;
    }

    //==============================================================================
    CopyPasteAction::CopyPasteAction (const ControlItem& newItemIn, const ControlItem& oldTargetItemIn, int sourceSlotIn,
                                      int targetSlotIn, int sourceItemIndexIn, int targetItemIndexIn)
        : newItem (newItemIn), oldTargetItem (oldTargetItemIn), sourceSlot (sourceSlotIn), targetSlot (targetSlotIn),
          sourceItemIndex (sourceItemIndexIn), targetItemIndex (targetItemIndexIn)
    {
    }

    bool CopyPasteAction::perform()
    {
        // The part of the target's kind, whatever kind the source was.
        const auto target = oldTargetItem.getIndex();
        // Only the raw bytes of the target's kind are overwritten. A knob target takes
        // knobPartSize bytes of the new item's knob part and a track or pad target its track/pad
        // part. Any other kind is left as it was, though the change is still announced.
        if (auto* mapping = mappingOf (targetSlot))
        {
            if (items::isKnob (target))
                std::memcpy (mapping->part (target), newItem.knobPart(), ControlMappingRecord::knobPartSize);
            else if (items::isTrackOrPad (target))
                std::memcpy (mapping->part (target), newItem.trackPadPart(), ControlMappingRecord::trackPadPartSize);
        }

        mappingDataChanged();
        return true;
    }

    bool CopyPasteAction::undo()
    {
        // Undo puts back the whole saved target item, which covers whatever perform overwrote.
        setItemIn (targetSlot, oldTargetItem);
        mappingDataChanged();
        return true;
    }

    //==============================================================================
    ClearAction::ClearAction (int slot, const juce::Array<int>& indexes)
        : mappingSlot (slot), itemIndexes (indexes.begin(), indexes.end())
    {
        oldItems.reserve (itemIndexes.size());
        // Old items are read when the action is built, in index order, so it must be made before
        // the clear is applied. For a bad slot none are kept and undo restores nothing.
        if (auto* mapping = mappingOf (mappingSlot))
            for (auto n : itemIndexes)
                oldItems.push_back (mapping->getItem (n));
    }

    std::size_t ClearAction::getKeptBytes() const
    {
        // Capacities are counted, so reserved but unused room counts too.
        return sizeof (*this) + itemIndexes.capacity() * sizeof (int) + oldItems.capacity() * sizeof (ControlItem);
    }

    bool ClearAction::perform()
    {
        // The slot's factory mapping, not the defaults of a new mapping.
        ControlMappingRecord factory;
        // Starts from the defaults of a new mapping and lays the device's factory mapping over
        // them only if the slot has one.
        data::initControlMapping (factory);
        if (const auto* device = data::getFactoryControlMapping (mappingSlot))
            data::convertControlMappingFromDevice (*device, factory);

        for (auto n : itemIndexes)
            setItemIn (mappingSlot, factory.getItem (n));

        mappingDataChanged();
        return true;
    }

    bool ClearAction::undo()
    {
        for (const auto& item : oldItems)
            setItemIn (mappingSlot, item);

        mappingDataChanged();
        return true;
    }
}
