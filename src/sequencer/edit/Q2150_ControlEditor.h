#pragma once

#include "sequencer/data/Records.h"

#include <juce_events/juce_events.h>

namespace plavion_editor::q2150
{
    class ApplicationHost;
}

namespace plavion_editor::q2150::control
{
    /**
        The selection of control items on the CONTROL page and every change of
        the items of a mapping: the per-field setters of the bottom panel,
        clear, copy, cut and paste of one item, and the resets of whole
        mappings. It always works on the mapping of the host's current slot.

        Every item change is an undoable action; each setter, clear, cut and
        paste is one transaction. Change messages (asynchronous) tell the
        device picture and the bottom panel that the selection changed.

        Embedded in the application host. Message thread only.
    */
    class Q2150_ControlEditor : public juce::ChangeBroadcaster
    {
    public:
        Q2150_ControlEditor();
        ~Q2150_ControlEditor() override;

        /** On the first call only: remembers the host and follows its knob bank. */
        void attachToHost (ApplicationHost& host);

        /** Every selected knob moves to the same position in the host's bank;
            tracks and pads stay. No change message. */
        void onKnobBankChanged (int bank);

        //==============================================================================
        /** Replaces the selection (knobs taken into the host's bank, indexes
            outside 0-83 dropped) and sends a change message. */
        void setSelection (const juce::Array<int>& indexes);
        const juce::Array<int>& getSelection() const noexcept { return selection; }

        enum SelectionKind {
            nothingSelected = 0,
            onlyKnobs = 1,
            onlyTracksAndPads = 2,
            knobsAndTracksOrPads = 3
        };
        int getSelectionKind() const;

        /** "BANK: 3 PARAM - 10", "TRACK - B", "PAD - 64", the translation of
            "multiple_items_selected" for two or more items, or empty. */
        juce::String getSelectionCaption() const;

        //==============================================================================
        /** Which part a field lives in: common fields go to a knob's knob part
            and to a track's or pad's track/pad part. */
        enum class FieldPart {
            common,
            knob,
            trackPad
        };

        enum Field {
            midiChannel,
            midiTx,
            assignType,
            knobCcOption,
            knobCcNumber,
            knobCcMin,
            knobCcMax,
            knobProgramChangeLoop,
            knobProgramChangeMin,
            knobProgramChangeMax,
            knobBankLsbLoop,
            knobBankLsbMin,
            knobBankLsbMax,
            knobBankMsbLoop,
            knobBankMsbMin,
            knobBankMsbMax,
            knobAfterTouchMin,
            knobAfterTouchMax,
            knobNrpnOption,
            knobNrpnLsb,
            knobNrpnMsb,
            padCcPlayMode,
            padCcNumber,
            padCcOnValue,
            padCcOffValue,
            padNotePlayMode,
            padNoteNumber,
            padNoteVelocity,
            padProgramChangeNumber,
            padProgramChangeLsb,
            padProgramChangeMsb,
            padNrpnOption,
            padNrpnDataValue,
            padNrpnLsb,
            padNrpnMsb,
            numFields
        };

        struct FieldPlace
        {
            FieldPart part;
            int byte; // within the knob part or the track/pad part
        };
        static FieldPlace getFieldPlace (Field field) noexcept;

        /** Stores the value's low 8 bits in the field of every selected item, as
            one transaction; an empty selection still opens it and changes nothing. */
        void setField (Field field, int value);

