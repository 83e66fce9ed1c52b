/*
 * Drives Q2150_ControlEditor through EditFixture's host and undo manager and checks the bytes it
 * leaves in the live control mappings. The selection holds item indexes whose knobs follow the
 * host's knob bank. Each setter call records one undoable action per selected item, all inside one
 * transaction. Common-value lookups compare only the items of the kind asked for. Copy keeps only
 * an item index and slot, while cut resets the item to the slot's factory contents and keeps what
 * it held. Resets restore factory contents outside the undo history, and item lookups pass through
 * the mapping's item buffer.
 */
#include "EditFixture.h"

#include "core/resources/FrameworkTranslation.h"
#include "sequencer/data/ControlMappings.h"
#include "support/MessageLoop.h"

#include <cstring>

using namespace sequencer_test;
using control::Q2150_ControlEditor;

namespace
{
    struct ControlEditorTest : EditFixture
    {
        Q2150_ControlEditor& editor() { return host->controlEditor; }

        // The slot's live record, not a copy, so tests can poke bytes into it directly, outside
        // the undo history.
        static ControlMappingRecord& mapping (int slot) { return *data::getControlMapping (slot); }

        /** The part of item n in slot s (knob part or track/pad part). */
        static std::vector<Byte> part (int slot, int n)
        {
            const auto* p = mapping (slot).part (n);
            // 21 bytes for a knob, 17 for a track or pad.
            return { p, p + ControlMappingRecord::partSize (n) };
        }

        /** Every part of a slot, without the item buffer (lookups write it). */
        static std::vector<Byte> parts (int slot)
        {
            return { mapping (slot).bytes, mapping (slot).bytes + ControlMappingRecord::itemBufferOffset };
        }

        /** Selects the items; a knob selection takes the host's knob bank, so the
            bank of the first knob given is chosen first. */
        void select (std::initializer_list<int> indexes)
        {
            for (auto n : indexes)
            {
                // setSelection keeps a knob's position within a bank and places it in the host's
                // current bank (with bank 2, knob 1 reads back as 9), so the bank has to be set
                // before selecting.
                if (items::isKnob (n))
                {
                    host->setKnobBank (n / items::knobsPerBank);
                    break;
                }
            }
            editor().setSelection (juce::Array<int> (indexes));
        }
        // One entry per transaction that can still be undone.
        int transactions() const { return undo.getUndoDescriptions().size(); }
    };

    // The factory contents of a knob and of a pad, written out by hand.
    std::vector<Byte> factoryKnob (int k)
    {
        const Byte ccNumbers[] = { 43, 39, 16, 17 };
        // The factory knob in editor form: assign type 1 at byte 2, then the CC number at byte 4
        // by its position in a bank of four.
        return { 0, 0, 1, 0, ccNumbers[k % 4], 0, 127, 0, 0, 127, 0, 0, 127, 0, 0, 127, 0, 127, 0, 0, 127 };
    }
}

