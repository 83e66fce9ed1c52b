// The GLOBAL page inside the editor: the grid's lists, texts and places, the
// one change a choice makes and the none a refresh makes, the section
// buttons and the highlight that follows the scroll, and the wheel over a
// combo box.

#include "EditorFixture.h"

#include "sequencer/data/GlobalParameters.h"
#include "sequencer/gui/Q2150_GlobalComponent.h"
#include "sequencer/gui/Q2150_GlobalPage.h"

namespace
{
    using namespace editor_test;

    // Drives the GLOBAL page through the editor fixture. Each test writes stored bytes or picks
    // combo items, refreshes the page, and compares the grid's boxes, captions and bounds, the
    // undo history and the viewport against fixed numbers. Combo item ids are the stored value
    // plus 200, so a test can go from either one to the other. The six ids listed here have no box
    // on the grid, and every loop over all ids skips them. The section buttons and the viewport
    // are checked both ways: a click scrolls its section to the top, and a scroll moves the
    // highlight.
    constexpr int noStorage[] = { 31, 34, 47, 50, 63, 66 };

    // Linear search over the six ids; true for the ids the tests skip, whose boxes
    // CombosAndCaptionsSitAtTheirPlaces expects hidden.
    bool hasNoStorage (int id) { return std::find (std::begin (noStorage), std::end (noStorage), id) != std::end (noStorage); }

    class GlobalPageTest : public PageTest<EditorView::globalPage>
    {
    protected:
        // Both accessors go through the live editor, so they can only be used once the fixture has
        // built it; the grid is the content scrolled by the page's viewport.
        Q2150_GlobalPage& page() { return editor->getGlobalPage(); }
        Q2150_GlobalComponent& grid() { return page().getGrid(); }

        /** The stored value byte, written past the bounds the data layer
            keeps, as a file or a device could hand it over. */
        void storeRaw (int id, int value)
        {
            // A null slot means the id has no stored byte; the fatal assertion then returns from
            // this helper only, and the test carries on without writing.
            auto* slot = data::globalParameterSlot (*data::getGlobalParameters(), id);
            ASSERT_NE (slot, nullptr) << id;
            // The byte is written directly, so values with no item, such as 101 for id 48 or 128
            // for id 30, still reach the page; the cast keeps only the low 8 bits.
            slot[GlobalParameterSet::valueByte] = static_cast<std::uint8_t> (value);
        }

        // Reads through the data layer, the same place a choice on the page writes to.
        int stored (int id) { return data::getGlobalValue (*data::getGlobalParameters(), id); }

        juce::String shownText (int id) { return grid().getComboBox (id).getText(); }

        // Indices of every selected section button, in order; the tests expect a vector of exactly
        // one, which also proves no second button is lit.
        std::vector<int> highlighted()
        {
            std::vector<int> sections;
            for (int i = 0; i < Q2150_GlobalPage::numSections; ++i)
                if (page().getSectionButton (i).selected)
                    sections.push_back (i);
            return sections;
        }
    };

