// The Q2090's panel (its boxes where the picture has them, what each box
// shows, the wheel over a box and the 25-key layout), its scene pages as a
// table of gestures and what they write, and its global window.

#include "FakeGlobalServices.h"
#include "ModelEditorFixture.h"

#include "core/data/DataCenter.h"
#include "core/resources/FrameworkTranslation.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "models/families/wexlo/Q2090EditComponents.h"
#include "models/families/wexlo/Q2090ParameterDisplayOperators.h"
#include "models/families/wexlo/WexloLayout.h"
#include "models/q2090/Q2090Support.h"
#include "models/q2090/gui/Q2090GlobalEditComponent.h"
#include "support/ComponentSearch.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace q2090_editor_test
{
    using namespace wexlo;
    using model_fixture::FakeGlobalServices;
    using test_support::getChild;
    using Lines = juce::StringArray;

    namespace
    {
        // Box indices of the controller list.
        constexpr int modelBox = 0, modWheelBox = 3, padA1 = 4, padA8 = 11, padA9 = 12, padB1 = 20, padB9 = 28, touchPadBox = 37;
        // Knobs, sliders, Solo, Mute and Rec each take a run of eight boxes from these indices
        // (39, 47, 55, 63, 71, then Play at 79), so knob1 + 7 is the eighth knob and the loops
        // over knob1 + k with k below 8 cover every knob.
        constexpr int knob1 = 39, slider1 = 47, solo1 = 55, mute1 = 63, rec1 = 71, playBox = 79, pedalBox = 90, expressionBox = 91;

        // Copies the whole buffer into a vector, so two snapshots compare by content with
        // EXPECT_EQ and a snapshot taken before a gesture is not changed by the writes that
        // follow.
        std::vector<std::uint8_t> bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

        /** The `nth` control of that name (0: the first). */
        juce::Component& control (juce::Component& page, const juce::String& name, int nth = 0)
        {
            // Collects every descendant of the page that has this name, so repeated names such as
            // TouchCcNumber are told apart by position through `nth`.
            const auto all = test_support::findAllNamed (page, name);
            // With fewer than nth + 1 matches the test is marked failed and then stopped by the
            // throw, instead of indexing past the end of the vector.
            if ((int) all.size() <= nth)
            {
                ADD_FAILURE() << "no control " << name << " #" << nth;
                throw std::runtime_error ("missing control");
            }
            return *all[(size_t) nth];
        }

        struct Q2090EditorTest : model_fixture::ModelEditorFixture
        {
            // Every test gets a fresh environment built by assembleQ2090Environment, and the
            // layout starts at 25 keys, as the first test's hidden boxes show.
            Q2090EditorTest() : ModelEditorFixture (assembleQ2090Environment, model_traits::q2090) {}

            // What the pages and the window posted is delivered while they
            // and the environment are still there; the layout is left at 25 keys.
            ~Q2090EditorTest() override
            {
                // The layout is written before the posted messages are delivered, so whatever the
                // layout change posts is delivered too while the environment still exists.
                setLayout (keys25);
                test_support::deliverPosted();
            }

            DataCenter& document() { return *environment->getDataCenter(); }
            // Reads one raw byte of the global data; the offset must lie inside that data.
            juce::uint8 globalByte (int offset) { return document().getGlobalData()->getData()[offset]; }

            // With a null scene the layout goes to no scene's bytes, which is why later tests find
            // the scene equal to a fresh one after a layout change and find the layout kept after
            // an undo.
            void setLayout (int layout) { environment->getSceneDataAccessor()->setValue (nullptr, model, 0, 0, layout); }
            void setValue (int box, int id, int value)
            {
                // The box index is turned into its controller's type and index, so callers name
                // boxes while the accessor is addressed by controller.
                auto* c = controller (box);
                environment->getSceneDataAccessor()->setValue (&scene(), c->controllerType, c->controllerIndex, id, value);
            }

            /** What box `box` paints for the parameter type: its lines'
                characters without blanks (the renderer draws none). */
            juce::String painted (int box, int parameterType)
            {
                // The type is set before the holder is built, so every display in the new holder
                // is created under it; a fresh holder for each call keeps one case from seeing
                // another's display.
                environment->setParameterType (parameterType);
                ParameterDisplayComponentHolder holder (&gui());
                return drawn_text::of (*holder.getDisplay (box));
            }

            // Counts the transactions that can still be undone, one description each.
            int undoSteps() { return undo.getUndoDescriptions().size(); }

            /** A fresh factory scene, nothing to undo, nothing modified. */
            void factoryScene()
            {
                // The order matters: initialise first, then clear the history and the modified
                // flag, so the reset itself counts neither as a step nor as a modification.
                scene().initialise();
                undo.clearUndoHistory();
                document().clearModified();
            }
        };

        template <typename Page>
        Page& pageOf (Q2090GlobalEditComponent& window, int tab)
        {
            // A tab that is missing or holds another page type gives null here and stops the test
            // through the throw.
            auto* page = dynamic_cast<Page*> (window.getTabs().getTabContentComponent (tab));
            if (page == nullptr)
                throw std::runtime_error ("no such page");
            return *page;
        }
    }

    TEST_F (Q2090EditorTest, BoxesSitWhereThePanelHasThemAndThe25KeyLayoutHidesWhatTheDeviceLacks)
    {
        // 92 boxes, indices 0 to 91, so expressionBox is the last one.
        ASSERT_EQ (gui().getNumControllers(), 92);
        // Each tuple is (box, edit type, controller type, controller index); box 28, pad B9, is
        // index 8 of controller type 4.
        for (const auto& [box, editType, type, index] : { std::tuple { 0, 17, 16, 0 }, std::tuple { 91, 12, 15, 0 }, std::tuple { 28, 4, 4, 8 } })
        {
            EXPECT_EQ (controller (box)->editType, editType) << box;
            EXPECT_EQ (controller (box)->controllerType, type) << box;
            EXPECT_EQ (controller (box)->controllerIndex, index) << box;
        }
        // A rectangle at the origin that is 892 wide and 197 high.
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (892, 197));

        ParameterDisplayComponentHolder holder (&gui());
        // clang-format off
        struct Place { int box, x, y; };
        // Positions are relative to the holder. Pads A9 and B9 share x 517 and lie 30 apart in y,
        // padB1 + 7 is pad B8, and playBox + 10 is box 89.
        const Place places[] {
            { modelBox, 0, 0 }, { 1, 365, 170 }, { padA9, 517, 70 }, { padB9, 517, 100 }, { padB1 + 7, 846, 30 },
            { knob1 + 7, 297, 0 }, { slider1, 45, 60 }, { rec1 + 7, 297, 180 }, { playBox, 674, 140 },
            { playBox + 10, 360, 40 }, { pedalBox, 445, 170 }, { expressionBox, 485, 170 },
        };
        // clang-format on
        for (const auto& p : places)
            EXPECT_EQ (holder.getDisplay (p.box)->getPosition(), juce::Point<int> (p.x, p.y)) << "box " << p.box;

        // Rebuilt on each call, so it shows the visibility under whatever layout is set at that
        // moment.
        const auto hiddenBoxes = [this] {
            std::vector<int> hidden;
            for (int i = 0; i < gui().getNumControllers(); ++i)
                if (! gui().isControllerVisible (*controller (i)))
                    hidden.push_back (i);
            return hidden;
        };
        std::vector<int> padsAndKnobs;
        // Under 25 keys the hidden boxes are 12–19 (pads A9 to A16), 28–35 (pads B9 to B16) and
        // 39–46 (knobs 1 to 8): 24 boxes in ascending order, the same order in which hiddenBoxes
        // collects them.
        for (const auto& [from, to] : { std::pair { 12, 19 }, std::pair { 28, 35 }, std::pair { 39, 46 } })
            for (int i = from; i <= to; ++i)
                padsAndKnobs.push_back (i);
        EXPECT_EQ (hiddenBoxes(), padsAndKnobs);
        // The 49-key layout hides nothing, so the same lambda must now return an empty list.
        setLayout (keys49);
        EXPECT_TRUE (hiddenBoxes().empty());

        // Six parameter types, indices 0 to 5; the display test uses 6 as one past the last.
        EXPECT_EQ (gui().getNumParameterTypes(), 6);
        EXPECT_EQ (gui().getParameterTypeName (gui().getDefaultParameterType()), "Note/CC/Prog Number");
        EXPECT_EQ (gui().getNumEditTypes(), 18);
        EXPECT_EQ (gui().getEditTypeName (15), "SwPedal");
        // Edit types 13 and 16 have no page, so the factory returns null even when it is given no
        // targets.
        for (const int none : { 13, 16 })
            EXPECT_EQ (std::unique_ptr<ParameterEditComponent> (gui().createEditComponent (none, {})), nullptr) << none;
        // Edit type 17 builds the Model page for the Model box.
        std::unique_ptr<ParameterEditComponent> modelPage (gui().createEditComponent (17, targetsOf ({ controller (modelBox) })));
        EXPECT_NE (dynamic_cast<Q2090ModelEditComponent*> (modelPage.get()), nullptr);
    }

    TEST_F (Q2090EditorTest, BoxesShowWhatTheirControllersAssignMakesMeaningful)
    {
        // clang-format off
        struct Case { const char* what; int box; int parameterType; const char* shown; };
        // Each case paints one box under one parameter type on the factory scene at 25 keys; "---"
        // is what a box shows when its assign makes that value meaningless, as with Play's channel
        // while Play is assigned to DAW.
        const Case factory[] {
            { "pad A 1",               padA1,         showNumber,      "NoteC#2" },
            { "pad B 1",               padB1,         showNumber,      "NoteC4" },
            { "pad A 1's channel",     padA1,         showMidiChannel, "Global" },
            { "pad A 1's behaviour",   padA1,         showBehaviour,   "Momt" },
            { "pad A 1's off value",   padA1,         showLowerValue,  "---" },
            { "the touch pad",         touchPadBox,   showNumber,      "CC#92" },
            { "the Model box",         modelBox,      showNumber,      "wexlo25" },
            { "the Common box",        1,             showAssignType,  "---" },
            { "the keys' channel",     2,             showMidiChannel, "Global" },
            { "the keys' number",      2,             showNumber,      "---" },
            { "Play's assign",         playBox,       showAssignType,  "DAW" },
            { "Play's channel",        playBox,       showMidiChannel, "---" },
            { "Play's behaviour",      playBox,       showBehaviour,   "---" },
            { "Play's number",         playBox,       showNumber,      "---" },
            { "Play's off value",      playBox,       showLowerValue,  "---" },
            { "Play's on value",       playBox,       showUpperValue,  "---" },
            { "the pedal's channel",   pedalBox,      showMidiChannel, "Global" },
            { "the pedal's assign",    pedalBox,      showAssignType,  "CC" },
            { "the pedal's behaviour", pedalBox,      showBehaviour,   "Momt" },
            { "the pedal's number",    pedalBox,      showNumber,      "CC#64" },
            { "the pedal's off",       pedalBox,      showLowerValue,  "Off0" },
            { "the pedal's on",        pedalBox,      showUpperValue,  "On127" },
            { "knob 1's lower end",    knob1,         showLowerValue,  "Left0" },
            { "slider 1's upper end",  slider1,       showUpperValue,  "Upper127" },
            { "Solo 1's off value",    solo1,         showLowerValue,  "Off0" },
            { "the wheel's channel",   modWheelBox,   showMidiChannel, "---" },
            { "the wheel's number",    modWheelBox,   showNumber,      "CC#1" },
            { "the expression pedal",  expressionBox, showNumber,      "CC#11" },
            { "the touch scale's top", 38,            showUpperValue,  "Upper127" },
            { "the chord scale",       36,            showMidiChannel, "Global" },
            { "a type past the six",   solo1,         6,               "---" },
        };
        // clang-format on
        for (const auto& c : factory)
            EXPECT_EQ (painted (c.box, c.parameterType), c.shown) << c.what;

        // The Model box shows the layout, so changing it from 25 to 49 keys changes the painted
        // text.
        setLayout (keys49);
        EXPECT_EQ (painted (modelBox, showNumber), "wexlo49");

        // Other assigns, line by line.
        Q2090TriggerPadsParameterDisplayOperator pads;
        Q2090TrackButtonParameterDisplayOperator buttons;
        Q2090ModParameterDisplayOperator wheel;
        Q2090SwPedalParameterDisplayOperator pedal;
        Q2090ExpPedalParameterDisplayOperator expression;
        // Program change on pad A1 shows "PC#" and the number, and blanks the behaviour; going
        // back to CC brings "Momt" back, so the operator reads the current assign on each call.
        setValue (padA1, padId::assign, assign::padProgramChange);
        setValue (padA1, padId::firstNumber, 5);
        EXPECT_EQ (linesOf (pads, showNumber, padA1), (Lines { "PC#", "5" }));
        EXPECT_EQ (linesOf (pads, showBehaviour, padA1), (Lines { "---" }));
        setValue (padA1, padId::assign, assign::padControlChange);
        EXPECT_EQ (linesOf (pads, showBehaviour, padA1), (Lines { "Momt" }));
        setValue (mute1, buttonId::assign, assign::buttonNote);
        EXPECT_EQ (linesOf (buttons, showNumber, mute1), (Lines { "Note", "C3" }));
        EXPECT_EQ (linesOf (buttons, showLowerValue, mute1), (Lines { "---" }));
        setValue (modWheelBox, wheelId::assign, assign::wheelAfterTouch);
        EXPECT_EQ (linesOf (wheel, showAssignType, modWheelBox), (Lines { "After", "Touch" }));
        EXPECT_EQ (linesOf (wheel, showNumber, modWheelBox), (Lines { "---" }));
        EXPECT_EQ (linesOf (wheel, showLowerValue, modWheelBox), (Lines { "Lower", "0" }));
        // A damper pedal blanks the number line, because the assign alone decides what the pedal
        // sends.
        setValue (pedalBox, transportId::assign, assign::pedalDamper);
        EXPECT_EQ (linesOf (pedal, showAssignType, pedalBox), (Lines { "Damper" }));
        EXPECT_EQ (linesOf (pedal, showNumber, pedalBox), (Lines { "---" }));
        setValue (expressionBox, expressionId::assign, assign::none);
        EXPECT_EQ (linesOf (expression, showAssignType, expressionBox), (Lines { "No", "Assign" }));

        // Without a scene only the Model and Common boxes show anything.
        setCurrentDeviceEnvironment (nullptr);
        Lines lines;
        pads.getDisplayLines (lines, showNumber, controller (padA1), nullptr);
        EXPECT_TRUE (lines.isEmpty());
        Q2090ModelParameterDisplayOperator layout;
        layout.getDisplayLines (lines, showNumber, controller (modelBox), nullptr);
        EXPECT_EQ (lines, Lines { "wexlo" });
        Q2090CommonParameterDisplayOperator common;
        common.getDisplayLines (lines, showUpperValue, controller (1), nullptr);
        EXPECT_EQ (lines, (Lines { "wexlo", "---" }));
        // The environment is set back so that the fixture's destructor and the later steps act on
        // it.
        setCurrentDeviceEnvironment (environment.get());
    }

    TEST_F (Q2090EditorTest, TheWheelStepsWithinTheRowAsOneStepAndTogglesTheLayoutOverTheModelBox)
    {
        ParameterDisplayComponentHolder holder (&gui());
        // Builds a mouse event on the display at its origin and calls mouseWheelMove directly; a
        // positive deltaY is an upward notch.
        const auto wheel = [&holder] (int box, float delta) {
            auto& display = *holder.getDisplay (box);
            const auto now = juce::Time::getCurrentTime();
            const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &display,
                                          &display, now, {}, now, 1, false);
            juce::MouseWheelDetails details {};
            details.deltaY = delta;
            display.mouseWheelMove (event, details);
        };

        environment->setParameterType (showNumber);
        // Starts from the factory scene with no undo history, so the check below sees only the
        // three notches.
        factoryScene();
        for (int i = 0; i < 3; ++i)
            wheel (slider1, 1.0f);
        // Three upward notches on slider 1 leave byte 350 at 27 and add only one undo transaction,
        // named SetParameterByParamDisplay.
        EXPECT_EQ (byteAt (350), 27);
        EXPECT_EQ (undo.getUndoDescriptions(), juce::StringArray { "SetParameterByParamDisplay" }) << "a run of steps is one undo step";

        // The top of the row's range stops it; a disabled number is not stepped.
        setValue (slider1, knobId::ccNumber, 127);
        wheel (slider1, 1.0f);
        EXPECT_EQ (byteAt (350), 127);
        // After assign none, pad A1's number is disabled, and the notch leaves byte 26 at 37.
        setValue (padA1, padId::assign, assign::none);
        wheel (padA1, 1.0f);
        EXPECT_EQ (byteAt (26), 37);

        // The Model box: the layout, as a step of the scene that marks it
        // modified; undoing the step keeps the layout.
        factoryScene();
        // One notch over the Model box moves the layout from 25 to 49 keys and records a step in
        // the scene's undo history that marks the document modified.
        wheel (modelBox, 1.0f);
        EXPECT_EQ (environment->getSceneDataAccessor()->getValue (nullptr, model, 0, 0), keys49);
        EXPECT_TRUE (document().isModified());
        EXPECT_EQ (undoSteps(), 1);
        // A second notch up keeps 49 keys, because that is the top of the layout's range.
        wheel (modelBox, 1.0f);
        EXPECT_EQ (environment->getSceneDataAccessor()->getValue (nullptr, model, 0, 0), keys49) << "1 is the top";
        // Undoing clears the modified flag but not the layout, and the scene bytes still equal a
        // freshly created scene, so the layout step wrote no scene byte.
        ASSERT_TRUE (undo.undo());
        EXPECT_FALSE (document().isModified());
        EXPECT_EQ (environment->getSceneDataAccessor()->getValue (nullptr, model, 0, 0), keys49);
        EXPECT_EQ (bytesOf (scene()), bytesOf (*document().createSceneData()));
    }

    TEST_F (Q2090EditorTest, EachPageWritesWhatItsControlsOfferAndEnablesWhatTheAssignMakesMeaningful)
    {
        // A gesture: the control (its name and, where names repeat, which of
        // them), the item chosen or the values the slider is set to in turn.
        struct Gesture
        {
            // Name of the target control; `nth` picks among controls that share that name.
            const char* control;
            int nth = 0;
            // With isItem true, each value is a ComboBox item index; with it false, each is a
            // slider value, set in order.
            std::vector<int> values;
            bool isItem = true;
        };

        struct State
        {
            const char* control;
            int nth;
            bool enabled;
        };

        // clang-format off
        struct Case
        {
            const char* what;
            std::vector<int> boxes;
            Gesture gesture;
            // Offsets into the scene bytes, checked after the gesture and the refresh.
            std::vector<std::pair<int, int>> bytes; ///< (offset, value) afterwards
            // The number of actions in the last undo transaction: one per target box, so three for
            // the page that edits Solo, Mute and Rec 1 together.
            int actionsInTheStep;
            // Enabled states read after the refresh, so they reflect the new assign.
            std::vector<State> states; ///< after the refresh that follows
        };
        // In the Solo, Mute and Rec case the assign bytes 389, 437 and 485 lie 48 apart, one per
        // button row; pad A1's assign is at 25 and its number 3 at 28, where a move to 128 is
        // stored as 0xff and a move back to 127 as 0x7f.
        const Case cases[] {
            { "pad A 1 sends program changes", { padA1 }, { "AssignType", 0, { 3 } }, { { 25, 0x03 } }, 1,
              { { "MIDIChannel", 0, true }, { "NoteCCNumber1", 0, true }, { "NoteCCNumber2", 0, false }, { "NoteCCNumber3", 0, false },
                { "NoteCCNumber4", 0, false }, { "PadBehavior", 0, false }, { "ArpeggiatorEnable", 0, false }, { "AssignType", 0, true } } },
            { "pad A 1's number 3 moved, then to 128", { padA1 }, { "NoteCCNumber3", 0, { 40, 128 }, false }, { { 28, 0xff } }, 1, {} },
            { "pad A 1's number 3 moved down from 128", { padA1 }, { "NoteCCNumber3", 0, { 127 }, false }, { { 28, 0x7f } }, 1, {} },
            { "Play gets Flip", { playBox }, { "DawFunction", 0, { 15 } }, { { 534, 0x0f } }, 1,
              { { "DawFunction", 0, true }, { "CCNumber", 0, false }, { "MIDIChannel", 0, false }, { "OffValue", 0, false } } },
            { "Play sends a CC", { playBox }, { "AssignType", 0, { 1 } }, { { 533, 0x01 } }, 1,
              { { "DawFunction", 0, false }, { "CCNumber", 0, true }, { "OffValue", 0, true }, { "ButtonBehavior", 0, true } } },
            { "the switch pedal is a damper", { pedalBox }, { "AssignType", 0, { 1 } }, { { 610, 0x01 } }, 1,
              { { "MIDIChannel", 0, false }, { "CCNumber", 0, false }, { "OffValue", 0, false }, { "OnValue", 0, false },
                { "ButtonBehavior", 0, false }, { "DawFunction", 0, false }, { "AssignType", 0, true } } },
            { "the touch pad's X bends the pitch", { touchPadBox }, { "TouchAssignType", 0, { 2 } }, { { 290, 0x02 } }, 1,
              { { "TouchCcNumber", 0, false }, { "XLeftValue", 0, false }, { "XRightValue", 0, false },
                { "TouchCcNumber", 1, true }, { "YLeftValue", 0, true }, { "MIDIChannel", 0, true } } },
            { "the touch pad's Y sends nothing", { touchPadBox }, { "TouchAssignType", 1, { 0 } }, { { 295, 0x00 } }, 1,
              { { "TouchCcNumber", 1, false }, { "YRightValue", 0, false }, { "TouchCcNumber", 0, true } } },
            { "Solo, Mute and Rec 1 play notes", { solo1, mute1, rec1 }, { "AssignType", 0, { 2 } },
              { { 389, 0x02 }, { 437, 0x02 }, { 485, 0x02 } }, 3,
              { { "OffValue", 0, false }, { "OnValue", 0, true }, { "CCNumber", 0, true }, { "ButtonBehavior", 0, true } } },
            { "the wheel sends after touch", { modWheelBox }, { "AssignType", 0, { 2 } }, { { 20, 0x02 } }, 1,
              { { "CCNumber", 0, false }, { "BottomValue", 0, true }, { "TopValue", 0, true } } },
            { "the expression pedal sends nothing", { expressionBox }, { "PedalAssignType", 0, { 0 } }, { { 617, 0x00 } }, 1,
              { { "PedalMIDIChannel", 0, false }, { "Transpose", 0, false }, { "MinValue", 0, false }, { "MaxValue", 0, false } } },
            { "slider 1 sends nothing", { slider1 }, { "AssignType", 0, { 0 } }, { { 349, 0x00 } }, 1,
              { { "MIDIChannel", 0, false }, { "CCNumber", 0, false }, { "LeftValue", 0, false }, { "Transpose", 0, false } } },
            { "the target DAW is CONTROL", { 1 }, { "DawMode", 0, { 7 } }, { { 12, 0x07 } }, 1, {} },
            { "the keys' arpeggiator off", { 2 }, { "ArpEnable", 0, { 0 } }, { { 17, 0x00 } }, 1, {} },
            { "the touch scale's Y sends nothing", { 38 }, { "YAssignType", 0, { 0 } }, { { 302, 0x00 } }, 1,
              { { "YCCNumber", 0, false }, { "YBottomValue", 0, false }, { "MIDIChannel", 0, true }, { "GateArpegittorEnable", 0, true } } },
        };
        // clang-format on

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Each case starts from a fresh factory scene with an empty history, so no case's
            // bytes or steps carry into the next.
            factoryScene();
            // Builds the page the panel would open for these boxes; a null page ends this case.
            auto page = pageForBoxes (c.boxes);
            ASSERT_NE (page, nullptr);

            auto& target = control (*page, c.gesture.control, c.gesture.nth);
            for (const int value : c.gesture.values)
            {
                if (c.gesture.isItem)
                    dynamic_cast<juce::ComboBox&> (target).setSelectedItemIndex (value, juce::sendNotificationSync);
                else
                    dynamic_cast<juce::Slider&> (target).setValue (value, juce::sendNotificationSync);
            }
            // The refresh makes the page reread the data, which is where controls are enabled or
            // disabled to match the new assign.
            refresh (*page);

            for (const auto& [offset, value] : c.bytes)
                EXPECT_EQ (byteAt (offset), value) << "byte " << offset;
            // StringArray's operator[] gives an empty string for an index out of range, so a
            // gesture that left no step fails this check rather than crashing.
            EXPECT_EQ (undo.getUndoDescriptions()[undoSteps() - 1], "SetParameterByEditPage");
            EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), c.actionsInTheStep);
            for (const auto& state : c.states)
                EXPECT_EQ (control (*page, state.control, state.nth).isEnabled(), state.enabled) << state.control << " #" << state.nth;
        }
    }

    TEST_F (Q2090EditorTest, ControlsShowStoredValuesWithoutWritingThemBack)
    {
        // Values no item has, and numbers 2-4 between 128 and 254.
        setValue (padA1, padId::firstNumber + 2, 200);
        setValue (padA1, padId::midiChannel, 17);
        setValue (playBox, transportId::dawFunction, 16);
        setValue (2, keyboardId::arpeggiator, 5);
        // The history is cleared and the bytes are saved, so the checks below can prove that
        // merely showing these values writes nothing and records nothing.
        undo.clearUndoHistory();
        const auto before = bytesOf (scene());

        auto pad = pageForBoxes ({ padA1 });
        auto& third = dynamic_cast<Q2090NoteCcSlider&> (control (*pad, "NoteCCNumber4"));
        // A stored 200 is shown as 128, the disabled position with text "---", and the slider
        // stays in note mode.
        EXPECT_EQ (third.getValue(), 128.0);
        EXPECT_EQ (third.getTextFromValue (third.getValue()), "---");
        EXPECT_TRUE (third.isNoteMode());
        // A ComboBox whose stored value has no item shows an empty text instead of choosing an
        // item.
        EXPECT_EQ (dynamic_cast<juce::ComboBox&> (control (*pad, "MIDIChannel")).getText(), "");
        auto transport = pageForBoxes ({ playBox });
        EXPECT_EQ (dynamic_cast<juce::ComboBox&> (control (*transport, "DawFunction")).getText(), "");
        auto keys = pageForBoxes ({ 2 });
        EXPECT_EQ (dynamic_cast<juce::ComboBox&> (control (*keys, "ArpEnable")).getText(), "");
        EXPECT_EQ (bytesOf (scene()), before);
        EXPECT_FALSE (undo.canUndo());

        // Targets that differ: the page acts as for the pad's default, the
        // number keeps what it showed and its mode.
        setValue (padA8, padId::assign, assign::padControlChange);
        setValue (padA8, padId::firstNumber, 90);
        Q2090TriggerPadEditComponent both (targetsOf ({ controller (padA1), controller (padA8) }));
        auto& first = dynamic_cast<Q2090NoteCcSlider&> (control (both, "NoteCCNumber1"));
        // With differing targets, number 1 shows 0 outside note mode, while the other rows are
        // enabled as for the default Note assign.
        EXPECT_FALSE (first.isNoteMode());
        EXPECT_EQ (first.getValue(), 0.0);
        EXPECT_TRUE (control (both, "NoteCCNumber2").isEnabled()) << "as for Note";
        EXPECT_TRUE (control (both, "ArpeggiatorEnable").isEnabled());

        // A typed value beyond a slider's range is held to it.
        auto knobs = pageForBoxes ({ slider1 });
        auto& cc = dynamic_cast<juce::Slider&> (control (*knobs, "CCNumber"));
        // The text "200" is turned into a value and set; byte 350 then reads 127, so the value is
        // held to the slider's top.
        cc.setValue (cc.getValueFromText ("200"), juce::sendNotificationSync);
        EXPECT_EQ (byteAt (350), 127);
    }

    TEST_F (Q2090EditorTest, Under25KeysThePadAndKnobPagesShowNothingForWhatTheDeviceLacks)
    {
        // Under 25 keys pad B9 does not exist on the device, so its page hides every row and draws
        // no text.
        Q2090TriggerPadEditComponent padB9Page (targetsOf ({ controller (padB9) }));
        EXPECT_FALSE (padB9Page.areControlsShown());
        for (const auto& row : padB9Page.getRows())
            EXPECT_FALSE (row.control->isVisible()) << row.control->getName();
        EXPECT_EQ (drawn_text::of (padB9Page), "");

        // The knob page for knob 1 hides its controls under 25 keys too, since knobs 39–46 are
        // among the hidden boxes.
        Q2090KnobSliderEditComponent knobPage (targetsOf ({ controller (knob1) }));
        EXPECT_FALSE (knobPage.areControlsShown());
        EXPECT_EQ (drawn_text::of (knobPage), "");

        // Pad 8 first edits pad 9 too.
        Q2090TriggerPadEditComponent pads (targetsOf ({ controller (padA8), controller (padA9) }));
        ASSERT_TRUE (pads.areControlsShown());
        // Item index 4 is written to byte 24 + 8 × 7 = 80 for pad A8 and to 24 + 8 × 8 = 88 for
        // pad A9: pad rows lie 8 bytes apart, and the channel byte of the row at index i is 24 +
        // 8i.
        dynamic_cast<juce::ComboBox&> (control (pads, "MIDIChannel")).setSelectedItemIndex (4, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (24 + 8 * 7), 4);
        EXPECT_EQ (byteAt (24 + 8 * 8), 4);

        // Slider 1 first, the knobs with it: one change reaches them all.
        juce::Array<ParameterInformation*> sliderAndKnobs { controller (slider1) };
        for (int k = 0; k < 8; ++k)
            sliderAndKnobs.add (controller (knob1 + k));
        Q2090KnobSliderEditComponent sliderFirst (sliderAndKnobs);
        ASSERT_TRUE (sliderFirst.areControlsShown());
        undo.clearUndoHistory();
        dynamic_cast<juce::Slider&> (control (sliderFirst, "CCNumber")).setValue (100, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (350), 100);
        // Knob bytes are 310, 315, …, 345, five apart, and slider 1's byte 350 follows at the same
        // stride; all nine hold 100.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (byteAt (310 + 5 * k), 100) << "knob " << k + 1;
        EXPECT_EQ (undoSteps(), 1);
        // One undo transaction holding nine actions, one for each target.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 9);

        // Under 49 keys the pages show again at their next refresh.
        setLayout (keys49);
        // The page reads the layout only when refreshed, so after the change to 49 keys nothing
        // shows until this call.
        refresh (padB9Page);
        EXPECT_TRUE (padB9Page.areControlsShown());
        EXPECT_TRUE (control (padB9Page, "AssignType").isVisible());
        EXPECT_NE (drawn_text::of (padB9Page), "");
    }

    TEST_F (Q2090EditorTest, TheCommonPageRenamesByKeystrokeAndTheModelPageChoosesTheLayout)
    {
        factoryScene();
        auto common = pageForBoxes ({ 1 });
        auto& name = dynamic_cast<juce::TextEditor&> (control (*common, "SceneName"));
        // Key by key at the caret; the page shows the data again after each
        // key, as the refresh of a step may come after the next key.
        for (const auto character : juce::String ("Lead Pad"))
        {
            name.moveCaretToEnd();
            name.insertTextAtCaret (juce::String::charToString (character));
            test_support::deliverPosted();
            refresh (*common);
        }
        refresh (*common);
        // Expected bytes are a fresh factory scene whose first twelve bytes are replaced by the
        // table below; every byte after the name must match the factory scene.
        auto expected = bytesOf (*document().createSceneData());
        const std::uint8_t leadPad[] { 0x4c, 0x65, 0x61, 0x64, 0x20, 0x50, 0x61, 0x64, 0x20, 0x20, 0x20, 0x20 };
        std::copy (std::begin (leadPad), std::end (leadPad), expected.begin());
        EXPECT_EQ (bytesOf (scene()), expected);
        EXPECT_EQ (name.getText(), "Lead Pad");
        // Eight characters typed give seven SetSceneName steps: the blank after "Lead" changes no
        // stored byte, so it records no step.
        EXPECT_EQ (undo.getUndoDescriptions(), juce::StringArray ({ "SetSceneName", "SetSceneName", "SetSceneName", "SetSceneName", "SetSceneName", "SetSceneName", "SetSceneName" }))
            << "the blank alone stores nothing new";

        // Appending this character is refused: no step is added, and the editor is reset to the
        // stored name.
        name.setText ("Lead Pad" + juce::String::fromUTF8 ("\xc3\xa9"), true);
        test_support::deliverPosted();
        EXPECT_EQ (undoSteps(), 7) << "a name the device cannot keep makes no step";
        EXPECT_EQ (name.getText(), "Lead Pad");

        // The layout: a step of the scene that marks it modified, no byte.
        factoryScene();
        // Choosing a layout on the Model page shows pad B9 and knob 1 at once, records one
        // SetParameterByEditPage step, marks the document modified and leaves the scene bytes
        // equal to a fresh scene.
        auto layoutPage = pageForBoxes ({ modelBox });
        auto& layout = dynamic_cast<juce::ComboBox&> (control (*layoutPage, "Model"));
        EXPECT_EQ (layout.getText(), "wexlo 25");
        layout.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_TRUE (gui().isControllerVisible (*controller (padB9)));
        EXPECT_TRUE (gui().isControllerVisible (*controller (knob1)));
        EXPECT_EQ (undo.getUndoDescriptions(), juce::StringArray { "SetParameterByEditPage" });
        EXPECT_TRUE (document().isModified());
        EXPECT_EQ (bytesOf (scene()), bytesOf (*document().createSceneData()));
        // Undo clears the modified flag, but after a refresh the combo still shows 49 keys,
        // because the undo does not restore the layout.
        ASSERT_TRUE (undo.undo());
        EXPECT_FALSE (document().isModified());
        refresh (*layoutPage);
        EXPECT_EQ (layout.getText(), "wexlo 49") << "the layout is not part of the scene";
    }

    TEST_F (Q2090EditorTest, TheGlobalWindowWritesAtOnceWithoutUndo)
    {
        // The window shows the global data directly; the three tabs are checked below for their
        // type, order and names.
        Q2090GlobalEditComponent window;
        EXPECT_EQ (window.getTabs().getTabNames(), juce::StringArray ({ "MIDI", "Velocity", "Common" }));
        auto& midi = pageOf<Q2090GlobalGlobalMIDIEditComponent> (window, 0);
        auto& velocity = pageOf<Q2090GlobalVelocityEditComponent> (window, 1);
        auto& common = pageOf<Q2090GlobalScaledChord_EditComponent> (window, 2);

        EXPECT_EQ (getChild<juce::ComboBox> (common, "Brightness").getText(), "5");
        EXPECT_EQ (getChild<juce::ComboBox> (common, "TouchPadRetrigger").getText(), "All");
        EXPECT_EQ (getChild<juce::ComboBox> (midi, "MidiChannel").getText(), "1");
        EXPECT_EQ (getChild<juce::ComboBox> (velocity, "KeyVelocityCurve").getText(), "Curve4");
        // KeyConstVelocityValue is disabled while the curve is Curve4; the check after the curve
        // change shows it becomes enabled.
        auto& keyConst = getChild<juce::Slider> (velocity, "KeyConstVelocityValue");
        EXPECT_FALSE (keyConst.isEnabled());
        EXPECT_FALSE (getChild<juce::Slider> (velocity, "PadConstVelocityValue").isEnabled());

        // Item index 3 goes to global byte 17 at once and sets globalModified, with no undo step,
        // as the check further on shows.
        getChild<juce::ComboBox> (midi, "MidiClockSource").setSelectedItemIndex (3, juce::sendNotificationSync);
        EXPECT_EQ (globalByte (17), 3);
        EXPECT_TRUE (document().globalModified);

        // Item 8 is written to byte 8; the enabling of the constant-velocity slider comes from a
        // later refresh, so pumpUntil runs the message loop until it shows.
        getChild<juce::ComboBox> (velocity, "KeyVelocityCurve").setSelectedItemIndex (8, juce::sendNotificationSync);
        EXPECT_EQ (globalByte (8), 8);
        EXPECT_TRUE (test_support::pumpUntil ([&keyConst] { return keyConst.isEnabled(); })) << "after the refresh";

        // Typed into the text box: held to 1-127 before it is written.
        auto* box = dynamic_cast<juce::Label*> (keyConst.getChildComponent (0));
        for (int i = 0; box == nullptr && i < keyConst.getNumChildComponents(); ++i)
            box = dynamic_cast<juce::Label*> (keyConst.getChildComponent (i));
        ASSERT_NE (box, nullptr);
        // Setting the text with a notification commits it the way typing does; 200 is held to 127
        // (0x7f) before byte 9 is written.
        box->setText ("200", juce::sendNotificationSync);
        EXPECT_EQ (globalByte (9), 0x7f);

        EXPECT_FALSE (undo.canUndo());
        // Byte 48 has no control, so nothing in the steps above changed it from 0xff.
        EXPECT_EQ (globalByte (48), 0xff) << "byte 48 has no control";

        // The buttons run the global-data services; Close posts message 17
        // and leaves the data and their flag.
        FakeGlobalServices services;
        for (const char* button : { "Receive", "Write", "Open", "Save" })
            getChild<juce::TextButton> (window, button).triggerClick();
        test_support::deliverPosted();
        EXPECT_EQ (services.calls, juce::StringArray ({ "receive", "write", "open", "save" }));

        test_support::MessageTypeRecorder messages;
        const auto global = bytesOf (*document().getGlobalData());
        // Close posts closeGlobalEditor exactly once, and leaves both the global bytes and
        // globalModified as they were, with still nothing to undo.
        getChild<juce::TextButton> (window, "Close").triggerClick();
        EXPECT_TRUE (test_support::pumpUntil ([&messages] { return messages.countOf (MessageType::closeGlobalEditor) == 1; }));
        EXPECT_EQ (bytesOf (*document().getGlobalData()), global);
        EXPECT_TRUE (document().globalModified);
        EXPECT_FALSE (undo.canUndo());
    }

    TEST_F (Q2090EditorTest, InJapaneseThePagesAndTheWindowShowTheirEnglishTexts)
    {
        // setCurrentMappings takes ownership of the mappings, hence release(); every text is read
        // inside the block, so the pages and the window are destroyed before the mappings are
        // removed.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());
        juce::StringArray shown;
        {
            auto pad = pageForBoxes ({ padA1 });
            shown.add (drawn_text::of (*pad));
            // Item 3 of the pad's AssignType combo is the program-change item, the same index the
            // first edit-page case chooses.
            shown.add (dynamic_cast<juce::ComboBox&> (control (*pad, "AssignType")).getItemText (3));
            Q2090GlobalEditComponent window;
            shown.addArray (window.getTabs().getTabNames());
            shown.add (drawn_text::of (*window.getTabs().getTabContentComponent (0)));
            shown.add (getChild<juce::TextButton> (window, "Receive").getButtonText());
        }
        // Removing the mappings here means later tests do not run under the Japanese translation.
        juce::LocalisedStrings::setCurrentMappings (nullptr);

        // The painted text has no blanks: the renderer draws none.
        EXPECT_EQ (shown, juce::StringArray ({ "1MIDIChannelAssignTypePadBehaviorArpEnable234Note/CC/ProgNumber", "Program Change", "MIDI", "Velocity", "Common", "GlobalMIDIChannelRoutingClockSourceGlobalMIDI", "Receive" }))
            << shown.joinIntoString ("|");
    }
}
