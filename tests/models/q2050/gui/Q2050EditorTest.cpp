/*
 * Tests the Q2050 editor: five boxes on the panel image, the operators that write each box's
 * lines, and the common, keyboard, pitch and key edit pages. The mod and sustain buttons share
 * edit type 3, one page class and one display operator. The operator reads whichever button's
 * bytes belong to the controller of the box it is given, and a key page made for both buttons
 * writes each of them. Tests change bytes through the accessor's set or by driving controls
 * synchronously. They then check bytes, display lines, undo counts, enabled states after
 * refreshFromData, and laid-out bounds.
 */
#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"

#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2050/Q2050Support.h"
#include "models/q2050/gui/Q2050EditComponents.h"
#include "models/q2050/gui/Q2050GuiController.h"
#include "models/q2050/gui/Q2050ParameterDisplayOperators.h"

#include <gtest/gtest.h>

namespace q2050_editor_test
{
    namespace
    {
        constexpr int commonType = 0, keyboardType = 1, modType = 2, sustainType = 3, pitchType = 4;
        // Box numbers follow panel order, not controller type: pitch is box 2 but type 4, and mod
        // is box 4 but type 2.
        constexpr int pitchBox = 2, sustainBox = 3, modBox = 4;

        struct Q2050EditorFixture : model_fixture::ModelEditorFixture
        {
            Q2050EditorFixture() : ModelEditorFixture (&assembleQ2050Environment, model_traits::q2050) {}
        };
    }

