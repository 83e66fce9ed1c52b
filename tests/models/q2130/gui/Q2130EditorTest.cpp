// The Q2130 in the editor: its five boxes and what they show, the page each
// selection opens, and what the pages write: the constant velocity's own
// range, the wheel's switch, the pedal's polarity and the device name typed
// on the Battery page.

#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"

#include "core/resources/FrameworkTranslation.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2130/Q2130Layout.h"
#include "models/q2130/Q2130Support.h"
#include "models/q2130/gui/Q2130EditComponents.h"
#include "models/q2130/gui/Q2130GuiController.h"
#include "models/q2130/gui/Q2130ParameterDisplayOperators.h"

#include <gtest/gtest.h>

namespace q2130_editor_test
{
    namespace
    {
        using test_support::getChild;

        // The same type numbers as the model test. Box i on the panel is controller type i, as the
        // first test checks.
        constexpr int common = 0, keyboard = 1, modWheel = 2, assignableSwitch = 3, wireless = 4;

        struct Q2130EditorFixture : model_fixture::ModelEditorFixture
        {
            Q2130EditorFixture() : ModelEditorFixture (&assembleQ2130Environment, model_traits::q2130) {}

            // Resets the localised mappings after every test, so the Japanese translation
            // installed in OnlyTheBatteryPageIsTranslated cannot leak into later tests.
            ~Q2130EditorFixture() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }

            /** Lets the text editor's change message and what it brings arrive. */
            static void deliverPosted()
            {
                // The JUCE message queue runs in order, so once a posted marker has run,
                // everything posted before it has run too. Three rounds also let messages posted
                // by those messages arrive: the text editor's change message, then what it sends
                // on.
                for (int round = 0; round < 3; ++round)
                {
                    bool reached = false;
                    juce::MessageManager::callAsync ([&reached] { reached = true; });
                    test_support::pumpUntil ([&reached] { return reached; });
                }
            }

