/*
 * Tests the host's scale editor and global parameter editor on top of EditFixture. ScaleEditorTest
 * reads and writes scale records directly as 36 bytes: a 12-byte name, then an enable byte and a
 * value byte for each of the twelve notes, the layout setScale and enabledNotes use. The tests
 * check how many undo actions each edit records and whether it opens its own transaction or joins
 * the caller's. They also check the name rules, the preset table and the storing of received
 * scales. For globals, a value beyond its bounds is clamped when stored, while undo puts back the
 * exact earlier byte.
 */
#include "EditFixture.h"

#include "sequencer/data/GlobalParameters.h"
#include "sequencer/data/ReceivedData.h"
#include "support/OutsideBytes.h"

#include <algorithm>
#include <cstring>

using namespace sequencer_test;

namespace
{
    struct ScaleEditorTest : EditFixture
    {
        scale::Q2150_ScaleEditor& editor() { return host->scaleEditor; }
        static ScaleRecord& scaleRecord (int n) { return data::getScales()[n]; }
        static std::vector<Byte> scaleBytes (int n) { return { scaleRecord (n).bytes, scaleRecord (n).bytes + ScaleRecord::size }; }

        /** The enabled notes of scale n as names, "C D E". */
        static juce::String enabledNotes (int n)
        {
            // Indexed by note number, with C as note 0.
            static const char* names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
            juce::StringArray enabled;
            for (int note = 0; note < 12; ++note)
                if (scaleRecord (n).bytes[12 + 2 * note] != 0)
                    enabled.add (names[note]);
            return enabled.joinIntoString (" ");
        }

        static void setScale (int n, const char* name, std::initializer_list<int> enabledNotesIn, int value)
        {
            auto& s = scaleRecord (n);
            // Clearing all bytes first zero-pads a short name and disables every note not listed.
            // The name is copied without its terminating zero.
            std::memset (s.bytes, 0, sizeof (s.bytes));
            std::memcpy (s.bytes, name, std::strlen (name));
            for (int note : enabledNotesIn)
                s.bytes[12 + 2 * note] = 1;
            // The same value goes into every value byte at 13 + 2 * note, whether or not the note
            // is enabled.
            for (int note = 0; note < 12; ++note)
                s.bytes[13 + 2 * note] = (Byte) value;
        }
    };
}

TEST_F (ScaleEditorTest, ResetOfOneScaleIsOneTransactionOfTwentyFiveActions)
{
    setScale (2, "OLD", { 0, 4, 7 }, 0xce); // three notes, value -50
    const auto before = scaleBytes (2);
    host->currentScale.set (2);

    editor().resetCurrentScale();
    EXPECT_EQ (undo.getUndoDescriptions().size(), 1);
    // 25 matches one action for each of the twelve enable bytes and twelve value bytes, plus one
    // for the name.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 25);

    // All twelve notes on at 0, the name "INIT".
    Byte expected[36] = { 'I', 'N', 'I', 'T' };
    // The value bytes stay 0 in expected, so the reset must zero every value.
    for (int note = 0; note < 12; ++note)
        expected[12 + 2 * note] = 1;
    EXPECT_EQ (0, std::memcmp (scaleRecord (2).bytes, expected, 36));

    undo.undo();
    EXPECT_EQ (scaleBytes (2), before) << "one undo brings back the name and every note";
}

TEST_F (ScaleEditorTest, ResetAllScalesIsOneTransaction)
{
    for (int n = 0; n < numScales; ++n)
        setScale (n, "X", { n }, 3);

    editor().resetAllScales();
    EXPECT_EQ (undo.getUndoDescriptions().size(), 1);
    // 150 is the one-scale count of 25 repeated across the scales.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 150);
    for (int n = 0; n < numScales; ++n)
    {
        EXPECT_EQ (editor().getScaleName (n), "INIT");
        EXPECT_EQ (enabledNotes (n), "C C# D D# E F F# G G# A A# B");
    }

    undo.undo();
    for (int n = 0; n < numScales; ++n)
        EXPECT_EQ (editor().getScaleName (n), "X");
}

