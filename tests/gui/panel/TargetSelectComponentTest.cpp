/*
 * Tests the controller panel: its size and box layout as derived from the model's picture, its
 * drawing, selection by click, lasso and drag, its response to posted messages, and its edit
 * commands. Each test opens a model environment through PanelFixture's Services before building a
 * TargetSelectComponent. The panel's holder gives one box per controller, each a child of the
 * panel. The panel keeps the holder's selection, the model's selection and the environment's edit
 * type in step, and posted messages carry changes between them, so tests deliver posted messages
 * before checking. The command tests install a routing that supplies the command manager the panel
 * is asked through.
 */
#include "gui/panel/fixture/MouseEvents.h"
#include "gui/panel/fixture/PanelTestModel.h"

#include "gui/panel/PanelCommandRouting.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "gui/panel/TargetSelectComponent.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace panel_test;

namespace
{
    // Indices of the boxes the holder has selected, in ascending order.
    std::vector<int> holderSelection (TargetSelectComponent& panel)
    {
        std::vector<int> indices;
        for (int i = 0; i < numControllers; ++i)
            if (holderOf (panel).isSelected (&boxOf (panel, i)))
                indices.push_back (i);
        std::sort (indices.begin(), indices.end());
        return indices;
    }

    std::vector<int> modelSelection (Services& services)
    {
        std::vector<int> indices;
        for (int i = 0; i < numControllers; ++i)
            if (services.gui().getSelection()->isSelected (i))
                indices.push_back (i);
        return indices;
    }

    // Replaces the model's selection directly, without posting a message; tests post one
    // themselves when the panel must notice.
    void selectInModel (Services& services, const std::vector<int>& indices)
    {
        services.gui().getSelection()->clear();
        for (auto i : indices)
            services.gui().getSelection()->select (i);
    }

    // A picture of one solid colour, so any pixel inside it can be checked against that colour.
    juce::Image filledImage (int w, int h, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    struct PanelFixture : public ::testing::Test
    {
        // Holds only the model services. Each test opens its own environment and builds its panel
        // after it, since a panel made first has no holder.
        Services services;
    };
}

TEST_F (PanelFixture, PanelSizeFollowsPictureAndBoxesSitAtModelCoordinatesPlusOffset)
{
    struct Case
    {
        juce::Image image;
        int width;
        int height;
    };
    // The panel is the picture plus 2 in width and 35 in height, so a 200 × 100 picture gives 202
    // × 135.
    const Case cases[] = {
        { filledImage (200, 100, juce::Colours::blue), 202, 135 },
        { {}, 672, 245 }, // no picture: the default picture size
    };

    for (const auto& c : cases)
    {
        services.open (buildEnvironment (GlobalKind::none, c.image));
        TargetSelectComponent panel;

        EXPECT_EQ (panel.getName(), "TargetSelectComponent");
        EXPECT_EQ (panel.getWidth(), c.width);
        EXPECT_EQ (panel.getHeight(), c.height);
        ASSERT_NE (panel.getHolder(), nullptr);
        ASSERT_EQ (holderOf (panel).getNumDisplays(), numControllers);

        for (int i = 0; i < numControllers; ++i)
        {
            auto* box = &boxOf (panel, i);
            // Each box is 31 × 29 and sits at its model position shifted by (1, 20), where the
            // picture starts; a box at (10, 10) lands at (11, 30).
            EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (boxPositions[i].x + 1, boxPositions[i].y + 20, 31, 29)) << i;
            EXPECT_EQ (box->getName(), "ParameterDisplayComponent " + juce::String (i));
            EXPECT_EQ (box->getParentComponent(), &panel);
            EXPECT_TRUE (box->isVisible());
        }

        // Indices outside 0 to numControllers − 1 give no box.
        EXPECT_EQ (holderOf (panel).getDisplay (numControllers), nullptr);
        EXPECT_EQ (holderOf (panel).getDisplay (-1), nullptr);
    }
}

