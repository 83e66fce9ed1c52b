/*
 * Drives the Q2060 panel, its pad display operator, the trigger-pad edit page and the four-tab
 * global window against a document built by assembleQ2060Environment. Pad edits go through the
 * scene accessor's setValue or the page's controls, and are checked as raw image bytes and undo
 * steps. Global edits write the global image directly, with no undo. Enable states often follow
 * through posted messages, so tests pump the loop with pumpUntil or deliverPosted, and the fixture
 * delivers whatever is left before teardown. A last test loads the Japanese translation and scans
 * every painted label, tab and combo item for English words.
 */
#include "FakeGlobalServices.h"
#include "ModelEditorFixture.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/resources/FrameworkTranslation.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "gui/edit/GlobalEditServices.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2060/Q2060Layout.h"
#include "models/q2060/Q2060Support.h"
#include "models/q2060/gui/Q2060EditComponents.h"
#include "models/q2060/gui/Q2060GlobalEditComponent.h"
#include "models/q2060/gui/Q2060ParameterDisplayOperators.h"
#include "support/ComponentSearch.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace q2060_editor_test
{
    using model_fixture::FakeGlobalServices;
    using test_support::getChild;
    using namespace q2060;

    namespace
    {
        // setPad goes through setValue, so choosing program change clears behaviour and numbers
        // 2-4 just as the edit page does.
        struct Q2060EditorTest : model_fixture::ModelEditorFixture
        {
            Q2060EditorTest() : ModelEditorFixture (assembleQ2060Environment, model_traits::q2060) {}

            // What the pages and the global window posted is delivered while
            // they and the environment are still there.
            ~Q2060EditorTest() override { test_support::deliverPosted(); }

            // The global image lives in the environment's DataCenter; globalByte reads it raw.
            DataCenter& document() { return *environment->getDataCenter(); }
            juce::uint8 globalByte (int offset) { return document().getGlobalData()->getData()[offset]; }
            void setPad (int pad, int id, int value) { environment->getSceneDataAccessor()->setValue (&scene(), triggerPad, pad, id, value); }

            // Builds a fresh display operator on each call and returns the text lines it puts in
            // one pad's box for one panel parameter type.
            juce::StringArray lines (int pad, int parameterType)
            {
                Q2060TriggerPadsParameterDisplayOperator op;
                return linesOf (op, parameterType, pad);
            }
        };

        // Throws instead of returning null, so a wrong tab index or page type fails the test
        // rather than dereferencing null.
        template <typename Page>
        Page& pageOf (Q2060GlobalEditComponent& window, int tab)
        {
            auto* page = dynamic_cast<Page*> (window.getTabs().getTabContentComponent (tab));
            if (page == nullptr)
                throw std::runtime_error ("no such page");
            return *page;
        }
    }

    TEST_F (Q2060EditorTest, SixteenPadBoxesSitOnThePanelPicture)
    {
        // One controller and one display for each pad.
        ASSERT_EQ (gui().getNumControllers(), 16);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 16);

        // Pad p sits at column x[p % 8], on row y 58 for the first eight pads and 119 for the
        // rest; pad 9 is at (264, 119). The step is 61, except 65 between the fourth and fifth
        // columns.
        const int x[] { 203, 264, 325, 386, 451, 512, 573, 634 };
        for (int p = 0; p < 16; ++p)
        {
            SCOPED_TRACE (p);
            const auto* c = gui().getController (p);
            EXPECT_EQ (c->editType, 1);
            EXPECT_EQ (c->controllerType, 1);
            EXPECT_EQ (c->controllerIndex, p);
            const auto* display = holder.getDisplay (p);
            ASSERT_NE (display, nullptr);
            EXPECT_EQ (display->getPosition(), juce::Point<int> (x[p % 8], p < 8 ? 58 : 119));
        }

        // The panel offers 9 parameter types and defaults to type 3, the first number. Edit type 1
        // is named Trigger Pad and type 2 is unnamed.
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (705, 190));
        EXPECT_EQ (gui().getNumParameterTypes(), 9);
        EXPECT_EQ (gui().getParameterTypeName (8), "Touch Scale Gate Arp Enable");
        EXPECT_EQ (gui().getDefaultParameterType(), 3);
        EXPECT_EQ (gui().getEditTypeName (1), "Trigger Pad");
        EXPECT_EQ (gui().getEditTypeName (2), "");

        const juce::Array<ParameterInformation*> targets { gui().getController (0) };
        // Only edit type 1 builds a page; every other type returns null.
        for (int editType = 0; editType <= 5; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
            EXPECT_EQ (page != nullptr, editType == 1) << editType;
        }
        // The global window is built without any target controllers.
        std::unique_ptr<GlobalEditComponent> global (gui().createGlobalEditComponent());
        ASSERT_NE (global, nullptr);
        EXPECT_EQ (global->getBounds(), juce::Rectangle<int> (600, 400));
    }

    TEST_F (Q2060EditorTest, BoxesFollowWhatThePadSends)
    {
        using Lines = juce::StringArray;
        // Pad 1 of the factory scene: note 37 (C#2).
        const Lines factory[] { { "Global" }, { "Note" }, { "Momt" }, { "Note", "C#2" }, { "---" }, { "---" }, { "---" }, { "Enable" }, { "Disable" } };
        // Factory pad index 0: channel 16 reads Global, note 37 reads C#2 (37 / 12 - 1 = octave 2,
        // 37 % 12 = 1 is C#), numbers of 128 read ---, gate enabled, touch disabled.
        for (int t = 0; t < 9; ++t)
            EXPECT_EQ (lines (0, t), factory[t]) << "type " << t;

        // Program change 5 (set as the page would: numbers 2-4 go off).
        setPad (1, assignType, assignProgramChange);
        setPad (1, firstNumber, 5);
        // A program change shows its number as Prog# 5, and its behaviour and numbers 2-4 as ---.
        EXPECT_EQ (lines (1, 3), (Lines { "Prog#", "5" }));
        EXPECT_EQ (lines (1, 1), (Lines { "Prog" }));
        for (const int t : { 2, 4, 5, 6 })
            EXPECT_EQ (lines (1, t), (Lines { "---" })) << "type " << t;

        // Control change with a second number and toggle behaviour.
        setPad (2, assignType, assignControlChange);
        // firstNumber + 1 is the second number, shown on panel type 4 as CC# 64; behaviour 1 reads
        // Tgl.
        setPad (2, firstNumber + 1, 64);
        setPad (2, padBehaviour, 1);
        EXPECT_EQ (lines (2, 4), (Lines { "CC#", "64" }));
        EXPECT_EQ (lines (2, 2), (Lines { "Tgl" }));
        EXPECT_EQ (lines (2, 1), (Lines { "CC" }));

        // With no assign every type except the assign type shows ---, including type 9, which lies
        // past the nine types.
        setPad (3, assignType, noAssign);
        EXPECT_EQ (lines (3, 1), (Lines { "No", "Assign" }));
        for (const int t : { 0, 2, 3, 4, 5, 6, 7, 8, 9 })
            EXPECT_EQ (lines (3, t), (Lines { "---" })) << "type " << t;
    }

    TEST_F (Q2060EditorTest, ChoosingProgramChangeResetsThePadInOneStepAndDisablesWhatItLacks)
    {
        // Page for pad index 3, whose first byte is offset 18 and third number offset 21.
        // Behaviour 1 makes byte 18 0x4A before the change.
        Q2060TriggerPadEditComponent page (targetsOf ({ controller (3) }));
        EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (470, 265));
        setPad (3, padBehaviour, 1);
        setPad (3, firstNumber + 2, 7);
        page.refreshFromData (Message4Param (MessageType::documentChanged));

        // With an empty history, the transaction counted below holds only the assign change.
        undo.clearUndoHistory();
        // Item 3 is program change: byte 18 becomes 0x68 with the toggle bit cleared, and the
        // third number goes from 7 to 0x80, all in one undoable action.
        getChild<WheelSupportedComboBox> (page, "AssignType").setSelectedItemIndex (3, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (18), 0x68);
        EXPECT_EQ (byteAt (21), 0x80);
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
        // Enable states change only on refresh, so the page is told that the document changed.
        page.refreshFromData (Message4Param (MessageType::documentChanged));

        EXPECT_FALSE (getChild<juce::Component> (page, "Pad Behavior").isEnabled());
        EXPECT_TRUE (getChild<juce::Component> (page, "MidiChannel").isEnabled());
        ASSERT_EQ (page.getNumberSliders().size(), 4);
        // Of the four number sliders only the first stays enabled; the rest show --- for their
        // 0x80 value.
        int k = 0;
        for (auto* number : page.getNumberSliders())
        {
            EXPECT_EQ (number->isEnabled(), k == 0) << k;
            if (k > 0)
            {
                EXPECT_EQ (number->getTextFromValue (number->getValue()), "---") << k;
            }
            ++k;
        }

        // One undo reverts both the assign type and the cleared fields, so 0x4A and 7 return.
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (byteAt (18), 0x4a);
        EXPECT_EQ (byteAt (21), 7);
    }

    TEST_F (Q2060EditorTest, PadsThatDisagreeDisableEverythingButTheirAssignType)
    {
        setPad (1, assignType, assignControlChange);
        // Pad index 1 sends CC while pad 0 plays notes. With the targets differing, only the
        // assign combo stays enabled and no slider enters note mode.
        Q2060TriggerPadEditComponent page (targetsOf ({ controller (0), controller (1) }));
        EXPECT_TRUE (getChild<juce::Component> (page, "AssignType").isEnabled());
        for (auto* name : { "MidiChannel", "Gate Arp", "TouchScaleGateArp", "Pad Behavior" })
            EXPECT_FALSE (getChild<juce::Component> (page, name).isEnabled()) << name;
        for (auto* number : page.getNumberSliders())
        {
            EXPECT_FALSE (number->isEnabled());
            EXPECT_FALSE (number->isNoteMode());
        }
    }

    TEST_F (Q2060EditorTest, NumbersAreTypedAsNotesWhileThePadPlaysNotes)
    {
        // Pad index 0 plays notes, so its number sliders show and parse note names.
        Q2060TriggerPadEditComponent page (targetsOf ({ controller (0) }));
        auto* firstSlider = page.getNumberSliders().getFirst();
        auto* secondSlider = page.getNumberSliders()[1];
        ASSERT_TRUE (firstSlider != nullptr && secondSlider != nullptr);
        auto& first = *firstSlider;
        auto& second = *secondSlider;
        ASSERT_TRUE (first.isNoteMode());
        EXPECT_EQ (first.getTextFromValue (first.getValue()), "C#2");

        // clang-format off
        struct Case { Q2060NoteCcSlider* slider; const char* typed; int offset, stored; };
        // Byte 1 is the first number and byte 2 the second. e3 stores (3 + 1) × 12 + 4 = 52, C4
        // stores 60 and G9 stores 127. Typing - stores 127 in the first number but 128 (off) in
        // the second.
        const Case cases[] {
            { &first,  "e3", 1, 52 }, { &first,  "-", 1, 127 }, { &first, "C4", 1, 60 },
            { &second, "-",  2, 128 }, { &second, "G9", 2, 127 },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            c.slider->setValue (c.slider->getValueFromText (c.typed), juce::sendNotificationSync);
            EXPECT_EQ (byteAt (c.offset), c.stored) << c.typed;
        }
    }

    TEST_F (Q2060EditorTest, GlobalPagesShowTheFactoryGlobalData)
    {
        // The window reads the factory global image: byte 0 = 0 shows channel 1, tempo 1200 shows
        // 120 BPM, and the constant-velocity slider is disabled while the curve reads Normal.
        Q2060GlobalEditComponent window;
        ASSERT_EQ (window.getTabs().getNumTabs(), 4);
        EXPECT_EQ (window.getTabs().getTabNames(), juce::StringArray ({ "Common", "X-Y Pad", "Touch Scale", "User Scale" }));

        auto& common = pageOf<Q2060GlobalCommonEditComponent> (window, 0);
        EXPECT_EQ (getChild<juce::ComboBox> (common, "MidiChannel").getText(), "1");
        EXPECT_EQ (getChild<juce::ComboBox> (common, "VelocityCurve").getText(), "Normal");
        EXPECT_FALSE (getChild<juce::Slider> (common, "ConstVelocityValue").isEnabled());
        EXPECT_EQ (getChild<juce::Slider> (common, "ConstVelocityValue").getValue(), 100.0);
        EXPECT_EQ (getChild<juce::Slider> (common, "BPM").getValue(), 120.0);
        EXPECT_EQ (getChild<juce::ComboBox> (common, "MidiClock").getText(), "Auto");

        auto& xy = pageOf<Q2060GlobalXYPadEditComponent> (window, 1);
        EXPECT_EQ (getChild<juce::ComboBox> (xy, "MidiChannel").getText(), "Global");
        EXPECT_EQ (getChild<juce::ComboBox> (xy, "X AssignType").getText(), "CC");
        EXPECT_EQ (getChild<juce::Slider> (xy, "X CcNumber").getValue(), 1.0);
        EXPECT_EQ (getChild<juce::Slider> (xy, "Y CcNumber").getValue(), 2.0);
        EXPECT_EQ (getChild<juce::Slider> (xy, "CcNumber").getValue(), 16.0);
        EXPECT_EQ (getChild<juce::Slider> (xy, "OffValue").getValue(), 0.0);
        EXPECT_EQ (getChild<juce::Slider> (xy, "OnValue").getValue(), 127.0);

        auto& touch = pageOf<Q2060GlobalTouchScaleEditComponent> (window, 2);
        EXPECT_EQ (getChild<juce::ComboBox> (touch, "MidiChannel").getText(), "Global");
        EXPECT_EQ (getChild<juce::Slider> (touch, "NoteOnVelocity").getValue(), 100.0);
        EXPECT_EQ (getChild<juce::ComboBox> (touch, "AssignType").getText(), "Enable");
        EXPECT_EQ (getChild<juce::ComboBox> (touch, "Speed").getText(), "1/16");

        // The factory scale has twelve steps, offset 12 holds 11, and the scale text lists each
        // note name followed by two spaces.
        auto& scale = pageOf<Q2060UserScaleEditComponent> (window, 3);
        EXPECT_EQ (getChild<juce::Slider> (scale, "Length").getValue(), 12.0);
        auto& offset12 = getChild<Q2060NoteCcSlider> (scale, "Note Offset12");
        EXPECT_EQ (offset12.getTextFromValue (offset12.getValue()), "+ 11");
        EXPECT_EQ (scale.getScaleText().getText(), "C  C#  D  D#  E  F  F#  G  G#  A  A#  B  ");
    }

    TEST_F (Q2060EditorTest, GlobalEditsAreDirectNotUndoableAndRefreshTheEnableStates)
    {
        Q2060GlobalEditComponent window;
        auto& common = pageOf<Q2060GlobalCommonEditComponent> (window, 0);
        auto& xy = pageOf<Q2060GlobalXYPadEditComponent> (window, 1);
        auto& scale = pageOf<Q2060UserScaleEditComponent> (window, 3);

        // Item 3 stores 3 into byte 1 directly and marks the global data modified, adding no undo
        // action.
        getChild<juce::ComboBox> (common, "VelocityCurve").setSelectedItemIndex (3, juce::sendNotificationSync);
        EXPECT_EQ (globalByte (1), 3);
        EXPECT_TRUE (document().globalModified);
        EXPECT_FALSE (undo.canUndo());
        // The enable state follows through a posted refresh, so the loop is pumped until the
        // slider turns on.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return getChild<juce::Slider> (common, "ConstVelocityValue").isEnabled(); }));

        // 250.5 is stored as 2505 tenths, 0x09 and 0xC9 in bytes 3 and 4.
        common.getTempoSlider().setValue (250.5, juce::sendNotificationSync);
        EXPECT_EQ (globalByte (3), 0x09);
        EXPECT_EQ (globalByte (4), 0xc9);

        // Item 2 of the X assign type disables the X CC number once the refresh arrives, while the
        // combo named AssignType stays enabled.
        getChild<juce::ComboBox> (xy, "X AssignType").setSelectedItemIndex (2, juce::sendNotificationSync);
        EXPECT_TRUE (test_support::pumpUntil ([&] { return ! getChild<juce::Slider> (xy, "X CcNumber").isEnabled(); }));
        EXPECT_TRUE (getChild<juce::ComboBox> (xy, "AssignType").isEnabled()) << "the X polarity";

        // Length 5 at byte 30 leaves offsets 1-5 editable and cuts the scale text to five names.
        getChild<juce::Slider> (scale, "Length").setValue (5, juce::sendNotificationSync);
        EXPECT_EQ (globalByte (30), 5);
        EXPECT_TRUE (test_support::pumpUntil ([&] { return scale.getScaleText().getText() == "C  C#  D  D#  E  "; }));
        EXPECT_TRUE (getChild<juce::Slider> (scale, "Note Offset5").isEnabled());
        EXPECT_FALSE (getChild<juce::Slider> (scale, "Note Offset6").isEnabled());

        // A length of 0 from a file: the slider shows 1, no offset is editable.
        document().getGlobalData()->getData()[30] = 0;
        // The raw write bypasses the page, so refresh is called by hand. The slider then shows 1,
        // offset 1 stays disabled and the text holds one name.
        scale.refresh();
        EXPECT_EQ (getChild<juce::Slider> (scale, "Length").getValue(), 1.0);
        EXPECT_FALSE (getChild<juce::Slider> (scale, "Note Offset1").isEnabled());
        EXPECT_EQ (scale.getScaleText().getText(), "C  ");
        EXPECT_FALSE (undo.canUndo());
    }

    TEST_F (Q2060EditorTest, GlobalButtonsRunTheirOperationsAndCloseAsksToClose)
    {
        Q2060GlobalEditComponent window;
        EXPECT_EQ (getChild<juce::TextButton> (window, "Close").getBounds(), juce::Rectangle<int> (441, 350, 80, 24));

        // A click made before the fake services exist is delivered first, so it is not among the
        // calls recorded below.
        getChild<juce::TextButton> (window, "Receive").triggerClick();
        test_support::deliverPosted();

        FakeGlobalServices services;
        // Each button posts its operation; after delivery the services have seen them in click
        // order.
        for (const char* button : { "Receive", "Write", "Open", "Save" })
            getChild<juce::TextButton> (window, button).triggerClick();
        test_support::deliverPosted();
        EXPECT_EQ (services.calls, juce::StringArray ({ "receive", "write", "open", "save" }));

        int closes = 0;
        // Counts closeGlobalEditor messages from the engine. It registers on construction and
        // unregisters on destruction, so it listens only within this test.
        struct Counter : juce::MessageListener
        {
            explicit Counter (int& countToUse) : count (countToUse) { MessageEngine::peek()->addListener (this); }
            ~Counter() override { MessageEngine::peek()->removeListener (this); }
            void handleMessage (const juce::Message& message) override
            {
                // Messages of any other class or type are ignored.
                if (const auto* m = dynamic_cast<const Message4Param*> (&message); m != nullptr && m->type == MessageType::closeGlobalEditor)
                    ++count;
            }
            int& count;
        } counter (closes);
        getChild<juce::TextButton> (window, "Close").triggerClick();
        // Close posts a message rather than closing anything itself, so the loop is pumped until
        // one arrives.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return closes == 1; }));
    }

    TEST_F (Q2060EditorTest, InJapaneseThePadPageAndTheGlobalWindowShowNoEnglishWord)
    {
        // The Japanese mappings stay installed while both pages are built and collected below.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());

        // What a page shows: the labels it paints, its tabs, and every item
        // of its combo boxes. (The scale's text box holds note names.)
        juce::StringArray shown;
        // Text editors and everything under them are skipped. Each other component adds its
        // painted text, its combo items and its tab names, then recurses into its children.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c) {
            if (dynamic_cast<juce::TextEditor*> (&c) != nullptr)
                return;
            shown.add (drawn_text::of (c));
            if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
                for (int i = 0; i < box->getNumItems(); ++i)
                    shown.add (box->getItemText (i));
            if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&c))
                shown.addArray (tabs->getTabNames());
            for (auto* child : c.getChildren())
                collect (*child);
        };

        {
            // Each page is built and collected inside its own scope, so it is destroyed before the
            // mappings are cleared.
            Q2060TriggerPadEditComponent page (targetsOf ({ controller (0) }));
            collect (page);
        }
        {
            Q2060GlobalEditComponent window;
            for (int tab = 0; tab < window.getTabs().getNumTabs(); ++tab)
                collect (*window.getTabs().getTabContentComponent (tab));
            collect (window.getTabs());
        }
        // Clearing the mappings returns later tests to untranslated text.
        juce::LocalisedStrings::setCurrentMappings (nullptr);

        // MIDI, CC, BPM, "PC" for a program change, the X and Y axes and note
        // names read the same in both languages. (The painted text has no
        // spaces: the renderer draws none.)
        int wordsSeen = 0;
        for (auto text : shown)
        {
            // Words that read the same in both languages are blanked before the scan.
            for (const char* same : { "MIDI", "BPM", "CC", "PC" })
                text = text.replace (same, " ");
            int run = 0;
            // A run of two or more Latin letters that ends at a non-letter counts as English. The
            // added space ends a run at the string's end, while single letters such as X, Y or a
            // note name pass.
            for (const auto character : text + " ")
            {
                const bool latin = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
                if (! latin && run >= 2)
                    ADD_FAILURE() << "an English word in \"" << text << "\"";
                run = latin ? run + 1 : 0;
            }
            // Counting non-empty texts shows the scan saw real content; 40 or fewer would mean the
            // collection missed parts of the pages.
            wordsSeen += text.isNotEmpty() ? 1 : 0;
        }
        EXPECT_GT (wordsSeen, 40) << "the labels, tabs and items were all looked at";
    }
}
