// The Q2100's global window: its five tabs on the shared frame, what each
// page shows of the stored bytes (a value without an item shows nothing and
// is not written back), the bytes each choice writes at once, and a
// favourite chosen through the category menu.

#include "ModelEditorFixture.h"

#include "core/data/DataCenter.h"
#include "core/resources/FrameworkTranslation.h"
#include "models/q2100/Q2100ProgramList.h"
#include "models/q2100/Q2100Support.h"
#include "models/q2100/gui/Q2100GlobalEditComponent.h"
#include "models/q2100/gui/Q2100GlobalPages.h"
#include "models/q2100/gui/Q2100ProgramComboBox.h"
#include "support/ComponentSearch.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace q2100_global_window_test
{
    using q2100::programName;
    using test_support::getChild;

    namespace
    {
        // Tab indices follow the window's tab order, MIDI first.
        enum Tab { midiTab,
                   velocityTab,
                   commonTab,
                   favoriteTab,
                   soundTab };

        std::vector<std::uint8_t> bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

        struct Q2100GlobalWindowTest : model_fixture::ModelEditorFixture
        {
            Q2100GlobalWindowTest() : ModelEditorFixture (assembleQ2100Environment, model_traits::q2100) {}

            // What the pages posted is delivered while they and the environment are still there.
            ~Q2100GlobalWindowTest() override { test_support::deliverPosted(); }

            DataCenter& document() { return *environment->getDataCenter(); }
            GlobalData& global() { return *document().getGlobalData(); }
            juce::uint8& globalByte (int offset) { return global().getData()[offset]; }

            // The tab's content component is dereferenced without a check.
            juce::Component& page (int tab) { return *window.getTabs().getTabContentComponent (tab); }

            /** The `nth` control of that name on the tab's page. */
            juce::ComboBox& box (int tab, const juce::String& name, int nth = 0)
            {
                const auto all = test_support::findAllNamed (page (tab), name);
                // A missing or non-combo control is reported as a test failure and then thrown, so
                // the test stops instead of using a bad reference.
                if ((int) all.size() <= nth || dynamic_cast<juce::ComboBox*> (all[(size_t) nth]) == nullptr)
                {
                    ADD_FAILURE() << "no combo box " << name << " #" << nth;
                    throw std::runtime_error ("missing control");
                }
                return *dynamic_cast<juce::ComboBox*> (all[(size_t) nth]);
            }

            // All sixteen program choosers share the name "new combo box", so k is their position
            // in findAllNamed's order. As the tests use them, 0 to 7 are SET A and 15 is F8 of SET
            // B.
            juce::ComboBox& favourite (int k) { return box (favoriteTab, "new combo box", k); }

            /** Every page reads the data again, as on the data-changed message. */
            void refreshPages()
            {
                // Only pages that are GlobalParameterEditComponents are refreshed; any other page
                // is skipped.
                for (int tab = 0; tab < window.getTabs().getNumTabs(); ++tab)
                    if (auto* rows = dynamic_cast<GlobalParameterEditComponent*> (&page (tab)))
                        rows->refreshFromData (Message4Param (MessageType::documentChanged));
            }

            // The window is built with the fixture, so every test starts on its first tab with the
            // factory data shown.
            Q2100GlobalEditComponent window;
        };
    }

    TEST_F (Q2100GlobalWindowTest, FiveTabsTheQ2100sOwnMidiFavoriteAndSoundPagesAndTheSharedVelocityAndCommon)
    {
        EXPECT_EQ (window.getTabs().getTabNames(), juce::StringArray ({ "MIDI", "Velocity", "Common", "Favorite", "Sound" }));
        EXPECT_NE (dynamic_cast<Q2100GlobalGlobalMIDIEditComponent*> (&page (midiTab)), nullptr);
        EXPECT_NE (dynamic_cast<Q2090GlobalVelocityEditComponent*> (&page (velocityTab)), nullptr);
        EXPECT_NE (dynamic_cast<Q2090GlobalScaledChord_EditComponent*> (&page (commonTab)), nullptr);
        EXPECT_NE (dynamic_cast<Q2100GlobalFavoriteEditComponent*> (&page (favoriteTab)), nullptr);
        EXPECT_NE (dynamic_cast<Q2100GlobalSoundEditComponent*> (&page (soundTab)), nullptr);
        EXPECT_EQ (window.getTabs().getCurrentTabIndex(), 0);

        // Sixteen program choosers: SET A at x 86, SET B at x 350; the sixth row a pixel low.
        const auto boxes = test_support::findAllNamed (page (favoriteTab), "new combo box");
        // Every chooser under that name must be a Q2100ProgramComboBox.
        ASSERT_EQ (boxes.size(), 16u);
        for (int k = 0; k < 16; ++k)
            EXPECT_NE (dynamic_cast<Q2100ProgramComboBox*> (boxes[(size_t) k]), nullptr);
        EXPECT_EQ (boxes[0]->getBounds(), juce::Rectangle<int> (86, 32, 150, 24));
        EXPECT_EQ (boxes[5]->getBounds(), juce::Rectangle<int> (86, 183, 150, 24));
        EXPECT_EQ (boxes[15]->getBounds(), juce::Rectangle<int> (350, 242, 150, 24));
        // The Q2100's clock source offers three items, so a stored 3 has no item.
        EXPECT_EQ (box (midiTab, "MidiClockSource").getNumItems(), 3) << "the Q2090 has a fourth, \"Ext. MIDI\"";
    }

    TEST_F (Q2100GlobalWindowTest, PagesShowTheFactoryDataAndNothingForAValueWithoutAnItem)
    {
        struct Shown
        {
            Tab tab;
            const char* control;
            int nth;
            juce::String text;
        };
        // A favourite shows "[", its program as a one-based, three-digit number, "] " and the
        // program's name. Program 260 therefore shows as [261].
        const std::vector<Shown> factory {
            { midiTab, "MidiChannel", 0, "1" },
            { midiTab, "MidiRouting", 0, "Controller" },
            { midiTab, "MidiClockSource", 0, "Auto" },
            { midiTab, "MidiLocalControl", 0, "On" },
            { velocityTab, "KeyVelocityCurve", 0, "Curve4" },
            { commonTab, "Brightness", 0, "5" },
            { favoriteTab, "new combo box", 0, "[261] " + programName (260) }, // F1 of SET A: the first synthesizer
            { favoriteTab, "new combo box", 1, "[001] " + programName (0) },
            { favoriteTab, "new combo box", 3, "[039] " + programName (38) },
            { favoriteTab, "new combo box", 15, "[399] " + programName (398) }, // F8 of SET B
            { soundTab, "TouchScaleY", 0, "Cutoff" },
            { soundTab, "TouchControlX", 0, "Resonance" },
            { soundTab, "TouchControlY", 0, "Cutoff" },
        };
        for (const auto& c : factory)
            EXPECT_EQ (box (c.tab, c.control, c.nth).getText(), c.text) << c.control << " #" << c.nth;
        EXPECT_TRUE (programName (260).isNotEmpty());

        // From a device or a file: programs 512 and 0xFFFF, a sound target 14,
        // a clock source 3 (the Q2090's "Ext. MIDI").
        globalByte (66) = 0x00, globalByte (67) = 0x02;
        globalByte (94) = 0xff, globalByte (95) = 0xff;
        globalByte (98) = 14;
        globalByte (17) = 3;
        const auto stored = bytesOf (global());
        // Refreshing makes every page read the planted bytes. Controls whose value has no item
        // show empty text, while F1 of SET A, left untouched, keeps its text.
        refreshPages();

        EXPECT_EQ (favourite (1).getText(), "");
        EXPECT_EQ (favourite (15).getText(), "");
        EXPECT_EQ (box (soundTab, "TouchControlY").getText(), "");
        EXPECT_EQ (box (midiTab, "MidiClockSource").getText(), "");
        EXPECT_EQ (favourite (0).getText(), "[261] " + programName (260));
        // Posted messages are delivered before comparing, so any write-back they caused would show
        // in the bytes and the modified flag.
        test_support::deliverPosted();
        EXPECT_EQ (bytesOf (global()), stored) << "shown, not written back";
        EXPECT_FALSE (document().globalModified);
    }

    TEST_F (Q2100GlobalWindowTest, EachChoiceWritesItsBytesAtOnceWithoutUndo)
    {
        struct Change
        {
            const char* what;
            std::function<void()> choose;
            std::vector<std::pair<int, int>> bytes; // offset, value: every byte that changes
        };
        // With sendNotificationSync, the page's write happens inside setSelectedItemIndex, before
        // the checks that follow.
        const auto choose = [this] (juce::ComboBox& b, int index) { b.setSelectedItemIndex (index, juce::sendNotificationSync); };
        const std::vector<Change> changes {
            { "Local Control Off", [&] { choose (box (midiTab, "MidiLocalControl"), 0); }, { { 24, 0x00 } } },
            { "clock source Ext. USB", [&] { choose (box (midiTab, "MidiClockSource"), 2); }, { { 17, 0x02 } } },
            { "channel 16", [&] { choose (box (midiTab, "MidiChannel"), 15); }, { { 0, 0x0f } } },
            { "F4 of SET A: program 300", [&] { choose (favourite (3), 300); }, { { 70, 0x2c }, { 71, 0x01 } } },
            { "F8 of SET B: program 511", [&] { choose (favourite (15), 511); }, { { 94, 0xff }, { 95, 0x01 } } },
            { "F2 of SET A: program 255", [&] { choose (favourite (1), 255); }, { { 66, 0xff } } },
            { "touch pad Y: Porta Time", [&] { choose (box (soundTab, "TouchControlY"), 13); }, { { 98, 0x0d } } },
            { "touch scale Y: Off", [&] { choose (box (soundTab, "TouchScaleY"), 0); }, { { 96, 0x00 } } },
            { "key curve Const", [&] { choose (box (velocityTab, "KeyVelocityCurve"), 8); }, { { 8, 0x08 } } },
            { "brightness 10", [&] { choose (box (commonTab, "Brightness"), 9); }, { { 56, 0x09 } } },
        };

        for (const auto& change : changes)
        {
            SCOPED_TRACE (change.what);
            // Each change starts from the factory image, a cleared modified flag and freshly read
            // pages. The expected image is then the factory bytes with only the listed bytes
            // replaced.
            global().initialise();
            document().globalModified = false;
            refreshPages();
            auto expected = bytesOf (global());
            for (const auto& [offset, value] : change.bytes)
                expected[(size_t) offset] = (std::uint8_t) value;

            // In the table, a favourite's item index is the program number, so 300 gives 0x2c 0x01
            // and 511 gives 0xff 0x01. For program 255 only byte 66 is listed, because its high
            // byte stays at the factory 0.
            change.choose();
            EXPECT_EQ (bytesOf (global()), expected);
            EXPECT_TRUE (document().globalModified);
            // The global writes are not put on the undo manager.
            EXPECT_FALSE (undo.canUndo());
        }

        // The refresh after the last writes shows what was chosen.
        test_support::deliverPosted();
        // Brightness was the last change and was never reset, so it shows 10. Favourite 3 was
        // re-initialised after its own change and so shows its factory program 38.
        EXPECT_EQ (box (commonTab, "Brightness").getText(), "10");
        EXPECT_EQ (favourite (3).getText(), "[039] " + programName (38)) << "the factory value again";
    }

    TEST_F (Q2100GlobalWindowTest, AProgramChosenInTheCategoryMenuIsWrittenAsTwoBytes)
    {
        // The window is put on the desktop, made visible and switched to the favourite tab so the
        // chooser's popup menu can open.
        window.addToDesktop (0);
        window.setVisible (true);
        window.getTabs().setCurrentTabIndex (favoriteTab);
        auto& f4 = dynamic_cast<Q2100ProgramComboBox&> (favourite (3));

        // SYNTH is the seventh category; its 41st program is program 300.
        f4.showPopup();
        // The keys go to whichever component is currently modal, which is the popup menu, and each
        // press is skipped if no menu is open.
        for (const auto& [key, times] : { std::pair { juce::KeyPress::downKey, 7 }, { juce::KeyPress::rightKey, 1 }, { juce::KeyPress::downKey, 40 }, { juce::KeyPress::returnKey, 1 } })
            for (int i = 0; i < times; ++i)
                if (auto* menu = juce::Component::getCurrentlyModalComponent())
                    menu->keyPressed (juce::KeyPress (key));

        // pumpUntil runs the message loop until the condition holds. The menu's choice is written
        // as the two bytes 0x2c 0x01 and then shown as [301].
        EXPECT_TRUE (test_support::pumpUntil ([this] { return globalByte (70) == 0x2c && globalByte (71) == 0x01; }));
        EXPECT_TRUE (test_support::pumpUntil ([&f4] { return f4.getText() == "[301] " + programName (300); }));
        EXPECT_TRUE (document().globalModified);
        window.removeFromDesktop();
    }

    TEST_F (Q2100GlobalWindowTest, InJapaneseTheNewPagesShowTheirEnglishTexts)
    {
        // Japanese mappings are set before the window is built. The window lives in the inner
        // scope, so it is destroyed before the mappings are reset to nullptr.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());
        juce::StringArray shown;
        {
            Q2100GlobalEditComponent japanese;
            shown.addArray (japanese.getTabs().getTabNames());
            for (const int tab : { midiTab, soundTab })
                shown.add (drawn_text::of (*japanese.getTabs().getTabContentComponent (tab)));
            // Only the first six characters of the favourite page's painted text are taken.
            shown.add (drawn_text::of (*japanese.getTabs().getTabContentComponent (favoriteTab)).substring (0, 6));
        }
        juce::LocalisedStrings::setCurrentMappings (nullptr);

        // The painted text has no blanks: the renderer draws none.
        EXPECT_EQ (shown, juce::StringArray ({ "MIDI", "Velocity", "Common", "Favorite", "Sound", "GlobalMIDIChannelRoutingClockSourceLocalControlGlobalMIDI", "TouchPadTouchScaleYTouchPadControlXTouchPadControlYSound", "F1F2F3" }))
            << shown.joinIntoString ("|");
    }
}
