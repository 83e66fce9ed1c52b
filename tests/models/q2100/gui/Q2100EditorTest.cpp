// The Q2100's editor where it differs from the Q2090's: its panel picture,
// its two further edit types, and a pad cleared on the panel showing the
// Q2100's own factory number on its page.

#include "ModelEditorFixture.h"

#include "core/undo/UndoActions.h"
#include "models/families/wexlo/Q2090EditComponents.h"
#include "models/families/wexlo/WexloLayout.h"
#include "models/q2100/Q2100Support.h"
#include "models/q2100/gui/Q2100GlobalEditComponent.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace q2100_editor_test
{
    using namespace wexlo;

    namespace
    {
        // This is the index of bank A's pad 1 among the GUI's controllers. Pad n is at padA1 + n -
        // 1, as pad 7 at padA1 + 6 with controllerIndex 6 confirms.
        constexpr int padA1 = 4;

        struct Q2100EditorTest : model_fixture::ModelEditorFixture
        {
            Q2100EditorTest() : ModelEditorFixture (assembleQ2100Environment, model_traits::q2100) {}
            // Posted messages are delivered before the fixture's members are destroyed.
            ~Q2100EditorTest() override { test_support::deliverPosted(); }
        };
    }

    TEST_F (Q2100EditorTest, ThePanelIsTheQ2090sOnItsOwnPictureWithTwoUnnamedGlobalEditTypes)
    {
        // The Q2100 panel has 92 controllers on an 892 x 197 picture and 20 edit types. Edit types
        // 18 and 19 have empty names and create no edit component.
        ASSERT_EQ (gui().getNumControllers(), 92);
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (892, 197));
        EXPECT_EQ (gui().getNumEditTypes(), 20);
        EXPECT_TRUE (gui().getEditTypeName (modelPage).isNotEmpty());
        for (const int editType : { 18, 19 })
        {
            EXPECT_EQ (gui().getEditTypeName (editType), juce::String()) << editType;
            juce::Array<ParameterInformation*> targets;
            targets.add (controller (padA1));
            EXPECT_EQ (gui().createEditComponent (editType, targets), nullptr) << editType;
        }

        std::unique_ptr<GlobalEditComponent> window (gui().createGlobalEditComponent());
        EXPECT_NE (dynamic_cast<Q2100GlobalEditComponent*> (window.get()), nullptr);
    }

    TEST_F (Q2100EditorTest, AClearedPadShowsTheQ2100sFactoryNumberAndOneUndoTakesItBack)
    {
        // Pad 7 of bank A: 48 on the Q2100, 49 on the Q2090.
        auto* pad7 = controller (padA1 + 6);
        ASSERT_EQ (pad7->controllerType, triggerPadA);
        ASSERT_EQ (pad7->controllerIndex, 6);
        // Pad 7's first number is set to 60 so that both the reset back to 48 and the undo back to
        // 60 are visible.
        environment->getSceneDataAccessor()->setValue (&scene(), triggerPadA, 6, padId::firstNumber, 60);

        // The reset goes through the undo manager as an InitializeBlockAction. It restores only
        // pad 7's byte, so pad 8's byte 82 keeps its factory 50.
        ASSERT_TRUE (undo.perform (new InitializeBlockAction (0, *pad7)));
        EXPECT_EQ (byteAt (74), 48);
        EXPECT_EQ (byteAt (82), 50) << "pad 8 untouched";

        juce::Array<ParameterInformation*> targets;
        targets.add (pad7);
        // An edit page built after the reset reads the pad's current bytes, so its first number
        // slider shows 48.
        Q2090TriggerPadEditComponent page (targets);
        auto& first = test_support::getChild<juce::Slider> (page, "NoteCCNumber1");
        EXPECT_EQ (first.getValue(), 48.0);

        // One undo takes the block back to the 60 set before the reset.
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (byteAt (74), 60);
    }
}
