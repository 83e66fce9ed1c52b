/*
 * Checks how the shared note/CC slider turns typed text into numbers and numbers back into text.
 * Note names count from C-1 = 0 with C4 = 60, a dash means 128 (unused), and text that does not
 * parse gives 0. The slider shows names only in note mode, plain numbers otherwise, and --- for
 * 128 in both, and nothing once value text is hidden.
 */
#include "models/shared/Q2020NoteCcSlider.h"

#include <gtest/gtest.h>

namespace q2020_note_cc_slider_test
{
    TEST (Q2020NoteCcSlider, TypedNoteNamesGiveTheirNumbers)
    {
        const struct
        {
            const char* typed;
            int value;
        } cases[] {
            { "-", 128 },
            { "---", 128 },
            { "C4", 60 },
            { "c#-1", 1 },
            { "G9", 127 },
            { "H3", 0 },
            { "  d#2 ", 39 },
            { "A0", 21 },
            { "60", 60 },
            { "", 0 },
            { "c", 0 },
            { "c#", 0 },
            { "cx", 0 },
            { "xyz", 0 },
        };
        // Case and surrounding blanks do not matter: "  d#2 " is 12 × (2 + 1) + 3 = 39. A plain
        // number parses as itself; a letter without an octave, or other text, gives 0.
        for (const auto& c : cases)
            EXPECT_EQ (Q2020NoteCcSlider::parseNoteText (c.typed), c.value) << '"' << c.typed << '"';
    }

    TEST (Q2020NoteCcSlider, ShowsNotesInNoteModeNumbersOtherwiseAndDashesForNotUsed)
    {
        Q2020NoteCcSlider slider ("CcNumber");
        // Steps of 1 up to 128, so 128, the unused value shown as ---, can be reached.
        slider.setRange (0.0, 128.0, 1.0);
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);

        EXPECT_FALSE (slider.isNoteMode());
        EXPECT_EQ (slider.getTextFromValue (64.0), "64");
        EXPECT_EQ (slider.getTextFromValue (128.0), "---");
        EXPECT_EQ (slider.getValueFromText ("64"), 64.0);

        slider.setValue (39.0, juce::dontSendNotification);
        slider.setNoteMode (true);
        EXPECT_EQ (slider.getTextFromValue (39.0), "D#2");
        EXPECT_EQ (slider.getTextFromValue (60.0), "C4");
        EXPECT_EQ (slider.getTextFromValue (128.0), "---");
        EXPECT_EQ (slider.getValueFromText ("C4"), 60.0);
        EXPECT_EQ (slider.getValueFromText ("-"), 128.0);

        // The text box shows the mode at once.
        juce::Label* box = nullptr;
        // The text box is the slider's Label child, found here to check that it redraws when the
        // mode changes.
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                box = label;
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getText(), "D#2");
        slider.setNoteMode (false);
        EXPECT_EQ (box->getText(), "39");

        // Hiding the value text blanks every value, 128 included.
        slider.setValueTextVisible (false);
        EXPECT_EQ (slider.getTextFromValue (128.0), "");
        EXPECT_EQ (slider.getTextFromValue (39.0), "");
    }
}
