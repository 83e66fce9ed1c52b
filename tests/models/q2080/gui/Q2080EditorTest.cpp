// The Q2080 in the editor: its boxes and what they show, the page each
// selection opens, and what the pages write, with the conversions of the
// arpeggiator page and the tempo as one undo step.

#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"

#include "core/resources/FrameworkTranslation.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2080/Q2080Layout.h"
#include "models/q2080/Q2080Support.h"
#include "models/q2080/gui/Q2080EditComponents.h"
#include "models/q2080/gui/Q2080GuiController.h"

#include <gtest/gtest.h>

namespace q2080_editor_test
{
    namespace
    {
        using test_support::getChild;

        // Controller-type numbers as the GUI controller uses them. The seven panel boxes come in
        // this same order, so each constant also serves as a box index into q2080::panelBoxes and
        // gui().getController.
        constexpr int common = 0, keyboard = 1, upper = 2, lower = 3, joystickButton = 4, sustainButton = 5, arpeggiator = 6;

        struct Q2080EditorFixture : model_fixture::ModelEditorFixture
        {
            // Builds the environment through assembleQ2080Environment with the Q2080's model
            // traits.
            Q2080EditorFixture() : ModelEditorFixture (&assembleQ2080Environment, model_traits::q2080) {}

            // One test installs Japanese mappings process-wide through juce::LocalisedStrings.
            // Clearing them here means every later test reads the untranslated texts, whatever the
            // test that set them did.
            ~Q2080EditorFixture() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
        };
    }

    TEST_F (Q2080EditorFixture, SevenControllersWithTheirBoxesOnThePanelPicture)
    {
        // One row per controller: its edit type, its controller type and the top-left corner of
        // its box on the panel picture.
        struct Expected
        {
            int editType, controllerType, x, y;
        };
        // The sustain button carries the joystick button's edit type.
        const Expected expected[] {
            { 1, common, 80, 20 },
            { 2, keyboard, 300, 145 },
            { 3, upper, 40, 57 },
            { 4, lower, 40, 115 },
            { 5, joystickButton, 10, 86 },
            { 5, sustainButton, 62, 178 },
            { 7, arpeggiator, 20, 178 },
        };

        // There are seven controllers, one of each type, each at controller index 0, so the holder
        // must build exactly one display per controller.
        ASSERT_EQ (gui().getNumControllers(), 7);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 7);
        // Controllers and displays share the index i, so expected[i] checks both the controller's
        // data and where its display is placed.
        for (int i = 0; i < 7; ++i)
        {
            const auto& e = expected[i];
            const auto* c = gui().getController (i);
            const auto* display = holder.getDisplay (i);
            ASSERT_NE (c, nullptr);
            ASSERT_NE (display, nullptr);
            EXPECT_EQ (c->editType, e.editType) << i;
            EXPECT_EQ (c->controllerType, e.controllerType) << i;
            EXPECT_EQ (c->controllerIndex, 0) << i;
            EXPECT_EQ (display->getPosition(), juce::Point<int> (e.x, e.y)) << i;
        }