TEST_F (PanelFixture, APanelMadeWiderThanItsPictureKeepsTheBoxesOnThePicture)
{
    // The main view widens a narrow panel to the row of scene buttons above
    // it; the picture is drawn in the middle, and each box must stay over
    // its control.
    services.open (buildEnvironment (GlobalKind::none, filledImage (200, 100, juce::Colours::blue)));
    TargetSelectComponent panel;
    // At 402 wide, the extra 200 pixels are split evenly, so the picture and every box move right
    // by 100, giving an offset of 101 instead of 1.
    panel.setSize (402, panel.getHeight());

    for (int i = 0; i < numControllers; ++i)
        EXPECT_EQ (boxOf (panel, i).getPosition(), juce::Point<int> (boxPositions[i].x + 101, boxPositions[i].y + 20)) << i;

    // Back at the picture's own width, the offset returns to 1.
    panel.setSize (202, panel.getHeight());
    EXPECT_EQ (boxOf (panel, 0).getPosition(), juce::Point<int> (boxPositions[0].x + 1, boxPositions[0].y + 20));
}

TEST_F (PanelFixture, WithoutEnvironmentThePanelHasNoBoxesAndIgnoresMouseAndMessages)
{
    TargetSelectComponent panel;
    // With no environment there is no holder. Mouse presses and posted messages must then do
    // nothing, and the clear command reports false.
    EXPECT_EQ (panel.getHolder(), nullptr);

    panel.mouseDown (click (panel));
    panel.mouseUp (click (panel));
    ::postMessage (new Message4Param (MessageType::documentChanged));
    ::postMessage (new Message4Param (MessageType::selectionChanged));
    test_support::deliverPosted();

    juce::ApplicationCommandTarget::InvocationInfo info (TargetSelectComponent::clearCommand);
    EXPECT_FALSE (panel.perform (info));
}

TEST_F (PanelFixture, PictureAndBoxesAreDrawnInTheirColours)
{
    const auto pictureColour = juce::Colour (0xff1030a0);
    services.open (buildEnvironment (GlobalKind::none, filledImage (200, 100, pictureColour)));
    lineSource() = [] (int) { return juce::StringArray(); }; // blank boxes: only their fill
    // Box 1 is selected only in the model. The posted message makes the panel mirror that
    // selection before the snapshot is taken.
    selectInModel (services, { 1 });

    TargetSelectComponent panel;
    ::postMessage (new Message4Param (MessageType::selectionChanged));
    test_support::deliverPosted();

    const auto snapshot = panel.createComponentSnapshot (panel.getLocalBounds());
    // The centre of a 31 × 29 box is its model position, plus the (1, 20) offset, plus (15, 14).
    auto boxCentre = [] (int i) { return boxPositions[i] + juce::Point<int> (1 + 15, 20 + 14); };

    // The selected box fills with one colour, and every other box fills with another.
    EXPECT_EQ (snapshot.getPixelAt (boxCentre (1).x, boxCentre (1).y).getARGB(), 0xffdce442u);
    for (int i : { 0, 2, 3, 4 })
        EXPECT_EQ (snapshot.getPixelAt (boxCentre (i).x, boxCentre (i).y).getARGB(), 0xff8e8e8eu) << i;

    // The picture starts at (1, 20); above it nothing is drawn.
    EXPECT_EQ (snapshot.getPixelAt (1 + 150, 20 + 90).getARGB(), pictureColour.getARGB());
    // (200, 119) is the picture's last pixel, 199 and 99 from its corner at (1, 20).
    EXPECT_EQ (snapshot.getPixelAt (1 + 199, 20 + 99).getARGB(), pictureColour.getARGB());
    EXPECT_EQ (snapshot.getPixelAt (1 + 150, 10).getAlpha(), 0);
    EXPECT_EQ (snapshot.getPixelAt (0, 50).getAlpha(), 0);
}