TEST_F (ControlEditorTest, SelectionFollowsTheKnobBankAndNamesItself)
{
    const auto english = createFrameworkTranslation ("en");
    ASSERT_NE (english, nullptr);
    // The captions need the English framework translation; setCurrentMappings takes ownership of
    // the new object, and the reset at the end keeps it out of later tests.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (*english));

    host->setKnobBank (2);
    // Position 1 in bank 2 is knob 2 * 4 + 1 = 9; the caption counts banks and knobs from 1, hence
    // BANK: 3 and PARAM - 10.
    editor().setSelection (juce::Array<int> (1));
    EXPECT_EQ (editor().getSelection(), juce::Array<int> (9));
    EXPECT_EQ (editor().getSelectionCaption(), "BANK: 3 PARAM - 10");

    host->setKnobBank (0);
    // The selection follows the bank: back in bank 0 the same position reads as knob 1.
    EXPECT_EQ (editor().getSelection(), juce::Array<int> (1));
    EXPECT_EQ (editor().getSelectionCaption(), "BANK: 1 PARAM - 2");

    struct Case
    {
        std::initializer_list<int> selection;
        int kind;
        const char* caption;
    };
    // clang-format off
    const Case cases[] = {
        { {},       0, "" },
        { { 16 },   2, "TRACK - A" },
        { { 17 },   2, "TRACK - B" },
        { { 20 },   2, "PAD - 1" },
        { { 83 },   2, "PAD - 64" },
        { { 3, 2 }, 1, "(Multiple items selected)" },
        { { 1, 83 }, 3, "(Multiple items selected)" },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        select (c.selection);
        // Kinds seen here: 0 for nothing, 1 for knobs only, 2 for a track or pad, 3 for knobs with
        // tracks or pads.
        EXPECT_EQ (editor().getSelectionKind(), c.kind) << c.caption;
        EXPECT_EQ (editor().getSelectionCaption(), c.caption);
    }

    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

TEST_F (ControlEditorTest, SettingTheSelectionSendsAChangeMessage)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
        int changes = 0;
    } counter;
    editor().addChangeListener (&counter);

    editor().setSelection (juce::Array<int> (4, 20));
    // Change messages are posted, not sent at once, so the message loop is pumped until the
    // listener counts one.
    EXPECT_TRUE (test_support::pumpUntil ([&] { return counter.changes == 1; }));

    host->setKnobBank (3);
    // Delivers anything already posted, so a message from the bank change would be counted before
    // the check.
    test_support::deliverPosted();
    EXPECT_EQ (counter.changes, 1) << "a bank change remaps without a message";
    EXPECT_EQ (editor().getSelection(), juce::Array<int> (12, 20)) << "bank 0's knob 4 is knob 0, now in bank 3";

    editor().removeChangeListener (&counter);
}

