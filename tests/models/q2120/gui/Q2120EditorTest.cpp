// The Q2120 in the editor: its 62 boxes and what they show, the page each
// selection opens and what the pages write (as tables of targets, control,
// action, bytes, undo steps and enabled states), and the global window with
// its two tabs, whose writes are direct but for the device name.

#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include "core/data/DataCenter.h"
#include "core/resources/FrameworkTranslation.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2120/Q2120Layout.h"
#include "models/q2120/Q2120Support.h"
#include "models/q2120/gui/Q2120EditComponents.h"
#include "models/q2120/gui/Q2120GlobalEditComponent.h"
#include "models/q2120/gui/Q2120GuiController.h"

#include <gtest/gtest.h>

namespace q2120_editor_test
{
    using namespace q2120;
    using test_support::findChild;
    using test_support::getChild;
    using Lines = juce::StringArray;

    namespace
    {
        // Box numbers: the controller list's order.
        constexpr int commonBox = 0;
        // Boxes are numbered in blocks of eight per control kind. Knobs take boxes 1 to 8, sliders
        // 9 to 16, Mute 17 to 24, Solo 25 to 32, Rec 33 to 40 and Select 41 to 48. The twelve
        // transport buttons take 49 to 60, so transportBox (11) is 60. The jog wheel is 61, which
        // makes 62 boxes counting the Common box 0.
        constexpr int knobBox (int i) { return 1 + i; }
        constexpr int sliderBox (int i) { return 9 + i; }
        constexpr int muteBox (int i) { return 17 + i; }
        constexpr int soloBox (int i) { return 25 + i; }
        constexpr int recBox (int i) { return 33 + i; }
        constexpr int selectBox (int i) { return 41 + i; }
        constexpr int transportBox (int i) { return 49 + i; }
        constexpr int jogBox = 61;

        // Fixture for every test below, built on the Q2120 environment. Its helpers read and write
        // the document and the global block, render box lines, type into text editors and count
        // undo steps.
        struct Q2120EditorTest : model_fixture::ModelEditorFixture
        {
            // Hands the fixture the Q2120 assembly function and model traits, so the environment,
            // scene and GUI controller are all the Q2120's.
            Q2120EditorTest() : ModelEditorFixture (&assembleQ2120Environment, model_traits::q2120) {}

            // What the pages and the global window posted is delivered while
            // they and the environment are still there.
            ~Q2120EditorTest() override
            {
                // Delivery must come first: the posted messages still reach pages and the
                // environment, which only exist until the base fixture is torn down.
                test_support::deliverPosted();
                // Clears any translation a test installed, so the Japanese mappings set in
                // NoTextIsTranslated do not carry into later tests.
                juce::LocalisedStrings::setCurrentMappings (nullptr);
            }

            // Assumes the environment always has a data center; every helper that touches document
            // or global bytes goes through here.
            DataCenter& document() { return *environment->getDataCenter(); }
            // Reads one byte of the global block straight from its storage, bypassing any page or
            // accessor.
            juce::uint8 globalByte (int offset) { return document().getGlobalData()->getData()[offset]; }
            // Copies the whole global block, so a later state can be compared with a snapshot byte
            // for byte.
            std::vector<juce::uint8> globalBytes()
            {
                auto* global = document().getGlobalData();
                return { global->getData(), global->getData() + global->getSize() };
            }

            // Writes one scene value through the environment's scene data accessor. Tests use it
            // to arrange a scene before they build a page or read a box.
            void setOf (int type, int index, int id, int value)
            {
                environment->getSceneDataAccessor()->setValue (&scene(), type, index, id, value);
            }

            /** The lines box `box` shows, its operator made as the GUI controller makes it. */
            Lines boxLines (int box, int parameterType, DeviceEnvironment* in)
            {
                // Local subclass that only exposes the protected createDisplayOperator and
                // inherits the constructor. The operator is therefore made exactly as the GUI
                // controller makes it, from the environment's string table.
                struct Operators : Q2120GuiController
                {
                    using Q2120GuiController::createDisplayOperator;
                    using Q2120GuiController::Q2120GuiController;
                } operators (environment->getStringTable());

                // The operator is owned here and freed on return; the box number indexes the
                // fixture's panel box list.
                std::unique_ptr<ParameterDisplayOperator> op (operators.createDisplayOperator (panelBoxes[(size_t) box]));
                Lines lines;
                // A null `in` is how the tests read a box with no scene: the operator still fills
                // lines for some boxes and none for others.
                op->getDisplayLines (lines, parameterType, controller (box), in);
                return lines;
            }