TEST_F (PanelFixture, ClickOnBoxSelectsItAloneEverywhere)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    auto& holder = holderOf (panel);

    // Whatever was selected and whatever keys are held, a click leaves one box.
    holder.addToSelection (&boxOf (panel, 0));
    holder.addToSelection (&boxOf (panel, 3));
    auto* box = &boxOf (panel, 2);
    // This release, with shift held and two other boxes already chosen, still leaves box 2 alone
    // in the holder and the model. Box 2 is a knob, so the knob page follows.
    box->mouseUp (mouseEvent (*box, { 5, 5 }, { 5, 5 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier)));

    EXPECT_EQ (holderSelection (panel), std::vector<int> ({ 2 }));
    EXPECT_EQ (modelSelection (services), std::vector<int> ({ 2 }));
    EXPECT_EQ (services.environment->getEditType(), knobEdit);

    // A release that ends a drag is not a click: the drop chose the box it
    // fell on, and the release on the dragged box keeps that choice.
    auto* other = &boxOf (panel, 4);
    other->mouseDown (mouseEvent (*other, { 5, 5 }, { 5, 5 }));
    other->mouseDrag (mouseEvent (*other, { 20, 5 }, { 5, 5 }, {}, true));
    // As a drop would, this makes box 1 the only selection before the dragged box is released.
    holder.selectOnly (&boxOf (panel, 1));
    holder.commitSelection();
    other->mouseUp (mouseEvent (*other, { 20, 5 }, { 5, 5 }, {}, true));
    // The release on box 4 ends a drag, so box 1 stays selected.
    EXPECT_EQ (modelSelection (services), std::vector<int> ({ 1 }));
}

TEST_F (PanelFixture, BackgroundClickClearsTheSelection)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    auto& holder = holderOf (panel);
    holder.selectOnly (&boxOf (panel, 1));
    holder.commitSelection();
    ASSERT_EQ (modelSelection (services), std::vector<int> ({ 1 }));

    // A press on an empty spot of the panel adds a lasso child, which lasts while the button is
    // down.
    panel.mouseDown (click (panel, { 300, 150 }));
    EXPECT_EQ (panel.getNumChildComponents(), numControllers + 1); // the lasso while the button is down
    panel.mouseUp (click (panel, { 300, 150 }));

    EXPECT_TRUE (holderSelection (panel).empty());
    EXPECT_TRUE (modelSelection (services).empty());
    // With nothing selected, the edit type falls to 0.
    EXPECT_EQ (services.environment->getEditType(), 0);
    EXPECT_EQ (panel.getNumChildComponents(), numControllers); // the lasso is gone again
}

TEST_F (PanelFixture, LassoSelectsAddsAndTogglesBoxes)
{
    // Boxes 0 and 1 sit at (11..41, 30..58) and (51..81, 30..58) on the panel.
    const juce::Point<float> start (5, 25), end (60, 40);

    struct Case
    {
        const char* name;
        std::vector<int> before;
        juce::ModifierKeys mods;
        std::vector<int> after;
    };
    // The lasso touches boxes 0 and 1. A plain lasso replaces the selection and shift adds to it.
    // Ctrl and alt flip each touched box: with 0 and 4 chosen, ctrl turns 0 off and 1 on.
    const Case cases[] = {
        { "plain", { 4 }, {}, { 0, 1 } },
        { "shift adds", { 4 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier), { 0, 1, 4 } },
        { "ctrl toggles", { 0, 4 }, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), { 1, 4 } },
        { "alt toggles", { 1 }, juce::ModifierKeys (juce::ModifierKeys::altModifier), { 0 } },
    };

    for (const auto& c : cases)
    {
        services.open (buildEnvironment());
        TargetSelectComponent panel;
        panel.setBounds (panel.getBounds()); // keep the size it chose
        for (auto i : c.before)
            holderOf (panel).addToSelection (&boxOf (panel, i));

        // The selection follows the lasso during the drag, before any release, and the release
        // leaves it as it is.
        panel.mouseDown (mouseEvent (panel, start, start, c.mods));
        panel.mouseDrag (mouseEvent (panel, end, start, c.mods, true));

        EXPECT_EQ (holderSelection (panel), c.after) << c.name;
        EXPECT_EQ (modelSelection (services), c.after) << c.name;

        panel.mouseUp (mouseEvent (panel, end, start, c.mods, true));
        EXPECT_EQ (modelSelection (services), c.after) << c.name << " (a drag is not a background click)";
    }
}