        void setMidiChannel (int value) { setField (midiChannel, value); }
        void setMidiTx (int value) { setField (midiTx, value); }
        void setAssignType (int value) { setField (assignType, value); }
        void setKnobCcOption (int value) { setField (knobCcOption, value); }
        void setKnobCcNumber (int value) { setField (knobCcNumber, value); }
        void setKnobCcMin (int value) { setField (knobCcMin, value); }
        void setKnobCcMax (int value) { setField (knobCcMax, value); }
        void setKnobProgramChangeLoop (int value) { setField (knobProgramChangeLoop, value); }
        void setKnobProgramChangeMin (int value) { setField (knobProgramChangeMin, value); }
        void setKnobProgramChangeMax (int value) { setField (knobProgramChangeMax, value); }
        void setKnobBankLsbLoop (int value) { setField (knobBankLsbLoop, value); }
        void setKnobBankLsbMin (int value) { setField (knobBankLsbMin, value); }
        void setKnobBankLsbMax (int value) { setField (knobBankLsbMax, value); }
        void setKnobBankMsbLoop (int value) { setField (knobBankMsbLoop, value); }
        void setKnobBankMsbMin (int value) { setField (knobBankMsbMin, value); }
        void setKnobBankMsbMax (int value) { setField (knobBankMsbMax, value); }
        void setKnobAfterTouchMin (int value) { setField (knobAfterTouchMin, value); }
        void setKnobAfterTouchMax (int value) { setField (knobAfterTouchMax, value); }
        void setKnobNrpnOption (int value) { setField (knobNrpnOption, value); }
        void setKnobNrpnLsb (int value) { setField (knobNrpnLsb, value); }
        void setKnobNrpnMsb (int value) { setField (knobNrpnMsb, value); }
        void setPadCcPlayMode (int value) { setField (padCcPlayMode, value); }
        void setPadCcNumber (int value) { setField (padCcNumber, value); }
        void setPadCcOnValue (int value) { setField (padCcOnValue, value); }
        void setPadCcOffValue (int value) { setField (padCcOffValue, value); }
        void setPadNotePlayMode (int value) { setField (padNotePlayMode, value); }
        void setPadNoteNumber (int value) { setField (padNoteNumber, value); }
        void setPadNoteVelocity (int value) { setField (padNoteVelocity, value); }
        void setPadProgramChangeNumber (int value) { setField (padProgramChangeNumber, value); }
        void setPadProgramChangeLsb (int value) { setField (padProgramChangeLsb, value); }
        void setPadProgramChangeMsb (int value) { setField (padProgramChangeMsb, value); }
        void setPadNrpnOption (int value) { setField (padNrpnOption, value); }
        void setPadNrpnDataValue (int value) { setField (padNrpnDataValue, value); }
        void setPadNrpnLsb (int value) { setField (padNrpnLsb, value); }
        void setPadNrpnMsb (int value) { setField (padNrpnMsb, value); }

        /** The value (0-255) of a field when every selected knob (or every
            selected track and pad) holds the same one, else -1; -1 when no
            item of that kind is selected. Group 0 index 0-2 are the common
            fields; group g >= 1 is the fields of assign type g. A pair outside
            the groups reads as 255. Reads only: the mapping's item buffer
            stays as it is. */
        int getCommonKnobValue (int group, int index) const;
        int getCommonPadValue (int group, int index) const;

        //==============================================================================
        /** Every selected item back to its slot's factory values; one undo step,
            also when nothing is selected. */
        void clearSelection();

        /** With exactly one item selected it becomes the clipboard's item (its
            live contents are read at paste time); otherwise the clipboard is
            forgotten. */
        void copyItem();

        /** With exactly one item selected: its contents go to the clipboard and
            it is cleared to the factory values, as one undo step. */
        void cutItem();

        /** Pastes the clipboard's item onto the one selected item, as one undo
            step; does nothing unless isPasteAvailable(). The clipboard stays. */
        void pasteItem();

        /** Exactly one item selected, a clipboard item, and both knobs or both
            tracks/pads. */
        bool isPasteAvailable() const;

        /** The current slot, or every slot, back to its factory mapping. Not
            undoable: the undo history and the clipboard stay, and the data
            counts as changed. */
        void resetCurrentMapping();
        void resetAllMappings();

        //==============================================================================
        int getClipboardItemIndex() const noexcept { return clipboardItemIndex; }
        int getClipboardSlot() const noexcept { return clipboardSlot; }
        bool isClipboardCut() const noexcept { return cutFlag; }
        const ControlItem& getClipboardItem() const noexcept { return clipboardItem; }

        /** Clipboard item index and slot -1 (the cut contents stay). */
        void forgetClipboard() noexcept;

        /** The selection becomes empty; no change message. */
        void emptySelection() noexcept { selection.clearQuick(); }

    private:
        int currentSlot() const noexcept;
        int currentBank() const noexcept;
        void toBank (juce::Array<int>& indexes) const;
        int commonValue (bool knobVariant, int group, int index) const;
        void notifyMappingData() const;

        juce::Array<int> selection;
        ApplicationHost* host = nullptr;
        int clipboardItemIndex = -1;
        int clipboardSlot = -1;
        bool cutFlag = false;
        ControlItem clipboardItem {};

        JUCE_DECLARE_NON_COPYABLE (Q2150_ControlEditor)
    };
}
