// The controller list against the panel tests' five-controller model (three
// knobs of edit type 1, two buttons of edit type 2), with a panel beside it so
// that both ends of the selection traffic are the real ones.

#include "gui/panel/fixture/MouseEvents.h"
#include "gui/panel/fixture/PanelTestModel.h"

#include "core/clipboard/CVWBClipboard.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/panel/PanelCommandRouting.h"
#include "gui/panel/TargetListComponent.h"
#include "platform/clipboard/ClipboardStore.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace panel_test;

namespace
{
    /** Knobs are numbered members of one type; each button type has one member. */
    struct NamedTargetAccessor : Accessor
    {
        // Names go by type alone; a type that is neither knob nor button gets an empty name.
        juce::String getControllerName (const Data*, int type) const override
        {
            return type == knobType ? "Knob" : type == buttonType ? "Button"
                                                                  : "";
        }

        // Knob numbers count from one, so index 0 gives "1". Buttons get no number, so their rows
        // read plain "Button".
        juce::String getControllerNumberText (const Data*, int type, int index) const override
        {
            return type == knobType ? juce::String (index + 1) : juce::String();
        }
    };

    // Builds a model environment with the naming accessor above, so the rows carry names and
    // numbers.
    std::unique_ptr<DeviceEnvironment> namedEnvironment()
    {
        DeviceEnvironment::ModelObjects objects;
        objects.dataCenter = std::make_unique<Center> (false);
        objects.sceneDataAccessor = std::make_unique<NamedTargetAccessor>();
        objects.guiController = std::make_unique<Gui>();
        return std::make_unique<DeviceEnvironment> (DeviceId (modelId, true, 0, "In", 0, "Out", 1, 0, 0), std::move (objects));
    }

    struct ListFixture : ::testing::Test
    {
        void SetUp() override
        {
            // The clipboard factory is set before the clipboard is acquired, and TearDown releases
            // and unsets them in reverse order. The copy and paste commands tested below go
            // through this clipboard.
            CVWBClipboard::setFactoryForTesting ([] { return new CVWBClipboard (platform::createProcessClipboard()); });
            CVWBClipboard::acquire();
            // The look and feel is installed before any component is made, so the list is built
            // under it.
            juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
            services.open (namedEnvironment());
            // Every page that a selection change asks to show is recorded, edit type 0 included.
            setEditPageHandler ([this] (int editType) { pagesShown.push_back (editType); });

            // The panel and the list are both made after the model is open. The list's width, 174,
            // is also the row width used in the paint test.
            panel = std::make_unique<TargetSelectComponent>();
            list = std::make_unique<TargetListComponent>();
            list->setSize (174, 271);
        }

        void TearDown() override
        {
            // Undone in reverse order: the handler first, then the components before the model
            // they watch, then the look and feel and the clipboard.
            setEditPageHandler ({});
            list.reset();
            panel.reset();
            services.close();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            CVWBClipboard::release();
            CVWBClipboard::setFactoryForTesting (nullptr);
        }

        // The three views of the selection (list rows, model selection and panel boxes) are each
        // read in row order, so they compare as equal vectors.
        std::vector<int> listRows()
        {
            std::vector<int> rows;
            for (int i = 0; i < numControllers; ++i)
                if (list->getList().isRowSelected (i))
                    rows.push_back (i);
            return rows;
        }

        std::vector<int> modelRows()
        {
            std::vector<int> rows;
            for (int i = 0; i < numControllers; ++i)
                if (services.gui().getSelection()->isSelected (i))
                    rows.push_back (i);
            return rows;
        }

        std::vector<int> panelBoxes()
        {
            std::vector<int> rows;
            for (int i = 0; i < numControllers; ++i)
                if (holderOf (*panel).isSelected (&boxOf (*panel, i)))
                    rows.push_back (i);
            return rows;
        }

        CommonLookAndFeel lookAndFeel;
        Services services;
        std::vector<int> pagesShown;
        std::unique_ptr<TargetSelectComponent> panel;
        std::unique_ptr<TargetListComponent> list;
    };
}