TEST_F (PanelFixture, HiddenBoxesFollowMessageOneAndCanStillBeLassoed)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    // Box 0 is hidden in the GUI model, and the panel applies that only when a documentChanged
    // message arrives.
    services.gui().hidden = { 0 };

    ::postMessage (new Message4Param (MessageType::documentChanged));
    test_support::deliverPosted();
    EXPECT_FALSE (boxOf (panel, 0).isVisible());
    EXPECT_TRUE (boxOf (panel, 1).isVisible());

    // This lasso reaches only x = 20, so it touches box 0 (x from 11 to 41) and no other box. The
    // hidden box is still chosen.
    const juce::Point<float> start (5, 25), end (20, 40);
    panel.mouseDown (mouseEvent (panel, start, start));
    panel.mouseDrag (mouseEvent (panel, end, start, {}, true));
    panel.mouseUp (mouseEvent (panel, end, start, {}, true));
    EXPECT_EQ (modelSelection (services), std::vector<int> ({ 0 }));

    // Clearing the hidden set and posting the message again shows box 0.
    services.gui().hidden.clear();
    ::postMessage (new Message4Param (MessageType::documentChanged));
    test_support::deliverPosted();
    EXPECT_TRUE (boxOf (panel, 0).isVisible());
}

TEST_F (PanelFixture, SelectionMadeElsewhereIsMirroredOnMessageFifteen)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    holderOf (panel).addToSelection (&boxOf (panel, 4));

    selectInModel (services, { 0, 2 });
    ::postMessage (new Message4Param (MessageType::selectionChanged, 0, 0, this));
    test_support::deliverPosted();
    EXPECT_EQ (holderSelection (panel), std::vector<int> ({ 0, 2 }));

    // Other messages leave the selection alone.
    selectInModel (services, {});
    ::postMessage (new Message4Param (MessageType::clearSelection));
    test_support::deliverPosted();
    EXPECT_EQ (holderSelection (panel), std::vector<int> ({ 0, 2 }));
}

TEST_F (PanelFixture, HolderSelectOnlyAndAddToSelection)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    auto& holder = holderOf (panel);
    auto* a = &boxOf (panel, 0);
    auto* b = &boxOf (panel, 1);
    auto* c = &boxOf (panel, 2);

    holder.addToSelection (a);
    holder.addToSelection (b);
    // Adding the same box twice keeps a single entry.
    holder.addToSelection (b);
    EXPECT_EQ (holder.getSelection().getNumSelected(), 2);

    holder.selectOnly (b); // already selected: the others go
    EXPECT_EQ (holderSelection (panel), std::vector<int> ({ 1 }));

    holder.addToSelection (a);
    holder.selectOnly (c); // not selected: everything else goes
    EXPECT_EQ (holderSelection (panel), std::vector<int> ({ 2 }));
    EXPECT_TRUE (holder.isSelected (c));

    holder.deselect (c);
    EXPECT_FALSE (holder.isSelected (c));
}

namespace
{
    struct FakeRouting : public PanelCommandRouting
    {
        // Supplies its own command manager and lets the test switch command availability; there is
        // no next target.
        juce::ApplicationCommandManager* getCommandManager() override { return &manager; }
        bool areCommandsAvailable() override { return available; }
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }

        juce::ApplicationCommandManager manager;
        bool available = true;
    };

    struct ScopedRouting
    {
        // Installs the routing for its own lifetime. Declared after routing, it removes the
        // routing before routing is destroyed.
        explicit ScopedRouting (PanelCommandRouting& r) { setPanelCommandRouting (&r); }
        ~ScopedRouting() { setPanelCommandRouting (nullptr); }
    };
}

