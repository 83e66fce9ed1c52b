// The Q2140 in the editor: its eight boxes and what they show, the page each
// selection opens (both buttons on one page, the two joystick directions on
// none), and what the pages write: the arpeggiator's converted swing and
// tempo, the tempo one undo step, and which pages translate their texts.

#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"

#include "core/resources/FrameworkTranslation.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2140/Q2140Layout.h"
#include "models/q2140/Q2140Support.h"
#include "models/q2140/gui/Q2140EditComponents.h"
#include "models/q2140/gui/Q2140GuiController.h"

#include <gtest/gtest.h>

namespace q2140_editor_test
{
    namespace
    {
        using test_support::getChild;

        // Box indices, which pageForBoxes takes and which the first test also checks as each
        // controller's controllerType; the two buttons, 4 and 5, share edit type 5.
        constexpr int common = 0, keyboard = 1, upper = 2, lower = 3, joystickButton = 4, sustainButton = 5, arpeggiator = 6, wireless = 7;

        struct Q2140EditorFixture : model_fixture::ModelEditorFixture
        {
            Q2140EditorFixture() : ModelEditorFixture (&assembleQ2140Environment, model_traits::q2140) {}

            // The translation test installs Japanese mappings; clearing them here keeps every
            // later test reading untranslated text.
            ~Q2140EditorFixture() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
        };
    }