TEST_F (ControlEditorTest, OneTransactionForAFieldOfSeveralItems)
{
    int dataCalls = 0;
    // Each action, done or undone, calls the host's mapping-data listeners once.
    host->addMappingDataListener ([&] { ++dataCalls; });
    host->setMappingSlot (2);
    select ({ 4, 5, 30 });
    const auto before = parts (2);

    // One call records one action per selected item: knobs 4 and 5 and pad 30, all in one
    // transaction.
    editor().setMidiChannel (5);
    EXPECT_EQ (dataCalls, 3) << "each action tells the mapping-data listeners";
    EXPECT_EQ (transactions(), 1);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 3);
    EXPECT_EQ (part (2, 4)[0], 5);
    EXPECT_EQ (part (2, 5)[0], 5);
    EXPECT_EQ (part (2, 30)[0], 5) << "byte 0 of the pad's track/pad part";

    undo.undo();
    EXPECT_EQ (parts (2), before) << "one undo restores all three";
    // Undoing the three actions calls the listeners three more times.
    EXPECT_EQ (dataCalls, 6);

    // A knob field on pads: nothing visible, one transaction all the same.
    select ({ 30, 31 });
    editor().setKnobCcMax (1);
    EXPECT_EQ (parts (2), before);
    // Still one transaction: the undo left none to undo, and this call adds one with an action per
    // pad even though no byte changes.
    EXPECT_EQ (transactions(), 1);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);

    // Nothing selected: nothing changes, and nothing to undo.
    undo.clearUndoHistory();
    select ({});
    editor().setAssignType (3);
    // With no item selected no action is recorded, so there is nothing to undo.
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (ControlEditorTest, EverySetterWritesItsByte)
{
    using Setter = void (Q2150_ControlEditor::*) (int);
    struct Case
    {
        Setter setter;
        bool knob, pad; // which parts it writes
        int byte;
    };
    // clang-format off
    const Case cases[] = {
        { &Q2150_ControlEditor::setMidiChannel,             true,  true,   0 },
        { &Q2150_ControlEditor::setMidiTx,                  true,  true,   1 },
        { &Q2150_ControlEditor::setAssignType,              true,  true,   2 },
        { &Q2150_ControlEditor::setKnobCcOption,            true,  false,  3 },
        { &Q2150_ControlEditor::setKnobCcNumber,            true,  false,  4 },
        { &Q2150_ControlEditor::setKnobCcMin,               true,  false,  5 },
        { &Q2150_ControlEditor::setKnobCcMax,               true,  false,  6 },
        { &Q2150_ControlEditor::setKnobProgramChangeLoop,   true,  false,  7 },
        { &Q2150_ControlEditor::setKnobProgramChangeMin,    true,  false,  8 },
        { &Q2150_ControlEditor::setKnobProgramChangeMax,    true,  false,  9 },
        { &Q2150_ControlEditor::setKnobBankLsbLoop,         true,  false, 10 },
        { &Q2150_ControlEditor::setKnobBankLsbMin,          true,  false, 11 },
        { &Q2150_ControlEditor::setKnobBankLsbMax,          true,  false, 12 },
        { &Q2150_ControlEditor::setKnobBankMsbLoop,         true,  false, 13 },
        { &Q2150_ControlEditor::setKnobBankMsbMin,          true,  false, 14 },
        { &Q2150_ControlEditor::setKnobBankMsbMax,          true,  false, 15 },
        { &Q2150_ControlEditor::setKnobAfterTouchMin,       true,  false, 16 },
        { &Q2150_ControlEditor::setKnobAfterTouchMax,       true,  false, 17 },
        { &Q2150_ControlEditor::setKnobNrpnOption,          true,  false, 18 },
        { &Q2150_ControlEditor::setKnobNrpnLsb,             true,  false, 19 },
        { &Q2150_ControlEditor::setKnobNrpnMsb,             true,  false, 20 },
        { &Q2150_ControlEditor::setPadCcPlayMode,           false, true,   3 },
        { &Q2150_ControlEditor::setPadCcNumber,             false, true,   4 },
        { &Q2150_ControlEditor::setPadCcOnValue,            false, true,   5 },
        { &Q2150_ControlEditor::setPadCcOffValue,           false, true,   6 },
        { &Q2150_ControlEditor::setPadNotePlayMode,         false, true,   7 },
        { &Q2150_ControlEditor::setPadNoteNumber,           false, true,   8 },
        { &Q2150_ControlEditor::setPadNoteVelocity,         false, true,   9 },
        { &Q2150_ControlEditor::setPadProgramChangeNumber,  false, true,  10 },
        { &Q2150_ControlEditor::setPadProgramChangeLsb,     false, true,  11 },
        { &Q2150_ControlEditor::setPadProgramChangeMsb,     false, true,  12 },
        { &Q2150_ControlEditor::setPadNrpnOption,           false, true,  13 },
        { &Q2150_ControlEditor::setPadNrpnDataValue,        false, true,  14 },
        { &Q2150_ControlEditor::setPadNrpnLsb,              false, true,  15 },
        { &Q2150_ControlEditor::setPadNrpnMsb,              false, true,  16 },
    };
    // clang-format on
    static_assert (std::size (cases) == 35);

    // A knob and a pad together, so each setter must leave the part of the other kind alone.
    const int knob = 6, pad = 40;
    select ({ knob, pad });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.byte);
        const auto knobBefore = part (0, knob), padBefore = part (0, pad);

        (editor().*c.setter) (0x1ab); // the low 8 bits are stored
        auto knobExpected = knobBefore, padExpected = padBefore;
        if (c.knob)
            knobExpected[(size_t) c.byte] = 0xab;
        if (c.pad)
            padExpected[(size_t) c.byte] = 0xab;
        EXPECT_EQ (part (0, knob), knobExpected);
        EXPECT_EQ (part (0, pad), padExpected);
        // Two actions for every setter, one per selected item, even when only one kind is written.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);

        // The common read-back of the same field.
        if (c.byte >= 3)
        {
            // Field bytes from 3 on split into groups of these sizes: knob bytes 3-20 form groups
            // 1-6 and pad bytes 3-16 form groups 1-4; group 0 is bytes 0-2.
            const auto& sizes = c.knob ? std::vector<int> { 4, 3, 3, 3, 2, 3 } : std::vector<int> { 4, 3, 3, 4 };
            int group = 1, index = c.byte - 3;
            // Turns the byte into a group and index: knob byte 16 is index 13, passes groups of 4,
            // 3, 3 and 3, and lands at group 5, index 0.
            while (index >= sizes[(size_t) group - 1])
                index -= sizes[(size_t) group++ - 1];
            // With the one item alone selected, the common value is that item's byte.
            editor().setSelection (juce::Array<int> (c.knob ? knob : pad));
            EXPECT_EQ (c.knob ? editor().getCommonKnobValue (group, index) : editor().getCommonPadValue (group, index), 0xab);
            select ({ knob, pad });
        }

        // Undoing before the next case keeps every case starting from the same bytes.
        undo.undo();
        EXPECT_EQ (part (0, knob), knobBefore);
        EXPECT_EQ (part (0, pad), padBefore);
    }
}