TEST_F (PanelFixture, PanelIsFirstCommandTargetForTheEditCommandsWhileItExists)
{
    services.open (buildEnvironment());
    FakeRouting routing;
    ScopedRouting scope (routing);

    {
        TargetSelectComponent panel;
        // While a panel exists, the manager asks it first for the edit commands.
        EXPECT_EQ (routing.manager.getFirstCommandTarget (TargetSelectComponent::cutCommand), &panel);

        juce::Array<juce::CommandID> commands;
        panel.getAllCommands (commands);
        EXPECT_EQ (commands, juce::Array<juce::CommandID> ({ 514, 515, 516, 517 }));

        const juce::KeyPress expectedKeys[] = { juce::KeyPress ('x', juce::ModifierKeys::commandModifier, 0),
                                                juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0),
                                                juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0) };
        for (int i = 0; i < 3; ++i)
        {
            const auto* info = routing.manager.getCommandForID (514 + i);
            ASSERT_NE (info, nullptr);
            // The first three commands each have exactly one default key with the command
            // modifier; 517 has none.
            ASSERT_EQ (info->defaultKeypresses.size(), 1);
            EXPECT_EQ (info->defaultKeypresses[0], expectedKeys[i]);
        }
        ASSERT_NE (routing.manager.getCommandForID (517), nullptr);
        EXPECT_TRUE (routing.manager.getCommandForID (517)->defaultKeypresses.isEmpty());

        for (bool available : { true, false })
        {
            // The paste command is disabled exactly when the routing reports that commands are
            // unavailable.
            routing.available = available;
            juce::ApplicationCommandInfo info (TargetSelectComponent::pasteCommand);
            panel.getCommandInfo (TargetSelectComponent::pasteCommand, info);
            EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::isDisabled) != 0, ! available);
        }
    }

    // Once the panel is destroyed, the manager no longer finds it.
    EXPECT_EQ (routing.manager.getFirstCommandTarget (TargetSelectComponent::cutCommand), nullptr);
}

TEST_F (PanelFixture, ClearCommandResetsTheSelectedControllersAsOneUndoStep)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    services.setValue (0, 0, 99);
    services.setValue (2, 0, 98);
    // Boxes 0 and 2 are selected only in the model, with no message posted, so the command must
    // act on the model's selection.
    selectInModel (services, { 0, 2 });

    juce::ApplicationCommandTarget::InvocationInfo clear (TargetSelectComponent::clearCommand);
    EXPECT_TRUE (panel.perform (clear));
    // Both values go back to their defaults, 10 and 30.
    EXPECT_EQ (services.value (0, 0), 10);
    EXPECT_EQ (services.value (2, 0), 30);

    // A single undo restores both values, so the clear was one step.
    services.undoManager.undo();
    EXPECT_EQ (services.value (0, 0), 99);
    EXPECT_EQ (services.value (2, 0), 98);

    juce::ApplicationCommandTarget::InvocationInfo unknown (999);
    // An ID the panel does not handle is declined.
    EXPECT_FALSE (panel.perform (unknown));
}

namespace
{
    struct SelectionWatcher : public juce::MessageListener
    {
        // Listens on the message engine for as long as the watcher exists, and keeps the data
        // pointer of each selectionChanged message.
        SelectionWatcher() { MessageEngine::peek()->addListener (this); }
        ~SelectionWatcher() override { MessageEngine::peek()->removeListener (this); }

        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const Message4Param*> (&message); m != nullptr && m->type == MessageType::selectionChanged)
                senders.push_back (m->data);
        }

        std::vector<const void*> senders;
    };
}

TEST_F (PanelFixture, DraggingABoxSelectsItAloneAndAnnouncesThePanelSelection)
{
    services.open (buildEnvironment());
    TargetSelectComponent panel;
    SelectionWatcher watcher;
    holderOf (panel).addToSelection (&boxOf (panel, 0));

    // Outside a real drag the framework declines to start one; the selection still moves.
    auto& box = boxOf (panel, 4);
    // A drag on box 4 while box 0 is chosen makes box 4 the only selection in the holder and the
    // model. Box 4 is a button, so the button page follows.
    box.mouseDrag (mouseEvent (box, { 20, 5 }, { 5, 5 }, {}, true));

    EXPECT_EQ (holderSelection (panel), std::vector<int> ({ 4 }));
    EXPECT_EQ (modelSelection (services), std::vector<int> ({ 4 }));
    EXPECT_EQ (services.environment->getEditType(), buttonEdit);

    test_support::deliverPosted();
    // Exactly one selection message is posted after the drag.
    ASSERT_EQ (watcher.senders.size(), 1u);
    EXPECT_EQ (watcher.senders[0], panel.getHolder()); // so the controller list can tell who changed it
}
