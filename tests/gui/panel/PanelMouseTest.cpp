// The panel driven through its window, as the user drives it: the framework
// routes each press, move, release and wheel turn to the box or background
// under the pointer, and runs its own drag-and-drop between the boxes.

#include "gui/panel/fixture/MouseEvents.h"
#include "gui/panel/fixture/PanelTestModel.h"

#include "gui/browser/MouseDriver.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace panel_test;

namespace
{
    class PanelWindowFixture : public ::testing::Test
    {
    protected:
        PanelWindowFixture()
        {
            services.open (buildEnvironment());
            panel = std::make_unique<TargetSelectComponent>();
            panel->addToDesktop (0);
            panel->setVisible (true);
            test_support::deliverPosted();
        }

        ~PanelWindowFixture() override
        {
            panel->removeFromDesktop();
        }

        juce::ComponentPeer& peer()
        {
            if (auto* p = panel->getPeer())
                return *p;
            throw std::logic_error ("the panel has no window");
        }

        juce::Point<float> centreOf (int box) { return boxOf (*panel, box).getBounds().getCentre().toFloat(); }

        /** `later` dates the event that many milliseconds ahead: the
            framework tells a long press by the events' times. */
        void move (juce::Point<float> where, juce::ModifierKeys mods = {}, juce::int64 later = 0)
        {
            peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, mods, 0.0f, 0.0f,
                                     juce::Time::currentTimeMillis() + later);
        }

        /** Press at `from`, move there in steps, release; returns once a
            drag it made has ended. */
        void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {})
        {
            auto* container = browser_test::dragContainerOf (panel->getComponentAt (from.toInt()));
            const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
            move (from, mods);
            move (from, held);
            for (int step = 1; step <= 8; ++step)
            {
                move (from + (to - from) * ((float) step / 8.0f), held);
                test_support::deliverPosted();
            }
            move (to, mods);
            browser_test::waitForTheDragToEnd (container);
            test_support::deliverPosted();
        }

        void turnWheel (juce::Point<float> where, float deltaY)
        {
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = deltaY;
            peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, where, juce::Time::currentTimeMillis(), wheel);
        }

        std::vector<int> modelSelection()
        {
            std::vector<int> indices;
            for (int i = 0; i < numControllers; ++i)
                if (services.gui().getSelection()->isSelected (i))
                    indices.push_back (i);
            return indices;
        }

        Services services;
        std::unique_ptr<TargetSelectComponent> panel;
    };
}

TEST_F (PanelWindowFixture, ClickSelectsABoxAndClickOnTheBackgroundClearsIt)
{
    drag (centreOf (3), centreOf (3));
    EXPECT_EQ (modelSelection(), std::vector<int> ({ 3 }));

    drag ({ 300, 150 }, { 300, 150 });
    EXPECT_TRUE (modelSelection().empty());
    EXPECT_EQ (panel->getNumChildComponents(), numControllers);
}

TEST_F (PanelWindowFixture, AClickHeldStillSelectsTheBoxHoweverLongItIsHeld)
{
    // The framework takes a press of over 300 ms for a drag; this one never moved.
    const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);
    move (centreOf (1));
    move (centreOf (1), held);
    move (centreOf (1), {}, 400);
    test_support::deliverPosted();
    EXPECT_EQ (modelSelection(), std::vector<int> ({ 1 }));
}

TEST_F (PanelWindowFixture, LassoOverTheBackgroundSelectsTheBoxesItCatches)
{
    drag ({ 5, 25 }, { 100, 45 });
    EXPECT_EQ (modelSelection(), std::vector<int> ({ 0, 1, 2 }));

    // Ctrl toggles: the boxes caught that were selected drop out. (The
    // framework takes held keys from its keyboard state, mouse buttons from the event.)
    const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);
    ScopedModifiers held (ctrl);
    drag ({ 45, 25 }, { 100, 45 }, ctrl);
    EXPECT_EQ (modelSelection(), std::vector<int> ({ 0 }));
}

TEST_F (PanelWindowFixture, DraggingOneBoxOntoAnotherSwapsOrWithCtrlCopies)
{
    drag (centreOf (0), centreOf (1));
    EXPECT_EQ (services.value (0, 0), 20);
    EXPECT_EQ (services.value (1, 0), 10);
    EXPECT_EQ (modelSelection(), std::vector<int> ({ 1 })); // the drop target ends up selected

    {
        const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);
        ScopedModifiers held (ctrl);
        drag (centreOf (2), centreOf (0), ctrl);
    }
    EXPECT_EQ (services.value (0, 0), 30);
    EXPECT_EQ (services.value (2, 0), 30);
    EXPECT_EQ (modelSelection(), std::vector<int> ({ 0 }));

    // A knob dropped on a button changes nothing.
    drag (centreOf (1), centreOf (3));
    EXPECT_EQ (services.value (1, 0), 10);
    EXPECT_EQ (services.value (3, 0), 40);

    EXPECT_EQ (services.undoManager.getUndoDescriptions().size(), 2);
}

TEST_F (PanelWindowFixture, WheelOverABoxStepsItsValue)
{
    move (centreOf (2));
    turnWheel (centreOf (2), 0.5f);
    turnWheel (centreOf (2), 0.5f);
    EXPECT_EQ (services.value (2, 0), 32);
    EXPECT_EQ (services.undoManager.getUndoDescriptions().size(), 1);
    EXPECT_TRUE (modelSelection().empty());
}
