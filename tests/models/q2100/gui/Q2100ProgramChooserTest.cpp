// The sound programs as the Q2100's text table lists them, and the box that
// chooses one: its flat list, the category menu built without showing it,
// how the menu is shown, the wheel, and the menu's answer, also when the box
// is gone before the answer comes.

#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ModelTraits.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/StringTable.h"
#include "models/q2100/Q2100ProgramList.h"
#include "models/q2100/gui/Q2100ProgramComboBox.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace q2100_program_chooser_test
{
    using namespace q2100;

    namespace
    {
        // One entry per category, in the device's order; the counts add up to 512
        // (38+41+43+58+41+39+138+114), which the first test checks against programCount().
        struct Category
        {
            const char* name;
            // The length of the category's run in the flat list; categoryProgramCount must equal
            // it exactly, or the offsets of every later category shift.
            int programs;
        };

        // The categories in the device's order: their runs of the flat list
        // start at 0, 38, 79, 122, 180, 221, 260 and 398.
        const std::vector<Category> categories {
            { "PIANO/EP", 38 },
            { "KEYBOARDS", 41 },
            { "STR/CHOR", 43 },
            { "BRS/WIND", 58 },
            { "GTR/PLUCKED", 41 },
            { "BASS", 39 },
            { "SYNTH", 138 },
            { "DRS/HIT/SE", 114 },
        };

        /** An environment with nothing but the keyboards' text table, made current. */
        struct ProgramChooserTest : ::testing::Test
        {
            // The shared resources are acquired before the environment is built, and the
            // destructor releases them in the reverse order.
            ProgramChooserTest()
            {
                CVWBResource::acquire();
                MessageEngine::acquire();
                DeviceEnvironment::ModelObjects objects;
                objects.stringTable = std::make_unique<StringTable> ("Q2090ParameterStrings");
                // The device id carries the Q2100's model id; its other arguments are false, zero
                // or empty.
                environment = std::make_unique<DeviceEnvironment> (DeviceId (model_traits::q2100.modelId, false, 0, {}, 0, {}, 0, 0, 0), std::move (objects));
                // Made current because the program and category functions, and every box built in
                // a test, read the text table through the current environment at each call.
                setCurrentDeviceEnvironment (environment.get());
            }

            // Posted messages are delivered first so that work queued by boxes runs while the
            // environment is still current. The current pointer is then cleared before the
            // environment is destroyed, so nothing can reach a deleted environment.
            ~ProgramChooserTest() override
            {
                test_support::deliverPosted();
                setCurrentDeviceEnvironment (nullptr);
                environment.reset();
                MessageEngine::release();
                CVWBResource::release();
            }

            // Owned here, while the current-environment pointer only refers to it; the pointer is
            // cleared in the destructor before this is reset.
            std::unique_ptr<DeviceEnvironment> environment;
        };

        /** Counts the box's change notifications. */
        struct ChangeCounter : juce::ComboBox::Listener
        {
            // Registers on construction and unregisters in the destructor, so a counter must not
            // outlive its box; the answer test ends the counter's block before deleting the box.
            explicit ChangeCounter (juce::ComboBox& boxToWatch) : box (boxToWatch) { box.addListener (this); }
            ~ChangeCounter() override { box.removeListener (this); }
            void comboBoxChanged (juce::ComboBox*) override { ++changes; }

            juce::ComboBox& box;
            int changes = 0;
        };

        // Builds a synthetic mouse event at (5, 5) on the target and calls mouseWheelMove
        // directly, so no real mouse input is needed.
        void wheelDown (juce::Component& target)
        {
            const auto now = juce::Time::getCurrentTime();
            const juce::Point<float> centre { 5.0f, 5.0f };
            const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                          &target, &target, now, centre, now, 0, false);
            juce::MouseWheelDetails wheel {};
            // A negative deltaY is a turn downwards, which moves the selection one item forward,
            // as from index 37 to 38 in the wheel test.
            wheel.deltaY = -0.3f;
            target.mouseWheelMove (event, wheel);
        }

        /** The open menu window that takes the keys (the deepest open submenu). */
        juce::Component* openMenu() { return juce::Component::getCurrentlyModalComponent(); }

        // Each press is sent to whatever menu is modal at that moment, looked up again every time,
        // because a right key opens a submenu that then takes the keys; with no menu open the
        // press is skipped.
        void press (int keyCode, int times = 1)
        {
            for (int i = 0; i < times; ++i)
                if (auto* menu = openMenu())
                    menu->keyPressed (juce::KeyPress (keyCode));
        }
    }

    TEST_F (ProgramChooserTest, EachCategoryIsOneRunOfTheFlatListUnderItsNameWithoutSlashes)
    {
        // 8 categories, so categoryCount() must match the table's size.
        ASSERT_EQ (categoryCount(), (int) categories.size());
        ASSERT_EQ (programCount(), 512);

        // The running start of the current category in the flat list: 0, then 38 after PIANO/EP,
        // 79 after KEYBOARDS, and so on.
        int offset = 0;
        for (int c = 0; c < categoryCount(); ++c)
        {
            SCOPED_TRACE (categories[(size_t) c].name);
            EXPECT_EQ (categoryName (c), categories[(size_t) c].name);
            ASSERT_EQ (categoryProgramCount (c), categories[(size_t) c].programs);
            for (int j = 0; j < categoryProgramCount (c); ++j)
            {
                const auto name = categoryProgramName (c, j);
                // The j-th program of a category must be the flat list's program at offset + j;
                // for KEYBOARDS, j = 0 is program 38.
                EXPECT_EQ (name, programName (offset + j)) << "program " << j;
                EXPECT_TRUE (name.length() >= 4 && name.length() <= 22) << name;
            }
            offset += categoryProgramCount (c);
        }
        EXPECT_EQ (offset, programCount());

        // Past the lists: nothing, as the text table answers.
        EXPECT_EQ (categoryProgramCount (8), 0);
        // 512 is one past the last flat index, 511; 138 is one past SYNTH's last index, 137.
        EXPECT_EQ (programName (512), "");
        EXPECT_EQ (categoryProgramName (6, 138), "");

        // Without an environment there are no programs at all.
        setCurrentDeviceEnvironment (nullptr);
        // Once no environment is current, the counts drop to zero, and a box built now has no
        // items.
        EXPECT_EQ (programCount(), 0);
        EXPECT_EQ (categoryCount(), 0);
        EXPECT_EQ (Q2100ProgramComboBox ("empty").getNumItems(), 0);
    }

    TEST_F (ProgramChooserTest, TheMenuGroupsTheBoxsOwnItemsByCategory)
    {
        Q2100ProgramComboBox box ("new combo box");
        ASSERT_EQ (box.getNumItems(), 512);
        // Item texts carry a three-digit, one-based number in brackets, and ids are index + 1, so
        // item 511 has id 512.
        EXPECT_EQ (box.getItemText (0), "[001] " + programName (0));
        EXPECT_EQ (box.getItemId (511), 512);

        // The menu is built without being shown, so its items can be walked with MenuItemIterator.
        const auto menu = box.createCategoryMenu();
        juce::StringArray submenus;
        int offset = 0;
        for (juce::PopupMenu::MenuItemIterator categoryItem (menu); categoryItem.next();)
        {
            const auto& category = categoryItem.getItem();
            submenus.add (category.text);
            ASSERT_NE (category.subMenu, nullptr) << category.text;
            EXPECT_TRUE (category.isEnabled);
            EXPECT_FALSE (category.isTicked);

            int j = 0;
            for (juce::PopupMenu::MenuItemIterator programItem (*category.subMenu); programItem.next(); ++j)
            {
                const auto& program = programItem.getItem();
                // The same id and text as the box's own item: a choice in the menu is that item.
                EXPECT_EQ (program.itemID, offset + j + 1);
                EXPECT_EQ (program.text, box.getItemText (offset + j));
                EXPECT_TRUE (program.isEnabled && ! program.isTicked);
            }
            // submenus.size() - 1 is the index of the category being walked, since its name was
            // just added.
            EXPECT_EQ (j, categories[(size_t) submenus.size() - 1].programs) << category.text;
            offset += j;
        }
        EXPECT_EQ (submenus, juce::StringArray ({ "PIANO/EP", "KEYBOARDS", "STR/CHOR", "BRS/WIND", "GTR/PLUCKED", "BASS", "SYNTH", "DRS/HIT/SE" }));

        // The first synthesizer program.
        juce::PopupMenu::MenuItemIterator synth (menu);
        // Seven calls to next() (i = 0 to 6) land on the seventh category, SYNTH.
        for (int i = 0; i <= 6; ++i)
            ASSERT_TRUE (synth.next());
        juce::PopupMenu::MenuItemIterator firstSynth (*synth.getItem().subMenu);
        ASSERT_TRUE (firstSynth.next());
        EXPECT_EQ (firstSynth.getItem().itemID, 261);
        EXPECT_EQ (firstSynth.getItem().text, "[261] " + programName (260));
    }

    TEST_F (ProgramChooserTest, TheMenuIsShownAtTheBoxWithItemsAsHighAsTheBoxWithinLimits)
    {
        struct Case
        {
            int boxHeight, itemHeight;
        };
        // The item height follows the box height of 24 or 16, is capped at 24 for a 30-high box
        // and is raised to 12 for a 10-high one.
        for (const auto& c : { Case { 24, 24 }, Case { 30, 24 }, Case { 10, 12 }, Case { 16, 16 } })
        {
            Q2100ProgramComboBox box ("new combo box");
            box.setSize (150, c.boxHeight);
            box.setSelectedId (100, juce::dontSendNotification);
            const auto options = box.createMenuOptions();
            EXPECT_EQ (options.getStandardItemHeight(), c.itemHeight) << "box " << c.boxHeight << " high";
            EXPECT_EQ (options.getTargetComponent(), &box);
            EXPECT_EQ (options.getMinimumWidth(), 150);
            EXPECT_EQ (options.getMaximumNumColumns(), 1);
            // The selected id of 100 is passed on as the item the shown menu must scroll into
            // view.
            EXPECT_EQ (options.getItemThatMustBeVisible(), 100);
        }
    }

    TEST_F (ProgramChooserTest, TheWheelWalksTheFlatListAcrossCategories)
    {
        Q2100ProgramComboBox box ("new combo box");
        box.setSize (150, 24);
        // PIANO/EP has 38 programs, indices 0 to 37, so one step down crosses into KEYBOARDS.
        box.setSelectedItemIndex (37, juce::dontSendNotification); // the last of PIANO/EP
        ChangeCounter counter (box);

        wheelDown (box);
        // The notification may come later through the message loop, so the test pumps until it is
        // counted rather than checking at once.
        EXPECT_TRUE (test_support::pumpUntil ([&counter] { return counter.changes == 1; }, test_support::hangMilliseconds));
        EXPECT_EQ (box.getSelectedItemIndex(), 38);
        // Index 38 shows as "[039]" and is the first KEYBOARDS program.
        EXPECT_EQ (box.getText(), "[039] " + categoryProgramName (1, 0));
    }

    TEST_F (ProgramChooserTest, TheAnswerSelectsAChosenProgramOnlyOnABoxThatIsStillThere)
    {
        auto box = std::make_unique<Q2100ProgramComboBox> ("new combo box");
        box->setSelectedId (5, juce::dontSendNotification);
        // The handler is made once and called later, including after the box is deleted.
        const auto answer = Q2100ProgramComboBox::answerHandler (*box);
        {
            ChangeCounter counter (*box);

            // An answer of 0 means the menu was dismissed; posted messages are delivered first so
            // a late notification would be counted before the check.
            answer (0); // dismissed
            test_support::deliverPosted();
            EXPECT_EQ (box->getSelectedId(), 5);
            EXPECT_EQ (counter.changes, 0);

            answer (261);
            // The selection changes as soon as the handler returns, while the listeners hear of it
            // only through pumping.
            EXPECT_EQ (box->getSelectedId(), 261);
            EXPECT_TRUE (test_support::pumpUntil ([&counter] { return counter.changes == 1; }, test_support::hangMilliseconds))
                << "the listeners hear of the choice";
        }

        box.reset();
        // Nothing is checked: the call must simply not touch the deleted box.
        answer (300); // the box was deleted while the menu was open: nothing is touched
    }

    TEST_F (ProgramChooserTest, APressOpensTheCategoryMenuWhereAChoiceSelectsAndDismissingChangesNothing)
    {
        juce::Component window;
        window.setBounds (100, 100, 300, 200);
        Q2100ProgramComboBox box ("new combo box");
        box.setBounds (20, 20, 150, 24);
        window.addAndMakeVisible (box);
        // The window is put on the desktop so that a menu can be shown with the box as its target.
        window.addToDesktop (0);
        window.setVisible (true);
        box.setSelectedId (1, juce::dontSendNotification);
        ChangeCounter counter (box);

        // A press opens the menu at once; dismissed.
        const auto now = juce::Time::getCurrentTime();
        // A click count of 1 at (5, 5) inside the box; the menu is expected to be open as soon as
        // mouseDown returns.
        box.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                         0.0f, &box, &box, now, { 5.0f, 5.0f }, now, 1, false));
        ASSERT_NE (openMenu(), nullptr);
        // Returns true only because a menu was open to dismiss.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        test_support::deliverPosted();
        EXPECT_EQ (box.getSelectedId(), 1);
        EXPECT_EQ (counter.changes, 0);

        // Down to the seventh category, into it, and the first program there.
        box.showPopup();
        // Seven presses highlight SYNTH, the right key opens its submenu, and return picks its
        // first program, id 261.
        press (juce::KeyPress::downKey, 7);
        press (juce::KeyPress::rightKey);
        press (juce::KeyPress::returnKey);
        EXPECT_TRUE (test_support::pumpUntil ([&counter] { return counter.changes == 1; }, test_support::hangMilliseconds));
        EXPECT_EQ (box.getSelectedId(), 261);
        EXPECT_EQ (box.getText(), "[261] " + categoryProgramName (6, 0));
        // After the choice, no menu window remains modal.
        EXPECT_EQ (openMenu(), nullptr);

        // Taken off the desktop before the window goes out of scope.
        window.removeFromDesktop();
    }

    TEST_F (ProgramChooserTest, ABoxDeletedWhileItsMenuIsOpenIsLeftAlone)
    {
        juce::Component window;
        window.setBounds (100, 100, 300, 200);
        auto box = std::make_unique<Q2100ProgramComboBox> ("new combo box");
        box->setBounds (20, 20, 150, 24);
        window.addAndMakeVisible (*box);
        window.addToDesktop (0);
        window.setVisible (true);

        box->showPopup();
        press (juce::KeyPress::downKey, 7);
        press (juce::KeyPress::rightKey);
        // The box is deleted while its SYNTH submenu is open, so the return press below answers
        // for a box that no longer exists.
        box.reset();
        press (juce::KeyPress::returnKey);
        juce::PopupMenu::dismissAllActiveMenus();
        // The remaining menus must close within the hang limit, with no box left to take the
        // answer.
        EXPECT_TRUE (test_support::pumpUntil ([] { return openMenu() == nullptr; }, test_support::hangMilliseconds));
        window.removeFromDesktop();
    }
}