    TEST_F (Q2050EditorFixture, FiveBoxesInTheOrderCommonKeyboardPitchSustainMod)
    {
        const struct
        {
            // Boxes run common, keyboard, pitch, sustain, mod, each with its edit type and
            // top-left corner on the 705 by 185 panel. Sustain and mod share edit type 3 and sit
            // at the same x.
            int editType, controllerType, x, y;
        } expected[] {
            { 1, commonType, 58, 50 },
            { 2, keyboardType, 370, 112 },
            { 4, pitchType, 40, 130 },
            { 3, sustainType, 88, 94 },
            { 3, modType, 88, 130 },
        };

        ASSERT_EQ (gui().getNumControllers(), 5);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 5);
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (controller (i)->editType, expected[i].editType);
            EXPECT_EQ (controller (i)->controllerType, expected[i].controllerType);
            const auto* display = holder.getDisplay (i);
            ASSERT_NE (display, nullptr);
            EXPECT_EQ (display->getX(), expected[i].x);
            EXPECT_EQ (display->getY(), expected[i].y);
        }

        const auto panel = gui().getPanelImage();
        EXPECT_EQ (panel.getWidth(), 705);
        EXPECT_EQ (panel.getHeight(), 185);

        EXPECT_EQ (gui().getNumParameterTypes(), 6);
        EXPECT_EQ (gui().getParameterTypeName (5), "Switch Speed");
        // Six parameter types, defaulting to type 2, the CC number.
        EXPECT_EQ (gui().getDefaultParameterType(), 2);
        // Five edit types; the list names four of them.
        EXPECT_EQ (gui().getNumEditTypes(), 5);
        EXPECT_EQ (gui().getEditTypeName (3), "Keys");
        EXPECT_EQ (gui().getEditTypeName (4), "");

        // Pages exist for edit types 1 to 4 only. Types 0, 5 and 6 give null.
        for (int editType = 0; editType <= 6; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targetsOf ({ controller (0) })));
            EXPECT_EQ (page != nullptr, editType >= 1 && editType <= 4) << editType;
        }
    }

    TEST_F (Q2050EditorFixture, TheButtonBoxesReadTheirButtons)
    {
        Q2050CcKeysParameterDisplayOperator buttons;

        // The default parameter type shows each button's CC number.
        EXPECT_EQ (linesOf (buttons, 2, modBox), juce::StringArray ({ "CC", "1" }));
        // With the factory scene, the default type shows the CC numbers 1 and 64.
        EXPECT_EQ (linesOf (buttons, 2, sustainBox), juce::StringArray ({ "CC", "64" }));

        struct Case
        {
            // Each case sets the mod button's six ids from these fields (CC fixed at 20) and names
            // the parameter type to show and the lines expected.
            int assign, behaviour, off, on, speed, parameterType;
            juce::StringArray lines;
        };
        // Behaviour 1 reads "Tgl" and 0 "Momt". On and Off show the value from ids 4 and 3. Speeds
        // 0 to 3 read Immediate, Fast, Normal, Slow, and 9 reads "Fast". An unassigned button
        // shows dashes, and type 6 shows nothing.
        const Case cases[] {
            { 1, 0, 5, 99, 2, 0, { "Enable" } },
            { 0, 0, 5, 99, 2, 0, { "Disable" } },
            { 1, 1, 5, 99, 2, 1, { "Tgl" } },
            { 1, 0, 5, 99, 2, 1, { "Momt" } },
            { 1, 0, 5, 99, 2, 3, { "On", "99" } },
            { 1, 0, 5, 99, 2, 4, { "Off", "5" } },
            { 1, 0, 5, 99, 0, 5, { "Immediate" } },
            { 1, 0, 5, 99, 1, 5, { "Fast" } },
            { 1, 0, 5, 99, 2, 5, { "Normal" } },
            { 1, 0, 5, 99, 3, 5, { "Slow" } },
            { 1, 0, 5, 99, 9, 5, { "Fast" } },
            { 0, 1, 5, 99, 3, 1, { "---" } },
            { 0, 1, 5, 99, 3, 5, { "---" } },
            { 1, 0, 5, 99, 2, 6, {} },
        };
        for (const auto& c : cases)
        {
            const int values[] { c.assign, 20, c.behaviour, c.off, c.on, c.speed };
            for (int id = 0; id < 6; ++id)
                set (modType, id, values[id]);
            EXPECT_EQ (linesOf (buttons, c.parameterType, modBox), c.lines) << "assign " << c.assign << ", type " << c.parameterType;
        }

        // The Sustain Button reads its own block.
        EXPECT_EQ (linesOf (buttons, 2, sustainBox), juce::StringArray ({ "CC", "64" }));
        // Sustain's factory speed 0 reads "Immediate", although the mod button was changed above.
        EXPECT_EQ (linesOf (buttons, 5, sustainBox), juce::StringArray ("Immediate"));
    }

    TEST_F (Q2050EditorFixture, ThePitchBoxShowsOnlyTheSpeedAndCommonAndKeyboardOnlyDashes)
    {
        Q2050PitchParameterDisplayOperator pitch;
        // The pitch box has only a speed, so types 0 to 4 show dashes. Type 5 reads byte 2:
        // factory 2 is "Normal", 0 is "Immediate". Type 6 gives nothing.
        for (int type = 0; type < 5; ++type)
            EXPECT_EQ (linesOf (pitch, type, pitchBox), juce::StringArray ("---")) << type;
        EXPECT_EQ (linesOf (pitch, 5, pitchBox), juce::StringArray ("Normal"));
        set (pitchType, 0, 0);
        EXPECT_EQ (linesOf (pitch, 5, pitchBox), juce::StringArray ("Immediate"));
        EXPECT_TRUE (linesOf (pitch, 6, pitchBox).isEmpty());

        Q2050CommonParameterDisplayOperator common;
        Q2050KeyboardParameterDisplayOperator keyboard;
        for (int type = -1; type <= 6; ++type)
        {
            // Common and keyboard show dashes for every type 0 to 5 and nothing outside.
            const auto expected = type >= 0 && type < 6 ? juce::StringArray ("---") : juce::StringArray();
            EXPECT_EQ (linesOf (common, type, 0), expected) << type;
            EXPECT_EQ (linesOf (keyboard, type, 1), expected) << type;
        }

        juce::StringArray none;
        // With a null last argument the pitch operator adds no lines, even for type 5.
        pitch.getDisplayLines (none, 5, controller (pitchBox), nullptr);
        EXPECT_TRUE (none.isEmpty());
    }

    TEST_F (Q2050EditorFixture, ChoosingSlowOnTheKeyPageStoresThreeInTheButtonsSpeedByte)
    {
        // Each button's speed is the sixth byte of its own block: 21 for mod and 29 for sustain.
        // One selection is one undo action.
        for (const auto& [box, speedByte] : { std::pair { modBox, 21 }, { sustainBox, 29 } })
        {
            SCOPED_TRACE (box);
            Q2050CcKeyEditComponent page (targetsOf ({ controller (box) }));
            auto& speed = test_support::getChild<WheelSupportedComboBox> (page, "Switch Speed");
            ASSERT_EQ (speed.getNumItems(), 4);
            EXPECT_EQ (speed.getItemText (3), "Slow");

            undo.clearUndoHistory();
            speed.setSelectedItemIndex (3, juce::sendNotificationSync);
            EXPECT_EQ (byteAt (speedByte), 3);
            EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
        }

        // Mod and Sustain together: one step writes both.
        Q2050CcKeyEditComponent both (targetsOf ({ controller (sustainBox), controller (modBox) }));
        undo.clearUndoHistory();
        test_support::getChild<ParameterSlider> (both, "OnValue").setValue (90, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (20), 90);
        EXPECT_EQ (byteAt (28), 90);
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
    }

    TEST_F (Q2050EditorFixture, TheKeyPageLocksEverythingButTheEnableOfUnassignedButtons)
    {
        // The controls that follow the assign; only "AssignType" stays editable.
        const char* gated[] { "Button Behavior", "CcNumber", "OnValue", "OffValue", "Switch Speed" };

        Q2050CcKeyEditComponent page (targetsOf ({ controller (modBox) }));
        EXPECT_EQ (page.getWidth(), 480);
        EXPECT_EQ (test_support::getChild<WheelSupportedComboBox> (page, "AssignType").getText(), "Enable");
        EXPECT_EQ (test_support::getChild<WheelSupportedComboBox> (page, "Switch Speed").getText(), "Normal");
        EXPECT_EQ ((int) test_support::getChild<ParameterSlider> (page, "CcNumber").getValue(), 1);
        for (auto* name : gated)
            EXPECT_TRUE (test_support::getChild<juce::Component> (page, name).isEnabled()) << name;

        // Buttons that disagree on the enable count as not enabled.
        set (sustainType, 0, 0);
        Q2050CcKeyEditComponent mixed (targetsOf ({ controller (modBox), controller (sustainBox) }));
        // The enables disagree (mod 1, sustain 0), so the combo shows no selection (-1) and all
        // gated controls lock.
        EXPECT_EQ (test_support::getChild<WheelSupportedComboBox> (mixed, "AssignType").getSelectedItemIndex(), -1);
        for (auto* name : gated)
            EXPECT_FALSE (test_support::getChild<juce::Component> (mixed, name).isEnabled()) << name;

        mixed.resized();
        // Rows are 35 pixels apart: Off Value at y 165, Switch Speed at 200.
        EXPECT_EQ (test_support::getChild<juce::Component> (mixed, "Switch Speed").getBounds(), juce::Rectangle<int> (155, 200, 96, 24));
        EXPECT_EQ (test_support::getChild<juce::Component> (mixed, "OffValue").getBounds(), juce::Rectangle<int> (155, 165, 96, 24));
    }

    TEST_F (Q2050EditorFixture, CommonAndKeyboardPagesEditWhatThePanelWheelLeavesAlone)
    {
        Q2050CommonEditComponent common (targetsOf ({ controller (0) }));
        auto& channel = test_support::getChild<WheelSupportedComboBox> (common, "GlobalMidiChannel");
        EXPECT_TRUE (channel.isEnabled());
        // Item 4 stores 4 in byte 0.
        channel.setSelectedItemIndex (4, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (0), 4);

        Q2050KeyboardEditComponent keyboard (targetsOf ({ controller (1) }));
        auto& curve = test_support::getChild<WheelSupportedComboBox> (keyboard, "VelocityCurve");
        auto& constVelocity = test_support::getChild<ParameterSlider> (keyboard, "ConstVelocity");
        EXPECT_TRUE (curve.isEnabled());
        EXPECT_TRUE (test_support::getChild<ParameterSlider> (keyboard, "Transpose").isEnabled());
        EXPECT_EQ (curve.getText(), "Normal");
        EXPECT_FALSE (constVelocity.isEnabled());

        // The Q2050 curve tops out at 3, and storing 3 in byte 9 unlocks the constant velocity
        // after refresh.
        curve.setSelectedItemIndex (3, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (9), 3);
        keyboard.refreshFromData (Message4Param (MessageType::documentChanged));
        EXPECT_TRUE (constVelocity.isEnabled());

        keyboard.resized();
        EXPECT_EQ (constVelocity.getBounds(), juce::Rectangle<int> (158, 95, 96, 24));
        const auto& rows = keyboard.getRows();
        ASSERT_EQ (rows.size(), 3u);
        // The third row's label shares y 95 with its slider. Only that label carries a style, with
        // text height 14.
        EXPECT_EQ (rows[2].labelBounds, juce::Rectangle<int> (0, 95, 128, 24));
        ASSERT_TRUE (rows[2].labelStyle.has_value());
        EXPECT_EQ (rows[2].labelStyle->height, 14.0f);
        EXPECT_FALSE (rows[0].labelStyle.has_value());

        Q2050PitchEditComponent pitch (targetsOf ({ controller (pitchBox) }));
        auto& response = test_support::getChild<WheelSupportedComboBox> (pitch, "Pitch Bend Response");
        EXPECT_EQ (response.getText(), "Normal");
        // The first response item stores 0 in the pitch byte 2.
        response.setSelectedItemIndex (0, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (2), 0);
    }
}