    TEST_F (Q2140EditorFixture, EightBoxesOnThePanelPictureAndWhatTheyShow)
    {
        // The table gives, per box in index order, the edit type, the display's position on the
        // panel picture and its lines for parameter type 1: boxes 2 to 5 show CC with a number,
        // the others "---".
        const struct
        {
            int editType, x, y;
            juce::StringArray ccLines; // parameter type 1
        } expected[] {
            { 1, 80, 20, { "---" } },
            { 2, 298, 145, { "---" } },
            { 3, 45, 55, { "CC", "1" } },
            { 4, 45, 113, { "CC", "2" } },
            { 5, 10, 85, { "CC", "67" } },
            { 5, 64, 178, { "CC", "64" } },
            { 7, 24, 178, { "---" } },
            { 8, 10, 20, { "---" } },
        };

        // Subclassing only lifts the protected createDisplayOperator into reach and inherits the
        // controller's constructor, which takes the string table.
        struct Operators : Q2140GuiController
        {
            using Q2140GuiController::createDisplayOperator;
            using Q2140GuiController::Q2140GuiController;
        } operators (environment->getStringTable());

        ParameterDisplayComponentHolder holder (&gui());
        // Eight displays are asserted first because the loop indexes both the holder and the table
        // from 0 to 7.
        ASSERT_EQ (holder.getNumDisplays(), 8);
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (controller (i)->editType, expected[i].editType) << i;
            EXPECT_EQ (controller (i)->controllerType, i) << i;
            EXPECT_EQ (holder.getDisplay (i)->getPosition(), juce::Point<int> (expected[i].x, expected[i].y)) << i;
            std::unique_ptr<ParameterDisplayOperator> op (operators.createDisplayOperator (q2140::panelBoxes[(size_t) i]));
            EXPECT_EQ (linesOf (*op, 1, i), expected[i].ccLines) << i;
        }

        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (598, 211));
        // There are nine edit types for eight boxes: type 8 has an empty name, types 0 and 9 give
        // no page, and there is no global page, yet type 8 with the wireless controller gives the
        // battery page.
        EXPECT_EQ (gui().getNumEditTypes(), 9);
        EXPECT_EQ (gui().getEditTypeName (6), "Sustain Button");
        EXPECT_EQ (gui().getEditTypeName (8), juce::String());
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);
        EXPECT_EQ (gui().createEditComponent (0, {}), nullptr);
        EXPECT_EQ (gui().createEditComponent (9, {}), nullptr);
        std::unique_ptr<ParameterEditComponent> wirelessPage (gui().createEditComponent (8, { controller (wireless) }));
        EXPECT_NE (dynamic_cast<Q2140BatteryEditComponent*> (wirelessPage.get()), nullptr);
    }

    TEST_F (Q2140EditorFixture, BothButtonsOnOnePageAndTheDirectionsOnNone)
    {
        // Both button boxes open one page whose CC slider writes to both controllers.
        auto page = pageForBoxes ({ joystickButton, sustainButton });
        ASSERT_NE (dynamic_cast<Q2140JoystickButtonEditComponent*> (page.get()), nullptr);
        auto& cc = getChild<ParameterSlider> (*page, "CcNumber");
        // Because the history is cleared first, canUndo afterwards tells whether the single slider
        // move made one step or two.
        undo.clearUndoHistory();
        cc.setValue (70, juce::sendNotificationSync);
        // 70 is 0x46, and it lands in byte 33 and in byte 41, one for each button.
        EXPECT_EQ (byteAt (33), 0x46);
        EXPECT_EQ (byteAt (41), 0x46);
        ASSERT_TRUE (undo.undo());
        EXPECT_FALSE (undo.canUndo()) << "both in one step";

        // The sustain button alone reads its own bytes.
        page = pageForBoxes ({ sustainButton });
        // After the undo, the sustain button reads 64, its CC in the first test's table.
        EXPECT_EQ (getChild<ParameterSlider> (*page, "CcNumber").getValue(), 64.0);

        EXPECT_EQ (pageForBoxes ({ upper, lower }), nullptr);
    }

    TEST_F (Q2140EditorFixture, ADisabledDirectionKeepsItsBytes)
    {
        auto page = pageForBoxes ({ upper });
        ASSERT_NE (dynamic_cast<Q2140JoystickUpperEditComponent*> (page.get()), nullptr);
        // Item 0 of the assignment type disables the sliders for the CC number and the range.
        getChild<WheelSupportedComboBox> (*page, "AssignType").setSelectedItemIndex (0, juce::sendNotificationSync);
        refresh (*page);
        for (const auto* name : { "CcNumber", "BottomValue", "TopValue" })
            EXPECT_FALSE (getChild<ParameterSlider> (*page, name).isEnabled()) << name;
        // Disabling leaves the stored bytes alone: bytes 16, 17, 19 and 20 still hold 0, 1, 0 and
        // 127.
        EXPECT_EQ ((std::vector<int> { byteAt (16), byteAt (17), byteAt (19), byteAt (20) }), (std::vector<int> { 0, 1, 0, 127 }));

        // The lower direction's end is its bottom value, from byte 28.
        page = pageForBoxes ({ lower });
        EXPECT_EQ (getChild<ParameterSlider> (*page, "CcNumber").getValue(), 2.0);
        EXPECT_EQ (getChild<ParameterSlider> (*page, "TopValue").getValue(), 127.0);
    }

    TEST_F (Q2140EditorFixture, SwingAndTempoAreConvertedAndATempoChangeIsOneUndoStep)
    {
        auto page = pageForBoxes ({ arpeggiator });
        ASSERT_NE (dynamic_cast<Q2140ArpeggiatorEditComponent*> (page.get()), nullptr);
        auto& swing = getChild<ParameterSlider> (*page, "Swing");
        auto& tempo = getChild<ParameterSlider> (*page, "BPM");
        EXPECT_EQ (tempo.getValue(), 120.0);
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "Octave").getText(), "Octave 1");
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "ArpeggiatorResolution").getText(), "1/16");

        // -100 is stored as 0x0e (14) and 100 as 0x72 (114). Together with the read-back below,
        // all three pairs fit shown = 2 × (stored − 64), so 65 shows as 2.
        for (const auto& [shown, stored] : { std::pair { -100, 0x0e }, { 100, 0x72 } })
        {
            swing.setValue (shown, juce::sendNotificationSync);
            EXPECT_EQ (byteAt (131), stored) << shown;
        }
        // Writes 65 straight into the arpeggiator controller's parameter 3; refresh makes the page
        // read it again.
        set (arpeggiator, 3, 65);
        refresh (*page);
        EXPECT_EQ (swing.getValue(), 2.0);

        undo.clearUndoHistory();
        // The tempo is stored in tenths, low byte first: 300.0 is 3000 = 0x0bb8, so byte 137 takes
        // 0xb8 and byte 138 takes 0x0b.
        tempo.setValue (300.0, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (137), 0xb8);
        EXPECT_EQ (byteAt (138), 0x0b);
        ASSERT_TRUE (undo.undo());
        EXPECT_FALSE (undo.canUndo()) << "one change of the tempo, one undo step";
        // Undo brings back 120.0, which is 1200 = 0x04b0.
        EXPECT_EQ (byteAt (137), 0xb0);
        EXPECT_EQ (byteAt (138), 0x04);

        // Sweeps every tenth from 20.0 to 300.0, 2801 values in all. Each floating value such as
        // 20.0 + 1 × 0.1 must land on its own tenth, and ASSERT stops at the first miss.
        for (int tenths = 200; tenths <= 3000; ++tenths)
        {
            tempo.setValue (20.0 + (tenths - 200) * 0.1, juce::sendNotificationSync);
            ASSERT_EQ (byteAt (137) + 256 * byteAt (138), tenths);
        }
        // No tempo setting disables any control on the page.
        for (auto* child : page->getChildren())
            EXPECT_TRUE (child->isEnabled()) << child->getName();
    }

    TEST_F (Q2140EditorFixture, EveryPageHasItsControlsWhereTheyBelongAndOnlyTwoAreTranslated)
    {
        // Each row names one control on a box's page and where it sits; every page is also 480 by
        // 250.
        const struct
        {
            int box;
            const char* name;
            juce::Rectangle<int> bounds;
        } expected[] {
            { common, "MidiChannel", { 180, 24, 104, 24 } },
            { keyboard, "VelocityCurve", { 180, 56, 104, 24 } },
            { keyboard, "ConstVelocity", { 180, 88, 104, 24 } },
            { upper, "AssignType", { 180, 24, 150, 24 } },
            { lower, "TopValue", { 180, 120, 104, 24 } },
            { joystickButton, "TopValue", { 180, 152, 104, 24 } },
            { arpeggiator, "ArpType", { 180, 24, 150, 24 } },
            { arpeggiator, "MidiClock", { 180, 216, 104, 24 } },
            { wireless, "new text editor", { 180, 88, 150, 24 } },
        };
        for (const auto& e : expected)
        {
            auto page = pageForBoxes ({ e.box });
            ASSERT_NE (page, nullptr) << e.name;
            EXPECT_EQ (getChild<juce::Component> (*page, e.name).getBounds(), e.bounds) << e.name;
            EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (480, 250));
        }

        // The mappings installed here are removed again by the fixture's destructor.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());
        // Text counts as translated when any code point is 0x3000 or above, where the CJK
        // punctuation, kana and ideograph blocks begin, so plain ASCII labels never count.
        const auto isJapanese = [] (const juce::String& text) {
            for (auto p = text.getCharPointer(); ! p.isEmpty();)
                if (p.getAndAdvance() >= 0x3000)
                    return true;
            return false;
        };
        for (int box = 0; box < 8; ++box)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (controller (box)->editType, { controller (box) }));
            // Only the labels on the common and upper pages are translated; every other page's
            // labels must have no such characters.
            const bool translated = box == common || box == upper;
            // The reference dynamic_cast throws std::bad_cast if a page is not a
            // LabelledRowsEditPage.
            for (const auto& row : dynamic_cast<LabelledRowsEditPage&> (*page).getRows())
                EXPECT_EQ (isJapanese (row.label), translated) << box << ": " << row.label;
        }
    }
}
