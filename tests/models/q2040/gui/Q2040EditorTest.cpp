/*
 * Tests the Q2040 editor built by assembleQ2040Environment: where the three controller boxes sit
 * on the panel image, what text each box's display operator produces for a parameter type, and
 * which scene bytes the common, keyboard and wheel edit pages write. Each test starts from the
 * fixture's factory scene and changes it either through the accessor or by driving a page's combo
 * box or slider with synchronous notification. It then checks the bytes with byteAt, the undo
 * history, and which controls are enabled. Pages get their controllers through
 * targetsOf(controller(i)). The tests call refreshFromData with a documentChanged message after a
 * write and before checking enabled states.
 */
#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"

#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2040/Q2040Support.h"
#include "models/q2040/gui/Q2040EditComponents.h"
#include "models/q2040/gui/Q2040GuiController.h"
#include "models/q2040/gui/Q2040ParameterDisplayOperators.h"

#include <gtest/gtest.h>

namespace q2040_editor_test
{
    namespace
    {
        // The same numbering as the model test: common 0, keyboard 1, mod wheel 2. Box i is
        // controller(i), and here box and type numbers coincide.
        constexpr int commonType = 0, keyboardType = 1, modWheelType = 2;

        struct Q2040EditorFixture : model_fixture::ModelEditorFixture
        {
            Q2040EditorFixture() : ModelEditorFixture (&assembleQ2040Environment, model_traits::q2040) {}
        };
    }