TEST_F (ScaleEditorTest, PresetsAndTheMajorScale)
{
    // Some rows of the preset table, notes by name.
    struct Case
    {
        int index;
        const char* name;
        const char* notes;
    };
    // clang-format off
    const Case cases[] = {
        {  0, "Chromatic",        "C C# D D# E F F# G G# A A# B" },
        {  1, "Major",            "C D E F G A B" },
        {  2, "Minor",            "C D D# F G G# A#" },
        { 12, "Hirajoshi 1",      "C C# F G G#" },
        { 18, "Diminished",       "C D D# F F# G# A B" },
        { 22, "Chinese",          "C E F# G B" },
        { 28, "Romanian",         "C D D# F# G A A#" },
    };
    // clang-format on

    setScale (1, "MY SCALE", { 1, 3, 6, 8, 10 }, 7);
    host->currentScale.set (1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (scale::Q2150_ScaleEditor::getPresetName (c.index), c.name);

        // A fresh transaction per preset keeps each action count to that preset alone.
        undo.beginNewTransaction();
        editor().applyPresetToCurrentScale (c.index);
        // 24 is an enable and a value for each of the twelve notes, with no action for the name.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 24);
        EXPECT_EQ (enabledNotes (1), c.notes);
        for (int note = 0; note < 12; ++note)
            EXPECT_EQ (scaleRecord (1).bytes[13 + 2 * note], 0) << "every value 0";
        EXPECT_EQ (editor().getScaleName (1), "MY SCALE") << "the name stays";
    }

    // Both 29 and -1 fall outside the preset table and give an empty name.
    EXPECT_EQ (scale::Q2150_ScaleEditor::getPresetName (29), "");
    EXPECT_EQ (scale::Q2150_ScaleEditor::getPresetName (-1), "");
}

TEST_F (ScaleEditorTest, NameRules)
{
    struct Case
    {
        const char* what;
        const char* name;
        bool stored;
        const char* field; // the 12 name bytes when stored
    };
    // clang-format off
    const Case cases[] = {
        { "lower case to upper case",    "bass 1",        true,  "BASS 1\0\0\0\0\0\0" },
        { "twelve characters, no zero",  "ABCDEFGHIJKL",  true,  "ABCDEFGHIJKL" },
        { "cut to twelve",               "abcdefghijklmn", true, "ABCDEFGHIJKL" },
        { "the allowed signs",           "%*+-./ 09",     true,  "%*+-./ 09\0\0\0" },
        { "empty",                       "",              true,  "\0\0\0\0\0\0\0\0\0\0\0\0" },
        { "underscore refused",          "BASS_1",        false, nullptr },
        { "number sign refused",         "#5",            false, nullptr },
        { "comma refused",               "A,B",           false, nullptr },
    };
    // clang-format on

    setScale (3, "OLD NAME", { 0, 1 }, 5);
    // Taken once: each stored rename is undone and each refused one changes nothing, so every case
    // starts from "OLD NAME" and these notes.
    const auto notesBefore = scaleBytes (3);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        undo.clearUndoHistory();
        view.calls.clear();
        const auto before = scaleBytes (3);

        // The rename records into the transaction opened here, which the count of 1 below relies
        // on.
        undo.beginNewTransaction();
        editor().renameScale (3, c.name);

        if (! c.stored)
        {
            EXPECT_EQ (scaleBytes (3), before);
            EXPECT_FALSE (undo.canUndo()) << "no undo step";
            // A refused name sends scalesChanged so the page can show the stored name again, and
            // adds no action.
            EXPECT_EQ (view.calls, (std::vector<std::string> { "scalesChanged" }));
            continue;
        }

        EXPECT_EQ (0, std::memcmp (scaleRecord (3).bytes, c.field, 12));
        EXPECT_EQ (0, std::memcmp (scaleRecord (3).bytes + 12, notesBefore.data() + 12, 24)) << "the notes stay";
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

        undo.undo();
        EXPECT_EQ (scaleBytes (3), before) << "the old name back, padded with zero bytes";
    }
}

// A name from the device or a file need not be text: it reads with a mark
// for each bad stretch, and a rename's undo gives its bytes back, not the
// marks.
TEST_F (ScaleEditorTest, ANameThatIsNotTextReadsWithMarksAndARenameIsUndoneToItsBytes)
{
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        // An empty name and note 3 at value 2 give the case bytes a known record to land in.
        setScale (1, "", { 3 }, 2);
        std::memcpy (scaleRecord (1).bytes, c.bytes.data(), c.bytes.size());
        auto expected = scaleBytes (1);
        const auto zero = std::find (expected.begin(), expected.begin() + ScaleRecord::nameSize, 0);
        // If the case bytes contain no zero, find returns the end of the name and nothing is
        // filled. With "AB", a zero and "CD", the expected name becomes "AB" followed by ten
        // zeros.
        std::fill (zero, expected.begin() + ScaleRecord::nameSize, 0); // the name ends at its first zero byte

        EXPECT_EQ (editor().getScaleName (1), test_support::textOf (c.shownToZero));

        undo.clearUndoHistory();
        undo.beginNewTransaction();
        // The lower-case input is stored as "NEW", following the upper-case rule above.
        editor().renameScale (1, "new");
        EXPECT_EQ (editor().getScaleName (1), "NEW");
        undo.undo();
        // Undo gives back the raw bytes up to the first zero, not the text with marks that
        // getScaleName showed.
        EXPECT_EQ (scaleBytes (1), expected);
    }
}