TEST_F (ControlEditorTest, CommonValues)
{
    // Assign types 1 and 6 are set straight in the record, outside the undo history.
    mapping (0).part (1)[2] = 1;
    mapping (0).part (2)[2] = 6;

    select ({ 1, 2 });
    // -1 marks values that differ; 255 marks a group or index with no field.
    EXPECT_EQ (editor().getCommonKnobValue (0, 2), -1) << "assign types 1 and 6 differ";
    EXPECT_EQ (editor().getCommonKnobValue (0, 0), 0) << "both on channel 0";
    EXPECT_EQ (editor().getCommonKnobValue (7, 0), 255) << "no such group";
    EXPECT_EQ (editor().getCommonKnobValue (5, 2), 255) << "After Touch has two fields";

    select ({ 2 });
    EXPECT_EQ (editor().getCommonKnobValue (0, 2), 6);

    select ({ 21, 22 });
    // Items 21 and 22 are pads 2 and 3, whose factory notes are 48 + 1 and 48 + 2.
    EXPECT_EQ (editor().getCommonPadValue (2, 1), -1) << "notes 49 and 50";
    EXPECT_EQ (editor().getCommonPadValue (2, 2), 64) << "velocity";
    select ({ 22 });
    EXPECT_EQ (editor().getCommonPadValue (2, 1), 50);

    select ({});
    // An empty selection has no common value, so even the shared channel 0 reads -1.
    EXPECT_EQ (editor().getCommonKnobValue (0, 0), -1);
}

TEST_F (ControlEditorTest, CommonValuesOfAMixedSelectionCompareEachKindOnlyAndWriteNothing)
{
    // Knob 1 and knob 2 agree on CC number 40; pad 21 (Note) and pad 22 agree
    // on velocity 90 but not with the knobs' bytes at the same places.
    mapping (0).part (1)[4] = 40;
    mapping (0).part (2)[4] = 40;
    mapping (0).part (21)[9] = 90;
    mapping (0).part (22)[9] = 90;
    mapping (0).part (21)[0] = 3;
    mapping (0).part (22)[0] = 3;
    mapping (0).part (1)[0] = 3;
    mapping (0).part (2)[0] = 5;

    // Kinds interleaved, so a lookup that mixed them up would compare a knob byte with a pad byte.
    select ({ 21, 1, 22, 2 });
    // The whole 1540-byte record, item buffer included.
    const auto before = std::vector<Byte> (mapping (0).bytes, mapping (0).bytes + ControlMappingRecord::size);

    EXPECT_EQ (editor().getCommonKnobValue (1, 1), 40) << "the pads' bytes are no knob fields";
    EXPECT_EQ (editor().getCommonPadValue (2, 2), 90) << "the knobs' bytes are no pad fields";
    EXPECT_EQ (editor().getCommonPadValue (0, 0), 3);
    EXPECT_EQ (editor().getCommonKnobValue (0, 0), -1) << "knob channels 3 and 5";
    EXPECT_EQ (std::vector<Byte> (mapping (0).bytes, mapping (0).bytes + ControlMappingRecord::size), before)
        << "a lookup leaves the item buffer alone";

    select ({ 21, 22 });
    // With only pads selected, a knob lookup has nothing to compare and gives -1.
    EXPECT_EQ (editor().getCommonKnobValue (0, 0), -1) << "no knob selected";
    EXPECT_EQ (editor().getCommonPadValue (0, 0), 3);
}

TEST_F (ControlEditorTest, IndexesOutsideTheItemsAreNeverSelected)
{
    const auto before = parts (0);
    // Indexes below 0 or above 83 are dropped, leaving only pad 1.
    editor().setSelection ({ -1, 20, 84, 85, 86, 87, 147 });
    EXPECT_EQ (editor().getSelection(), juce::Array<int> ({ 20 }));

    editor().setMidiChannel (7);
    EXPECT_EQ (part (0, 20)[0], 7);
    auto expected = before;
    // Byte 0 of item 20's part, at 408, is the only byte expected to change.
    expected[(size_t) ControlMappingRecord::partOffset (20)] = 7;
    EXPECT_EQ (parts (0), expected) << "nothing but pad 1 changed";
}

