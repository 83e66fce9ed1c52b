/*
 * Drives the Q2010 editor through a model editor fixture built with assembleQ2010Environment. The
 * GUI controller must place its 28 controllers (Common, Keyboard, Mod key and 25 keys) where the
 * panel picture has them, name the parameter and edit types, and create pages only for edit types
 * 1-3. Display operators turn a key's block into box text, chosen by its assign type and the
 * selected parameter type. The edit pages write the scene through the accessor, and a change over
 * several targets is one undo transaction of one action per target.
 */
#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"

#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2010/Q2010Layout.h"
#include "models/q2010/Q2010Support.h"
#include "models/q2010/gui/Q2010EditComponents.h"
#include "models/q2010/gui/Q2010GuiController.h"
#include "models/q2010/gui/Q2010ParameterDisplayOperators.h"

#include <gtest/gtest.h>

#include <set>

namespace q2010_editor_test
{
    namespace
    {
        // The same controller type numbers the scene accessor uses.
        constexpr int keyType = 3, modKeyType = 2, keyboardType = 1;

        using test_support::getChild;

        struct Q2010EditorFixture : model_fixture::ModelEditorFixture
        {
            Q2010EditorFixture() : ModelEditorFixture (&assembleQ2010Environment, model_traits::q2010) {}

            /** Each key has a block of its own: the fixture's `set` writes the first only. */
            void setKey (int key, int assign, int cc, int behaviour, int off, int on)
            {
                // Writes ids 0-4 in the order assign, CC, behaviour, off, on through the accessor,
                // so ranges and biases are handled as for any edit.
                auto* accessor = environment->getSceneDataAccessor();
                const int values[] = { assign, cc, behaviour, off, on };
                for (int id = 0; id < 5; ++id)
                    accessor->setValue (&scene(), keyType, key, id, values[id]);
            }

            // Key boxes start at q2010::firstKeyBox, so k runs 0-24 over the keys' controllers.
            ParameterInformation* key (int k) { return gui().getController (q2010::firstKeyBox + k); }
        };
    }

    TEST_F (Q2010EditorFixture, ControllersAndTheirBoxesSitWhereThePanelPictureHasThem)
    {
        // x of keys 0..24 and which are black, as laid out on the picture.
        const int keyX[] = { 110, 129, 147, 166, 184, 221, 240, 258, 277, 295, 314, 332, 369,
                             388, 406, 425, 443, 480, 499, 517, 536, 554, 573, 591, 628 };
        // Black keys sit at y 31 and white keys at y 113.
        const std::set<int> black { 1, 3, 6, 8, 10, 13, 15, 18, 20, 22 };

        // 3 single controllers + 25 keys = 28, and the holder makes one display per controller.
        ASSERT_EQ (gui().getNumControllers(), 28);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 28);

        struct Expected
        {
            int editType, controllerType, index, x, y;
        };
        // Common is on edit type 1, Keyboard on 2, and the Mod key shares the Keys page, edit type
        // 3, with the keys.
        std::vector<Expected> expected { { 1, 0, 0, 19, 40 }, { 2, 1, 0, 66, 40 }, { 3, 2, 0, 76, 137 } };
        for (int k = 0; k < 25; ++k)
            expected.push_back ({ 3, 3, k, keyX[k], black.count (k) != 0 ? 31 : 113 });

        for (int i = 0; i < 28; ++i)
        {
            const auto* c = gui().getController (i);
            EXPECT_EQ (c->editType, expected[(size_t) i].editType) << i;
            EXPECT_EQ (c->controllerType, expected[(size_t) i].controllerType) << i;
            EXPECT_EQ (c->controllerIndex, expected[(size_t) i].index) << i;
            const auto* display = holder.getDisplay (i);
            ASSERT_NE (display, nullptr);
            EXPECT_EQ (display->getX(), expected[(size_t) i].x) << i;
            EXPECT_EQ (display->getY(), expected[(size_t) i].y) << i;
        }