            /** Types `text` as the editor's whole text and lets the write it
                posts, and the data-changed message after it, arrive. */
            template <typename Page>
            static void type (juce::TextEditor& editor, Page& page, const juce::String& text)
            {
                // Passing true sends the text-changed notification, which is what makes the page
                // post its write rather than just change the editor.
                editor.setText (text, true);
                // Each round posts a marker behind everything already queued and pumps until it
                // runs. A message posted while the previous round was handled is therefore reached
                // in the next round; three rounds cover the write and what it posts in turn.
                for (int round = 0; round < 3; ++round)
                {
                    bool reached = false;
                    juce::MessageManager::callAsync ([&reached] { reached = true; });
                    test_support::pumpUntil ([&reached] { return reached; });
                }
                // The explicit refresh makes the editor show what was stored, which is when a
                // rejected or truncated character disappears from the text.
                page.refreshFromData (Message4Param (MessageType::documentChanged));
            }

            // Counts steps by undoing everything, then redoing the same number, so history and
            // data end as they began. With four steps it undoes four times, redoes four times and
            // returns 4; an empty history returns 0.
            int undoSteps()
            {
                int steps = 0;
                for (; undo.canUndo(); ++steps)
                    undo.undo();
                for (int i = 0; i < steps; ++i)
                    undo.redo();
                return steps;
            }
        };

        // Looks up a tab's content component by index and requires it to be of the given page
        // class. The exception makes a wrong tab order fail the test instead of dereferencing
        // null.
        template <typename Page>
        Page& pageOf (Q2120GlobalEditComponent& window, int tab)
        {
            auto* page = dynamic_cast<Page*> (window.getTabs().getTabContentComponent (tab));
            if (page == nullptr)
                throw std::runtime_error ("no such page");
            return *page;
        }
    }

    TEST_F (Q2120EditorTest, SixtyTwoBoxesInTheListsOrderAtTheirPlacesOnThePanel)
    {
        // The controller list and the display holder must agree on 62, or the box numbers above
        // would not index the same controls.
        ASSERT_EQ (gui().getNumControllers(), 62);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 62);

        // One row per sampled box: the edit type and controller type and index it must have, and
        // the top-left point of its display on the panel.
        struct Expected
        {
            int box, editType, type, index, x, y;
        };
        // clang-format off
        const Expected expected[] {
            { commonBox,         1, common,       0,  15,  35 },
            { knobBox (0),       2, knob,         0, 164, 170 },
            { knobBox (7),       2, knob,         7, 479, 170 },
            { sliderBox (3),     3, slider,       3, 299, 265 },
            { muteBox (0),       4, muteButton,   0, 164,  35 },
            { soloBox (0),       4, soloButton,   0, 164,  65 },
            { recBox (7),        4, recButton,    7, 479,  95 },
            { selectBox (0),     4, selectButton, 0, 164, 125 },
            { transportBox (0),  5, transport,    0,  85, 185 }, // Play
            { transportBox (6),  5, transport,    6,  15, 185 }, // Return to Zero
            { transportBox (11), 5, transport,   11, 120, 130 }, // Track FF
            { jogBox,            6, jogWheel,     0,  68, 237 },
        };
        // clang-format on
        for (const auto& e : expected)
        {
            // The trace names the failing box, since one loop checks all rows.
            SCOPED_TRACE (e.box);
            const auto* c = gui().getController (e.box);
            EXPECT_EQ (c->editType, e.editType);
            EXPECT_EQ (c->controllerType, e.type);
            EXPECT_EQ (c->controllerIndex, e.index);
            // Position is relative to the holder, so these are panel coordinates.
            EXPECT_EQ (holder.getDisplay (e.box)->getPosition(), juce::Point<int> (e.x, e.y));
        }