TEST_F (ControlEditorTest, CopyThenChangeThenPasteTakesTheLiveContents)
{
    host->setMappingSlot (1);
    select ({ 3 });
    // Copy records the item index and slot, not the bytes.
    editor().copyItem();
    EXPECT_EQ (editor().getClipboardItemIndex(), 3);
    EXPECT_EQ (editor().getClipboardSlot(), 1);

    editor().setKnobCcNumber (99);
    const auto changed3 = part (1, 3);

    select ({ 7 });
    ASSERT_TRUE (editor().isPasteAvailable());
    // Paste reads knob 3's bytes now, so the CC change made after the copy comes across.
    editor().pasteItem();
    EXPECT_EQ (part (1, 7), changed3);
    // Two transactions: the CC change and the paste.
    EXPECT_EQ (transactions(), 2);

    undo.undo();
    // Undo restores knob 7's factory bytes, CC 17 at position 3 of its bank.
    EXPECT_EQ (part (1, 7), factoryKnob (7));

    // A pad cannot take a knob's contents.
    select ({ 20 });
    EXPECT_FALSE (editor().isPasteAvailable());
    editor().pasteItem();
    // After the undo one transaction is left, and the refused paste adds none.
    EXPECT_EQ (transactions(), 1);
}

TEST_F (ControlEditorTest, CutClearsToTheSlotsFactoryValues)
{
    host->setMappingSlot (1);
    select ({ 3 });
    editor().setAssignType (6);
    editor().setKnobNrpnLsb (5);
    const auto atCut = part (1, 3);

    // Cut keeps knob 3's current bytes for pasting and writes slot 1's factory knob over it.
    editor().cutItem();
    EXPECT_EQ (part (1, 3), factoryKnob (3)) << "the factory mapping, not the defaults of a new one";
    // data::defaultKnobPart, a new mapping's knob part, differs from the factory knob, so this
    // shows which one the cut used.
    EXPECT_NE (part (1, 3), std::vector<Byte> (data::defaultKnobPart, data::defaultKnobPart + 21));
    EXPECT_TRUE (editor().isClipboardCut());

    select ({ 7 });
    editor().pasteItem();
    EXPECT_EQ (part (1, 7), atCut) << "the contents knob 3 had at the cut";

    select ({ 11 });
    editor().pasteItem();
    EXPECT_EQ (part (1, 11), atCut) << "the clipboard stays";
    // Five transactions: two field changes, the cut and two pastes.
    EXPECT_EQ (transactions(), 5);
}

TEST_F (ControlEditorTest, CopyWithTwoItemsForgetsTheClipboard)
{
    select ({ 3 });
    editor().copyItem();
    ASSERT_EQ (editor().getClipboardItemIndex(), 3);

    select ({ 3, 4 });
    // With more than one item selected, copy clears the clipboard instead of keeping one of the
    // items.
    editor().copyItem();
    EXPECT_EQ (editor().getClipboardItemIndex(), -1);
    EXPECT_EQ (editor().getClipboardSlot(), -1);
    select ({ 4 });
    EXPECT_FALSE (editor().isPasteAvailable());
}

TEST_F (ControlEditorTest, ResetsAreNotUndoableButCountAsChanges)
{
    int dataCalls = 0;
    host->addMappingDataListener ([&] { ++dataCalls; });

    for (bool all : { false, true })
    {
        SCOPED_TRACE (all ? "all" : "current");
        undo.clearUndoHistory();
        host->setChanged (false);
        dataCalls = 0;

        host->setMappingSlot (4);
        select ({ 2 });
        editor().copyItem();
        // Each slot's knob 2 gets one undoable change, and the clipboard points at knob 2 of slot
        // 4.
        editor().setKnobCcNumber (1);
        host->setMappingSlot (9);
        select ({ 2 });
        editor().setKnobCcNumber (2);
        dataCalls = 0;

        // A reset of all slots brings back slot 4 too; a reset of the current slot touches slot 9
        // only.
        if (all)
            editor().resetAllMappings();
        else
            editor().resetCurrentMapping();

        EXPECT_EQ (part (9, 2), factoryKnob (2));
        EXPECT_EQ (part (4, 2)[4], all ? 16 : 1);
        // The reset tells the listeners once, however many slots it writes.
        EXPECT_EQ (dataCalls, 1);
        EXPECT_TRUE (host->isChanged()) << "the title shows the change";
        EXPECT_TRUE (undo.canUndo()) << "the history stays";
        EXPECT_EQ (editor().getClipboardItemIndex(), 2) << "and the clipboard";

        undo.undo();
        // The undone change had written 2 over a 16, so undo writes 16, the reset's value, not the
        // 2 the reset replaced.
        EXPECT_EQ (part (9, 2)[4], 16) << "undo does not bring the old values back";
    }
}

