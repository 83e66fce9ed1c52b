/*
 * Keeps the CONTROL page's selection of mapping items and turns each edit into undoable actions on
 * the mapping of the host's current slot. Each field setter maps a Field through a fixed table to
 * a byte of an item's knob or track/pad part. It reads the item out of the mapping, patches a copy
 * and hands the old and new item to an action. A listener registered in attachToHost keeps
 * selected knobs in the host's knob bank; without a host, slot and bank read as 0. For a copy the
 * clipboard keeps only an item index and a slot, but for a cut it keeps a full copy of the item.
 */
#include "sequencer/edit/Q2150_ControlEditor.h"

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
        using Part = Q2150_ControlEditor::FieldPart;

        // clang-format off
        constexpr Q2150_ControlEditor::FieldPlace fieldTable[Q2150_ControlEditor::numFields] = {
            { Part::common, 0 },   { Part::common, 1 },   { Part::common, 2 },
            // knob part: Control Change, Program Change, Bank Select (LSB), Bank Select (MSB), After Touch, NRPN
            { Part::knob, 3 },     { Part::knob, 4 },     { Part::knob, 5 },     { Part::knob, 6 },
            { Part::knob, 7 },     { Part::knob, 8 },     { Part::knob, 9 },
            { Part::knob, 10 },    { Part::knob, 11 },    { Part::knob, 12 },
            { Part::knob, 13 },    { Part::knob, 14 },    { Part::knob, 15 },
            { Part::knob, 16 },    { Part::knob, 17 },
            { Part::knob, 18 },    { Part::knob, 19 },    { Part::knob, 20 },
            // track/pad part: Control Change, Note, Program Change, NRPN
            { Part::trackPad, 3 }, { Part::trackPad, 4 }, { Part::trackPad, 5 }, { Part::trackPad, 6 },
            { Part::trackPad, 7 }, { Part::trackPad, 8 }, { Part::trackPad, 9 },
            { Part::trackPad, 10 }, { Part::trackPad, 11 }, { Part::trackPad, 12 },
            { Part::trackPad, 13 }, { Part::trackPad, 14 }, { Part::trackPad, 15 }, { Part::trackPad, 16 },
        };

        // Fields per assign type, in byte order after the three common bytes.
        constexpr int knobGroupSizes[] = { 4, 3, 3, 3, 2, 3 };
        // Track/pad groups add up to 4+3+3+4 = 14 bytes after the three common ones, ending at
        // byte 16 of the 17-byte part; knob groups add up to 18 and end at byte 20 of 21.
        constexpr int trackPadGroupSizes[] = { 4, 3, 3, 4 };
        // clang-format on

        /** The byte of (group, index) in a part, or -1 outside the groups. */
        template <size_t numGroups>
        int byteOfField (const int (&groupSizes)[numGroups], int group, int index)
        {
            // For group 0 the field index is the common byte itself.
            if (group == 0)
                return juce::isPositiveAndBelow (index, 3) ? index : -1;

            // Groups count from 1, so group g's size is groupSizes[g - 1]; a group past the last,
            // or an index past its group's size, gives -1.
            if (group < 1 || group > (int) numGroups || ! juce::isPositiveAndBelow (index, groupSizes[group - 1]))
                return -1;

            // Bytes start at 3 and each earlier group adds its size: knob group 3 index 1 gives 3
            // + 1 + 4 + 3 = 11, the Bank Select (LSB) minimum in the table.
            int byte = 3 + index;
            for (int g = 1; g < group; ++g)
                byte += groupSizes[g - 1];
            return byte;
        }

        // An index outside 0-83 is neither kind, so it matches nothing.
        bool sameKind (int a, int b)
        {
            return (items::isKnob (a) && items::isKnob (b)) || (items::isTrackOrPad (a) && items::isTrackOrPad (b));
        }
    }

    Q2150_ControlEditor::Q2150_ControlEditor()
    {
        // The stored item starts as index 0 with the default knob and track/pad parts, so it never
        // holds undefined bytes.
        clipboardItem.setIndex (0);
        std::memcpy (clipboardItem.knobPart(), data::defaultKnobPart, sizeof (data::defaultKnobPart));
        std::memcpy (clipboardItem.trackPadPart(), data::defaultTrackPadPart, sizeof (data::defaultTrackPadPart));
    }

    Q2150_ControlEditor::~Q2150_ControlEditor() = default;

    void Q2150_ControlEditor::attachToHost (ApplicationHost& newHost)
    {
        // Only the first call attaches, so the listener, which captures this, is registered once.
        if (host != nullptr)
            return;

        host = &newHost;
        host->addKnobBankListener ([this] (int bank) { onKnobBankChanged (bank); });
    }

    int Q2150_ControlEditor::currentSlot() const noexcept
    {
        // The host's slot is clamped into 0-15 before it is used to look up a mapping.
        return host != nullptr ? juce::jlimit (0, numControlMappings - 1, host->getMappingSlot()) : 0;
    }

    int Q2150_ControlEditor::currentBank() const noexcept
    {
        return host != nullptr ? host->getKnobBank() : 0;
    }

    void Q2150_ControlEditor::toBank (juce::Array<int>& indexes) const
    {
        const auto bank = currentBank();
        // A knob keeps its position within a bank: with bank 2, knob 5 (position 1) becomes 2 × 4
        // + 1 = 9.
        for (auto& n : indexes)
            if (items::isKnob (n))
                n = bank * items::knobsPerBank + n % items::knobsPerBank;
    }

    void Q2150_ControlEditor::notifyMappingData() const
    {
        if (host != nullptr)
            host->notifyMappingDataChanged();
    }

    void Q2150_ControlEditor::onKnobBankChanged (int)
    {
        // The argument is unused; toBank reads the bank from the host.
        toBank (selection);
    }

    //==============================================================================
    void Q2150_ControlEditor::setSelection (const juce::Array<int>& indexes)
    {
        // With setSelection (getSelection()) the copy is skipped and the current selection is only
        // filtered again.
        if (&indexes != &selection)
            selection = indexes;

        // Only items of a mapping can be selected, so no setter ever writes outside one.
        selection.removeIf ([] (int n) { return ! items::isKnob (n) && ! items::isTrackOrPad (n); });
        toBank (selection);
        sendChangeMessage();
    }

    int Q2150_ControlEditor::getSelectionKind() const
    {
        // The kinds are bits: a knob sets 1 and a track or pad sets 2, so a mixed selection gives
        // 3 and an empty one stays 0.
        int kind = nothingSelected;
        for (auto n : selection)
            kind |= items::isKnob (n) ? onlyKnobs : onlyTracksAndPads;
        return kind;
    }

    juce::String Q2150_ControlEditor::getSelectionCaption() const
    {
        if (selection.isEmpty())
            return {};

        if (selection.size() > 1)
            return TRANS ("multiple_items_selected");

        const auto n = selection.getFirst();
        // The number shown is the global knob index plus 1, not the position in the bank: in bank
        // 2, knob 9 shows "BANK: 3 PARAM - 10".
        if (items::isKnob (n))
            return "BANK: " + juce::String (currentBank() + 1) + " PARAM - " + juce::String (n + 1);
        // Items 16-19 become the letters A-D, so item 17 gives "B".
        if (n >= items::firstTrack && n < items::firstPad)
            return "TRACK - " + juce::String::charToString ((juce::juce_wchar) ('A' + n - items::firstTrack));
        // Pads 20-83 are numbered 1-64, so item 83 gives "PAD - 64".
        if (items::isTrackOrPad (n))
            return "PAD - " + juce::String (n - items::firstPad + 1);
        return {};
    }

    //==============================================================================
    Q2150_ControlEditor::FieldPlace Q2150_ControlEditor::getFieldPlace (Field field) noexcept
    {
        // Out-of-range field values are clamped to the first or last table entry, so the lookup
        // stays inside the table.
        return fieldTable[juce::jlimit (0, numFields - 1, (int) field)];
    }

    void Q2150_ControlEditor::setField (Field field, int value)
    {
        const auto place = getFieldPlace (field);
        const auto slot = currentSlot();
        auto* mapping = data::getControlMapping (slot);

        // The transaction opens before the null check, so a missing mapping still yields a new,
        // empty transaction.
        beginNewUndoTransaction();
        if (mapping == nullptr)
            return;

        for (auto n : selection)
        {
            // getItem refreshes only the part that matches n, so the other part of oldItem and
            // newItem may hold bytes of an earlier read.
            const auto oldItem = mapping->getItem (n);
            auto newItem = oldItem;

            // A common field goes to the item's own part; a knob or track/pad field goes to that
            // part whatever the item's kind.
            const bool inKnobPart = place.part == FieldPart::knob || (place.part == FieldPart::common && items::isKnob (n));
            auto* part = inKnobPart ? newItem.knobPart() : newItem.trackPadPart();
            // Only the low 8 bits are kept: 300 stores 44 and -1 stores 255.
            part[place.byte] = static_cast<Byte> (value & 0xff);

            // Each selected item becomes its own action inside the one transaction, so a single
            // undo restores them all.
            performUndoable (std::make_unique<ItemChangeAction> (slot, oldItem, newItem));
        }
    }

    int Q2150_ControlEditor::commonValue (bool knobVariant, int group, int index) const
    {
        const auto* mapping = data::getControlMapping (currentSlot());
        if (mapping == nullptr)
            return -1;

        // Read straight from the items' parts: a read-out through the item
        // buffer would write the buffer (which files keep) and hand a knob
        // field of a pad the stale knob part of an earlier read.
        const auto byte = knobVariant ? byteOfField (knobGroupSizes, group, index) : byteOfField (trackPadGroupSizes, group, index);
        int common = -1;
        bool first = true;
        for (auto n : selection)
        {
            // Items of the other kind are skipped, so a mixed selection compares only one kind; if
            // none of that kind is selected, common stays -1.
            if (knobVariant ? ! items::isKnob (n) : ! items::isTrackOrPad (n))
                continue;

            // A negative byte (a pair outside the groups) reads as 255 for every item, so it
            // matches and returns 255.
            const int value = byte < 0 ? 255 : mapping->part (n)[byte];
            // The first item of the kind sets the value, and any later difference returns -1 at
            // once: knobs holding 5, 5 and 7 give -1.
            if (first)
                common = value;
            else if (value != common)
                return -1;
            first = false;
        }
        return common;
    }

    int Q2150_ControlEditor::getCommonKnobValue (int group, int index) const
    {
        return commonValue (true, group, index);
    }

    int Q2150_ControlEditor::getCommonPadValue (int group, int index) const
    {
        return commonValue (false, group, index);
    }

    //==============================================================================
    void Q2150_ControlEditor::clearSelection()
    {
        beginNewUndoTransaction();
        // The whole selection goes into one ClearAction.
        performUndoable (std::make_unique<ClearAction> (currentSlot(), selection));
    }

    void Q2150_ControlEditor::copyItem()
    {
        if (selection.size() == 1)
        {
            clipboardItemIndex = selection.getFirst();
            clipboardSlot = currentSlot();
            // Clearing the flag makes a later paste read from clipboardSlot instead of the stored
            // item.
            cutFlag = false;
        }
        else
        {
            forgetClipboard();
        }
    }

    void Q2150_ControlEditor::cutItem()
    {
        auto* mapping = data::getControlMapping (currentSlot());
        if (selection.size() != 1 || mapping == nullptr)
            return;

        // The item is read before it is cleared, so the clipboard holds the contents the cut
        // removes.
        clipboardItem = mapping->getItem (selection.getFirst());
        cutFlag = true;

        beginNewUndoTransaction();
        performUndoable (std::make_unique<ClearAction> (currentSlot(), selection));

        // Slot and index are recorded too, though a paste after a cut takes the stored item and
        // passes -1 as the source slot.
        clipboardSlot = currentSlot();
        clipboardItemIndex = selection.getFirst();
    }

    bool Q2150_ControlEditor::isPasteAvailable() const
    {
        // An index of -1 means there is nothing to paste, and the kind check keeps a knob's bytes
        // off a pad and the reverse.
        return selection.size() == 1 && clipboardItemIndex >= 0 && sameKind (clipboardItemIndex, selection.getFirst());
    }

    void Q2150_ControlEditor::pasteItem()
    {
        auto* targetMapping = data::getControlMapping (currentSlot());
        if (! isPasteAvailable() || targetMapping == nullptr)
            return;

        beginNewUndoTransaction();

        const auto targetSlot = currentSlot();
        // The target is read before the action so that the action carries its former contents for
        // undo.
        const auto oldTarget = targetMapping->getItem (selection.getFirst());

        if (cutFlag)
        {
            // After a cut the stored bytes are pasted, with -1 as the source slot and the cut
            // item's own index.
            performUndoable (std::make_unique<CopyPasteAction> (clipboardItem, oldTarget, -1, targetSlot,
                                                                clipboardItem.getIndex(), oldTarget.getIndex()));
            return;
        }

        // A slot outside 0-15 ends the paste after the transaction was opened, with no action.
        auto* sourceMapping = juce::isPositiveAndBelow (clipboardSlot, numControlMappings) ? data::getControlMapping (clipboardSlot) : nullptr;
        if (sourceMapping == nullptr)
            return;

        // The source's contents now, not those it had when it was copied.
        const auto newItem = sourceMapping->getItem (clipboardItemIndex);
        performUndoable (std::make_unique<CopyPasteAction> (newItem, oldTarget, clipboardSlot, targetSlot,
                                                            clipboardItemIndex, oldTarget.getIndex()));
    }

    //==============================================================================
    namespace
    {
        void resetToFactory (int slot)
        {
            // The factory mapping is in the device form and is converted into the editor form; if
            // either pointer is null, the slot is left as it is.
            const auto* factory = data::getFactoryControlMapping (slot);
            auto* mapping = data::getControlMapping (slot);
            if (factory != nullptr && mapping != nullptr)
                data::convertControlMappingFromDevice (*factory, *mapping);
        }
    }

    void Q2150_ControlEditor::resetCurrentMapping()
    {
        resetToFactory (currentSlot());

        // Not undoable, yet the data has changed since it was last saved.
        if (host != nullptr)
            host->setChanged (true);
        // This does nothing without a host.
        notifyMappingData();
    }

    void Q2150_ControlEditor::resetAllMappings()
    {
        // Each slot is reset on its own; a slot without a factory or editor mapping is skipped and
        // the others are still reset.
        for (int slot = 0; slot < numControlMappings; ++slot)
            resetToFactory (slot);

        if (host != nullptr)
            host->setChanged (true);
        notifyMappingData();
    }

    void Q2150_ControlEditor::forgetClipboard() noexcept
    {
        // An index of -1 is what isPasteAvailable tests, so paste stays off until the next copy or
        // cut.
        clipboardItemIndex = -1;
        clipboardSlot = -1;
    }
}