//==============================================================================
TEST_F (ListFixture, OneRowPerControllerNamedWithItsMemberNumber)
{
    auto& box = list->getList();
    EXPECT_EQ (box.getName(), "ControllerList");
    EXPECT_EQ (box.getRowHeight(), 20);
    EXPECT_EQ (box.findColour (juce::ListBox::backgroundColourId), juce::Colour (0xff2d2d2d));
    EXPECT_EQ (box.getBounds(), list->getLocalBounds());
    EXPECT_EQ (list->getNumRows(), numControllers);

    // Knob rows carry their number after " - ", while button rows carry only their name.
    const juce::StringArray texts { "Knob - 1", "Knob - 2", "Knob - 3", "Button", "Button" };
    for (int r = 0; r < numControllers; ++r)
        EXPECT_EQ (TargetListComponent::getRowText (r), texts[r]) << r;
    // A row past the end has empty text.
    EXPECT_EQ (TargetListComponent::getRowText (numControllers), "");

    // Drawn in the list's font, yellow when selected, grey otherwise, on the list's ground.
    for (const bool selected : { false, true })
    {
        // The row is painted through a collector that records the glyphs drawn while the pixels
        // land in the image.
        juce::Image row (juce::Image::ARGB, 174, 20, true);
        drawn_text::GlyphCollector collector (row);
        {
            juce::Graphics g (collector);
            list->paintListBoxItem (0, g, 174, 20, selected);
        }
        // The collected glyphs spell the row text without its spaces.
        EXPECT_EQ (collector.text, "Knob-1");
        // The list's ground colour appears in the row whether or not the row is selected.
        EXPECT_EQ (drawn_text::coloursIn (row, row.getBounds()).count (0xff2d2d2d), 1u);
        // Only the text colour for the row's own state is present, never the colour of the other
        // state.
        EXPECT_TRUE (drawn_text::hasColourNear (row, row.getBounds(), juce::Colour (selected ? 0xffdce442 : 0xff646464)));
        EXPECT_FALSE (drawn_text::hasColourNear (row, row.getBounds(), juce::Colour (selected ? 0xff646464 : 0xffdce442)));
    }

    // No model: no rows.
    services.close();
    // The message is handled directly with the model already closed, so the list rebuilds with no
    // rows.
    list->handleMessage (Message4Param (MessageType::environmentReplaced));
    EXPECT_EQ (list->getNumRows(), 0);
    EXPECT_EQ (TargetListComponent::getRowText (0), "");
}

TEST_F (ListFixture, RowsChosenByTheListsRulesSelectTheBoxesAndOpenTheCommonPage)
{
    using M = juce::ModifierKeys;

    struct Step
    {
        int row;
        int mods;
        std::vector<int> selected;
        int editType;
    };

    // One user's clicks, in order: the list box's own multi-selection rules.
    const Step steps[] = {
        { 0, 0, { 0 }, knobEdit },
        { 2, M::shiftModifier, { 0, 1, 2 }, knobEdit }, // three knobs: the knob page
        { 3, M::ctrlModifier, { 0, 1, 2, 3 }, 0 }, // a button joins: no common page
        { 0, M::ctrlModifier, { 1, 2, 3 }, 0 },
        { 1, M::ctrlModifier, { 2, 3 }, 0 },
        { 2, M::ctrlModifier, { 3 }, buttonEdit },
        { 4, M::shiftModifier, { 3, 4 }, buttonEdit },
        { 1, 0, { 1 }, knobEdit },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.row);
        pagesShown.clear();
        // The false argument marks this as a press rather than a mouse-up, so the list box applies
        // its press rules. Posted messages are then delivered so the model and the panel catch up.
        list->getList().selectRowsBasedOnModifierKeys (step.row, M (step.mods), false);
        test_support::deliverPosted();

        EXPECT_EQ (listRows(), step.selected);
        EXPECT_EQ (modelRows(), step.selected);
        EXPECT_EQ (panelBoxes(), step.selected) << "the panel follows message 15";
        // An all-knob selection gets the knob page, an all-button selection gets the button page,
        // and a mix gets edit type 0. For example, step three adds button 3 to knobs 0 to 2, and
        // the type becomes 0.
        EXPECT_EQ (services.environment->getEditType(), step.editType);
        // Every selection change asks for a page, even when there is no common one.
        ASSERT_FALSE (pagesShown.empty());
        EXPECT_EQ (pagesShown.back(), step.editType);
    }
}

TEST_F (ListFixture, ARealClickOnARowSelectsItAndItsBox)
{
    auto* content = list->getList().getViewport()->getViewedComponent();
    ASSERT_NE (content, nullptr);
    // Rows are 20 pixels high, so y = 3 × 20 + 5 = 65 lies inside row 3.
    auto* row = content->getComponentAt (5, 3 * 20 + 5);
    ASSERT_NE (row, nullptr);
    // The hit must be a row component, not the list content itself, so that the click goes through
    // row handling.
    ASSERT_NE (row, content);

    row->mouseDown (click (*row));
    row->mouseUp (click (*row));
    // Delivering the posted messages lets the panel box follow the model's selection.
    test_support::deliverPosted();

    EXPECT_EQ (modelRows(), std::vector<int> { 3 });
    EXPECT_EQ (panelBoxes(), std::vector<int> { 3 });
}

