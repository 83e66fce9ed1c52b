// The CONTROL page: its slot buttons and layout, the control picture's
// clicks, bank areas and lasso, and the bottom panel's rows, widgets,
// ranges and setters.

#include "../../gui/panel/fixture/MouseEvents.h"
#include "EditorFixture.h"

#include "sequencer/gui/Q2150_ControlBottomComponent.h"
#include "sequencer/gui/Q2150_ControlPage.h"
#include "sequencer/gui/Q2150_ProductComponent.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <cstring>

namespace
{
    using namespace editor_test;
    using panel_test::mouseEvent;
    using Editor = control::Q2150_ControlEditor;

    // Fixture for the CONTROL page: builds the editor, which EditorTest leaves to makeEditor(),
    // shows the control page and fixes the picture at 911 x 321. The pixel points and the 911.0 /
    // 3498.0 scale used in the tests below only hold at that width.
    struct ControlPageTest : EditorTest
    {
        void SetUp() override
        {
            EditorTest::SetUp();
            // A fatal failure in the base SetUp leaves no host or ports, so makeEditor() must not
            // run.
            if (HasFatalFailure())
                return;
            makeEditor();
            editor->selectPage (EditorView::controlPage);
            // The size is set after selectPage, so it is the one the picture keeps for the click
            // and lasso tests.
            picture().setSize (911, 321);
        }

        Q2150_ControlPage& page() { return editor->getControlPage(); }
        Q2150_ProductComponent_Control& picture() { return page().getPicture(); }
        Q2150_ControlBottomComponent& panel() { return page().getBottomPanel(); }
        Editor& controls() { return host->controlEditor; }

        // Always slot 0's record unless a slot is passed; the returned pointer is dereferenced
        // without a check.
        static ControlMappingRecord& mapping (int slot = 0) { return *data::getControlMapping (slot); }

        juce::Point<float> centreOf (Q2150_ProductLayout::Area area)
        {
            // Maps the layout area through the picture's current scale and takes its centre, so a
            // click lands inside the item at whatever size the picture has.
            return Q2150_ProductPicture::mapArea (area, Q2150_ProductPicture::getScale (picture())).getCentre().toFloat();
        }

        void click (juce::Point<float> at)
        {
            // A press and a release at the same point with no drag in between, so the picture
            // treats it as a click and not as a lasso.
            picture().mouseDown (mouseEvent (picture(), at, at));
            picture().mouseUp (mouseEvent (picture(), at, at));
            // Selection changes reach the panel through posted messages, so they are delivered
            // before the caller asserts anything.
            test_support::deliverPosted();
        }

        /** Selects the items and lets the panel follow the change message. */
        void select (const juce::Array<int>& items)
        {
            // Without the delivery the bottom panel would still show the previous selection when
            // the test reads its widgets.
            controls().setSelection (items);
            test_support::deliverPosted();
        }

        void setAssignType (std::initializer_list<int> items, int type)
        {
            // Writes the assign type byte of each item's part in slot 0's record. The panel picks
            // its rows from this byte, so it must be written before select().
            for (auto n : items)
                mapping().part (n)[ControlMappingRecord::assignTypeByte] = (Byte) type;
        }

        // Copies the whole record, item buffer included, for before/after comparisons.
        std::vector<Byte> mappingBytes() { return { mapping().bytes, mapping().bytes + ControlMappingRecord::size }; }

        /** Every part, without the item buffer (a setter reads items out through it). */
        std::vector<Byte> partBytes() { return { mapping().bytes, mapping().bytes + ControlMappingRecord::itemBufferOffset }; }
    };

    // Only the component's own visible flag, not whether its parents are showing.
    bool shown (const juce::Component& c) { return c.isVisible(); }