TEST_F (ScaleEditorTest, ValuesEnablesAndClear)
{
    setScale (0, "S", { 2 }, 0);
    host->currentScale.set (0);

    undo.beginNewTransaction();
    // -50 is stored at note 4's value byte, 13 + 8, as 0xce, its two's-complement byte (256 - 50 =
    // 206).
    editor().setCurrentScaleValue (4, -50);
    // Note 2, enabled by setScale, turns off; note 5 turns on.
    editor().toggleCurrentScaleStep (2);
    editor().toggleCurrentScaleStep (5);
    EXPECT_EQ (scaleRecord (0).bytes[13 + 8], 0xce);
    EXPECT_EQ (editor().getCurrentScaleValue (4), -50);
    EXPECT_FALSE (editor().isCurrentScaleStepEnabled (2));
    EXPECT_TRUE (editor().isCurrentScaleStepEnabled (5));
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 3) << "they join the caller's transaction";

    const auto before = scaleBytes (0);
    // The clear opens a transaction of its own, so there are two descriptions: the caller's three
    // actions, then the clear.
    editor().clearCurrentScale();
    EXPECT_EQ (scaleBytes (0), std::vector<Byte> (36, 0));
    EXPECT_EQ (undo.getUndoDescriptions().size(), 2);
    // Reverts only the clear, back to the state after the three edits.
    undo.undo();
    EXPECT_EQ (scaleBytes (0), before);
}

TEST_F (ScaleEditorTest, NoDataFromTheDeviceZeroesTheScaleAndCountsAsAChange)
{
    setScale (4, "KEEP", { 0 }, 1);
    // setScale writes the record directly, so it does not count as a change.
    EXPECT_FALSE (host->hasUnsavedChanges());

    // A null record zeroes all 36 bytes and marks the host changed.
    data::storeReceivedScale (4, nullptr);
    EXPECT_EQ (scaleBytes (4), std::vector<Byte> (36, 0));
    EXPECT_TRUE (host->isChanged());
    EXPECT_TRUE (host->makeWindowTitle().endsWith (" *"));

    // Clearing the flag lets the next check see only the second store's mark.
    host->setChanged (false);
    // Value-initialised, so the eleven characters copied below leave the twelfth name byte zero.
    ScaleRecord received {};
    std::memcpy (received.bytes, "FROM DEVICE", 11);
    data::storeReceivedScale (4, &received);
    EXPECT_EQ (editor().getScaleName (4), "FROM DEVICE");
    EXPECT_TRUE (host->isChanged());
}

//==============================================================================
TEST_F (EditFixture, GlobalValueAboveMaximumIsStoredAsMaximumAndUndoneExactly)
{
    auto& set = *data::getGlobalParameters();
    struct Case
    {
        int id, value, stored;
    };
    // clang-format off
    const Case cases[] = {
        {   2, 300, 4 },   // bounds 1-4; 300 is cut to 44, then clamped
        {   2,   0, 1 },
        {  17,  12, 9 },   // bounds 0-9
        {  29, 250, 200 }, // bounds 0-200
        { 167,   7, 7 },
    };
    // clang-format on

    // An earlier edit that no undo of the cases may touch.
    host->globalEditor.changeGlobalValue (1, 2);
    ASSERT_EQ (data::getGlobalValue (set, 1), 2);

    // Each case's undo must reach back only as far as its own change; parameter 1 staying at 2
    // shows the earlier edit was not merged into the same step.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto before = data::getGlobalValue (set, c.id);
        view.calls.clear();

        host->globalEditor.changeGlobalValue (c.id, c.value);
        EXPECT_EQ (data::getGlobalValue (set, c.id), c.stored);
        // Exactly one globalChanged per edit.
        EXPECT_EQ (view.calls, (std::vector<std::string> { "globalChanged" }));

        undo.undo();
        EXPECT_EQ (data::getGlobalValue (set, c.id), before);
        EXPECT_EQ (data::getGlobalValue (set, 1), 2) << "nothing of the earlier edit";
    }

    // A value outside bounds a file brought: undo puts that very byte back.
    auto* triple = data::globalParameterSlot (set, 3);
    triple[1] = 0; // bounds 0-0
    triple[2] = 1; // value 1 outside them
    // Asking for 1 against bounds of 0 to 0 stores 0, and the undo must write back the file's 1,
    // not a clamped copy.
    host->globalEditor.changeGlobalValue (3, 1);
    EXPECT_EQ (data::getGlobalValue (set, 3), 0);
    undo.undo();
    EXPECT_EQ (data::getGlobalValue (set, 3), 1);
    // The direct writes to the slot left no undo step, so the set is put back to its init state
    // here.
    data::initGlobalParameters (set);
}