TEST_F (ControlEditorTest, UndoAndRedoChangeTheSlotTheEditWasMadeIn)
{
    struct Case
    {
        const char* what;
        std::function<void (Q2150_ControlEditor&)> edit;
    };
    const Case cases[] = {
        { "field", [] (auto& e) { e.setMidiTx (2); } },
        { "clear", [] (auto& e) { e.clearSelection(); } },
        { "paste", [] (auto& e) { e.pasteItem(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from the factory contents of every slot and an empty history.
        ASSERT_EQ (data::file::loadFactoryDefaults(), 0);
        undo.clearUndoHistory();

        // Slot 3's knob 2 differs from the factory, so a clear changes it.
        host->setMappingSlot (3);
        mapping (3).part (2)[1] = 1;
        select ({ 0 });
        // Knob 0 is copied for the paste case; its factory CC 43 differs from knob 2's 16.
        editor().copyItem();
        select ({ 2 });
        const auto before3 = parts (3);

        // The edit gets a transaction of its own, so one undo takes back exactly that edit.
        undo.beginNewTransaction();
        c.edit (editor());
        const auto after3 = parts (3);
        ASSERT_NE (after3, before3);

        // The host moves to slot 5 first, so undo and redo must act on slot 3, not the current
        // slot.
        host->setMappingSlot (5);
        const auto slot5 = parts (5);

        undo.undo();
        EXPECT_EQ (parts (3), before3);
        EXPECT_EQ (parts (5), slot5);

        undo.redo();
        EXPECT_EQ (parts (3), after3);
        EXPECT_EQ (parts (5), slot5);
    }
}

TEST_F (ControlEditorTest, ItemLookupGoesThroughTheItemBuffer)
{
    auto& m = mapping (0);
    // getItem writes the index and the part of the item's kind into the record's item buffer, then
    // returns the 44 buffer bytes.
    const auto knob = m.getItem (5);
    EXPECT_EQ (knob.getIndex(), 5);
    EXPECT_EQ (0, std::memcmp (knob.knobPart(), m.part (5), 21));

    const auto pad = m.getItem (20);
    EXPECT_EQ (pad.getIndex(), 20);
    EXPECT_EQ (0, std::memcmp (pad.trackPadPart(), m.part (20), 17));
    // A pad lookup writes only the index and the track/pad part, so the knob part still holds knob
    // 5's bytes.
    EXPECT_EQ (0, std::memcmp (pad.knobPart(), m.part (5), 21)) << "the knob part of the last knob read";
    EXPECT_EQ (0, std::memcmp (m.bytes + 1496, pad.bytes, 44)) << "the buffer is part of the mapping";

    const auto outside = m.getItem (84);
    EXPECT_EQ (outside.getIndex(), 84);
    // Index 84 is stored, but neither part is written, so both keep what pad 20's lookup left.
    EXPECT_EQ (0, std::memcmp (outside.bytes + 4, pad.bytes + 4, 40));

    // setItem writes only the part of the item's own kind.
    auto changed = pad;
    changed.knobPart()[4] = 77;
    changed.trackPadPart()[8] = 99;
    const auto before = parts (0);
    // The knob-part change is ignored for a pad; only track/pad byte 8 lands, at 408 + 8.
    m.setItem (changed);
    auto expected = before;
    expected[(size_t) ControlMappingRecord::partOffset (20) + 8] = 99;
    EXPECT_EQ (parts (0), expected);

    changed.setIndex (-1);
    m.setItem (changed);
    EXPECT_EQ (parts (0), expected) << "an index outside 0-83 writes nothing";
}
