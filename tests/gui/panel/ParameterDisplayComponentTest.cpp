/*
 * Tests the box that shows one controller on the panel: which controller it shows, how many text
 * lines it draws and how, how the mouse wheel steps its parameter through the undo manager, and
 * how it takes controller drags that are dropped on it. BoxFixture opens a model environment and
 * then builds a whole TargetSelectComponent, so every box is reached through its panel and shares
 * that environment, undo manager and line source. Tests that clear the current environment or undo
 * manager put it back before they end.
 */
#include "gui/panel/fixture/MouseEvents.h"
#include "gui/panel/fixture/PanelTestModel.h"

#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "gui/panel/TargetSelectComponent.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace panel_test;

namespace
{
    struct BoxFixture : public ::testing::Test
    {
        // The environment is opened before the panel is built, because a panel made without one
        // has no holder and so no boxes.
        BoxFixture()
        {
            services.open (buildEnvironment());
            panel = std::make_unique<TargetSelectComponent>();
        }

        ParameterDisplayComponent& box (int i) { return boxOf (*panel, i); }

        // Renders box i alone at its own size, so images of different states can be compared pixel
        // by pixel.
        juce::Image snapshotOf (int i) { return box (i).createComponentSnapshot (box (i).getLocalBounds()); }

        /** Runs the message loop until a wheel step now would no longer join
            the one just made: the boxes measure that on the clock. */
        static void waitForTheJoinToEnd()
        {
            // Timing starts after the step was made, so at least the whole join window passes. The
            // counter is unsigned, so the difference stays right across a wrap.
            const auto lastStep = juce::Time::getMillisecondCounter();
            test_support::pumpUntil ([lastStep] {
                return juce::Time::getMillisecondCounter() - lastStep >= ParameterDisplayComponent::wheelJoinMilliseconds;
            });
        }

        static bool sameImage (const juce::Image& a, const juce::Image& b)
        {
            // Bounds are compared first, so the pixel loop never reads outside the smaller image.
            if (a.getBounds() != b.getBounds())
                return false;
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                        return false;
            return true;
        }

        // Declared before panel, so it is destroyed after it.
        Services services;
        std::unique_ptr<TargetSelectComponent> panel;
    };
}

TEST_F (BoxFixture, BoxTakesItsControllerFromTheCurrentEnvironment)
{
    EXPECT_EQ (box (3).getTarget(), services.gui().getController (3));
    EXPECT_EQ (box (3).getIndex(), 3);

    // With no current environment the box reports no target, so it does not keep the controller it
    // showed before.
    setCurrentDeviceEnvironment (nullptr);
    EXPECT_EQ (box (3).getTarget(), nullptr);
    setCurrentDeviceEnvironment (services.environment.get());
}

TEST_F (BoxFixture, OnlyTheFirstTwoLinesAreDrawn)
{
    // Each call replaces the shared line source, which ignores the box index, and then takes a
    // snapshot of box 0.
    auto imageWith = [this] (juce::StringArray lines) {
        lineSource() = [lines] (int) { return lines; };
        return snapshotOf (0);
    };

    const auto none = imageWith ({});
    const auto one = imageWith ({ "A" });
    const auto two = imageWith ({ "A", "B" });
    const auto three = imageWith ({ "A", "B", "C" });

    // A first line and a second line each change the picture, but a third does not: only two lines
    // are drawn.
    EXPECT_FALSE (sameImage (none, one));
    EXPECT_FALSE (sameImage (one, two));
    EXPECT_TRUE (sameImage (two, three));

    // Without an environment a box draws nothing at all.
    setCurrentDeviceEnvironment (nullptr);
    const auto blank = snapshotOf (0);
    setCurrentDeviceEnvironment (services.environment.get());
    // (15, 14) is the middle of the 31 × 29 box. A zero alpha there means that not even the fill
    // was painted.
    EXPECT_EQ (blank.getPixelAt (15, 14).getAlpha(), 0);
}