    //==============================================================================
    TEST_F (GlobalPageTest, ValuesSelectTheirTextsThroughTheItemIds)
    {
        struct Case
        {
            int id, value;
            const char* text;
        };

        // clang-format off
        const Case cases[] = {
            { 45, 0, "-1.00V" }, { 45, 99, "-0.01V" }, { 45, 100, "+0.00V" }, { 45, 150, "+0.50V" }, { 45, 200, "+1.00V" },
            { 48, 0, "+0.0V" }, { 48, 50, "+5.0V" }, { 48, 100, "+10.0V" },
            { 48, 101, "" },                      // no item: no text
            { 105, 0, "ANY" }, { 105, 61, "C4" }, { 105, 128, "G9" },
            { 85, 37, "C2" }, { 87, 36, "C2" },   // D1: receive list starts with ANY
            { 30, 0, "C-1" }, { 30, 127, "G9" }, { 30, 128, "" },
            { 2, 1, "4PPQN" }, { 2, 4, "48PPQN" }, { 2, 0, "" },
            { 4, 0, "2PPQN" }, { 1, 3, "MIDI" }, { 3, 1, "ACTIVE LOW" }, { 6, 1, "TRANSPORT ON" },
            { 7, 0, "ANY" }, { 7, 16, "CH16" }, { 10, 0, "CH1" }, { 76, 0, "---" }, { 79, 1, "CH1" },
            { 12, 1, "MIDI1 ON" }, { 13, 0, "MIDI2 OFF" }, { 9, 1, "MIDI ON" }, { 8, 0, "USB OFF" },
            { 14, 1, "VALUES" }, { 15, 2, "OCTAVE" }, { 16, 1, "OVERRIDE" }, { 17, 0, "1" }, { 17, 9, "10" },
            { 18, 1, "ENABLE" }, { 24, 1, "2A" }, { 25, 0, "OFF" }, { 26, 1, "S-TRIG" }, { 27, 1, "10V" },
            { 28, 4, "1.2V/oct" }, { 74, 0, "---" }, { 74, 2, "S-TRIG" }, { 167, 0, "1" }, { 167, 15, "16" },
        };
        // clang-format on

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "id " << c.id << " value " << c.value);
            storeRaw (c.id, c.value);
            // The raw byte reaches the boxes only through this refresh.
            page().refresh();
            EXPECT_EQ (shownText (c.id), c.text);
            // An empty text means no item has that value's id, so there is no selection to
            // compare; otherwise the selected id is the value plus 200, e.g. id 45 value 150
            // selects item 350 and shows +0.50V.
            if (juce::String (c.text).isNotEmpty())
            {
                EXPECT_EQ (grid().getComboBox (c.id).getSelectedId(), c.value + 200);
            }
        }
    }

    TEST_F (GlobalPageTest, ValueZeroIsEveryListsFirstItemButSyncInModes)
    {
        // Zero goes into every stored parameter before a single refresh, so the check below sees
        // each list under value 0 at once.
        for (int id = 0; id < Q2150_GlobalComponent::numParameters; ++id)
            if (! hasNoStorage (id))
                storeRaw (id, 0);
        page().refresh();

        for (int id = 0; id < Q2150_GlobalComponent::numParameters; ++id)
        {
            if (hasNoStorage (id))
                continue;
            auto& box = grid().getComboBox (id);
            // Id 2's list starts at item 201 (value 1, 4PPQN, as in the table above), so value 0
            // matches no item and leaves index -1; every other list starts at item 200.
            EXPECT_EQ (box.getItemId (0), id == 2 ? 201 : 200) << id;
            EXPECT_EQ (box.getSelectedItemIndex(), id == 2 ? -1 : 0) << id;
        }
    }

    TEST_F (GlobalPageTest, CombosAndCaptionsSitAtTheirPlaces)
    {
        int shown = 0;
        for (int id = 0; id < Q2150_GlobalComponent::numParameters; ++id)
        {
            auto& box = grid().getComboBox (id);
            // A box counts as shown only if it sits directly on the grid and is visible; the six
            // no-storage ids must fail this and every other id must pass.
            const bool isShown = box.getParentComponent() == &grid() && box.isVisible();
            EXPECT_EQ (isShown, ! hasNoStorage (id)) << id;
            shown += isShown ? 1 : 0;
        }
        // With all but the six shown, 162 shown boxes means the loop ran over 168 ids.
        EXPECT_EQ (shown, 162);
        EXPECT_EQ (grid().getNumCaptions(), 85);

        // Rows are 135 px apart from y 19, with boxes 25, 50 or 75 px further down inside a row;
        // columns sit at x 193, 504, 815 and 1126, 311 px apart, and each box is 141 by 19; id
        // 162, for instance, is at y 19 + 135 * 45 + 25 = 6119.
        struct Box
        {
            int id;
            juce::Rectangle<int> bounds;
        };
        // clang-format off
        const Box places[] = {
            { 1,   { 193, 19, 141, 19 } },
            { 0,   { 504, 19, 141, 19 } },
            { 6,   { 504, 19 + 135 + 50, 141, 19 } },
            { 13,  { 504, 19 + 270 + 75, 141, 19 } },
            { 16,  { 504, 19 + 405 + 25, 141, 19 } },
            { 18,  { 1126, 19 + 405, 141, 19 } },
            { 32,  { 815, 19 + 810, 141, 19 } },       // TRACK A MOD CV range
            { 41,  { 504, 19 + 945 + 75, 141, 19 } },  // TRACK A MIDI TX MIDI2
            { 105, { 193, 3149, 141, 19 } },           // D5 MIDI RX notes
            { 162, { 504, 19 + 135 * 45 + 25, 141, 19 } }, // D16 MIDI TX notes
            { 167, { 504, 19 + 6210, 141, 19 } },
        };
        // clang-format on
        for (const auto& b : places)
            EXPECT_EQ (grid().getComboBox (b.id).getBounds(), b.bounds) << b.id;

        // Each caption is 143 by 19 and starts 143 px left of its box's column (50 against 193,
        // 361 against 504), so it ends exactly where its box begins.
        struct Caption
        {
            const char* text;
            juce::Point<int> at;
        };
        // clang-format off
        const Caption captions[] = {
            { "CLOCK SOURCE", { 50, 19 } }, { "PITCH ADD GATE", { 361, 19 } },
            { "MIDI RX", { 50, 289 } }, { "PROG. CHANGE", { 50, 305 } },
            { "MIDI TX", { 361, 289 } }, { "PROG. CHANGE", { 361, 305 } },
            { "KEYBOARD LAYOUT", { 361, 424 } }, { "KEYBOARD BEHAVIOR", { 361, 449 } },
            { "AUTO-POWER OFF", { 983, 424 } }, { "MOD CV", { 672, 829 } },
            { "GATE CV", { 50, 19 + 135 * 12 } }, { "GATE CV", { 50, 19 + 135 * 44 } },
            { "CONTROL MAPPING", { 361, 19 + 6210 } },
        };
        // clang-format on
        for (const auto& c : captions)
        {
            bool found = false;
            for (int i = 0; i < grid().getNumCaptions(); ++i)
            {
                auto& label = grid().getCaption (i);
                // Captions repeat (PROG. CHANGE, GATE CV), so one is found only by text and bounds
                // together, anywhere in the list.
                found = found || (label.getText() == c.text && label.getBounds() == juce::Rectangle<int> (c.at.x, c.at.y, 143, 19));
            }
            EXPECT_TRUE (found) << c.text << " at " << c.at.toString();
        }

        // No combo box covers another or a caption (the two-line captions
        // of row 2 overlap each other by 3 px, as they always did).
        for (auto* a : grid().getChildren())
            for (auto* b : grid().getChildren())
                if (a != b && a->isVisible() && b->isVisible() && dynamic_cast<juce::ComboBox*> (a) != nullptr)
                {
                    // Only pairs whose first member is a combo box are tested, so captions may
                    // overlap each other; intersects is false for rectangles that merely share an
                    // edge, which lets a caption end where its box starts.
                    EXPECT_FALSE (a->getBounds().intersects (b->getBounds())) << a->getBounds().toString();
                }
    }

    TEST_F (GlobalPageTest, AChoiceIsOneChangeAndARefreshNone)
    {
        struct Case
        {
            int id, itemId, storedAfter;
        };
        // Item ids minus 200 give the stored values: 350 to 150, 261 to 61, 204 to 4, 215 to 15.
        const Case cases[] = {
            { 45, 350, 150 },
            { 105, 261, 61 },
            { 2, 204, 4 },
            { 167, 215, 15 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.id);
            undo.clearUndoHistory();
            // The history is emptied and the whole parameter set copied, so the one undo below
            // must bring back every byte, not just the chosen one.
            const auto before = *data::getGlobalParameters();

            // sendNotificationSync runs the box's change handling before setSelectedId returns, so
            // the stored value and the single undo step can be checked at once.
            grid().getComboBox (c.id).setSelectedId (c.itemId, juce::sendNotificationSync);
            EXPECT_EQ (stored (c.id), c.storedAfter);
            EXPECT_EQ (undo.getUndoDescriptions().size(), 1);

            // The refresh reselects the box from the stored value and must not add a second step.
            page().refresh();
            EXPECT_EQ (undo.getUndoDescriptions().size(), 1) << "the refresh changes nothing";
            EXPECT_EQ (grid().getComboBox (c.id).getSelectedId(), c.itemId);

            ASSERT_TRUE (undo.undo());
            EXPECT_EQ (std::memcmp (data::getGlobalParameters()->bytes, before.bytes, GlobalParameterSet::size), 0);
            // After the undo the box follows the data back to the old value's item id.
            EXPECT_EQ (grid().getComboBox (c.id).getSelectedId(), data::getGlobalValue (before, c.id) + 200)
                << "the undo shows the old value";
        }

        // A refresh of values the user never chose, all of them changed.
        undo.clearUndoHistory();
        for (int id = 0; id < Q2150_GlobalComponent::numParameters; ++id)
            if (! hasNoStorage (id))
                storeRaw (id, 1);
        const auto set = *data::getGlobalParameters();
        // Every value was changed behind the page's back; after the refresh and the posted
        // messages, no undo step exists and the bytes are exactly those written, so the refresh
        // wrote nothing back.
        page().refresh();
        test_support::deliverPosted();
        EXPECT_FALSE (undo.canUndo());
        EXPECT_EQ (std::memcmp (data::getGlobalParameters()->bytes, set.bytes, GlobalParameterSet::size), 0);
    }

    TEST_F (GlobalPageTest, SectionButtonsScrollTheirSectionToTheTopAndTheScrollLightsItsButton)
    {
        // The viewport starts 55 px down, below the button row, and is as high as the page; the
        // grid is 6210 px taller than it, so the deepest scroll is 6210, where CONTROL begins.
        EXPECT_EQ (page().getViewport().getBounds(), juce::Rectangle<int> (0, 55, 1282, 702));
        EXPECT_EQ (grid().getHeight(), 702 + 6210);
        EXPECT_EQ (highlighted(), std::vector<int> { 0 }) << "GENERAL after the first change message";

        // The row of buttons is centred, 24 px high at y 20, each 10 px wider than its text.
        const auto& first = page().getSectionButton (0);
        const auto& last = page().getSectionButton (21);
        EXPECT_EQ (first.getY(), 20);
        EXPECT_EQ (first.getHeight(), 24);
        EXPECT_EQ (first.getWidth(), first.getTextWidth() + 10);
        // The first button's left and the last button's right sum to the page width within 2 px,
        // so the row is centred; the loop below checks that neighbours leave no gap.
        EXPECT_LE (std::abs ((first.getX() + last.getRight()) - 1282), 2);
        for (int i = 1; i < Q2150_GlobalPage::numSections; ++i)
            EXPECT_EQ (page().getSectionButton (i).getX(), page().getSectionButton (i - 1).getRight());

        struct Case
        {
            int section;
            const char* name;
            int y;
        };
        // Sections 1 to 20 are 270 px apart from TRACK A at 810 (D1, section 5, at 810 + 4 * 270 =
        // 1890), and CONTROL follows D16 at 6210; the cases scroll both down and up.
        const Case cases[] = {
            { 5, "D1", 1890 },
            { 21, "CONTROL", 6210 },
            { 1, "TRACK A", 810 },
            { 20, "D16", 5940 },
            { 0, "GENERAL", 0 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            auto& button = page().getSectionButton (c.section);
            EXPECT_EQ (button.text, c.name);
            button.triggerClick();
            // The scroll and the highlight may settle only after queued messages, so each is
            // pumped for rather than read at once.
            EXPECT_TRUE (test_support::pumpUntil ([&] { return page().getViewport().getViewPositionY() == c.y; }));
            EXPECT_TRUE (test_support::pumpUntil ([&] { return highlighted() == std::vector<int> { c.section }; }));
        }

        // Scrolled by hand.
        const std::pair<int, int> scrolled[] = { { 1000, 1 }, { 809, 0 }, { 1080, 2 }, { 6209, 20 }, { 6210, 21 } };
        // 809 is one pixel above TRACK A and still GENERAL, and 6209 is still D16.
        for (const auto& [y, section] : scrolled)
        {
            page().getViewport().setViewPosition (0, y);
            EXPECT_TRUE (test_support::pumpUntil ([&] { return highlighted() == std::vector<int> { section }; })) << y;
        }

        // The section that is already at the top: nothing moves, the light stays.
        page().getSectionButton (21).triggerClick();
        test_support::deliverPosted();
        EXPECT_EQ (page().getViewport().getViewPositionY(), 6210);
        EXPECT_EQ (highlighted(), std::vector<int> { 21 });
    }

    TEST_F (GlobalPageTest, TheSectionAtAScrollPosition)
    {
        // Each boundary is tried from both sides: 809 and -1 give 0, 1079 and 1080 split sections
        // 1 and 2, 1889 and 1890 split 4 and 5, and 99999 stays at 21, the last.
        const std::pair<int, int> cases[] = { { 0, 0 }, { 809, 0 }, { 810, 1 }, { 1000, 1 }, { 1079, 1 }, { 1080, 2 }, { 1889, 4 }, { 1890, 5 }, { 5940, 20 }, { 6209, 20 }, { 6210, 21 }, { 99999, 21 }, { -1, 0 } };
        for (const auto& [y, section] : cases)
            EXPECT_EQ (Q2150_GlobalPage::sectionAt (y), section) << y;
    }

    TEST_F (GlobalPageTest, TheWheelOverAComboBoxChangesItAndDoesNotScroll)
    {
        storeRaw (105, 61);
        page().refresh();
        // The value and scroll are set and the history is emptied first, so the single step
        // expected below comes from the wheel alone, and the box at grid y 3149 lies inside the
        // view.
        undo.clearUndoHistory();
        page().getViewport().setViewPosition (0, 3000);
        test_support::deliverPosted();

        // The framework hands the wheel to the component under the pointer,
        // which passes it to its parents until one takes it.
        const auto wheelAt = [&] (juce::Point<int> inPage, float deltaY) {
            // The page point finds the deepest child there; a null target fails the expectation
            // and skips the wheel.
            auto* target = page().getComponentAt (inPage);
            EXPECT_NE (target, nullptr);
            if (target == nullptr)
                return;
            const auto position = target->getLocalPoint (&page(), inPage).toFloat();
            const auto now = juce::Time::getCurrentTime();
            // The event is aimed at that child in its own coordinates, and mouseWheelMove is
            // called on it directly.
            const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f,
                                          0.0f, 0.0f, target, target, now, position, now, 0, false);
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = deltaY;
            target->mouseWheelMove (event, wheel);
        };

        // id 105's box is at (193, 3149) on the grid: (200, 3155 - 3000 + 55) on the page.
        const juce::Point<int> overBox { 200, 3155 - 3000 + 55 };
        // The framework's combo box takes one step per fifth of a wheel unit.
        wheelAt (overBox, -0.3f);
        // A delta of -0.3 is more than one fifth but less than two, so the box moves one item, 61
        // to 62 (C4 to C#4), while the view stays at 3000 and one undo step is added.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return stored (105) == 62; }));
        EXPECT_EQ (page().getViewport().getViewPositionY(), 3000);
        EXPECT_EQ (undo.getUndoDescriptions().size(), 1);
        EXPECT_EQ (shownText (105), "C#4");

        // Beside the boxes the page scrolls.
        wheelAt ({ 1000, 300 }, -0.5f);
        // Over bare page the wheel reaches the viewport, which scrolls down, and the box's value
        // stays 62.
        EXPECT_GT (page().getViewport().getViewPositionY(), 3000);
        EXPECT_EQ (stored (105), 62);
    }
}