        // The panel picture is 680 × 185.
        const auto panel = gui().getPanelImage();
        EXPECT_EQ (panel.getWidth(), 680);
        EXPECT_EQ (panel.getHeight(), 185);
    }

    TEST_F (Q2010EditorFixture, VocabularyAndPages)
    {
        EXPECT_EQ (gui().getNumParameterTypes(), 5);
        EXPECT_EQ (gui().getParameterTypeName (2), "Key Behavior");
        EXPECT_EQ (gui().getNumEditTypes(), 4);
        EXPECT_EQ (gui().getEditTypeName (3), "Keys");
        // Parameter type 1 is the one whose key box shows "CC" and the number.
        EXPECT_EQ (gui().getDefaultParameterType(), 1);
        // The model has no global edit page.
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);

        juce::Array<ParameterInformation*> targets { gui().getController (0) };
        // Only edit types 1-3 create a page; 0, 4 and 5 give null.
        for (int editType = 0; editType <= 5; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
            EXPECT_EQ (page != nullptr, editType >= 1 && editType <= 3) << editType;
        }

        // Without a string table, type names come back empty.
        Q2010GuiController withoutStrings (nullptr);
        EXPECT_EQ (withoutStrings.getParameterTypeName (0), juce::String());
    }

    TEST_F (Q2010EditorFixture, BoxTextsFollowTheKeysAssignment)
    {
        struct Case
        {
            int assign, cc, behaviour, off, on, parameterType;
            juce::StringArray lines;
        };
        // With assign 0, parameter types 1-4 show "---" and type 0 shows "No Assign"; with assign
        // 1 each type shows its own value; types 5 and -1 give no lines.
        const Case cases[] = {
            { 1, 20, 0, 0, 127, 0, { "CC" } },
            { 0, 20, 0, 0, 127, 0, { "No", "Assign" } },
            { 1, 20, 0, 0, 127, 1, { "CC", "20" } },
            { 0, 20, 0, 0, 127, 1, { "---" } },
            { 1, 20, 1, 0, 127, 2, { "Tgl" } },
            { 1, 20, 0, 0, 127, 2, { "Momt" } },
            { 0, 20, 1, 0, 127, 2, { "---" } },
            { 1, 20, 0, 5, 127, 3, { "Off", "5" } },
            { 1, 20, 0, 5, 99, 4, { "On", "99" } },
            { 0, 20, 0, 5, 99, 4, { "---" } },
            { 1, 20, 0, 5, 99, 5, {} },
            { 1, 20, 0, 5, 99, -1, {} },
        };

        // One operator serves both the keys and the Mod key.
        Q2010CcKeysParameterDisplayOperator keys;
        for (auto& c : cases)
        {
            setKey (7, c.assign, c.cc, c.behaviour, c.off, c.on);
            juce::StringArray lines;
            keys.getDisplayLines (lines, c.parameterType, key (7), environment.get());
            EXPECT_EQ (lines, c.lines) << "assign " << c.assign << ", type " << c.parameterType;
        }

        // The Mod key reads its own block.
        environment->getSceneDataAccessor()->setValue (&scene(), modKeyType, 0, 1, 64);
        juce::StringArray modLines;
        keys.getDisplayLines (modLines, 1, gui().getController (2), environment.get());
        EXPECT_EQ (modLines, juce::StringArray ({ "CC", "64" }));

        Q2010CommonParameterDisplayOperator common;
        Q2010KeyboardParameterDisplayOperator keyboard;
        // Common and Keyboard boxes show "---" for every type 0-4 and nothing otherwise, even with
        // a null environment.
        for (int type = -1; type <= 5; ++type)
        {
            juce::StringArray a, b;
            common.getDisplayLines (a, type, gui().getController (0), environment.get());
            keyboard.getDisplayLines (b, type, gui().getController (1), nullptr);
            const auto expected = type >= 0 && type <= 4 ? juce::StringArray ("---") : juce::StringArray();
            EXPECT_EQ (a, expected) << type;
            EXPECT_EQ (b, expected) << type;
        }

        juce::StringArray none;
        // With no environment, a key box gives no lines.
        keys.getDisplayLines (none, 1, key (0), nullptr);
        EXPECT_TRUE (none.isEmpty());
    }

    TEST_F (Q2010EditorFixture, ASliderChangeOnTheKeyPageIsOneUndoStepOverEveryTargetKey)
    {
        setKey (0, 1, 14, 0, 0, 127);
        setKey (5, 1, 19, 0, 0, 127);
        // Clears the history so only the slider's change is counted below.
        undo.clearUndoHistory();

        Q2010CcKeyEditComponent page (targetsOf ({ key (0), key (5) }));
        auto& cc = getChild<ParameterSlider> (page, "CcNumber");
        // The notification is synchronous, so the scene is written before the checks run.
        cc.setValue (100, juce::sendNotificationSync);

        // Key k's block starts at byte 24 + 8k; the CC number is its second byte.
        EXPECT_EQ (byteAt (24 + 1), 100);
        EXPECT_EQ (byteAt (64 + 1), 100);
        EXPECT_EQ (byteAt (32 + 1), 15); // key 1 untouched

        // One action per target key, both in the current transaction, so a single undo restores
        // key 0's 14 and key 5's 19.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (byteAt (24 + 1), 14);
        EXPECT_EQ (byteAt (64 + 1), 19);
        EXPECT_FALSE (undo.canUndo());
    }

    TEST_F (Q2010EditorFixture, KeyboardPageWritesTransposeWithItsBiasAndTheCurveGatesConstVelocity)
    {
        auto* keyboard = gui().getController (1);
        ASSERT_EQ (keyboard->controllerType, keyboardType);
        Q2010KeyboardEditComponent page (targetsOf ({ keyboard }));

        auto& constVelocity = getChild<ParameterSlider> (page, "ConstVelocity");
        // The slider runs 1-127.
        EXPECT_EQ (constVelocity.getMinimum(), 1.0);
        EXPECT_EQ (constVelocity.getMaximum(), 127.0);
        EXPECT_FALSE (constVelocity.isEnabled()); // factory curve is "Normal"

        getChild<ParameterSlider> (page, "Transpose").setValue (-3, juce::sendNotificationSync);
        // -3 is stored with the bias: -3 + 64 = 61.
        EXPECT_EQ (byteAt (8), 61);

        getChild<WheelSupportedComboBox> (page, "VelocityCurve").setSelectedItemIndex (3, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (9), 3);
        // The slider's enabled state is only re-read on refreshFromData with a documentChanged
        // message.
        page.refreshFromData (Message4Param (MessageType::documentChanged));
        EXPECT_TRUE (constVelocity.isEnabled());
    }

    TEST_F (Q2010EditorFixture, KeysThatDisagreeOnTheAssignTypeLeaveTheEnableBoxAndDisableTheRest)
    {
        setKey (2, 1, 30, 1, 0, 127);
        Q2010CcKeyEditComponent single (targetsOf ({ key (2) }));
        EXPECT_EQ (getChild<WheelSupportedComboBox> (single, "AssignType").getSelectedItemIndex(), 1);
        EXPECT_EQ (getChild<WheelSupportedComboBox> (single, "KeyBehavior").getSelectedItemIndex(), 1);
        EXPECT_TRUE (getChild<ParameterSlider> (single, "OnValue").isEnabled());

        setKey (3, 0, 30, 1, 0, 127);
        Q2010CcKeyEditComponent mixed (targetsOf ({ key (2), key (3) }));
        // The keys disagree on the assign type, so the box shows no selection (-1).
        EXPECT_EQ (getChild<WheelSupportedComboBox> (mixed, "AssignType").getSelectedItemIndex(), -1);
        for (auto* name : { "KeyBehavior", "CcNumber", "OffValue", "OnValue" })
        {
            EXPECT_FALSE (getChild<juce::Component> (mixed, name).isEnabled()) << name;
        }

        // Choosing "Enable" writes both keys' assign type in one step.
        undo.clearUndoHistory();
        getChild<WheelSupportedComboBox> (mixed, "AssignType").setSelectedItemIndex (1, juce::sendNotificationSync);
        // Key 3's assign byte 24 + 8 × 3 = 48 becomes 1.
        EXPECT_EQ (byteAt (24 + 8 * 3), 1);
        // Both targets get an action in the one transaction, even key 2, which already held 1.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
    }

    TEST_F (Q2010EditorFixture, CommonPageShowsChannelsFromOne)
    {
        Q2010CommonEditComponent page (targetsOf ({ gui().getController (0) }));
        EXPECT_EQ (page.getWidth(), 400);
        auto& channel = getChild<WheelSupportedComboBox> (page, "GlobalMidiChannel");
        EXPECT_EQ (channel.getNumItems(), 16);
        EXPECT_EQ (channel.getItemText (0), "1");
        EXPECT_EQ (getChild<WheelSupportedComboBox> (page, "PitchBendSpeed").getText(), "3");

        channel.setSelectedItemIndex (9, juce::sendNotificationSync);
        // Item index 9 is stored as 9; the items are shown from "1".
        EXPECT_EQ (byteAt (0), 9);
        page.resized();
        // After resized the channel box sits at 184, 24 with size 72 × 24.
        EXPECT_EQ (channel.getBounds(), juce::Rectangle<int> (184, 24, 72, 24));
    }
}