TEST_F (BoxFixture, ALongLineIsSqueezedRatherThanCut)
{
    // A 31-pixel box: "Immediate" is twice as wide as the box at its font.
    for (const juce::StringArray& lines : { juce::StringArray { "Immediate" }, juce::StringArray { "Prog#", "Immediate" } })
    {
        lineSource() = [lines] (int) { return lines; };
        // The glyphs must spell every line in full, with the lines joined without separators. The
        // failure message splits them with slashes.
        EXPECT_EQ (drawn_text::of (box (0)), lines.joinIntoString ({})) << lines.joinIntoString (" / ");
    }
}

TEST_F (BoxFixture, WheelStepsTheShownParameterByOneWithinItsRange)
{
    struct Case
    {
        const char* name;
        int parameterType;
        int boxIndex;
        int start;
        float delta;
        int expected;
        bool undoStep;
    };
    // The cases rely on these range rules: type 0 stops at 127 going up, type 1 stops at 1 going
    // down, and box 3 under type 1 is disabled. undoStep is true only when the value really
    // changes.
    const Case cases[] = {
        { "up", 0, 0, 10, 1.0f, 11, true },
        { "down", 0, 0, 10, -1.0f, 9, true },
        { "large delta is still one step", 0, 1, 20, 5.0f, 21, true },
        { "up at maximum", 0, 0, 127, 1.0f, 127, false },
        { "down at minimum", 1, 0, 1, -1.0f, 1, false },
        { "zero delta", 0, 0, 10, 0.0f, 10, false },
        { "disabled parameter", 1, 3, 2, 1.0f, 2, false },
        { "parameter type the controller lacks", 5, 0, 10, 1.0f, 10, false },
    };

    for (const auto& c : cases)
    {
        // The history is cleared for each case, so canUndo shows whether this case alone made a
        // step.
        services.undoManager.clearUndoHistory();
        services.environment->setParameterType (c.parameterType);
        // Type 1 is shown through parameter 1 and every other type through parameter 0, so the
        // value is set and read on the parameter the box steps.
        const auto parameterId = c.parameterType == 1 ? 1 : 0;
        services.setValue (c.boxIndex, parameterId, c.start);

        wheel (box (c.boxIndex), c.delta);

        EXPECT_EQ (services.value (c.boxIndex, parameterId), c.expected) << c.name;
        EXPECT_EQ (services.undoManager.canUndo(), c.undoStep) << c.name;
        // Waiting lets the join window close, so the next case's step cannot merge into this one.
        waitForTheJoinToEnd();
    }
}

TEST_F (BoxFixture, WheelStepsCloseTogetherFormOneUndoStep)
{
    services.undoManager.clearUndoHistory();
    // Five steps starting from 10, with posted messages delivered after each, all fall inside one
    // join window.
    for (int i = 0; i < 5; ++i)
    {
        wheel (box (0), 1.0f);
        test_support::deliverPosted();
    }
    EXPECT_EQ (services.value (0, 0), 15);

    // After the window, a sixth step starts a second undo entry.
    waitForTheJoinToEnd();
    wheel (box (0), 1.0f);
    EXPECT_EQ (services.value (0, 0), 16);

    EXPECT_EQ (services.undoManager.getUndoDescriptions().size(), 2);
    EXPECT_EQ (services.undoManager.getUndoDescription(), "SetParameterByParamDisplay");

    // Undoing the later step returns to 15. Undoing the joined step goes back to the starting 10.
    services.undoManager.undo();
    EXPECT_EQ (services.value (0, 0), 15);
    services.undoManager.undo();
    EXPECT_EQ (services.value (0, 0), 10);
}

TEST_F (BoxFixture, WheelActsOnUnselectedBoxesAndKeepsTheSelection)
{
    holderOf (*panel).selectOnly (&box (1));
    holderOf (*panel).commitSelection();

    // Box 1 is selected, but the wheel on box 2 edits box 2 (30 to 31) and the selection stays on
    // box 1.
    wheel (box (2), 1.0f);
    EXPECT_EQ (services.value (2, 0), 31);
    EXPECT_TRUE (holderOf (*panel).isSelected (&box (1)));
    EXPECT_FALSE (holderOf (*panel).isSelected (&box (2)));
}

