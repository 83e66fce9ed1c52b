// The SCALE page inside the editor: the notes' gestures and where their undo
// transactions begin, typed values, the scale list, the presets and the
// rename.

#include "EditorFixture.h"

#include "sequencer/gui/Q2150_ScalePage.h"

#include <set>
#include <variant>

namespace
{
    using namespace editor_test;

    // Builds a juce::MouseEvent on target with zero pressure, orientation, rotation and tilt, a
    // single click, and the same time for the event and the press; it counts as dragged only when
    // position differs from downPosition.
    juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position, juce::Point<float> downPosition)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &target, &target, now, downPosition, now, 1, position != downPosition);
    }

    /** The user's gestures on one note. */
    struct Click
    {
    };
    struct Drag
    {
        // Each value is the pointer's y in the note's pixels; a smaller y means higher, so moving
        // up raises the note's value.
        std::vector<float> moves; // pointer heights after the press at 40
    };
    struct Wheel
    {
        // Passed as juce::MouseWheelDetails::deltaY; in the cases below, a positive value lowers
        // the note and zero or a negative value raises it.
        float deltaY;
    };
    struct Type
    {
        // Replaces the whole content of the value label's editor before the label commits it.
        const char* text;
    };
    using Gesture = std::variant<Click, Drag, Wheel, Type>;

    class ScalePageTest : public PageTest<EditorView::scalePage>
    {
    protected:
        Q2150_ScalePage& page() { return editor->getScalePage(); }

        ScaleRecord& scale (int n) { return data::getScales()[n]; }

        // Writes the enable byte and the value byte directly; the value is stored as a signed
        // byte, so -7 becomes 249.
        void setNote (int n, int note, bool enabled, int value)
        {
            scale (n).bytes[ScaleRecord::enableOffset (note)] = enabled ? 1 : 0;
            scale (n).bytes[ScaleRecord::valueOffset (note)] = static_cast<std::uint8_t> (static_cast<std::int8_t> (value));
        }

        // The name sits at the start of the record; the first nameSize bytes are zeroed before the
        // copy.
        void setName (int n, const char* name)
        {
            std::memset (scale (n).bytes, 0, ScaleRecord::nameSize);
            std::memcpy (scale (n).bytes, name, std::strlen (name));
        }

        /** Stored data shown, no undo history. */
        void startFresh()
        {
            undo.clearUndoHistory();
            page().refresh();
        }

        int transactions() const { return undo.getUndoDescriptions().size(); }

        // Every pointer gesture happens at x 30 with the press at y 40, inside the note.
        void perform (Q2150_ScaleComponent& note, const Gesture& gesture)
        {
            if (std::holds_alternative<Click> (gesture))
            {
                note.mouseDown (mouseAt (note, { 30.0f, 40.0f }, { 30.0f, 40.0f }));
                note.mouseUp (mouseAt (note, { 30.0f, 40.0f }, { 30.0f, 40.0f }));
            }
            else if (const auto* drag = std::get_if<Drag> (&gesture))
            {
                note.mouseDown (mouseAt (note, { 30.0f, 40.0f }, { 30.0f, 40.0f }));
                for (const auto y : drag->moves)
                    note.mouseDrag (mouseAt (note, { 30.0f, y }, { 30.0f, 40.0f }));
                note.mouseUp (mouseAt (note, { 30.0f, drag->moves.back() }, { 30.0f, 40.0f }));
            }
            else if (const auto* wheel = std::get_if<Wheel> (&gesture))
            {
                juce::MouseWheelDetails details {};
                details.deltaY = wheel->deltaY;
                note.mouseWheelMove (mouseAt (note, { 30.0f, 40.0f }, { 30.0f, 40.0f }), details);
            }
            else if (const auto* type = std::get_if<Type> (&gesture))
            {
                auto& label = note.getValueLabel();
                // hideEditor (false) keeps the typed text, so the label commits it as if the user
                // had pressed return; the ASSERT ends perform early if no editor opened.
                label.showEditor();
                ASSERT_NE (label.getCurrentTextEditor(), nullptr);
                label.getCurrentTextEditor()->setText (type->text, false);
                label.hideEditor (false);
            }
        }
    };

    //==============================================================================
    TEST_F (ScalePageTest, EachGestureIsOneTransactionAndValuesStayInRange)
    {
        // A drag applies each move's change since the previous move, and a step that would leave
        // -50..49 is dropped rather than clamped: from 45, the move to 30 (+10, giving 55) is
        // lost, then the move to 28 (+2) gives 47.
        struct Case
        {
            const char* what;
            bool enabled;
            int value;
            std::vector<Gesture> gestures;
            // Only a click, or a drag that rounds to no distance, toggles the note; a drag changes
            // only the value, so a disabled note stays disabled.
            bool enabledAfter;
            int valueAfter;
            // Zero when the gesture stored nothing, as with a refused typed value or a wheel step
            // at the range's end.
            int transactionsAfter;
        };

        // clang-format off
        const Case cases[] = {
            { "a click toggles",                         false, 12, { Click {} },                  true,  12,  1 },
            { "a click toggles back",                    true,  12, { Click {} },                  false, 12,  1 },
            { "a drag 10 px up raises by 10",            true,  12, { Drag { { 35.0f, 30.0f } } }, true,  22,  1 },
            { "a drag down lowers",                      false, 0,  { Drag { { 47.0f } } },        false, -7,  1 },
            { "a move that rounds to no distance clicks", false, 3, { Drag { { 40.3f } } },        true,  3,   1 },
            { "a step out of range is lost, not clamped", true, 45, { Drag { { 30.0f, 28.0f } } }, true,  47,  1 },
            { "the drag's last step alone would leave",  true,  48, { Drag { { 39.0f, 37.0f } } }, true,  49,  1 },
            { "the wheel up at -50 does nothing",        true, -50, { Wheel { 0.5f } },            true,  -50, 0 },
            { "the wheel down raises by one",            true, -50, { Wheel { -0.5f } },           true,  -49, 1 },
            { "a wheel without vertical move raises",    true,  0,  { Wheel { 0.0f } },            true,  1,   1 },
            { "the wheel down at 49 does nothing",       true,  49, { Wheel { -1.0f } },           true,  49,  0 },
            { "two wheel steps, two transactions",       true,  0,  { Wheel { 1.0f }, Wheel { 1.0f } }, true, -2, 2 },
            { "typed 50 is refused",                     true,  12, { Type { "50" } },             true,  12,  0 },
            { "typed -50 is taken",                      true,  12, { Type { "-50" } },            true,  -50, 1 },
            { "typed 7a is refused",                     true,  12, { Type { "7a" } },             true,  12,  0 },
            { "cleared text is 0",                       true,  12, { Type { "" } },               true,  0,   1 },
            { "digits up to the first other character",  true,  12, { Type { "5-3" } },            true,  5,   1 },
            { "a lone minus is 0",                       true,  12, { Type { "-" } },              true,  0,   1 },
            { "a huge number is refused",                true,  12, { Type { "99999999999999999999" } }, true, 12, 0 },
            { "spaces are refused",                      true,  12, { Type { " 5" } },             true,  12,  0 },
        };
        // clang-format on

        constexpr int n = 2, noteIndex = 4;
        host->currentScale.set (n);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            setNote (n, noteIndex, c.enabled, c.value);
            // Taken before startFresh, so the final comparison covers every change the gestures
            // made and their undo reversed.
            const auto before = scale (n);
            startFresh();

            auto& note = page().getNote (noteIndex);
            for (const auto& gesture : c.gestures)
                perform (note, gesture);

            EXPECT_EQ (scale (n).isNoteEnabled (noteIndex), c.enabledAfter);
            EXPECT_EQ (scale (n).getNoteValue (noteIndex), c.valueAfter);
            // Checks the label's text against the stored value, so a refused entry must also put
            // the old text back.
            EXPECT_EQ (note.getValueLabel().getText(), juce::String (c.valueAfter)) << "the label shows what is stored";
            EXPECT_EQ (transactions(), c.transactionsAfter);

            // Undoing everything must restore the record byte for byte, proving no transaction
            // left a partial change.
            while (undo.canUndo())
                undo.undo();
            EXPECT_EQ (std::memcmp (scale (n).bytes, before.bytes, ScaleRecord::size), 0) << "undo restores the note";
        }
    }

    TEST_F (ScalePageTest, NoteNamesShowTheEnableStateAndWhitenWhilePressed)
    {
        constexpr int noteIndex = 7;
        host->currentScale.set (0);
        auto& note = page().getNote (noteIndex);

        const auto colours = [&] {
            // Only the top 60 px is sampled; the value label starts at y 67, so just the note's
            // name is checked for colour.
            const auto image = note.createComponentSnapshot (note.getLocalBounds().withHeight (60), false);
            std::set<juce::uint32> found;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    found.insert (image.getPixelAt (x, y).getARGB());
            return found;
        };

        struct Case
        {
            bool enabled, pressed;
            juce::uint32 colour, notColour;
        };
        const Case cases[] = {
            { true, false, Q2150_ScaleComponent::enabledColour, Q2150_ScaleComponent::disabledColour },
            { false, false, Q2150_ScaleComponent::disabledColour, Q2150_ScaleComponent::enabledColour },
            { false, true, Q2150_ScaleComponent::pressedColour, Q2150_ScaleComponent::disabledColour },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.enabled << c.pressed);
            setNote (0, noteIndex, c.enabled, 0);
            startFresh();
            // The press is left without a release so the snapshot shows the pressed state.
            if (c.pressed)
                note.mouseDown (mouseAt (note, { 30.0f, 40.0f }, { 30.0f, 40.0f }));

            const auto found = colours();
            EXPECT_EQ (found.count (c.colour), 1u);
            EXPECT_EQ (found.count (c.notColour), 0u);

            if (c.pressed)
            {
                // Once the pointer moves, the pressed colour disappears; releasing afterwards
                // leaves the note unpressed for the next case.
                note.mouseDrag (mouseAt (note, { 30.0f, 30.0f }, { 30.0f, 40.0f }));
                EXPECT_EQ (colours().count (Q2150_ScaleComponent::pressedColour), 0u) << "not while dragging";
                note.mouseUp (mouseAt (note, { 30.0f, 30.0f }, { 30.0f, 40.0f }));
            }
        }
    }

    // The bottom part fills the last 407 of the 702 px, starting at y 295.
    TEST_F (ScalePageTest, TheLayoutAtTheEditorsSize)
    {
        EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 30, 1282, 702));
        EXPECT_EQ (page().getTitle().getBounds(), juce::Rectangle<int> (0, 10, 1282, 87));
        EXPECT_EQ (page().getTitle().captionLabel.getText(), "USER SCALE:");
        EXPECT_EQ (page().getBottom().getBounds(), juce::Rectangle<int> (0, 702 - 407, 1282, 407));

        // Columns of (1282 - 144) / 12 = 94 px from 72, half a note further
        // right; between the title and the bottom part.
        for (int i = 0; i < Q2150_ScalePage::numNotes; ++i)
            EXPECT_EQ (page().getNote (i).getBounds(), juce::Rectangle<int> (72 + 94 * i + 37, 87 + 104 - 42, 75, 84)) << i;
        EXPECT_EQ (page().getNote (0).getValueLabel().getBounds(), juce::Rectangle<int> (22, 67, 30, 17));

        EXPECT_EQ (page().getBottom().getTemplateButton().getBounds(), juce::Rectangle<int> (34, 10, 200, 30));
        // Rows start at y 67 and step 49 px, each 37 high, leaving a 12 px gap between them.
        for (int i = 0; i < Q2150_ScaleBottomComponent::numRows; ++i)
            EXPECT_EQ (page().getBottom().getRow (i).getBounds(), juce::Rectangle<int> (44, 67 + 49 * i, 428, 37)) << i;
    }

    TEST_F (ScalePageTest, ClickingARowMakesItsScaleCurrentAndTheRowsShowWhichHaveNotes)
    {
        for (int n = 0; n < numScales; ++n)
        {
            // Every scale is wiped and given a name "SCALE n", so a row's colour depends only on
            // the notes set below.
            std::memset (scale (n).bytes, 0, ScaleRecord::size);
            setName (n, ("SCALE " + juce::String (n)).toRawUTF8());
        }
        setNote (1, 0, true, 0);
        setNote (3, 5, true, 17);
        // Scale 4 has a value but no enabled note; its row must still show the empty colour.
        setNote (4, 11, false, 9); // a value without an enabled note
        host->currentScale.set (0);
        startFresh();

        // Row index 3 is labelled "4"; a press alone, with no release, selects its scale.
        auto& row4 = page().getBottom().getRow (3);
        row4.mouseDown (mouseAt (row4, { 10.0f, 10.0f }, { 10.0f, 10.0f }));

        EXPECT_EQ (host->currentScale.get(), 3);
        EXPECT_EQ (page().getTitle().nameLabel.getText(), "SCALE 3");
        EXPECT_EQ (page().getNote (5).getValueLabel().getText(), "17");
        EXPECT_EQ (transactions(), 0) << "choosing a scale is no edit";

        // Returns the first of the three row colours found in the snapshot, checked in the order
        // current, enabled, empty, or 0 when none appears.
        const auto colourOf = [] (LabelLike& row) {
            const auto image = row.createComponentSnapshot (row.getLocalBounds(), false);
            std::set<juce::uint32> found;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    found.insert (image.getPixelAt (x, y).getARGB());
            for (const auto colour : { LabelLike::currentColour, LabelLike::enabledColour, LabelLike::emptyColour })
                if (found.count (colour) > 0)
                    return colour;
            return juce::uint32 {};
        };

        // clang-format off
        const juce::uint32 expected[] = { LabelLike::emptyColour, LabelLike::enabledColour, LabelLike::emptyColour,
                                          LabelLike::currentColour, LabelLike::emptyColour, LabelLike::emptyColour };
        // clang-format on
        for (int i = 0; i < Q2150_ScaleBottomComponent::numRows; ++i)
        {
            auto& row = page().getBottom().getRow (i);
            // The row text is its one-based number followed by the scale's name.
            EXPECT_EQ (row.text, juce::String (i + 1) + " SCALE " + juce::String (i)) << i;
            EXPECT_EQ (colourOf (row), expected[i]) << i;
        }

        // The current scale with no enabled note is still the accent.
        std::memset (scale (3).bytes + ScaleRecord::nameSize, 0, ScaleRecord::size - ScaleRecord::nameSize);
        page().refresh();
        EXPECT_EQ (colourOf (page().getBottom().getRow (3)), LabelLike::currentColour);
    }

    TEST_F (ScalePageTest, APresetIsOneUndoStepForAllTwelveNotes)
    {
        const auto menu = Q2150_ScaleBottomComponent::makePresetMenu();
        juce::StringArray texts;
        std::vector<int> ids;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            texts.add (it.getItem().text);
            ids.push_back (it.getItem().itemID);
            EXPECT_TRUE (it.getItem().isEnabled);
            EXPECT_FALSE (it.getItem().isTicked);
        }
        // The menu has 29 items with ids 1 to 29, so an item's id is one more than its index.
        ASSERT_EQ (texts.size(), 29);
        EXPECT_EQ (ids.front(), 1);
        EXPECT_EQ (ids.back(), 29);
        EXPECT_EQ (texts[0], "Chromatic");
        ASSERT_EQ (texts.indexOf ("Dorian"), 5);

        host->currentScale.set (1);
        for (int note = 0; note < ScaleRecord::numNotes; ++note)
            setNote (1, note, note % 3 == 0, note * 4 - 20);
        setName (1, "MINE");
        const auto before = scale (1);
        startFresh();

        // Choice 0 is what a dismissed juce::PopupMenu returns, and it must leave the scale
        // untouched.
        Q2150_ScaleBottomComponent::applyPresetChoice (0);
        EXPECT_EQ (transactions(), 0) << "a closed menu changes nothing";

        // Id 6 is the item at index 5, "Dorian"; the pattern below marks each enabled semitone
        // with 'x'.
        Q2150_ScaleBottomComponent::applyPresetChoice (6);
        const char* dorian = "x.xx.x.x.xx.";
        for (int note = 0; note < ScaleRecord::numNotes; ++note)
        {
            EXPECT_EQ (scale (1).isNoteEnabled (note), dorian[note] == 'x') << note;
            EXPECT_EQ (scale (1).getNoteValue (note), 0) << note;
            EXPECT_EQ (page().getNote (note).getValueLabel().getText(), "0") << note;
        }
        EXPECT_EQ (page().getTitle().nameLabel.getText(), "MINE") << "the name stays";
        EXPECT_EQ (transactions(), 1);

        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (std::memcmp (scale (1).bytes, before.bytes, ScaleRecord::size), 0);
        EXPECT_FALSE (undo.canUndo());
        // The label shows the restored value, so the page is refreshed after the undo too.
        EXPECT_EQ (page().getNote (3).getValueLabel().getText(), "-8");
    }

    TEST_F (ScalePageTest, RenameIsUpperCasedOneUndoStepAndARefusedNameShowsTheStoredOne)
    {
        host->currentScale.set (5);
        setName (5, "OLD");
        startFresh();

        // Commits the typed text through the title's name label just as a user edit would.
        const auto rename = [&] (const char* text) {
            auto& label = page().getTitle().nameLabel;
            label.showEditor();
            ASSERT_NE (label.getCurrentTextEditor(), nullptr);
            label.getCurrentTextEditor()->setText (text, false);
            label.hideEditor (false);
        };

        struct Case
        {
            const char* typed;
            const char* stored;
            int transactions;
        };
        // Names are upper-cased and cut to 12 characters, "bad!" is refused with no transaction,
        // and an empty name is stored as empty in one step.
        const Case cases[] = {
            { "my scale 42", "MY SCALE 42", 1 },
            { "a much longer name", "A MUCH LONGE", 1 },
            { "bad!", "OLD", 0 },
            { "", "", 1 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.typed);
            setName (5, "OLD");
            startFresh();

            rename (c.typed);
            EXPECT_EQ (host->scaleEditor.getScaleName (5), c.stored);
            EXPECT_EQ (page().getTitle().nameLabel.getText(), c.stored);
            // The row for index 5 shows "6 " before the stored name.
            EXPECT_EQ (page().getBottom().getRow (5).text, juce::String ("6 ") + c.stored);
            EXPECT_EQ (transactions(), c.transactions);

            // Only a stored rename made an undo step; undoing it must restore "OLD" in the data
            // and on the title.
            if (c.transactions > 0)
            {
                ASSERT_TRUE (undo.undo());
                EXPECT_FALSE (undo.canUndo());
                EXPECT_EQ (host->scaleEditor.getScaleName (5), "OLD");
                EXPECT_EQ (page().getTitle().nameLabel.getText(), "OLD");
            }
        }
    }
}