    TEST_F (Q2040EditorFixture, ThreeBoxesWhereThePanelPictureHasTheirControls)
    {
        const struct
        {
            // Each entry gives the edit type, controller type and top-left corner of box i's
            // display on the 695 by 185 panel image. Box i opens edit type i + 1.
            int editType, controllerType, x, y;
        } expected[] { { 1, commonType, 61, 20 }, { 2, keyboardType, 335, 118 }, { 3, modWheelType, 61, 70 } };

        ASSERT_EQ (gui().getNumControllers(), 3);
        // The holder builds one display per controller of the gui, which is why its count must
        // also be 3.
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 3);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (controller (i)->editType, expected[i].editType);
            EXPECT_EQ (controller (i)->controllerType, expected[i].controllerType);
            EXPECT_EQ (controller (i)->controllerIndex, 0);
            const auto* display = holder.getDisplay (i);
            ASSERT_NE (display, nullptr);
            EXPECT_EQ (display->getX(), expected[i].x);
            EXPECT_EQ (display->getY(), expected[i].y);
        }

        const auto panel = gui().getPanelImage();
        EXPECT_EQ (panel.getWidth(), 695);
        EXPECT_EQ (panel.getHeight(), 185);

        // The gui names four parameter types and defaults to type 1. It has four edit types, the
        // last being "Mod Wheel". The Q2040 has no global edit page, so that factory returns null.
        EXPECT_EQ (gui().getNumParameterTypes(), 4);
        EXPECT_EQ (gui().getParameterTypeName (2), "Lower Value");
        EXPECT_EQ (gui().getNumEditTypes(), 4);
        EXPECT_EQ (gui().getEditTypeName (3), "Mod Wheel");
        EXPECT_EQ (gui().getDefaultParameterType(), 1);
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);
    }

    TEST_F (Q2040EditorFixture, TheModWheelBoxReadsTheWheelAndTheOthersShowDashes)
    {
        Q2040ModWheelParameterDisplayOperator wheel;
        auto* accessor = environment->getSceneDataAccessor();

        // The factory wheel: enabled, CC 1, 0 to 127.
        const juce::StringArray enabled[] { { "Enable" }, { "CC", "1" }, { "Lower", "0" }, { "Upper", "127" } };
        // linesOf(operator, parameter type, box) gives the box's text. From the factory wheel,
        // types 0 to 3 give a label and, except for the enable, its value. Types 4 and -1 give no
        // lines at all.
        for (int type = 0; type < 4; ++type)
            EXPECT_EQ (linesOf (wheel, type, 2), enabled[type]) << type;
        EXPECT_TRUE (linesOf (wheel, 4, 2).isEmpty());
        EXPECT_TRUE (linesOf (wheel, -1, 2).isEmpty());

        accessor->setValue (&scene(), modWheelType, 0, 0, 0);
        // Once the wheel is disabled, only the enable line keeps its text; the other three
        // parameter types show dashes.
        const juce::StringArray disabled[] { { "Disable" }, { "---" }, { "---" }, { "---" } };
        for (int type = 0; type < 4; ++type)
            EXPECT_EQ (linesOf (wheel, type, 2), disabled[type]) << type;

        // An enable byte the page would show as another choice is not "Enable".
        accessor->setValue (&scene(), modWheelType, 0, 0, 2);
        EXPECT_EQ (linesOf (wheel, 0, 2), juce::StringArray ("Disable"));

        // The common and keyboard boxes show "---" for every valid parameter type 0 to 3 and
        // nothing outside that range. This holds whatever their bytes hold.
        Q2040CommonParameterDisplayOperator common;
        Q2040KeyboardParameterDisplayOperator keyboard;
        for (int type = -1; type <= 4; ++type)
        {
            const auto expected = type >= 0 && type < 4 ? juce::StringArray ("---") : juce::StringArray();
            EXPECT_EQ (linesOf (common, type, 0), expected) << type;
            EXPECT_EQ (linesOf (keyboard, type, 1), expected) << type;
        }

        juce::StringArray none;
        // Called directly with a null last argument, the wheel operator adds no lines even for a
        // valid type.
        wheel.getDisplayLines (none, 1, controller (2), nullptr);
        EXPECT_TRUE (none.isEmpty());
    }

    TEST_F (Q2040EditorFixture, ChoosingConstStoresEightAndUnlocksTheConstantVelocity)
    {
        Q2040KeyboardEditComponent page (targetsOf ({ controller (1) }));
        auto& curve = test_support::getChild<WheelSupportedComboBox> (page, "VelocityCurve");
        auto& constVelocity = test_support::getChild<ParameterSlider> (page, "ConstVelocity");

        // Nine curve items, "Curve 1" to "Curve 8" then "Const". The factory value 3 selects
        // "Curve 4", so the constant velocity slider starts disabled. Its minimum is 1.
        ASSERT_EQ (curve.getNumItems(), 9);
        EXPECT_EQ (curve.getItemText (0), "Curve 1");
        EXPECT_EQ (curve.getItemText (8), "Const");
        EXPECT_EQ (curve.getText(), "Curve 4");
        EXPECT_FALSE (constVelocity.isEnabled());
        EXPECT_EQ (constVelocity.getMinimum(), 1.0);

        // Choosing item 8 stores 8 in byte 9. The slider is enabled only after refreshFromData
        // re-reads the scene.
        curve.setSelectedItemIndex (8, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (9), 8);
        page.refreshFromData (Message4Param (MessageType::documentChanged));
        EXPECT_TRUE (constVelocity.isEnabled());

        constVelocity.setValue (64, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (10), 64);
        test_support::getChild<ParameterSlider> (page, "Transpose").setValue (-12, juce::sendNotificationSync);
        // The transpose row's offset of 64 turns -12 into 52.
        EXPECT_EQ (byteAt (8), 52);

        page.setBounds (0, 0, 400, 200);
        page.resized();
        EXPECT_EQ (curve.getBounds(), juce::Rectangle<int> (176, 64, 104, 24));
    }

    TEST_F (Q2040EditorFixture, TheWheelPageLocksItsValuesWhileTheWheelIsDisabled)
    {
        Q2040ModWheelEditComponent page (targetsOf ({ controller (2) }));
        // The wheel page is 480 pixels wide whatever its target.
        EXPECT_EQ (page.getWidth(), 480);
        auto& enable = test_support::getChild<WheelSupportedComboBox> (page, "AssignType");
        EXPECT_EQ (enable.getText(), "Enable");
        for (auto* name : { "CcNumber", "BottomValue", "TopValue" })
            EXPECT_TRUE (test_support::getChild<ParameterSlider> (page, name).isEnabled()) << name;

        undo.clearUndoHistory();
        // Turning the wheel off is a single undoable write of 0 to byte 16. After the refresh, the
        // CC number and both values lock.
        enable.setSelectedItemIndex (0, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (16), 0);
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
        page.refreshFromData (Message4Param (MessageType::documentChanged));
        for (auto* name : { "CcNumber", "BottomValue", "TopValue" })
            EXPECT_FALSE (test_support::getChild<ParameterSlider> (page, name).isEnabled()) << name;

        // The sliders write bytes 17, 19 and 20 (18 is not the wheel's).
        enable.setSelectedItemIndex (1, juce::sendNotificationSync);
        test_support::getChild<ParameterSlider> (page, "CcNumber").setValue (74, juce::sendNotificationSync);
        test_support::getChild<ParameterSlider> (page, "BottomValue").setValue (10, juce::sendNotificationSync);
        test_support::getChild<ParameterSlider> (page, "TopValue").setValue (100, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (17), 74);
        // Byte 18 still reads 0xff after all three slider writes.
        EXPECT_EQ (byteAt (18), 0xff);
        EXPECT_EQ (byteAt (19), 10);
        EXPECT_EQ (byteAt (20), 100);
    }

    TEST_F (Q2040EditorFixture, TheCommonPageShowsChannelsFromOne)
    {
        Q2040CommonEditComponent page (targetsOf ({ controller (0) }));
        auto& channel = test_support::getChild<WheelSupportedComboBox> (page, "MidiChannel");
        // Sixteen items "1" to "16" for stored values 0 to 15. Choosing item 15, shown as "16",
        // stores 15 in byte 0.
        ASSERT_EQ (channel.getNumItems(), 16);
        EXPECT_EQ (channel.getItemText (15), "16");
        EXPECT_EQ (channel.getText(), "1");
        EXPECT_TRUE (channel.isEnabled());

        channel.setSelectedItemIndex (15, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (0), 15);
        page.resized();
        EXPECT_EQ (channel.getBounds(), juce::Rectangle<int> (160, 24, 72, 24));

        // Edit types 1 to 3 give a page, while 0, 4 and 5 give null. The returned page is owned by
        // the unique_ptr.
        for (int editType = 0; editType <= 5; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> other (gui().createEditComponent (editType, targetsOf ({ controller (0) })));
            EXPECT_EQ (other != nullptr, editType >= 1 && editType <= 3) << editType;
        }
    }
}