            // Counts undo steps by undoing them all and then redoing the same number. The scene
            // and the undo history end as they started, as long as each redo restores its step.
            int undoSteps()
            {
                int steps = 0;
                for (; undo.canUndo(); ++steps)
                    undo.undo();
                for (int i = 0; i < steps; ++i)
                    undo.redo();
                return steps;
            }
        };
    }

    TEST_F (Q2130EditorFixture, FiveBoxesOnThePanelPictureAndWhatTheyShow)
    {
        const struct
        {
            // Edit type is box index + 1 (1 to 5); x and y are the box's position on the panel
            // picture.
            int editType, x, y;
        } expected[] { { 1, 67, 14 }, { 2, 333, 118 }, { 3, 67, 70 }, { 4, 17, 14 }, { 5, 117, 14 } };

        ParameterDisplayComponentHolder holder (&gui());
        // One display per controller type 0–4.
        ASSERT_EQ (holder.getNumDisplays(), 5);
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ (controller (i)->editType, expected[i].editType) << i;
            EXPECT_EQ (controller (i)->controllerType, i) << i;
            EXPECT_EQ (holder.getDisplay (i)->getPosition(), juce::Point<int> (expected[i].x, expected[i].y)) << i;
        }
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (705, 183));
        // Six edit types for five boxes; the sixth has no page, as the last test shows.
        EXPECT_EQ (gui().getDefaultParameterType(), 1);
        EXPECT_EQ (gui().getNumEditTypes(), 6);
        EXPECT_EQ (gui().getEditTypeName (3), "Mod Wheel");
        // Edit type 5, the wireless box's page, has no edit-type name here.
        EXPECT_EQ (gui().getEditTypeName (5), juce::String());
        EXPECT_EQ (gui().getParameterTypeName (1), "Control Change Number");
        // No global page exists; every page belongs to a box.
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);

        // The wheel's operator shows all four parameter types, the pedal's only type 1, and the
        // common operator dashes for any box and type.
        Q2130ModWheelParameterDisplayOperator wheel;
        Q2130PedalParameterDisplayOperator pedal;
        Q2130CommonParameterDisplayOperator dashes;
        struct Case
        {
            ParameterDisplayOperator& op;
            int box, parameterType;
            juce::StringArray lines;
        };
        // These are factory-scene values: wheel CC 1 with range 0–127, pedal CC 64. The enable row
        // shows a single line, and a type a box lacks shows "---".
        const Case factory[] {
            { wheel, modWheel, 1, { "CC", "1" } },
            { pedal, assignableSwitch, 1, { "CC", "64" } },
            { wheel, modWheel, 0, { "Enable" } },
            { wheel, modWheel, 2, { "Lower", "0" } },
            { wheel, modWheel, 3, { "Upper", "127" } },
            { pedal, assignableSwitch, 2, { "---" } },
            { dashes, common, 1, { "---" } },
            { dashes, wireless, 3, { "---" } },
        };
        for (const auto& c : factory)
            EXPECT_EQ (linesOf (c.op, c.parameterType, c.box), c.lines) << "box " << c.box << " type " << c.parameterType;

        // With the wheel switched off, the enable row reads "Disable" and its disabled CC row
        // shows dashes instead of the stored 1.
        set (modWheel, 0, 0);
        EXPECT_EQ (linesOf (wheel, 0, modWheel), juce::StringArray ("Disable"));
        EXPECT_EQ (linesOf (wheel, 1, modWheel), juce::StringArray ("---"));
    }

    TEST_F (Q2130EditorFixture, EachPageWritesItsBytes)
    {
        struct Case
        {
            // box selects the page, control names the child found on it, and offset and stored are
            // the byte written and its expected raw value.
            int box;
            const char* control;
            int item; // the item chosen, or the slider's value
            int offset, stored;
        };
        const Case cases[] {
            { common, "MidiChannel", 15, 0, 0x0f },
            { keyboard, "VelocityCurve", 8, 9, 0x08 },
            { keyboard, "Transpose", -12, 8, 0x34 },
            { modWheel, "AssignType", 0, 16, 0x00 },
            { assignableSwitch, "PedalPolarity", 2, 45, 0x02 },
            { assignableSwitch, "CcNumber", 11, 41, 11 },
            { wireless, "AutoPowerOff", 0, 240, 0x00 },
            { wireless, "BatteryType", 1, 241, 0x01 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.control);
            // Each case opens a fresh page for its own box.
            auto page = pageForBoxes ({ c.box });
            ASSERT_NE (page, nullptr);
            // The byte before the edit is kept so the undo can be checked against it.
            const auto before = byteAt (c.offset);
            // The history is cleared so the checks see only this one edit's undo step.
            undo.clearUndoHistory();
            // A child found by name is a combo box or else a slider; a combo takes an item index,
            // a slider a value.
            if (auto* box = dynamic_cast<WheelSupportedComboBox*> (&getChild<juce::Component> (*page, c.control)))
                box->setSelectedItemIndex (c.item, juce::sendNotificationSync);
            else
                getChild<ParameterSlider> (*page, c.control).setValue (c.item, juce::sendNotificationSync);
            EXPECT_EQ (byteAt (c.offset), c.stored);
            // One undo restores the byte, and nothing else is left to undo, so each edit is a
            // single step.
            ASSERT_TRUE (undo.undo());
            EXPECT_FALSE (undo.canUndo()) << "one step";
            EXPECT_EQ (byteAt (c.offset), before);
        }
    }

    TEST_F (Q2130EditorFixture, TheConstantVelocityGoesFromOneAndOnlyWithTheConstCurve)
    {
        auto page = pageForBoxes ({ keyboard });
        // The keyboard box opens its own page type, which has the ConstVelocity slider.
        ASSERT_NE (dynamic_cast<Q2130KeyboardEditComponent*> (page.get()), nullptr);
        auto& curve = getChild<WheelSupportedComboBox> (*page, "VelocityCurve");
        auto& constant = getChild<ParameterSlider> (*page, "ConstVelocity");
        // The factory curve is "Velocity Curve 4", not Const, so the slider starts disabled at
        // 100.
        EXPECT_EQ (curve.getText(), "Velocity Curve 4");
        EXPECT_EQ (constant.getValue(), 100.0);
        EXPECT_FALSE (constant.isEnabled());

        // Item 8 is Const; the slider's enabled state is checked again after refresh.
        curve.setSelectedItemIndex (8, juce::sendNotificationSync);
        refresh (*page);
        EXPECT_TRUE (constant.isEnabled());

        // Typed values are clamped to the slider's range: "200" stores 127 and "0" stores 1, so
        // the range is 1 to 127.
        for (const auto& [typed, stored] : { std::pair { "200", 127 }, { "0", 1 } })
        {
            constant.setValue (constant.getValueFromText (typed), juce::sendNotificationSync);
            EXPECT_EQ (byteAt (10), stored) << typed;
        }

        // A stored 0 shows as 1 and stays 0 until the slider moves.
        set (keyboard, 2, 0);
        undo.clearUndoHistory();
        refresh (*page);
        EXPECT_EQ (constant.getValue(), 1.0);
        EXPECT_EQ (byteAt (10), 0);
        EXPECT_FALSE (undo.canUndo());
    }

    TEST_F (Q2130EditorFixture, TheWheelsRowsFollowItsSwitchAndKeepTheirBytes)
    {
        auto page = pageForBoxes ({ modWheel });
        // The wheel box opens its own page type.
        ASSERT_NE (dynamic_cast<Q2130ModWheelEditComponent*> (page.get()), nullptr);
        // The upper value sits above the lower one.
        EXPECT_LT (getChild<ParameterSlider> (*page, "TopValue").getY(), getChild<ParameterSlider> (*page, "BottomValue").getY());

        // Assign type 0 switches the wheel off. After refresh all three value sliders are
        // disabled, while bytes 17, 19 and 20 keep their factory 1, 0 and 127.
        getChild<WheelSupportedComboBox> (*page, "AssignType").setSelectedItemIndex (0, juce::sendNotificationSync);
        refresh (*page);
        for (const auto* name : { "CcNumber", "BottomValue", "TopValue" })
            EXPECT_FALSE (getChild<ParameterSlider> (*page, name).isEnabled()) << name;
        EXPECT_EQ ((std::vector<int> { byteAt (17), byteAt (19), byteAt (20) }), (std::vector<int> { 1, 0, 127 }));
    }

    TEST_F (Q2130EditorFixture, TheDeviceNameIsTypedAsTwentySixBytesAndAForeignLetterIsRefused)
    {
        auto page = pageForBoxes ({ wireless });
        ASSERT_NE (dynamic_cast<Q2130BatteryEditComponent*> (page.get()), nullptr);
        // The name field is looked up by its component name, "Advertisement Name".
        auto& name = getChild<juce::TextEditor> (*page, "Advertisement Name");
        EXPECT_EQ (name.getText(), juce::String());
        EXPECT_FALSE (undo.canUndo()) << "opening the page writes nothing";

        // Each text is delivered before the next is set, so "a" and "ab" are written as two
        // separate undo steps.
        for (const auto* typed : { "a", "ab" })
        {
            name.setText (typed, true);
            deliverPosted();
        }
        // Expected name bytes: 0x61 'a' and 0x62 'b', then 24 zeros filling out the 26-byte field
        // to offset 233.
        std::vector<int> expected (26, 0);
        expected[0] = 0x61;
        expected[1] = 0x62;
        std::vector<int> stored;
        for (int i = 208; i <= 233; ++i)
            stored.push_back (byteAt (i));
        EXPECT_EQ (stored, expected);
        EXPECT_EQ (undoSteps(), 2);

        // "é": nothing written, no step, the stored name shown again.
        name.setText (juce::String::fromUTF8 ("ab\xc3\xa9"), true);
        // The "é" is delivered like any other edit. Byte 210 staying 0 and the step count staying
        // 2 show it was refused as a whole, not cut down to "ab".
        deliverPosted();
        refresh (*page);
        // After refresh, the field shows the stored "ab" again.
        EXPECT_EQ (name.getText(), "ab");
        EXPECT_EQ (byteAt (210), 0);
        EXPECT_EQ (undoSteps(), 2);
    }

    TEST_F (Q2130EditorFixture, OnlyTheBatteryPageIsTranslated)
    {
        // Japanese mappings are installed for this test only; the fixture's destructor clears
        // them.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());
        // Treats a label as translated if any character is at or above U+3000, which sets a
        // Japanese label apart from an English one.
        const auto isJapanese = [] (const juce::String& text) {
            for (auto p = text.getCharPointer(); ! p.isEmpty();)
                if (p.getAndAdvance() >= 0x3000)
                    return true;
            return false;
        };

        // Edit type 5 with the wireless controller gives the Battery page.
        std::unique_ptr<ParameterEditComponent> battery (gui().createEditComponent (5, { controller (wireless) }));
        auto* rows = dynamic_cast<LabelledRowsEditPage*> (battery.get());
        ASSERT_NE (rows, nullptr);
        // "Device Name" has no entry and shows as written.
        for (const auto& row : rows->getRows())
            EXPECT_TRUE (row.label == "Device Name" || isJapanese (row.label)) << row.label;
        // The items read the same in both languages.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*battery, "BatteryType").getItemText (1), "Ni-MH");

        // Edit types 1–4 with controllers 0–3: none of their row labels may come out in Japanese.
        for (int editType = 1; editType <= 4; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, { controller (editType - 1) }));
            for (const auto& row : dynamic_cast<LabelledRowsEditPage&> (*page).getRows())
                EXPECT_FALSE (isJapanese (row.label)) << editType << ": " << row.label;
        }
        // Edit type 6 has no page, even with a valid controller.
        EXPECT_EQ (gui().createEditComponent (6, { controller (common) }), nullptr);
    }
}