        // The panel picture is 598 by 211 pixels, placed at the origin.
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (598, 211));
        // There are five parameter types, with 1 the default. The eight edit type names include
        // "Sustain Button" at 6, even though the sustain controller itself carries edit type 5.
        EXPECT_EQ (gui().getNumParameterTypes(), 5);
        EXPECT_EQ (gui().getParameterTypeName (4), "On/Bottom/Top Value");
        EXPECT_EQ (gui().getDefaultParameterType(), 1);
        EXPECT_EQ (gui().getNumEditTypes(), 8);
        EXPECT_EQ (gui().getEditTypeName (6), "Sustain Button");
        // The Q2080 has no global page.
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);

        // Edit type names come from the string table, so a controller built without one gives
        // empty names.
        Q2080GuiController withoutStrings (nullptr);
        EXPECT_EQ (withoutStrings.getEditTypeName (6), juce::String());
    }

    TEST_F (Q2080EditorFixture, BoxTextsFollowEachControlsAssignment)
    {
        // Each box's own operator, as the GUI controller makes it.
        struct Operators : Q2080GuiController
        {
            using Q2080GuiController::createDisplayOperator;
            using Q2080GuiController::Q2080GuiController;
        } operators (environment->getStringTable());

        // Builds the box's own display operator from its panel definition and asks it for the text
        // lines of one parameter type. The controller is the GUI's controller at the same index,
        // while the environment may be null to test reading without a scene.
        const auto linesOf = [this, &operators] (int box, int parameterType, DeviceEnvironment* in) {
            std::unique_ptr<ParameterDisplayOperator> op (operators.createDisplayOperator (q2080::panelBoxes[(size_t) box]));
            juce::StringArray lines;
            op->getDisplayLines (lines, parameterType, gui().getController (box), in);
            return lines;
        };

        // Expected text lines for a box and parameter type. An empty list means the operator shows
        // nothing at all, which differs from the "---" placeholder.
        struct Case
        {
            int box, parameterType;
            juce::StringArray lines;
        };

        // The factory scene: everything sends control changes, buttons momentary.
        const Case factory[] {
            { upper, 1, { "CC", "1" } },
            { sustainButton, 1, { "CC", "64" } },
            { common, 1, { "---" } },
            { keyboard, 1, { "---" } },
            { arpeggiator, 1, { "---" } },
            { upper, 0, { "CC" } },
            { upper, 2, { "---" } },
            { lower, 2, { "---" } },
            { joystickButton, 2, { "Momt" } },
            { upper, 3, { "Center", "0" } },
            { upper, 4, { "Top", "127" } },
            { lower, 4, { "Bottom", "127" } },
            { joystickButton, 3, { "Off", "0" } },
            { joystickButton, 4, { "On", "127" } },
            { joystickButton, 5, { "---" } },
            { arpeggiator, 5, {} },
            { common, -1, {} },
        };
        // This runs against the factory scene straight after construction, before any set call
        // below changes it.
        for (const auto& c : factory)
            EXPECT_EQ (linesOf (c.box, c.parameterType, environment.get()), c.lines) << "box " << c.box << " type " << c.parameterType;

        // Switches the sustain button to toggle behaviour and takes the assignment away from the
        // lower direction and the joystick button, as the "Tgl" and "No Assign" lines below show.
        set (sustainButton, 2, 1);
        set (lower, 0, 0);
        set (joystickButton, 0, 0);
        // Once a control has no assignment, its type 0 line reads "No Assign" and its number,
        // value and behaviour lines fall back to "---".
        const Case changed[] {
            { sustainButton, 2, { "Tgl" } },
            { lower, 0, { "No", "Assign" } },
            { lower, 1, { "---" } },
            { lower, 4, { "---" } },
            { joystickButton, 2, { "---" } },
            { joystickButton, 0, { "No", "Assign" } },
        };
        for (const auto& c : changed)
            EXPECT_EQ (linesOf (c.box, c.parameterType, environment.get()), c.lines) << "box " << c.box << " type " << c.parameterType;

        EXPECT_TRUE (linesOf (upper, 1, nullptr).isEmpty()) << "no scene to read";
    }

    TEST_F (Q2080EditorFixture, SelectingTheSustainButtonOpensTheJoystickButtonPageWhichWritesItsBytes)
    {
        // Selecting the sustain button opens the joystick button's page class and sets the
        // environment's edit type to 5, the same edit type the joystick button has in the first
        // test's table.
        auto page = pageForBoxes ({ sustainButton });
        ASSERT_NE (dynamic_cast<Q2080JoystickButtonEditComponent*> (page.get()), nullptr);
        EXPECT_EQ (environment->getEditType(), 5);
        // The slider starts from the sustain button's factory CC, 64, not the joystick button's
        // 67.
        EXPECT_EQ (getChild<ParameterSlider> (*page, "CcNumber").getValue(), 64.0);

        // Clearing the history first means the transaction count checked below covers only the
        // changes this test makes.
        undo.clearUndoHistory();
        getChild<ParameterSlider> (*page, "CcNumber").setValue (50, juce::sendNotificationSync);
        getChild<WheelSupportedComboBox> (*page, "ButtonBehavior").setSelectedItemIndex (1, juce::sendNotificationSync);
        // The sustain button's bytes lie eight after the joystick button's: CC at 41 against 33,
        // behaviour at 42 against 34, and on value at 44 against 36.
        EXPECT_EQ (byteAt (41), 50);
        EXPECT_EQ (byteAt (42), 1);
        EXPECT_EQ (byteAt (33), 67) << "the joystick button's CC stays";
        EXPECT_EQ (byteAt (34), 0);

        // Both buttons together: one page, every change on both, in one step.
        page = pageForBoxes ({ joystickButton, sustainButton });
        ASSERT_NE (dynamic_cast<Q2080JoystickButtonEditComponent*> (page.get()), nullptr);
        undo.clearUndoHistory();
        getChild<ParameterSlider> (*page, "OnValue").setValue (100, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (36), 100);
        EXPECT_EQ (byteAt (44), 100);
        // There are two actions, one per button, inside one transaction, so a single undo takes
        // back both bytes.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);

        // With their assigns apart, the rows after the assign are disabled.
        EXPECT_TRUE (getChild<ParameterSlider> (*page, "OffValue").isEnabled());
        // Sets the joystick button's assign to 0 while the sustain button keeps its own. The page
        // re-reads the scene only when refreshed, so the refresh must come before the enablement
        // checks.
        set (joystickButton, 0, 0);
        refresh (*page);
        for (const auto* name : { "CcNumber", "ButtonBehavior", "OffValue", "OnValue" })
            EXPECT_FALSE (getChild<juce::Component> (*page, name).isEnabled()) << name;
        // The assign row stays enabled so the assignment can be set again.
        EXPECT_TRUE (getChild<juce::Component> (*page, "AssignType").isEnabled());

        // Controllers of two edit types: no page.
        EXPECT_EQ (pageForBoxes ({ keyboard, arpeggiator }), nullptr);
        // With no page opened, the environment's edit type goes back to 0.
        EXPECT_EQ (environment->getEditType(), 0);
    }

    TEST_F (Q2080EditorFixture, TheConstVelocityFollowsTheFirstKeyboardsCurve)
    {
        auto page = pageForBoxes ({ keyboard });
        ASSERT_NE (dynamic_cast<Q2080KeyboardEditComponent*> (page.get()), nullptr);
        // The constant velocity slider runs from 1 to 127 and is enabled or disabled by the chosen
        // curve.
        auto& constant = getChild<ParameterSlider> (*page, "ConstVelocity");
        EXPECT_EQ (constant.getRange(), juce::Range<double> (1, 127));
        EXPECT_FALSE (constant.isEnabled()) << "the factory curve is \"Curve 4\"";

        auto& curve = getChild<WheelSupportedComboBox> (*page, "VelocityCurve");
        EXPECT_EQ (curve.getText(), "Curve 4");
        // Item 8 is stored as 8 in byte 9. It is a curve that uses the constant velocity, as the
        // slider being enabled after the refresh shows.
        curve.setSelectedItemIndex (8, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (9), 8);
        EXPECT_FALSE (constant.isEnabled()) << "the page waits for the data-changed message";
        refresh (*page);
        EXPECT_TRUE (constant.isEnabled());

        // Transpose is stored offset by 0x40: -12 gives 64 - 12 = 52 = 0x34, and +12 gives 64 + 12
        // = 76 = 0x4c, both in byte 8.
        for (const auto& [transpose, stored] : { std::pair { -12, 0x34 }, { 12, 0x4c } })
        {
            getChild<ParameterSlider> (*page, "Transpose").setValue (transpose, juce::sendNotificationSync);
            EXPECT_EQ (byteAt (8), stored) << transpose;
        }
    }

    TEST_F (Q2080EditorFixture, TheJoystickDirectionsValuesNeedTheirAssign)
    {
        auto page = pageForBoxes ({ lower });
        ASSERT_NE (dynamic_cast<Q2080JoystickLowerEditComponent*> (page.get()), nullptr);
        // The factory assign of the lower direction is a control change, so its value rows start
        // enabled and writable.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "AssignType").getText(), "Control Change");

        // The bottom value goes straight into byte 28 with no conversion.
        getChild<ParameterSlider> (*page, "BottomValue").setValue (90, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (28), 90);

        // Item 0 of the assign list is written as 0 to byte 24. After the refresh, the CC number
        // and both values are disabled.
        getChild<WheelSupportedComboBox> (*page, "AssignType").setSelectedItemIndex (0, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (24), 0);
        refresh (*page);
        for (const auto* name : { "CcNumber", "CenterValue", "BottomValue" })
            EXPECT_FALSE (getChild<ParameterSlider> (*page, name).isEnabled()) << name;
    }

    TEST_F (Q2080EditorFixture, SwingAndTempoAreConvertedAndATempoChangeIsOneUndoStep)
    {
        auto page = pageForBoxes ({ arpeggiator });
        ASSERT_NE (dynamic_cast<Q2080ArpeggiatorEditComponent*> (page.get()), nullptr);
        auto& swing = getChild<ParameterSlider> (*page, "Swing");
        auto& tempo = getChild<ParameterSlider> (*page, "BPM");

        // The factory bytes 64 and B0 04 show as swing 0 and 120.0 BPM.
        EXPECT_EQ (swing.getValue(), 0.0);
        // 120.0 BPM comes from 0x04B0 = 1200 tenths of a BPM, with the low byte at 137 and the
        // high byte at 138. The text shows one decimal place.
        EXPECT_EQ (tempo.getValue(), 120.0);
        EXPECT_EQ (tempo.getTextFromValue (tempo.getValue()), "120.0");
        EXPECT_EQ (tempo.getRange(), juce::Range<double> (20, 300));
        // Swing moves in steps of 2 because each step of the stored byte is two units on screen.
        EXPECT_EQ (swing.getInterval(), 2.0);

        // Swing is stored as 64 + shown / 2: -100 gives 64 - 50 = 14 = 0x0e, 100 gives 64 + 50 =
        // 114 = 0x72, and -2 gives 63.
        for (const auto& [shown, stored] : { std::pair { -100, 0x0e }, { 100, 0x72 }, { -2, 63 }, { 0, 64 } })
        {
            swing.setValue (shown, juce::sendNotificationSync);
            EXPECT_EQ (byteAt (131), stored) << shown;
        }

        // 300.0 BPM is 3000 tenths = 0x0BB8: B8 at 137, 0B at 138, in one step.
        undo.clearUndoHistory();
        tempo.setValue (300.0, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (137), 0xb8);
        EXPECT_EQ (byteAt (138), 0x0b);
        // The tempo's two bytes are two actions but one transaction, so the undo below restores
        // both together.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);

        // Undo brings back the factory 0x04B0.
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (byteAt (137), 0xb0);
        EXPECT_EQ (byteAt (138), 0x04);
        EXPECT_FALSE (undo.canUndo()) << "one change of the tempo, one undo step";
        // The slider re-reads the bytes only on refresh, so the undone value shows as 120.0 only
        // after it.
        refresh (*page);
        EXPECT_EQ (tempo.getValue(), 120.0);

        // Redo writes both bytes of 3000 tenths again.
        ASSERT_TRUE (undo.redo());
        EXPECT_EQ (byteAt (137), 0xb8);
        EXPECT_EQ (byteAt (138), 0x0b);

        // Every tempo of the slider's grid keeps its tenths.
        for (int tenths = 200; tenths <= 3000; ++tenths)
        {
            // Sums such as 20.0 + 1 * 0.1 are not exact in binary, so each of the 2801 grid
            // values, from 200 to 3000 tenths, is checked to land on its own tenths across the two
            // bytes.
            tempo.setValue (20.0 + (tenths - 200) * 0.1, juce::sendNotificationSync);
            ASSERT_EQ (byteAt (137) + 256 * byteAt (138), tenths);
        }

        // The other rows store their item.
        getChild<WheelSupportedComboBox> (*page, "ArpType").setSelectedItemIndex (3, juce::sendNotificationSync);
        getChild<WheelSupportedComboBox> (*page, "ArpeggiatorResolution").setSelectedItemIndex (8, juce::sendNotificationSync);
        getChild<WheelSupportedComboBox> (*page, "MidiClock").setSelectedItemIndex (2, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (132), 3);
        EXPECT_EQ (byteAt (128), 8);
        EXPECT_EQ (byteAt (136), 2);
        // No row of the arpeggiator page is disabled in this state.
        for (auto* child : page->getChildren())
            EXPECT_TRUE (child->isEnabled()) << child->getName();
    }

    TEST_F (Q2080EditorFixture, EveryPageHasItsControlsWhereTheyBelong)
    {
        struct Expected
        {
            // Each entry is a control on the page of one edit type, found by its component name,
            // with the bounds it must have.
            int editType;
            const char* name;
            juce::Rectangle<int> bounds;
        };
        const Expected expected[] {
            { 1, "MidiChannel", { 160, 24, 72, 24 } },
            { 2, "Transpose", { 176, 24, 104, 24 } },
            { 2, "ConstVelocity", { 176, 104, 104, 24 } },
            { 3, "TopValue", { 138, 120, 104, 24 } },
            { 4, "BottomValue", { 138, 120, 104, 24 } },
            { 5, "ButtonBehavior", { 138, 88, 104, 24 } },
            { 5, "OnValue", { 138, 150, 104, 24 } },
            { 6, "ButtonBehavior", { 128, 88, 104, 24 } },
            { 6, "OnValue", { 128, 150, 104, 24 } },
            { 7, "ArpType", { 138, 24, 150, 24 } },
            { 7, "BPM", { 138, 56, 104, 24 } },
            { 7, "MidiClock", { 138, 212, 104, 24 } },
        };
        for (const auto& e : expected)
        {
            // Edit type n edits controller type n - 1, the arpeggiator's 7 type 6.
            const int type = e.editType == 7 ? arpeggiator : e.editType - 1;
            // Creates the page straight from the GUI controller with one controller of the
            // matching type, bypassing selection and pageForBoxes.
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (e.editType, { controller (type) }));
            ASSERT_NE (page, nullptr) << e.editType;
            EXPECT_EQ (getChild<juce::Component> (*page, e.name).getBounds(), e.bounds) << e.editType << " " << e.name;
            // Pages for edit types 1 and 2 are 400 pixels wide, and all later ones are 480.
            EXPECT_EQ (page->getBounds().getWidth(), e.editType <= 2 ? 400 : 480);
        }

        // The page no controller opens is the button page and edits what it is given.
        std::unique_ptr<ParameterEditComponent> sustainPage (gui().createEditComponent (6, { controller (sustainButton) }));
        // Given the sustain controller, edit type 6 writes the sustain button's off value to byte
        // 43, between its behaviour at 42 and its on value at 44.
        getChild<ParameterSlider> (*sustainPage, "OffValue").setValue (7, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (43), 7);
        // Edit type 8 is one past the eight edit types, so no page is made.
        EXPECT_EQ (gui().createEditComponent (8, { controller (common) }), nullptr);
    }

    TEST_F (Q2080EditorFixture, EveryWordOnThePagesHasItsJapaneseText)
    {
        // The translation is set for the whole process here and removed by the fixture's
        // destructor.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());

        // Counts text as Japanese once any code point reaches 0x3000, where Unicode's CJK symbols,
        // kana and ideographs begin; ASCII and Latin text stay below it.
        const auto isJapanese = [] (const juce::String& text) {
            for (auto p = text.getCharPointer(); ! p.isEmpty();)
                if (p.getAndAdvance() >= 0x3000)
                    return true;
            return false;
        };
        // Numbers, note lengths and "BPM" are the same in both languages.
        const auto isNeutral = [] (const juce::String& text) { return text.containsOnly ("0123456789/") || text == "BPM"; };

        // Every edit type from 1 to 7 is built with no controllers. Each page must be a
        // LabelledRowsEditPage so its rows can be walked.
        for (int editType = 1; editType <= 7; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, {}));
            auto* rows = dynamic_cast<LabelledRowsEditPage*> (page.get());
            ASSERT_NE (rows, nullptr) << editType;
            for (const auto& row : rows->getRows())
            {
                EXPECT_TRUE (isJapanese (row.label) || isNeutral (row.label)) << editType << ": " << row.label;
                // Combo boxes carry item texts too, and each of those must also be translated or
                // neutral.
                if (auto* box = dynamic_cast<juce::ComboBox*> (row.control))
                {
                    for (int i = 0; i < box->getNumItems(); ++i)
                        EXPECT_TRUE (isJapanese (box->getItemText (i)) || isNeutral (box->getItemText (i))) << editType << ": " << box->getItemText (i);
                }
            }
        }
    }
}