    // Three page sizes. The 16 slot buttons sit side by side at y 20 and are 24 high, each
    // buttonWidth wide (80 at width 1282, 62 at width 1000). For example, slot 15 at width 1282
    // starts at x 1200.
    TEST_F (ControlPageTest, LayoutAtTheEditorsSizeAndOthers)
    {
        struct Case
        {
            int width, height;
            int buttonWidth;
            juce::Rectangle<int> picture, panel;
        };
        const Case cases[] = {
            { 1282, 702, 80, { 129, 84, 1023, 360 }, { 0, 505, 1283, 197 } },
            { 1282, 769, 80, { 128, 117, 1025, 361 }, { 0, 572, 1283, 197 } },
            { 1000, 769, 62, { 100, 157, 800, 281 }, { 0, 572, 1001, 197 } },
        };

        for (const auto& c : cases)
        {
            page().setSize (c.width, c.height);
            page().resized();
            for (int slot = 0; slot < 16; ++slot)
                EXPECT_EQ (page().getSlotButton (slot).getBounds(), juce::Rectangle<int> (slot * c.buttonWidth, 20, c.buttonWidth, 24));
            EXPECT_EQ (picture().getBounds(), c.picture) << c.width << " x " << c.height;
            EXPECT_EQ (panel().getBounds(), c.panel);
        }

        // Sizing the whole editor places the page at y 30 with the size passed in, and the picture
        // then matches the 1282 x 702 case above.
        editor->setSize (1282, 702);
        editor->resized();
        EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 30, 1282, 702));
        EXPECT_EQ (picture().getBounds(), juce::Rectangle<int> (129, 84, 1023, 360));
        // The second-to-last child of the page is slot button 1, so that button was added after
        // all the others.
        EXPECT_EQ (page().getChildComponent (page().getNumChildComponents() - 2), &page().getSlotButton (1))
            << "SLOT 2 is the last slot button made";
    }

    TEST_F (ControlPageTest, SlotButtonsSelectTheSlotThroughTheHost)
    {
        std::vector<int> told;
        // Records every slot number the host reports, in order, so repeated reports show up as
        // duplicates.
        host->addMappingSlotListener ([&told] (int s) { told.push_back (s); });
        // A selection set beforehand, used to show that switching slots keeps it.
        controls().setSelection ({ 20 });

        // The same button is clicked twice. Both clicks are expected to reach the listeners, so a
        // click on the current slot is not dropped.
        page().getSlotButton (5).triggerClick();
        test_support::deliverPosted();
        page().getSlotButton (5).triggerClick();
        test_support::deliverPosted();

        EXPECT_EQ (told, (std::vector<int> { 5, 5 })) << "the current slot's button tells the listeners again";
        EXPECT_EQ (host->getMappingSlot(), 5);
        EXPECT_EQ (page().getSelectedSlot(), 5);
        EXPECT_TRUE (page().getSlotButton (5).selected);
        EXPECT_FALSE (page().getSlotButton (0).selected);
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 20 })) << "the selection stays";
    }

    // The expected items fit knob item = bank × 4 + position, tracks A-D = 16-19 and pad n = 19 +
    // n. For example, bank index 2, position 1 gives item 9.
    TEST_F (ControlPageTest, ClicksSelectItemsOfTheBankShownAndBankAreasSwitchTheBank)
    {
        // Knob position 2 while bank 3 is shown: item 9.
        host->setKnobBank (2);
        click (centreOf (Q2150_ProductLayout::knobArea (1)));
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 9 }));

        // With knobs only, bank area 1 switches the bank and the knob follows.
        click (centreOf (Q2150_ProductLayout::bankArea (0)));
        // Bank area 0 selects bank index 0, and the selected knob keeps its position: 0 × 4 + 1 =
        // item 1.
        EXPECT_EQ (host->getKnobBank(), 0);
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 1 }));

        // Track D, pad 64, then the bank area with a pad selected: nothing.
        click (centreOf (Q2150_ProductLayout::trackArea (3)));
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 19 }));
        click (centreOf (Q2150_ProductLayout::padArea (63)));
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 83 }));
        // A bank area clicked while a pad is selected clears the selection and leaves the knob
        // bank as it was.
        click (centreOf (Q2150_ProductLayout::bankArea (3)));
        EXPECT_TRUE (controls().getSelection().isEmpty()) << "the bank areas are no items";
        EXPECT_EQ (host->getKnobBank(), 0);

        // The pad-1 corner at this width.
        click ({ 81.0f, 150.0f });
        // At width 911, x 81 falls inside pad 1's area and x 79 falls just outside it, which
        // clears the selection.
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 20 }));
        click ({ 79.0f, 150.0f });
        EXPECT_TRUE (controls().getSelection().isEmpty());
    }

    TEST_F (ControlPageTest, ALassoSelectsEveryItemItTouchesWhateverModifierIsHeld)
    {
        // Areas are mapped with the same scale the picture has at width 911, so the drag points
        // match what the picture hit-tests.
        const auto track = Q2150_ProductPicture::mapArea (Q2150_ProductLayout::trackArea (0), 911.0 / 3498.0);
        const auto pad = Q2150_ProductPicture::mapArea (Q2150_ProductLayout::padArea (0), 911.0 / 3498.0);
        // Starts 3 px above track A's centre, on no item, and ends 2 px inside pad 1's top-left
        // corner. The rectangle touches only track A (16) and pad 1 (20).
        const juce::Point<float> from { (float) track.getCentreX(), (float) track.getY() - 3.0f };
        const juce::Point<float> to { (float) pad.getX() + 2.0f, (float) pad.getY() + 2.0f };

        for (auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::shiftModifier),
                           juce::ModifierKeys (juce::ModifierKeys::altModifier) })
        {
            // Items outside the lasso are selected first; the lasso is expected to replace them
            // whatever the modifier, not add to them.
            controls().setSelection ({ 40, 41 });
            picture().mouseDown (mouseEvent (picture(), from, from, mods));
            EXPECT_TRUE (controls().getSelection().isEmpty()) << "the press is on no item";
            // A drag at the press point first, then one to the end point, so the lasso is visible
            // before the release.
            picture().mouseDrag (mouseEvent (picture(), from, from, mods, true));
            picture().mouseDrag (mouseEvent (picture(), to, from, mods, true));
            EXPECT_TRUE (picture().getLasso().isVisible());
            picture().mouseUp (mouseEvent (picture(), to, from, mods, true));

            EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 16, 20 })) << mods.getRawFlags();
            EXPECT_FALSE (picture().getLasso().isVisible());
        }
    }

    TEST_F (ControlPageTest, BankButtonsSetTheBankThenTellTheMappingListeners)
    {
        std::vector<juce::String> told;
        // Both listeners append to one list, so the expected list also checks the order: the bank
        // change first, then the mapping data.
        host->addKnobBankListener ([&told] (int b) { told.push_back ("bank " + juce::String (b)); });
        host->addMappingDataListener ([&told] { told.push_back ("data"); });

        select ({ 0, 1 });
        ASSERT_TRUE (shown (*panel().bankButton1));
        EXPECT_TRUE (panel().bankButton1->selected);

        // BANK 3 is bank index 2. The selected knobs {0, 1} keep their positions in the new bank:
        // 2 × 4 + 0 = 8 and 2 × 4 + 1 = 9.
        panel().bankButton3->triggerClick();
        test_support::deliverPosted();
        EXPECT_EQ (told, (std::vector<juce::String> { "bank 2", "data" }));
        EXPECT_EQ (controls().getSelection(), juce::Array<int> ({ 8, 9 }));
        EXPECT_TRUE (panel().bankButton3->selected);
        EXPECT_FALSE (panel().bankButton1->selected);

        // Where BANK 1 and BANK 2 overlap, BANK 2 lies on top.
        EXPECT_EQ (panel().getComponentAt (80, 35), panel().bankButton2.get());
    }

    TEST_F (ControlPageTest, PanelRowsFollowTheSelectionKind)
    {
        auto& p = panel();
        // The assign type combo shows type t as id 100 + t, so type 1 is expected as id 101 and
        // type 2 as id 102.
        setAssignType ({ 0, 1, 2 }, 1); // knobs: Control Change
        setAssignType ({ 20 }, 2); // pad 1: Note

        // Nothing selected: the top rows greyed out and empty, no fields, no banks.
        select ({});
        EXPECT_FALSE (p.midiChannelCombo->isEnabled());
        EXPECT_FALSE (p.assignTypeCombo->isEnabled());
        EXPECT_EQ (p.midiChannelCombo->getSelectedId(), 0);
        EXPECT_EQ (p.assignTypeCombo->getNumItems(), 0);
        EXPECT_FALSE (p.valueCombo->isEnabled());
        // With nothing selected, none of these widgets may show, and no bank buttons either.
        EXPECT_FALSE (shown (*p.fieldSlider2) || shown (*p.leftKnob) || shown (*p.bankButton1));

        // Knobs of type Control Change.
        select ({ 1, 2 });
        EXPECT_TRUE (p.assignTypeCombo->isEnabled() && shown (*p.assignTypeCombo));
        // Knobs get 7 assign types. Item index i has id 101 + i, so index 3 has id 104.
        EXPECT_EQ (p.assignTypeCombo->getNumItems(), 7);
        EXPECT_EQ (p.assignTypeCombo->getItemText (3), "Bank Select(MSB)");
        EXPECT_EQ (p.assignTypeCombo->getItemId (3), 104);
        EXPECT_EQ (p.assignTypeCombo->getSelectedId(), 101);
        EXPECT_TRUE (shown (*p.valueCombo));
        EXPECT_EQ (p.fieldLabel1->getText(), "OPTION");
        EXPECT_EQ (p.valueCombo->getNumItems(), 1);
        EXPECT_EQ (p.fieldLabel2->getText(), "NUMBER");
        EXPECT_TRUE (shown (*p.fieldSlider2));
        EXPECT_FALSE (shown (*p.fieldSlider1) || shown (*p.fieldSlider3) || shown (*p.noteCombo));
        EXPECT_EQ (p.leftKnobLabel->getText(), "MIN");
        EXPECT_EQ (p.rightKnobLabel->getText(), "MAX");
        EXPECT_EQ (p.leftKnob->getMinimum(), 0.0);
        EXPECT_TRUE (shown (*p.bankButton4));

        // A pad of type Note: velocity 1-127, the note list, no banks.
        select ({ 20 });
        // A pad gets 5 assign types, one list for knobs and another for pads.
        EXPECT_EQ (p.assignTypeCombo->getNumItems(), 5);
        EXPECT_EQ (p.assignTypeCombo->getSelectedId(), 102);
        EXPECT_EQ (p.fieldLabel1->getText(), "PLAY MODE");
        EXPECT_EQ (p.fieldLabel2->getText(), "NOTE");
        EXPECT_TRUE (shown (*p.noteCombo));
        EXPECT_EQ (p.noteCombo->getItemText (60), "C4");
        EXPECT_EQ (p.leftKnobLabel->getText(), "VELOCITY");
        EXPECT_EQ (p.leftKnob->getMinimum(), 1.0);
        EXPECT_EQ (p.leftKnob->getMaximum(), 127.0);
        EXPECT_FALSE (shown (*p.rightKnob) || shown (*p.bankButton1) || shown (*p.fieldSlider2));

        // A later Control Change layout gives the knobs 0-127 again.
        select ({ 1 });
        // The pad layout narrowed the left knob to 1-127. Choosing knobs again must widen it back
        // to 0-127.
        EXPECT_EQ (p.leftKnob->getMinimum(), 0.0);

        // Knobs and a pad: MIDI CHANNEL and MIDI TX only, values where all agree.
        mapping().part (1)[0] = 4;
        mapping().part (20)[0] = 4;
        mapping().part (1)[1] = 1;
        mapping().part (20)[1] = 2;
        select ({ 1, 20 });
        EXPECT_TRUE (p.midiChannelCombo->isEnabled());
        EXPECT_EQ (p.midiChannelCombo->getSelectedId(), 104);
        EXPECT_EQ (p.midiTxCombo->getSelectedId(), 0) << "USB and MIDI";
        EXPECT_FALSE (shown (*p.assignTypeCombo) || shown (*p.assignTypeLabel));
        EXPECT_FALSE (shown (*p.valueCombo) || shown (*p.noteCombo) || shown (*p.leftKnob) || shown (*p.fieldLabel1));

        // Knobs of different types: no type, no fields.
        setAssignType ({ 2 }, 6);
        select ({ 1, 2 });
        EXPECT_EQ (p.assignTypeCombo->getSelectedId(), 0);
        EXPECT_FALSE (shown (*p.valueCombo) || shown (*p.fieldSlider2) || shown (*p.leftKnob) || shown (*p.fieldLabel1));
    }

    TEST_F (ControlPageTest, DifferingValuesShowNothingOrZeroAndARefreshWritesNothing)
    {
        setAssignType ({ 0, 1 }, 1);
        // MAX (byte 6) differs between the items and is expected to show as 0. NUMBER (byte 4)
        // agrees and is expected to show its value.
        mapping().part (0)[6] = 100; // MAX
        mapping().part (1)[6] = 90;
        mapping().part (0)[4] = 33; // NUMBER
        mapping().part (1)[4] = 33;

        // Cleared so that any transaction left by the setup cannot hide a write made by the
        // refreshes below.
        undo.clearUndoHistory();
        const auto before = mappingBytes();

        select ({ 0, 1 });
        EXPECT_EQ (panel().rightKnob->getValue(), 0.0) << "MAX values differ";
        EXPECT_EQ (panel().fieldSlider2->getValue(), 33.0);

        // Mixed kinds, two pads, nothing, and a single knob. Each is followed by both refreshes,
        // then the same slot is selected again. None of this may change a byte of the record or
        // record an undo step.
        for (const auto& items : { juce::Array<int> { 1, 20 }, juce::Array<int> { 20, 21 }, juce::Array<int> {}, juce::Array<int> { 0 } })
        {
            select (items);
            panel().refresh();
            page().refresh();
        }
        page().selectSlot (0);
        test_support::deliverPosted();

        EXPECT_EQ (mappingBytes(), before) << "item buffer included";
        EXPECT_EQ (undo.getUndoDescriptions().size(), 0);
        EXPECT_FALSE (undo.canUndo());
    }

    TEST_F (ControlPageTest, EachWidgetCallsItsFieldsSetterWithTheValueItShows)
    {
        // Where each widget of each assign type writes, as bytes of the
        // knob part or of the track/pad part.
        enum W {
            // The order matches the sliders array below, so a W value indexes its slider. The
            // value and note entries have no slider there.
            value,
            s1,
            s2,
            s3,
            s4,
            note,
            left,
            right
        };
        struct Case
        {
            int item, type;
            W widget;
            int byte;
        };
        // clang-format off
        const Case cases[] = {
            { 0, 1, value, 3 },  { 0, 1, s2, 4 },  { 0, 1, left, 5 }, { 0, 1, right, 6 },
            { 0, 2, value, 7 },  { 0, 2, s2, 8 },  { 0, 2, s3, 9 },
            { 0, 3, value, 10 }, { 0, 3, s2, 11 }, { 0, 3, s3, 12 },
            { 0, 4, value, 13 }, { 0, 4, s2, 14 }, { 0, 4, s3, 15 },
            { 0, 5, s1, 16 },    { 0, 5, s2, 17 },
            { 0, 6, value, 18 }, { 0, 6, s2, 19 }, { 0, 6, s3, 20 },
            { 20, 1, value, 3 }, { 20, 1, s2, 4 }, { 20, 1, left, 5 }, { 20, 1, right, 6 },
            { 20, 2, value, 7 }, { 20, 2, note, 8 }, { 20, 2, left, 9 },
            { 16, 3, s1, 10 },   { 16, 3, s2, 11 }, { 16, 3, s3, 12 },
            { 20, 4, value, 13 }, { 20, 4, s2, 14 }, { 20, 4, s3, 15 }, { 20, 4, s4, 16 },
        };
        // clang-format on

        auto& p = panel();
        // Each case writes one byte, at the case's byte offset inside the item's part.
        for (const auto& c : cases)
        {
            setAssignType ({ c.item }, c.type);
            // A value no list shows, so that every choice is a change.
            std::memset (mapping().part (c.item) + 3, 55, (size_t) ControlMappingRecord::partSize (c.item) - 3);
            select ({ c.item });
            const auto before = partBytes();
            const auto transactions = undo.getUndoDescriptions().size();

            juce::Slider* sliders[] = { nullptr, p.fieldSlider1.get(), p.fieldSlider2.get(), p.fieldSlider3.get(),
                                        p.fieldSlider4.get(), nullptr, p.leftKnob.get(), p.rightKnob.get() };
            int expected = 0;
            if (c.widget == value)
            {
                ASSERT_TRUE (shown (*p.valueCombo)) << c.item << "/" << c.type;
                // Chooses the last value item, whose id is 100 + index, and expects that index to
                // be stored in the byte.
                expected = p.valueCombo->getNumItems() - 1;
                p.valueCombo->setSelectedId (100 + expected, juce::sendNotificationSync);
            }
            else if (c.widget == note)
            {
                ASSERT_TRUE (shown (*p.noteCombo));
                expected = 61;
                // Note id 161 is expected to store note 61.
                p.noteCombo->setSelectedId (161, juce::sendNotificationSync);
            }
            else
            {
                auto* slider = sliders[c.widget];
                ASSERT_TRUE (shown (*slider)) << c.item << "/" << c.type << "/" << (int) c.widget;
                expected = 97;
                slider->setValue (97.0, juce::sendNotificationSync);
            }
            test_support::deliverPosted();

            auto after = before;
            // partOffset gives where the item's part starts in the record. Only that one byte may
            // differ, and a single undo transaction must be added.
            after[(size_t) (ControlMappingRecord::partOffset (c.item) + c.byte)] = (Byte) expected;
            EXPECT_EQ (partBytes(), after) << c.item << "/" << c.type << "/" << (int) c.widget;
            EXPECT_EQ (undo.getUndoDescriptions().size(), transactions + 1);
        }

        // The top rows and a typed value beyond the range.
        select ({ 30 });
        // Channel id 116, TX id 102 and type id 103 are expected to store 16, 2 and 3. The checks
        // come before the delivery, so each write happens while its combo reports the change.
        p.midiChannelCombo->setSelectedId (116, juce::sendNotificationSync);
        p.midiTxCombo->setSelectedId (102, juce::sendNotificationSync);
        p.assignTypeCombo->setSelectedId (103, juce::sendNotificationSync);
        EXPECT_EQ (mapping().part (30)[0], 16);
        EXPECT_EQ (mapping().part (30)[1], 2);
        EXPECT_EQ (mapping().part (30)[2], 3);
        // The posted change rebuilds the panel into type 3's layout. Only after that does
        // fieldSlider1 exist and show.
        test_support::deliverPosted();
        ASSERT_TRUE (shown (*p.fieldSlider1)) << "the Program Change layout";
        p.fieldSlider1->setValue (200.0, juce::sendNotificationSync);
        // 200 is above the field's range and is expected to be stored as 127 at byte 10, the byte
        // type 3 uses for slider 1.
        EXPECT_EQ (mapping().part (30)[10], 127);
    }

    TEST_F (ControlPageTest, CaptionNamesTheSelection)
    {
        // Item 83 is pad 64. The strip at (34, 8), 200 x 15, is where the caption is expected to
        // draw; at least one pixel must be in the caption colour.
        select ({ 83 });
        auto image = panel().createComponentSnapshot ({ 34, 8, 200, 15 });
        bool accentSeen = false;
        for (int x = 0; x < image.getWidth() && ! accentSeen; ++x)
            for (int y = 0; y < image.getHeight() && ! accentSeen; ++y)
                accentSeen = image.getPixelAt (x, y) == juce::Colour (Q2150_ControlBottomComponent::captionColour);
        EXPECT_TRUE (accentSeen) << "\"PAD - 64\" in the accent colour";

        // With nothing selected, every pixel of the same strip must be the background colour, so
        // no caption is drawn.
        select ({});
        image = panel().createComponentSnapshot ({ 34, 8, 200, 15 });
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                ASSERT_EQ (image.getPixelAt (x, y), juce::Colour (Q2150_ControlBottomComponent::backgroundColour));
    }
} // namespace