TEST_F (BoxFixture, WheelWithoutUndoManagerChangesNothing)
{
    // With no current undo manager the step is dropped rather than applied; the manager is
    // restored before the check.
    setCurrentUndoManager (nullptr);
    wheel (box (0), 1.0f);
    setCurrentUndoManager (&services.undoManager);
    EXPECT_EQ (services.value (0, 0), 10);
}

TEST_F (BoxFixture, DropOfAControllerDragCopiesWithCtrlAndSwapsOtherwise)
{
    // Box 0 holds (10, 1), box 1 (20, 2), box 2 (30, 3), box 3 (40, 1, a button).
    struct Case
    {
        const char* name;
        int source, dest;
        juce::ModifierKeys mods;
        std::vector<int> after; // parameter 0 of boxes 0..3
        bool undoStep;
    };
    // Box 3 is a button, so any pairing with it is of another edit type and is refused, even with
    // ctrl held.
    const Case cases[] = {
        { "swap", 0, 1, {}, { 20, 10, 30, 40 }, true },
        { "copy", 0, 2, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), { 10, 20, 10, 40 }, true },
        { "onto itself", 1, 1, {}, { 10, 20, 30, 40 }, false },
        { "other edit type", 0, 3, {}, { 10, 20, 30, 40 }, false },
        { "other edit type with ctrl", 3, 0, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), { 10, 20, 30, 40 }, false },
    };

    for (const auto& c : cases)
    {
        // Each case reopens the model and rebuilds the panel, so the values start again at 10, 20,
        // 30 and 40.
        services.close();
        services.open (buildEnvironment());
        panel = std::make_unique<TargetSelectComponent>();

        juce::DragAndDropTarget::SourceDetails details (juce::var (ParameterDisplayComponent::dragDescription), &box (c.source), {});
        // Interest depends on the drag description alone. Even refused drops are accepted as
        // candidates, and the refusal happens inside itemDropped.
        ASSERT_TRUE (box (c.dest).isInterestedInDragSource (details));
        {
            ScopedModifiers held (c.mods);
            box (c.dest).itemDropped (details);
        }

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (services.value (i, 0), c.after[(size_t) i]) << c.name << " box " << i;
        EXPECT_EQ (services.undoManager.canUndo(), c.undoStep) << c.name;

        // A performed drop selects the destination on the panel and in the model. Undo puts box i
        // back to 10 × (i + 1), for example box 2 to 30.
        if (c.undoStep)
        {
            EXPECT_EQ (services.undoManager.getUndoDescriptions().size(), 1) << c.name;
            EXPECT_TRUE (holderOf (*panel).isSelected (&box (c.dest))) << c.name;
            EXPECT_TRUE (services.gui().getSelection()->isSelected (c.dest)) << c.name;

            services.undoManager.undo();
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ (services.value (i, 0), 10 * (i + 1)) << c.name << " undone, box " << i;
        }
    }
}

TEST_F (BoxFixture, DropTargetOnlyTakesControllerDrags)
{
    struct Case
    {
        juce::String description;
        bool interested;
        bool acts;
    };
    // A list drag is welcome over a box but does nothing when dropped from a box. An unknown
    // description is neither welcome nor acted on.
    const Case cases[] = {
        { ParameterDisplayComponent::dragDescription, true, true },
        { ParameterDisplayComponent::listDragDescription, true, false },
        { "SomeFile", false, false },
    };

    for (const auto& c : cases)
    {
        // The values are reset each round, since the first case swaps them.
        services.setValue (0, 0, 10);
        services.setValue (1, 0, 20);
        juce::DragAndDropTarget::SourceDetails details (juce::var (c.description), &box (0), {});
        EXPECT_EQ (box (1).isInterestedInDragSource (details), c.interested) << c.description;
        // itemDropped is called even when the box declined interest, to show that such a drop is
        // ignored.
        box (1).itemDropped (details);
        EXPECT_EQ (services.value (1, 0), c.acts ? 10 : 20) << c.description;
    }

    // A controller drag from something that is not a box changes nothing.
    juce::Component stranger;
    juce::DragAndDropTarget::SourceDetails details (juce::var (ParameterDisplayComponent::dragDescription), &stranger, {});
    services.setValue (1, 0, 20);
    box (1).itemDropped (details);
    EXPECT_EQ (services.value (1, 0), 20);
}