TEST_F (ListFixture, ABoxSelectedOnThePanelSelectsAndScrollsToItsRow)
{
    // Two rows visible: the last box's row has to be scrolled into view.
    list->setSize (174, 40);
    auto& box = list->getList();
    // Before the selection changes, the view starts at row 0.
    EXPECT_EQ (box.getRowContainingPosition (5, 5), 0);

    holderOf (*panel).selectOnly (&boxOf (*panel, 4));
    holderOf (*panel).commitSelection();
    test_support::deliverPosted();

    EXPECT_EQ (listRows(), std::vector<int> { 4 });
    // With two 20-pixel rows, y = 25 falls in the second visible row. Finding row 4 there means
    // the view scrolled just far enough to show it.
    EXPECT_EQ (box.getRowContainingPosition (5, 25), 4) << "row 4 is at the bottom of the view";

    // Several boxes: the first selected row comes into view.
    holderOf (*panel).selectOnly (&boxOf (*panel, 1));
    holderOf (*panel).addToSelection (&boxOf (*panel, 2));
    holderOf (*panel).commitSelection();
    test_support::deliverPosted();
    EXPECT_EQ (listRows(), (std::vector<int> { 1, 2 }));
    // Row 1, the first of the two selected rows, is now the top row.
    EXPECT_EQ (box.getRowContainingPosition (5, 5), 1);
    // Boxes 1 and 2 are both knobs, so the knob page is their common page.
    EXPECT_EQ (services.environment->getEditType(), knobEdit);

    // A click on the panel's background empties both.
    panel->mouseDown (click (*panel));
    panel->mouseUp (click (*panel));
    test_support::deliverPosted();
    EXPECT_TRUE (listRows().empty());
    EXPECT_TRUE (modelRows().empty());
}

TEST_F (ListFixture, MessageNineteenClearsTheListTheModelAndTheBoxes)
{
    // A plain press on row 0 and then a shift press on row 1 select rows 0 and 1.
    list->getList().selectRowsBasedOnModifierKeys (0, {}, false);
    list->getList().selectRowsBasedOnModifierKeys (1, juce::ModifierKeys::shiftModifier, false);
    test_support::deliverPosted();
    ASSERT_EQ (panelBoxes(), (std::vector<int> { 0, 1 }));

    ::postMessage (new Message4Param (MessageType::clearSelection));
    test_support::deliverPosted();

    EXPECT_TRUE (listRows().empty());
    EXPECT_TRUE (modelRows().empty());
    EXPECT_TRUE (panelBoxes().empty());
    // With nothing selected, there is no common edit type.
    EXPECT_EQ (services.environment->getEditType(), 0);
}

TEST_F (ListFixture, ANewModelBringsItsRowsAndAnEmptySelection)
{
    list->getList().selectRowsBasedOnModifierKeys (4, {}, false);
    test_support::deliverPosted();
    ASSERT_EQ (listRows(), std::vector<int> { 4 });

    // The panel goes with its model, as the main view does it.
    panel.reset();
    // The new model starts with an empty selection, and the posted message makes the list reload
    // its rows.
    services.open (namedEnvironment());
    ::postMessage (new Message4Param (MessageType::environmentReplaced));
    test_support::deliverPosted();

    // Row 4's top is at y = 80, so finding row 4 at y = 85 shows that all five rows are back.
    EXPECT_EQ (list->getList().getRowContainingPosition (5, 5 + 4 * 20), 4) << "all five rows are there";
    EXPECT_TRUE (listRows().empty());
    EXPECT_TRUE (modelRows().empty());
}

TEST_F (ListFixture, EditCommandsActOnTheSelectedControllersThroughTheKeyboardFocus)
{
    juce::Array<juce::CommandID> commands;
    list->getAllCommands (commands);
    // The list offers the same four command IDs as the panel does.
    EXPECT_EQ (commands, juce::Array<juce::CommandID> ({ 514, 515, 516, 517 }));

    // Without a first target the command manager asks the focused component
    // and its parents: the list box (or a row of it) leads to the list.
    EXPECT_EQ (juce::ApplicationCommandManager::findTargetForComponent (&list->getList()), list.get());
    // Invoked synchronously, so the values can be checked right after each call.
    const auto invoke = [this] (juce::CommandID id) { return list->invoke (juce::ApplicationCommandTarget::InvocationInfo (id), false); };

    // Copy knob 1, paste onto knob 3; clear button 1.
    services.setValue (0, 0, 77);
    list->getList().selectRowsBasedOnModifierKeys (0, {}, false);
    // Each command acts on the rows selected at that moment: 515 with row 0 selected, 516 with row
    // 2.
    EXPECT_TRUE (invoke (515));
    list->getList().selectRowsBasedOnModifierKeys (2, {}, false);
    EXPECT_TRUE (invoke (516));
    EXPECT_EQ (services.value (2, 0), 77);

    services.setValue (3, 0, 99);
    list->getList().selectRowsBasedOnModifierKeys (3, {}, false);
    EXPECT_TRUE (invoke (517));
    // The cleared button takes its default scene value, not a value the test set.
    EXPECT_EQ (services.value (3, 0), defaultScene[6]);

    services.close();
    // With the model closed, the command is refused and perform returns false.
    EXPECT_FALSE (list->perform (juce::ApplicationCommandTarget::InvocationInfo (515)));
}
