/*
 * Checks NoteCcSlider, a slider for CC numbers 0 to 128 that can show and read values as note
 * names, and checks that each model's slider type behaves as the shared one. parseNoteText turns
 * typed text into a number, and getValueFromText and getTextFromValue follow the note mode, with
 * 128 shown as dashes in both modes. The typed suite runs one check against each model's type
 * through a NoteCcSlider reference.
 */
#include "models/shared/NoteCcSlider.h"
#include "models/families/wexlo/Q2090NoteCcSlider.h"
#include "models/q2060/gui/Q2060EditComponents.h"
#include "models/q2070/gui/Q2070EditComponents.h"
#include "models/q2110/gui/Q2110EditComponents.h"
#include "models/q2120/gui/Q2120EditComponents.h"

#include <gtest/gtest.h>

namespace note_cc_slider_test
{
    TEST (NoteCcSlider, TypedNoteNamesGiveTheirNumbers)
    {
        // Octaves start at -1, so a note is 12 × (octave + 1) + semitone: C#3 is 12 × 4 + 1 = 49,
        // and G9 is 120 + 7 = 127. Surrounding blanks are trimmed, a run of dashes gives 128, bare
        // digits are read as a number, and anything else gives 0.
        const struct
        {
            const char* typed;
            int value;
        } cases[] {
            { "c4", 60 },
            { "C4", 60 },
            { " c4 ", 60 },
            { "C#3", 49 },
            { "c#-1", 1 },
            { "a-1", 9 },
            { "c-1", 0 },
            { "G9", 127 },
            { "A0", 21 },
            { "  d#2 ", 39 },
            { "-", 128 },
            { "---", 128 },
            { "61", 61 },
            { "60", 60 },
            { "h4", 0 },
            { "H3", 0 },
            { "", 0 },
            { "c", 0 },
            { "cx", 0 },
            { "c#", 0 }, // ends after the sharp: no octave, no note
            { "c#x", 0 },
            { "xyz", 0 },
        };
        for (const auto& c : cases)
            EXPECT_EQ (NoteCcSlider::parseNoteText (c.typed), c.value) << '"' << c.typed << '"';
    }

    TEST (NoteCcSlider, LongNumbersStayWithinTheSlidersRange)
    {
        // Read unbounded, these octaves and numbers overflow an int before
        // the slider's range could bound them.
        for (const auto* typed : { "c99999999999", "99999999999", "c#99999999999999999999" })
        {
            SCOPED_TRACE (typed);
            // Only a lower bound is pinned; the exact result for such an octave or number is left
            // free.
            EXPECT_GE (NoteCcSlider::parseNoteText (typed), 128);
        }
        // A huge negative octave must come out negative rather than wrapping to a large positive
        // value.
        EXPECT_LT (NoteCcSlider::parseNoteText ("c-99999999999"), 0);

        NoteCcSlider slider ("CcNumber");
        // Whole steps from 0 to 128, where 128 is the value shown as dashes.
        slider.setRange (0.0, 128.0, 1.0);
        slider.setNoteMode (true);
        for (const auto* typed : { "c99999999999", "c-99999999999", "99999999999" })
        {
            SCOPED_TRACE (typed);
            // juce::Slider::setValue limits the value to the range, so a parse that stays on the
            // right side of the range ends inside 0 to 128.
            slider.setValue (slider.getValueFromText (typed), juce::dontSendNotification);
            EXPECT_GE (slider.getValue(), 0.0);
            EXPECT_LE (slider.getValue(), 128.0);
        }
    }

    TEST (NoteCcSlider, ShowsNotesInNoteModeNumbersOtherwiseAndDashesForNotUsed)
    {
        NoteCcSlider slider ("CcNumber");
        slider.setRange (0.0, 128.0, 1.0);
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);

        // A new slider starts in number mode.
        EXPECT_FALSE (slider.isNoteMode());
        EXPECT_EQ (slider.getTextFromValue (64.0), "64");
        EXPECT_EQ (slider.getTextFromValue (128.0), "---");
        EXPECT_EQ (slider.getValueFromText ("64"), 64.0);

        slider.setValue (39.0, juce::dontSendNotification);
        // The value is set before the switch, so the switch itself must refresh the text box,
        // which is checked below.
        slider.setNoteMode (true);
        EXPECT_EQ (slider.getTextFromValue (39.0), "D#2");
        EXPECT_EQ (slider.getTextFromValue (60.0), "C4");
        EXPECT_EQ (slider.getTextFromValue (128.0), "---");
        EXPECT_EQ (slider.getValueFromText ("C4"), 60.0);
        EXPECT_EQ (slider.getValueFromText ("-"), 128.0);

        // The text box shows the mode at once.
        juce::Label* box = nullptr;
        // With IncDecButtons and TextBoxLeft, the slider's text box is a Label child; the loop
        // keeps the last Label it finds.
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                box = label;
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getText(), "D#2");
        slider.setNoteMode (false);
        EXPECT_EQ (box->getText(), "39");

        // Once the value text is hidden, every value reads as empty text, a note as much as a
        // number.
        slider.setValueTextVisible (false);
        EXPECT_EQ (slider.getTextFromValue (128.0), "");
        EXPECT_EQ (slider.getTextFromValue (39.0), "");
    }
}

namespace note_cc_slider_test
{
    // Each model's name for the slider is the shared slider and nothing more.
    template <typename Slider>
    class EveryModelsNoteCcSlider : public ::testing::Test
    {
    };

    using ModelSliders = ::testing::Types<Q2020NoteCcSlider, Q2060NoteCcSlider, Q2070NoteCcSlider, Q2090NoteCcSlider,
                                          Q2110NoteCcSlider, Q2120NoteCcSlider>;
    // Runs the typed test once for each type listed in ModelSliders.
    TYPED_TEST_SUITE (EveryModelsNoteCcSlider, ModelSliders);

    TYPED_TEST (EveryModelsNoteCcSlider, ShowsNumbersNotesAndDashesAndReadsNotes)
    {
        TypeParam slider ("CcNumber");
        // This binding compiles only if the model type derives from NoteCcSlider, and every call
        // below goes through the shared base.
        NoteCcSlider& shared = slider;
        shared.setRange (0.0, 128.0, 1.0);
        shared.setSliderStyle (juce::Slider::IncDecButtons);
        shared.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);

        EXPECT_EQ (shared.getTextFromValue (64.0), "64");
        EXPECT_EQ (shared.getTextFromValue (128.0), "---");

        shared.setValue (62.0, juce::dontSendNotification);
        EXPECT_EQ (shared.getTextFromValue (62.0), "62");
        shared.setNoteMode (true);
        EXPECT_EQ (shared.getTextFromValue (62.0), "D4");
        EXPECT_EQ (shared.getTextFromValue (128.0), "---");
        EXPECT_EQ (shared.getValueFromText ("c#4"), 61.0);
        EXPECT_EQ (shared.getValueFromText ("-"), 128.0);

        shared.setValueTextVisible (false);
        EXPECT_EQ (shared.getTextFromValue (62.0), "");
    }
}