        // The panel image is 550 by 329 starting at the origin, the area the box positions above
        // fall inside.
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (550, 329));
        // Six parameter types with type 3 preselected; the edit type names are looked up by the
        // same numbers the cases below use.
        EXPECT_EQ (gui().getNumParameterTypes(), 6);
        EXPECT_EQ (gui().getParameterTypeName (2), "Button Behavior");
        EXPECT_EQ (gui().getDefaultParameterType(), 3);
        EXPECT_EQ (gui().getNumEditTypes(), 7);
        EXPECT_EQ (gui().getEditTypeName (1), "Common");
        EXPECT_EQ (gui().getEditTypeName (4), "Track ");
        EXPECT_EQ (gui().getEditTypeName (6), "Jog Dial");
    }

    // Checks the text lines each box shows for every parameter type, against a scene changed in a
    // few places from the factory.
    TEST_F (Q2120EditorTest, BoxesShowWhatEachControlSends)
    {
        // An enable value of 1 turns knob 3 off, so every row of its box except the assign type
        // shows "---".
        setOf (knob, 2, enable, 1); // knob 3 disabled
        // With an enable value the pages never store, the slider's channel shows "---" and its
        // assign type and number show no lines at all.
        setOf (slider, 1, enable, 2); // a value the pages never store
        // Solo 1 becomes a toggling note button on 60, shown as "Note", "C4" and "Tgl".
        setOf (soloButton, 0, assignType, assignNote);
        setOf (soloButton, 0, number, 60);
        setOf (soloButton, 0, behaviour, 1);
        // Rec 5 with no assignment shows "No Assign" for the type and "---" for everything else.
        setOf (recButton, 4, assignType, noAssign);
        // Channels are stored from 0: the stored 5 is shown as "6" in the transport box 3 row.
        setOf (transport, 3, buttonChannel, 5);

        struct Case
        {
            int box, parameterType;
            Lines lines;
        };
        // clang-format off
        const Case cases[] {
            { knobBox (0),       showMidiChannel,     { "Global" } },
            { knobBox (0),       showAssignType,      { "CC" } },
            { knobBox (0),       showButtonBehaviour, { "---" } },
            { knobBox (0),       showNumber,          { "CC#", "13" } },
            { knobBox (0),       showOffValue,        { "Min", "0" } },
            { knobBox (0),       showOnValue,         { "Max", "127" } },
            { knobBox (2),       showMidiChannel,     { "Global" } },
            { knobBox (2),       showAssignType,      { "No", "Assign" } },
            { knobBox (2),       showNumber,          { "---" } },
            { knobBox (2),       showOffValue,        { "---" } },
            { knobBox (2),       showOnValue,         { "---" } },
            { sliderBox (1),     showMidiChannel,     { "---" } },
            { sliderBox (1),     showAssignType,      {} },
            { sliderBox (1),     showNumber,          {} },
            { soloBox (0),       showAssignType,      { "Note" } },
            { soloBox (0),       showNumber,          { "Note", "C4" } },
            { soloBox (0),       showButtonBehaviour, { "Tgl" } },
            { soloBox (0),       showOffValue,        { "Off", "0" } },
            { soloBox (1),       showNumber,          { "CC#", "30" } },
            { soloBox (1),       showButtonBehaviour, { "Momt" } },
            { soloBox (1),       showOnValue,         { "On", "127" } },
            { recBox (4),        showAssignType,      { "No", "Assign" } },
            { recBox (4),        showMidiChannel,     { "---" } },
            { recBox (4),        showButtonBehaviour, { "---" } },
            { recBox (4),        showNumber,          { "---" } },
            { recBox (4),        showOnValue,         { "---" } },
            { transportBox (3),  showMidiChannel,     { "6" } },
            { transportBox (0),  showNumber,          { "CC#", "80" } },
            { commonBox,         showNumber,          { "---" } },
            { commonBox,         showMidiChannel,     { "---" } },
            { jogBox,            showNumber,          { "---" } },
            { jogBox,            showMidiChannel,     { "---" } },
            { knobBox (0),       numParameterTypes,   { "---" } },
        };
        // clang-format on
        for (const auto& c : cases)
            EXPECT_EQ (boxLines (c.box, c.parameterType, environment.get()), c.lines) << "box " << c.box << " type " << c.parameterType;

        // Without a scene only the Common box has a line.
        EXPECT_EQ (boxLines (commonBox, showNumber, nullptr), Lines ({ "---" }));
        // Without a scene the jog wheel and knob boxes have no lines, while the Common box still
        // shows "---".
        EXPECT_TRUE (boxLines (jogBox, showNumber, nullptr).isEmpty());
        EXPECT_TRUE (boxLines (knobBox (0), showNumber, nullptr).isEmpty());
    }

    // Selection test: the environment's edit type must follow the selected boxes, and a page must
    // exist exactly when that type is not noPage.
    TEST_F (Q2120EditorTest, EachSelectionOpensItsPageAndMixedButtonsNone)
    {
        struct Case
        {
            std::vector<int> boxes;
            int editType;
        };
        const Case cases[] {
            { { commonBox }, commonPage },
            { { knobBox (0), knobBox (3) }, knobPage },
            { { sliderBox (0) }, sliderPage },
            { { muteBox (0), soloBox (0), selectBox (7) }, trackPage },
            { { transportBox (0), transportBox (11) }, transportPage },
            { { jogBox }, jogDialPage },
            { { muteBox (0), transportBox (0) }, noPage }, // Mute 1 with "Play": no common edit type
            { { knobBox (0), sliderBox (0) }, noPage },
        };
        // The switch only turns the vector into a braced list for pageForBoxes. The default branch
        // takes three boxes, which every case with more than two has.
        for (const auto& c : cases)
        {
            std::unique_ptr<ParameterEditComponent> page;
            switch (c.boxes.size())
            {
                case 1: page = pageForBoxes ({ c.boxes[0] }); break;
                case 2: page = pageForBoxes ({ c.boxes[0], c.boxes[1] }); break;
                default: page = pageForBoxes ({ c.boxes[0], c.boxes[1], c.boxes[2] }); break;
            }
            // The environment's edit type is set by the selection itself, so it is checked even
            // where no page is made.
            EXPECT_EQ (environment->getEditType(), c.editType) << "boxes from " << c.boxes[0];
            // A mixed selection such as Mute 1 with Play, or a knob with a slider, must yield no
            // page at all.
            EXPECT_EQ (page != nullptr, c.editType != noPage) << "boxes from " << c.boxes[0];
        }

        // Track and transport buttons share a page, knobs and sliders another.
        EXPECT_NE (dynamic_cast<Q2120ButtonEditComponent*> (pageForBoxes ({ transportBox (2) }).get()), nullptr);
        EXPECT_NE (dynamic_cast<Q2120ButtonEditComponent*> (pageForBoxes ({ recBox (2) }).get()), nullptr);
        EXPECT_NE (dynamic_cast<Q2120KnobSliderEditComponent*> (pageForBoxes ({ sliderBox (2) }).get()), nullptr);
    }

    // Each case acts on one control of a fresh page, then checks the bytes written, the number of
    // actions in the transaction and that all of it undoes in a single step.
    TEST_F (Q2120EditorTest, PageControlsWriteTheirBytesInOneStep)
    {
        // Every slider and track button on channel 1 first, so that
        // "Global" changes each of them.
        for (int i = 0; i < numStrips; ++i)
        {
            // Channel 0 shows as "1". Starting each strip from it means that choosing Global must
            // visibly change every byte in the eight-box cases.
            setOf (slider, i, knobSliderChannel, 0);
            setOf (muteButton, i, buttonChannel, 0);
        }

        struct Case
        {
            const char* what;
            std::vector<int> boxes; ///< up to eight of one edit type
            const char* control;
            std::function<void (juce::Component&)> act;
            std::vector<std::pair<int, int>> bytes; ///< offset, value afterwards
            int actions; ///< in the one undo transaction
        };
        // Selection is sent synchronously, so the write has happened before the byte checks that
        // follow.
        const auto choose = [] (int item) {
            return [item] (juce::Component& c) { dynamic_cast<juce::ComboBox&> (c).setSelectedItemIndex (item, juce::sendNotificationSync); };
        };
        // Goes through the slider's own text parser, so the conversion is the one a user's typing
        // would get.
        const auto typed = [] (const char* text) {
            return [text] (juce::Component& c) {
                auto& slider = dynamic_cast<juce::Slider&> (c);
                slider.setValue (slider.getValueFromText (text), juce::sendNotificationSync);
            };
        };

        // Builds the eight-strip selections and their expected bytes. Strips sit eight bytes apart
        // from each base, and Global is stored as 16, the item after channels 1 to 16.
        std::vector<int> sliders, mutes;
        std::vector<std::pair<int, int>> slidersGlobal, mutesGlobal;
        for (int i = 0; i < numStrips; ++i)
        {
            sliders.push_back (sliderBox (i));
            mutes.push_back (muteBox (i));
            slidersGlobal.push_back ({ sliderBase + 8 * i, 16 });
            mutesGlobal.push_back ({ muteBase + 8 * i, 16 });
        }

        // The cases share one scene and run in order. The jog maximum of 10 is written while the
        // minimum is still the 120 from the row before it; neither write moves the other byte, and
        // that row still expects 519 to hold 120.
        const Case cases[] {
            { "sliders 1-8 to Global", sliders, "MidiChannel", choose (16), slidersGlobal, 8 },
            { "Mute 1-8 to Global", mutes, "MidiChannel", choose (16), mutesGlobal, 8 },
            { "slider 2 to 1", { sliderBox (1) }, "MidiChannel", choose (0), { { 88, 0 } }, 1 },
            { "LED mode External", { commonBox }, "LEDMode", choose (1), { { 12, 1 } }, 1 },
            { "knob 4's CC", { knobBox (3) }, "CcNumber", typed ("74"), { { 42, 74 } }, 1 },
            { "knob 1's right end", { knobBox (0) }, "RightValue", typed ("100"), { { 20, 100 } }, 1 },
            { "Mute 3 to Note", { muteBox (2) }, "AssignType", choose (1), { { 225, 1 } }, 1 },
            { "Mute 3 toggles", { muteBox (2) }, "ButtonBehavior", choose (1), { { 229, 1 } }, 1 },
            { "Play's off value", { transportBox (0) }, "OffValue", typed ("5"), { { 403, 5 } }, 1 },
            { "Sign Magnitude", { jogBox }, "JogWheelType", choose (3), { { 513, 3 } }, 1 },
            { "Encoder 3F/41", { jogBox }, "JogWheelType", choose (6), { { 513, 6 } }, 1 },
            { "acceleration Const", { jogBox }, "Acceleration", choose (2), { { 514, 2 } }, 1 },
            { "acceleration 1", { jogBox }, "Acceleration", choose (0), { { 514, 0 } }, 1 },
            { "continuous minimum above the maximum", { jogBox }, "MinValue", typed ("120"), { { 519, 120 }, { 520, 127 } }, 1 },
            { "continuous maximum below the minimum", { jogBox }, "MaxValue", typed ("10"), { { 519, 120 }, { 520, 10 } }, 1 },
            { "CCW CC", { jogBox }, "CcwCcNumber", typed ("99"), { { 517, 99 } }, 1 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            juce::Array<ParameterInformation*> targets;
            for (const int box : c.boxes)
                targets.add (controller (box));
            // The page is made for the first box's edit type with all boxes as targets, the way a
            // multi-selection opens one page.
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (controller (c.boxes[0])->editType, targets));
            ASSERT_NE (page, nullptr);

            // History is cleared per case, so the transaction count and the single undo step
            // belong to this action alone.
            undo.clearUndoHistory();
            c.act (getChild<juce::Component> (*page, c.control));
            for (const auto& [offset, value] : c.bytes)
                EXPECT_EQ (byteAt (offset), value) << "byte " << offset;
            // Eight targets give eight actions, one per controller, yet they must form one
            // transaction, hence one undo step.
            EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), c.actions);
            EXPECT_EQ (undoSteps(), 1);
        }
    }

    // Enable test: the enable or assign control of a knob or button page decides whether the
    // page's other controls are enabled, while the jog page keeps all of its controls enabled.
    TEST_F (Q2120EditorTest, TheSwitchOfAKnobOrButtonEnablesTheRestOfItsPage)
    {
        // Knobs whose enables differ count as enabled; "Disable" writes 1 to
        // all of them and greys out everything but the enable.
        setOf (knob, 1, enable, 1);
        // Knob 1 keeps its factory enable and knob 2 is now off. The mixed selection must still
        // open with its rows enabled.
        auto knobs = pageForBoxes ({ knobBox (0), knobBox (1) });
        const char* const knobRows[] { "MidiChannel", "CcNumber", "LeftValue", "RightValue" };
        for (const auto* name : knobRows)
            EXPECT_TRUE (getChild<juce::Component> (*knobs, name).isEnabled()) << name;
        getChild<juce::ComboBox> (*knobs, "Enable").setSelectedItemIndex (1, juce::sendNotificationSync);
        // One enable byte per knob, eight apart: both selected knobs receive 1.
        EXPECT_EQ (byteAt (17), 1);
        EXPECT_EQ (byteAt (25), 1);
        // Enabled states are checked after a refresh from data, which is when the page re-reads
        // the enable it wrote.
        refresh (*knobs);
        for (const auto* name : knobRows)
            EXPECT_FALSE (getChild<juce::Component> (*knobs, name).isEnabled()) << name;
        EXPECT_TRUE (getChild<juce::Component> (*knobs, "Enable").isEnabled());

        // A button set to Note shows and takes note names; to Control Change
        // plain numbers; a typed value from 128 is held at 127; set to No
        // Assign everything but the assign type is greyed out.
        auto buttons = pageForBoxes ({ muteBox (2) });
        auto& assign = getChild<juce::ComboBox> (*buttons, "AssignType");
        // The page's number slider and its child named "CcNumber" must be the same object, so the
        // note-mode checks apply to the control the user sees.
        auto& number = dynamic_cast<Q2120ButtonEditComponent&> (*buttons).getNumberSlider();
        ASSERT_EQ (&number, &getChild<Q2120NoteCcSlider> (*buttons, "CcNumber"));
        EXPECT_FALSE (number.isNoteMode());

        // Item 1 is Note; after the refresh the slider switches to note names, and 60 reads "C4"
        // as in the Solo box above.
        assign.setSelectedItemIndex (1, juce::sendNotificationSync);
        refresh (*buttons);
        ASSERT_TRUE (number.isNoteMode());
        number.setValue (60, juce::sendNotificationSync);
        EXPECT_EQ (number.getTextFromValue (number.getValue()), "C4");

        struct Typed
        {
            int assignItem;
            const char* text;
            int stored;
            const char* shown;
        };
        // Each row lists the assign item, the text typed, the byte stored and the text then shown.
        // Item 0 is Control Change, where "200" is held at 127.
        const Typed typedCases[] {
            { 1, "c#4", 61, "C#4" },
            { 1, "-", 127, "G9" },
            { 0, "29", 29, "29" },
            { 0, "200", 127, "127" },
        };
        for (const auto& t : typedCases)
        {
            SCOPED_TRACE (t.text);
            assign.setSelectedItemIndex (t.assignItem, juce::sendNotificationSync);
            refresh (*buttons);
            number.setValue (number.getValueFromText (t.text), juce::sendNotificationSync);
            // Byte 226 is Mute 3's number, between its assign type at 225 and its behaviour at
            // 229.
            EXPECT_EQ (byteAt (226), t.stored);
            EXPECT_EQ (number.getTextFromValue (number.getValue()), t.shown);
        }

        // Item 2 is No Assign: after the refresh only the assign type stays enabled.
        assign.setSelectedItemIndex (2, juce::sendNotificationSync);
        refresh (*buttons);
        for (const auto* name : { "MidiChannel", "CcNumber", "OffValue", "OnValue", "ButtonBehavior" })
            EXPECT_FALSE (getChild<juce::Component> (*buttons, name).isEnabled()) << name;
        EXPECT_TRUE (assign.isEnabled());

        // Nothing on the jog wheel's page is ever disabled.
        setOf (jogWheel, 0, valueType, 4);
        auto jog = pageForBoxes ({ jogBox });
        for (auto* child : jog->getChildren())
            EXPECT_TRUE (child->isEnabled()) << child->getName();
    }

    // Reads the factory scene through freshly made pages and checks each page's size as well.
    TEST_F (Q2120EditorTest, PagesShowTheFactoryScene)
    {
        auto jog = pageForBoxes ({ jogBox });
        EXPECT_EQ (jog->getBounds(), juce::Rectangle<int> (470, 300));
        const std::pair<const char*, const char*> combos[] { { "MidiChannel", "Global" }, { "JogWheelType", "Continuous" }, { "Acceleration", "2" } };
        for (const auto& [name, text] : combos)
            EXPECT_EQ (getChild<juce::ComboBox> (*jog, name).getText(), text) << name;
        const std::pair<const char*, double> sliders[] { { "SignMagnitudeCcNumber", 82 }, { "CwCcNumber", 83 }, { "CcwCcNumber", 85 }, { "ContinuousCcNumber", 86 }, { "MinValue", 0 }, { "MaxValue", 127 } };
        for (const auto& [name, value] : sliders)
            EXPECT_EQ (getChild<juce::Slider> (*jog, name).getValue(), value) << name;

        auto common = pageForBoxes ({ commonBox });
        EXPECT_EQ (common->getBounds(), juce::Rectangle<int> (400, 200));
        // The factory scene name is empty.
        EXPECT_EQ (getChild<juce::TextEditor> (*common, "SceneName").getText(), "");
        EXPECT_EQ (getChild<juce::ComboBox> (*common, "LEDMode").getText(), "Internal");

        auto buttons = pageForBoxes ({ transportBox (6) });
        EXPECT_EQ (buttons->getBounds(), juce::Rectangle<int> (470, 250));
        EXPECT_EQ (getChild<juce::ComboBox> (*buttons, "AssignType").getText(), "Control Change");
        EXPECT_EQ (getChild<juce::Slider> (*buttons, "CcNumber").getValue(), 62.0);
        EXPECT_EQ (getChild<juce::ComboBox> (*buttons, "ButtonBehavior").getText(), "Momentary");
    }

    // Scene name test: every accepted edit of the name must be its own undo step, and text past
    // the limit or with an accented letter must not be stored.
    TEST_F (Q2120EditorTest, EachTypedCharacterOfTheSceneNameIsOneStep)
    {
        auto page = pageForBoxes ({ commonBox });
        auto& name = getChild<juce::TextEditor> (*page, "SceneName");
        undo.clearUndoHistory();

        // Each call replaces the whole text and waits for the write, so each of the four strings
        // becomes one step.
        for (const auto* text : { "L", "Li", "Liv", "Live" })
            type (name, *page, text);
        EXPECT_EQ (undoSteps(), 4);
        EXPECT_EQ (undo.getUndoDescriptions()[0], "SetSceneName");

        // The twelfth character does not stay; an accent changes nothing.
        type (name, *page, "ABCDEFGHIJKL");
        EXPECT_EQ (name.getText(), "ABCDEFGHIJK");
        type (name, *page, juce::String::fromUTF8 ("ABCDEFGHIJ\xc3\xa9"));
        EXPECT_EQ (name.getText(), "ABCDEFGHIJK");
        EXPECT_EQ (undoSteps(), 5);
    }

    //==============================================================================
    TEST_F (Q2120EditorTest, TheGlobalWindowShowsTheFactoryGlobalData)
    {
        // The GUI controller hands over ownership, and the cast confirms it builds the Q2120
        // window.
        std::unique_ptr<GlobalEditComponent> made (gui().createGlobalEditComponent());
        auto* window = dynamic_cast<Q2120GlobalEditComponent*> (made.get());
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (600, 400));
        EXPECT_EQ (window->getTabs().getTabNames(), juce::StringArray ({ "Common", "Power Management" }));
        EXPECT_EQ (window->getTabs().getCurrentTabIndex(), 0);

        auto& common = pageOf<Q2120GlobalCommonEditComponent> (*window, 0);
        EXPECT_EQ (getChild<juce::TextEditor> (common, "DeviceName").getText(), "Sarnek Studio");
        // The caret sits at the start after loading, not after the text.
        EXPECT_EQ (getChild<juce::TextEditor> (common, "DeviceName").getCaretPosition(), 0);
        const std::pair<const char*, const char*> commonTexts[] {
            { "MIDIChannel", "1" }, { "ControllerMode", "Assignable" }, { "BatteryType", "Alkaline" }, { "SceneButtonScrub", "Disable" }
        };
        for (const auto& [name, text] : commonTexts)
            EXPECT_EQ (getChild<juce::ComboBox> (common, name).getText(), text) << name;
        // Sixteen channel items, with no Global choice as on the scene pages.
        EXPECT_EQ (getChild<juce::ComboBox> (common, "MIDIChannel").getNumItems(), 16);

        auto& power = pageOf<Q2120GlobalPowerManagementEditComponent> (*window, 1);
        const std::pair<const char*, const char*> powerTexts[] { { "USBAutoLEDOff", "Disable" }, { "USBLEDIllumination", "Enable" }, { "BatteryAutoPowerSave", "2 hours" }, { "BatteryAutoLEDOff", "Enable" }, { "BatteryLEDIllumination", "Enable" } };
        for (const auto& [name, text] : powerTexts)
            EXPECT_EQ (getChild<juce::ComboBox> (power, name).getText(), text) << name;
        EXPECT_EQ (getChild<juce::Slider> (power, "USBLEDBrightness").getValue(), 3.0);
        EXPECT_EQ (getChild<juce::Slider> (power, "BatteryLEDBrightness").getValue(), 2.0);
        // The power tab has no animation level control; findChild returns null when no child has
        // that name.
        EXPECT_EQ (findChild<juce::Component> (power, "USB LED Animation Level"), nullptr) << "no eco mode";
    }

    // Global control test: each control writes its byte at once, marks the global data modified
    // and adds nothing to undo.
    TEST_F (Q2120EditorTest, GlobalControlsWriteDirectlyAndNeverTouchBytes64_79And80)
    {
        // Built directly, not through the GUI controller; its tabs still read and write this
        // document's global block.
        Q2120GlobalEditComponent window;
        auto& common = pageOf<Q2120GlobalCommonEditComponent> (window, 0);
        auto& power = pageOf<Q2120GlobalPowerManagementEditComponent> (window, 1);

        // Bytes no control holds, made different from everything a control writes.
        auto* global = document().getGlobalData()->getData();
        // Bytes 64, 79 and 80 get values no control writes, so any write landing on them would
        // show in the checks after the loop.
        global[64] = 0x44;
        global[79] = 0x55;
        global[80] = 0x66;

        struct Case
        {
            juce::Component* page;
            const char* control;
            double valueOrItem;
            int byte, stored;
        };
        // Rows give the page, control, item or slider value, byte and stored value. Brightness is
        // stored one below the slider, so 3 becomes 2 and 1 becomes 0.
        const Case cases[] {
            { &common, "BatteryType", 1, 2, 1 }, // "Ni-MH"
            { &common, "SceneButtonScrub", 1, 3, 1 }, // "Enable"
            { &common, "ControllerMode", 6, 1, 6 }, // "Studio One", the last
            { &common, "MIDIChannel", 15, 0, 15 },
            { &power, "BatteryLEDBrightness", 3, 74, 2 },
            { &power, "USBLEDBrightness", 1, 66, 0 },
            { &power, "USBAutoLEDOff", 1, 65, 1 },
            { &power, "USBLEDIllumination", 0, 67, 0 },
            { &power, "BatteryAutoPowerSave", 4, 72, 4 }, // "4 hours"
            { &power, "BatteryAutoLEDOff", 0, 73, 0 },
            { &power, "BatteryLEDIllumination", 0, 75, 0 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.control);
            // The flag is reset per row so it proves that this control's write set it.
            document().globalModified = false;
            auto& control = getChild<juce::Component> (*c.page, c.control);
            if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
                box->setSelectedItemIndex ((int) c.valueOrItem, juce::sendNotificationSync);
            else
                dynamic_cast<juce::Slider&> (control).setValue (c.valueOrItem, juce::sendNotificationSync);
            EXPECT_EQ (globalByte (c.byte), c.stored);
            EXPECT_TRUE (document().globalModified);
            // Global writes bypass the undo manager, so history stays empty after each one.
            EXPECT_FALSE (undo.canUndo());
        }
        EXPECT_EQ (globalByte (64), 0x44);
        EXPECT_EQ (globalByte (79), 0x55);
        EXPECT_EQ (globalByte (80), 0x66);
    }

    // Device name test: unlike the global controls above, device name edits go through undo as
    // "SetDeviceName" steps.
    TEST_F (Q2120EditorTest, EachTypedCharacterOfTheDeviceNameIsOneSetDeviceNameStep)
    {
        Q2120GlobalEditComponent window;
        auto& common = pageOf<Q2120GlobalCommonEditComponent> (window, 0);
        auto& name = getChild<juce::TextEditor> (common, "DeviceName");
        // Snapshot of the factory global block, compared again after everything is undone.
        const auto before = globalBytes();

        // Five strings but four steps: "My " adds no step of its own, and its blank is stored with
        // the "S" typed after it.
        for (const auto* text : { "M", "My", "My ", "My S", "My St" })
            type (name, common, text);
        EXPECT_EQ (name.getText(), "My St");
        EXPECT_EQ (undoSteps(), 4) << "the blank is stored with the letter after it";
        for (const auto& description : undo.getUndoDescriptions())
            EXPECT_EQ (description, "SetDeviceName");

        // The 26th character vanishes on the refresh.
        type (name, common, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ (name.getText(), "ABCDEFGHIJKLMNOPQRSTUVWXY");

        // Taken back step by step, the factory bytes (zero-padded) return.
        while (undo.canUndo())
            undo.undo();
        EXPECT_EQ (globalBytes(), before);
    }

    // Translation test: every drawn text, combo item and tab name must read the same with the
    // Japanese framework translation installed as without it.
    TEST_F (Q2120EditorTest, NoTextIsTranslated)
    {
        // The pages and the window read the same in Japanese as in English.
        const auto shownTexts = [this] {
            juce::StringArray shown;
            std::function<void (juce::Component&)> collect = [&] (juce::Component& c) {
                shown.add (drawn_text::of (c));
                if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
                    for (int i = 0; i < box->getNumItems(); ++i)
                        shown.add (box->getItemText (i));
                for (auto* child : c.getChildren())
                    collect (*child);
            };
            for (const int box : { commonBox, knobBox (0), muteBox (0), jogBox })
                collect (*pageForBoxes ({ box }));
            Q2120GlobalEditComponent window;
            for (int tab = 0; tab < window.getTabs().getNumTabs(); ++tab)
                collect (*window.getTabs().getTabContentComponent (tab));
            shown.addArray (window.getTabs().getTabNames());
            return shown;
        };

        const auto english = shownTexts();
        // JUCE takes ownership of the released mappings; the fixture's destructor clears them.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());
        const auto japanese = shownTexts();
        EXPECT_EQ (japanese, english);
        const auto all = english.joinIntoString ("|");
        // Finding a control's painted label shows the collected texts include drawn labels, not
        // only component texts.
        EXPECT_TRUE (all.contains ("MIDIChannel")) << "the painted labels were read (the renderer draws no blanks)";
        EXPECT_TRUE (all.contains ("Sign Magnitude"));
        EXPECT_TRUE (english.contains ("Power Management"));
    }
}
