// The Q2110's panel, its nine scene pages, its global window with the three
// global pages, and the calibration page against the emulated device.

#include "../Q2110CalibrationRig.h"
#include "FakeGlobalServices.h"
#include "InProcessDevice.h"
#include "ModelEditorFixture.h"
#include "SteppedCommandClock.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/FrameworkTranslation.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "models/q2110/Q2110CalibStateController.h"
#include "models/q2110/Q2110Layout.h"
#include "models/q2110/Q2110Support.h"
#include "models/q2110/gui/Q2110EditComponents.h"
#include "models/q2110/gui/Q2110GlobalEditComponent.h"
#include "models/q2110/gui/Q2110ParameterDisplayOperators.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/ComponentSearch.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>

namespace q2110_editor_test
{
    using test_support::getChild;
    using namespace q2110;
    using Lines = juce::StringArray;

    namespace
    {
        // Fixture for the panel and scene-page tests. It builds the environment through
        // assembleQ2110Environment with the q2110 model traits, then reads the global data
        // straight from the DataCenter's buffer. The helpers therefore see every write as soon as
        // it lands, with no refresh or message in between.
        struct Q2110EditorTest : model_fixture::ModelEditorFixture
        {
            // The base fixture receives the assembling function and the model traits and owns the
            // resulting environment, undo manager and gui(). Every test here relies on that
            // environment being built before its body runs.
            Q2110EditorTest() : ModelEditorFixture (assembleQ2110Environment, model_traits::q2110) {}

            // What the pages and the global window posted is delivered while
            // they and the environment are still there.
            ~Q2110EditorTest() override { test_support::deliverPosted(); }

            // Dereferences the environment's DataCenter. It is only usable while the fixture's
            // environment is alive, which is why the destructor delivers posted messages before
            // the base fixture tears it down.
            DataCenter& document() { return *environment->getDataCenter(); }
            // Reads one byte of the live global buffer, so it reflects what a page wrote through a
            // synchronous notification on the line before.
            juce::uint8 globalByte (int offset) { return document().getGlobalData()->getData()[offset]; }
            // Copies a half-open range of global bytes [from, to). For example, globalBytes (8,
            // 34) yields 26 bytes, which lets a test keep a snapshot that later writes cannot
            // change.
            std::vector<juce::uint8> globalBytes (int from, int to)
            {
                // The pointer is taken fresh on each call, so every snapshot reads the buffer as
                // it is right then.
                const auto* data = document().getGlobalData()->getData();
                // Brace-initialises the vector from the two pointers, copying bytes from up to but
                // not including `to`.
                return { data + from, data + to };
            }

            /** What the box of that list position shows, by its operator. */
            Lines lines (int box, int parameterType)
            {
                // A fresh operator is made per call, so no formatting state carries over from one
                // box to the next.
                std::unique_ptr<ParameterDisplayOperator> op;
                // The operator is chosen by the controller's type, not by its list position. For
                // example, box 2 (a trigger pad) gets the trigger-pad operator even though its
                // position number is not checked here.
                switch (controller (box)->controllerType)
                {
                    case keyboard: op = std::make_unique<Q2110KeyboardParameterDisplayOperator>(); break;
                    case triggerPad: op = std::make_unique<Q2110TriggerPadsParameterDisplayOperator>(); break;
                    case chordPad: op = std::make_unique<Q2110ChordScaleParameterDisplayOperator>(); break;
                    case knob: op = std::make_unique<Q2110KnobsParameterDisplayOperator>(); break;
                    case xyPad: op = std::make_unique<Q2110TouchPadMIDIParameterDisplayOperator>(); break;
                    case pitchMod: op = std::make_unique<Q2110TouchPadPitchModParameterDisplayOperator>(); break;
                    case touchScale: op = std::make_unique<Q2110TouchPadTouchScaleParameterDisplayOperator>(); break;
                    case sustain: op = std::make_unique<Q2110ButtonParameterDisplayOperator>(); break;
                    // Box 0 has the Common type and takes this branch, as does any type without
                    // its own case.
                    default: op = std::make_unique<Q2110CommonParameterDisplayOperator>(); break;
                }
                // linesOf runs the operator for that parameter type and list position and returns
                // the text lines the box would draw. An empty array means the operator produced
                // nothing.
                return linesOf (*op, parameterType, box);
            }
        };

        /** The n-th component of that name and type below the parent, in
            creation order (some pages give two controls one name). */
        template <typename Wanted>
        Wanted& nthChild (juce::Component& parent, const juce::String& name, int n)
        {
            // Only children matching both the name and the dynamic type count down n. With n = 1
            // the first such match is skipped and the second returned, whatever unrelated children
            // lie between them.
            for (auto* child : parent.getChildren())
                if (child->getName() == name)
                    if (auto* wanted = dynamic_cast<Wanted*> (child); wanted != nullptr && n-- == 0)
                        return *wanted;
            // ADD_FAILURE records a non-fatal failure with the name searched for; the throw then
            // ends the test body, because a reference cannot be returned.
            ADD_FAILURE() << "no child " << name << " #" << n;
            throw std::runtime_error ("missing child");
        }

        // Looks up a global window page by tab index and type. It throws rather than returning
        // null, so a test whose tab layout differs stops at once instead of dereferencing a wrong
        // page.
        template <typename Page>
        Page& pageOf (TabbedGlobalEditComponent& window, int tab)
        {
            auto* page = dynamic_cast<Page*> (window.getTabs().getTabContentComponent (tab));
            if (page == nullptr)
                throw std::runtime_error ("no such page");
            return *page;
        }

        /** The modifier keys the global window sees as it is built. */
        struct HeldKeys
        {
            // Installs a lambda that reports these flags as the held modifiers. It must be
            // constructed before the global window, because the window consults the keys while it
            // is being built to decide whether to add the Calibration tab.
            explicit HeldKeys (int flags)
            {
                TabbedGlobalEditComponent::setModifiersNowForTesting ([flags] { return juce::ModifierKeys (flags); });
            }
            // Hands nullptr back to the window class, so the override does not outlive the scope
            // that declared it.
            ~HeldKeys() { TabbedGlobalEditComponent::setModifiersNowForTesting (nullptr); }
        };

        // Ctrl together with Shift is the combination the calibration tests hold. The window test
        // shows that either key alone is not enough.
        constexpr int ctrlAndShift = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier;
    }

    //==============================================================================
    TEST_F (Q2110EditorTest, TwentyThreeBoxesLieOnThePanelPicture)
    {
        // Twenty-three controllers in list order 0 to 22. The Box table below samples them rather
        // than listing each one.
        ASSERT_EQ (gui().getNumControllers(), 23);
        // The panel picture is 640 by 294 pixels from the origin. The box positions checked below
        // are in that picture's coordinates.
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (640, 294));

        // The holder is built from the same gui, so it must produce exactly one display per
        // controller.
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 23);

        // clang-format off
        struct Box { int position, editType, type, index, x, y; };
        // Each row gives position, editType, type, index, x, y. Indices run from the first box of
        // a kind: trigger pads start at position 2, so position 9 is pad index 7, and knobs start
        // at 11, so position 18 is knob 7.
        const Box boxes[] {
            { 0, 1, common, 0, 167, 5 },     { 1, 2, keyboard, 0, 375, 225 },
            { 2, 3, triggerPad, 0, 466, 43 }, { 5, 3, triggerPad, 3, 586, 43 }, { 9, 3, triggerPad, 7, 586, 83 },
            { 10, 4, chordPad, 0, 426, 43 },
            { 11, 5, knob, 0, 167, 45 },     { 18, 5, knob, 7, 287, 81 },
            { 19, 6, xyPad, 0, 335, 90 },    { 20, 7, pitchMod, 0, 375, 90 }, { 21, 8, touchScale, 0, 415, 90 },
            { 22, 9, sustain, 0, 207, 140 },
        };
        // clang-format on
        for (const auto& b : boxes)
        {
            // The trace carries the position, so a failing row names which box went wrong.
            SCOPED_TRACE (b.position);
            const auto* c = gui().getController (b.position);
            EXPECT_EQ (c->editType, b.editType);
            EXPECT_EQ (c->controllerType, b.type);
            EXPECT_EQ (c->controllerIndex, b.index);
            // The display's top-left corner must match the picture. For example, box 22, the
            // sustain button, sits at 207, 140.
            EXPECT_EQ (holder.getDisplay (b.position)->getPosition(), juce::Point<int> (b.x, b.y));
        }

        // Six parameter types. Type 3 is the default, which is why the next test reads most boxes
        // with type 3.
        EXPECT_EQ (gui().getNumParameterTypes(), 6);
        EXPECT_EQ (gui().getDefaultParameterType(), 3);
        EXPECT_EQ (gui().getNumEditTypes(), 10);
        // The expected name ends with a space, so the comparison pins that exact text.
        EXPECT_EQ (gui().getEditTypeName (4), "Chord Scale ");

        // The Box table uses edit types 1 to 9. Type 0 and type 10, the count itself, must both
        // give no page, even with a valid target.
        const juce::Array<ParameterInformation*> targets { controller (0) };
        for (const int editType : { 0, 10 })
        {
            // The returned page is owned here, so a wrongly created page would still be destroyed.
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
            EXPECT_EQ (page, nullptr) << editType;
        }
    }

    // Reads what each box's operator shows on the factory data, then changes single parameters and
    // reads again. The changes persist for the rest of this test only.
    TEST_F (Q2110EditorTest, BoxesShowWhatTheControllersSend)
    {
        // Parameter type 3 on the factory data.
        EXPECT_EQ (lines (firstPadBox, 3), (Lines { "Note", "G2" }));
        // The first knob on the factory data sends CC 20, shown as a label line and a number line.
        EXPECT_EQ (lines (firstKnobBox, 3), (Lines { "CC#", "20" }));
        // An unassigned touch shows a single "---" line rather than an empty list.
        EXPECT_EQ (lines (xyPadBox, 3), (Lines { "---" })) << "the touch is not assigned";
        EXPECT_EQ (lines (pitchModBox, 3), (Lines { "CC#", "1" }));
        EXPECT_EQ (lines (sustainBox, 3), (Lines { "CC#", "64" }));
        // The touch-scale box is read with type 5, not the default, and shows its maximum value.
        EXPECT_EQ (lines (touchScaleBox, 5), (Lines { "Max", "127" }));
        // Box 0 (Common) and box 1 (keyboard) show nothing for type 3.
        EXPECT_EQ (lines (0, 3), (Lines { "---" }));
        EXPECT_EQ (lines (1, 3), (Lines { "---" }));

        // Type 0: every box but Common and the pitch/mod pad shows the channel.
        for (int box = 0; box < 23; ++box)
            EXPECT_EQ (lines (box, 0), (box == 0 || box == pitchModBox ? Lines { "---" } : Lines { "Global" })) << box;

        // A pad sending program changes, a knob switched off, the sustain
        // button sending a note, and an assign value no list knows.
        set (triggerPad, padAssignType, padProgramChange);
        // The number set here is what the box then shows: with program-change assignment, the
        // number 5 is shown as PC# 5 instead of a note name.
        set (triggerPad, padNumber, 5);
        EXPECT_EQ (lines (firstPadBox, 3), (Lines { "PC#", "5" }));
        // For a program-change pad, type 2 has nothing to show and type 1 names the assignment.
        EXPECT_EQ (lines (firstPadBox, 2), (Lines { "---" }));
        EXPECT_EQ (lines (firstPadBox, 1), (Lines { "Prog" }));
        // With the knob disabled, type 1 reads No Assign and type 4 becomes "---".
        set (knob, knobEnable, disabled);
        EXPECT_EQ (lines (firstKnobBox, 1), (Lines { "No", "Assign" }));
        EXPECT_EQ (lines (firstKnobBox, 4), (Lines { "---" }));
        set (sustain, sustainAssignType, sustainNote);
        // Once the sustain button sends a note, its number is shown as a note name, here E4,
        // instead of a CC number.
        EXPECT_EQ (lines (sustainBox, 3), (Lines { "Note", "E4" }));
        EXPECT_EQ (lines (sustainBox, 4), (Lines { "Off", "0" }));
        EXPECT_EQ (lines (sustainBox, 2), (Lines { "Momt" }));
        // Assign type 7 is not in any list the operator knows, so the lines come back empty rather
        // than falling back to a default text.
        set (sustain, sustainAssignType, 7);
        EXPECT_TRUE (lines (sustainBox, 3).isEmpty());
    }

    //==============================================================================
    TEST_F (Q2110EditorTest, PageChangesWriteTheirBytesAsOneStepAndSwitchWhatCounts)
    {
        // How each case drives its control. Item selects a combo box index. Value sets a slider
        // directly. Typed parses text through the slider's own getValueFromText, the path note
        // names such as c#4 take.
        enum class Kind { item,
                          value,
                          typed };

        // One page edit with its expected outcome. All cases run in the same fixture, so each one
        // starts from the data the previous cases left behind.
        struct Case
        {
            const char* what;
            // All boxes listed are edited together; the page is created for the first box's edit
            // type.
            std::vector<int> boxes; ///< the controllers selected
            const char* control;
            // Zero picks the first control of that name and type, one the second, passed on to
            // nthChild.
            int occurrence; ///< of controls sharing the name
            Kind kind;
            double value; ///< item index or slider value
            const char* typed;
            // Expected global bytes as offset and value pairs. For example, the pad cases write
            // offset 33 for pad 1 and 41 for pad 2, eight bytes apart, and knobs 1 and 2 write 106
            // and 114.
            std::vector<std::pair<int, int>> bytes; ///< offset, value
            // Checked only after refresh, because a page re-evaluates its enable states when it
            // refreshes, not when a value is set.
            std::vector<std::pair<const char*, bool>> enabled; ///< controls' enable state after the refresh
        };

        // clang-format off
        const Case cases[] {
            { "c#4 in note mode", { firstPadBox }, "NoteCCNumber1", 0, Kind::typed, 0, "c#4", { { 34, 61 } }, {} },
            { "chord note 3 on", { firstPadBox }, "NoteCCNumber3", 0, Kind::value, 60, nullptr, { { 36, 60 } }, {} },
            { "chord note 3 off", { firstPadBox }, "NoteCCNumber3", 0, Kind::value, 128, nullptr, { { 36, 0xff } }, {} },
            { "pad 1 program change", { firstPadBox }, "AssignType", 0, Kind::item, 2, nullptr, { { 33, 0x02 } },
              { { "PadBehavior", false }, { "NoteCCNumber2", false }, { "NoteCCNumber1", true }, { "MIDIChannel", true } } },
            { "pads 1 and 2 no assign", { firstPadBox, firstPadBox + 1 }, "AssignType", 0, Kind::item, 3, nullptr, { { 33, 3 }, { 41, 3 } },
              { { "MIDIChannel", false }, { "NoteCCNumber1", false }, { "PadBehavior", false }, { "AssignType", true } } },
            { "knob 4 disabled", { firstKnobBox + 3 }, "AssignType", 0, Kind::item, 1, nullptr, { { 129, 0x01 } },
              { { "CCNumber", false }, { "LeftValue", false }, { "Transpose", false }, { "MIDIChannel", false }, { "AssignType", true } } },
            { "knobs 1 and 2 CC 74", { firstKnobBox, firstKnobBox + 1 }, "CCNumber", 0, Kind::value, 74, nullptr, { { 106, 74 }, { 114, 74 } }, {} },
            { "touch enabled", { xyPadBox }, "AssignType", 0, Kind::item, 0, nullptr, { { 169, 0 } },
              { { "CCNumber", true }, { "MIDIChannel", true } } },
            { "touch no assign", { xyPadBox }, "AssignType", 0, Kind::item, 1, nullptr, { { 169, 1 } },
              { { "CCNumber", false }, { "MIDIChannel", true } } },
            { "X axis no assign", { xyPadBox }, "TouchAssignType", 0, Kind::item, 1, nullptr, { { 173, 1 } },
              { { "XLeftValue", false }, { "MIDIChannel", true } } },
            { "Y axis no assign too", { xyPadBox }, "TouchAssignType", 1, Kind::item, 1, nullptr, { { 177, 1 } },
              { { "YRightValue", false }, { "MIDIChannel", false } } },
            { "modulation disabled", { pitchModBox }, "AssignType", 0, Kind::item, 1, nullptr, { { 184, 1 } },
              { { "CCNumber", false }, { "MaxValue", false } } },
            { "touch scale Y disabled", { touchScaleBox }, "YAssignType", 0, Kind::item, 1, nullptr, { { 193, 1 } },
              { { "YCCNumber", false }, { "MIDIChannel", true } } },
            { "sustain note", { sustainBox }, "AssignType", 0, Kind::item, 1, nullptr, { { 201, 1 } },
              { { "MIDIChannel", true }, { "CCNumber", true }, { "OffValue", true }, { "OnValue", true }, { "Behavior", true } } },
            { "sustain no assign", { sustainBox }, "AssignType", 0, Kind::item, 2, nullptr, { { 201, 2 } },
              { { "MIDIChannel", false }, { "OffValue", false }, { "Behavior", false } } },
            { "keyboard channel 1", { 1 }, "MIDIChannel", 0, Kind::item, 0, nullptr, { { 16, 0 } }, {} },
            { "chord pad channel 1", { chordPadBox }, "MIDIChannel", 0, Kind::item, 0, nullptr, { { 96, 0 } }, {} },
        };
        // clang-format on

        for (const auto& c : cases)
        {
            // The trace names the case, since several cases touch the same control names.
            SCOPED_TRACE (c.what);
            // Each selected box contributes its ParameterInformation. A two-box case must
            // therefore write the byte of each box from a single control change.
            juce::Array<ParameterInformation*> targets;
            for (const int box : c.boxes)
                targets.add (controller (box));
            // The edit type comes from the first box only. Multi-box cases always select boxes of
            // one kind, so the page matches all of them.
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (controller (c.boxes.front())->editType, targets));
            ASSERT_NE (page, nullptr);
            // Clearing first means the transaction count and undo description below reflect this
            // case's change alone.
            undo.clearUndoHistory();

            // Every branch notifies synchronously, so the page's listener writes the data before
            // the byte checks run.
            switch (c.kind)
            {
                case Kind::item:
                    // The stored value is an item index. For "pad 1 program change", index 2
                    // stores 0x02 at offset 33.
                    nthChild<juce::ComboBox> (*page, c.control, c.occurrence).setSelectedItemIndex ((int) c.value, juce::sendNotificationSync);
                    break;
                case Kind::value:
                    // A plain slider value is written as is, except where the table shows
                    // otherwise. For chord note 3, 60 stores 60, while 128 stores 0xff, the off
                    // value.
                    nthChild<juce::Slider> (*page, c.control, c.occurrence).setValue (c.value, juce::sendNotificationSync);
                    break;
                case Kind::typed:
                {
                    auto& slider = nthChild<juce::Slider> (*page, c.control, c.occurrence);
                    // The text goes through the slider's own parsing, so c#4 becomes 61 at offset
                    // 34 exactly as a user's typed entry would.
                    slider.setValue (slider.getValueFromText (c.typed), juce::sendNotificationSync);
                    break;
                }
            }

            // Every listed byte is checked. Bytes not listed are not checked, so an edit may also
            // touch other bytes.
            for (const auto& [offset, value] : c.bytes)
                EXPECT_EQ (byteAt (offset), value) << "byte " << offset;
            // One action per selected controller, all in one transaction. For example, pads 1 and
            // 2 give two actions and one undo step.
            EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), (int) c.boxes.size());
            // Every case, whatever the page, records under the same undo description.
            EXPECT_EQ (undo.getUndoDescription(), "SetParameterByEditPage");

            // After the refresh, the enable states depend on all data so far. The "Y axis no
            // assign too" case expects MIDIChannel disabled only because the previous case had
            // already turned the X axis off; after X alone it was still enabled.
            refresh (*page);
            for (const auto& [name, enabled] : c.enabled)
                EXPECT_EQ (getChild<juce::Component> (*page, name).isEnabled(), enabled) << name;
        }
    }

    // Checks how the trigger-pad page shows numbers for a note-mode pad, then for two pads whose
    // assign types disagree.
    TEST_F (Q2110EditorTest, ThePadPageShowsChordNotesOffAndNotesWhileThePadPlaysNotes)
    {
        // The page is built straight from a target list; targetsOf wraps the given controllers for
        // the constructor.
        Q2110TriggerPadEditComponent page (targetsOf ({ controller (firstPadBox) }));
        const auto& sliders = page.getNumberSliders();
        // In note mode the first number slider shows a note name, G2, the same note the panel box
        // showed.
        EXPECT_TRUE (sliders[0]->isNoteMode());
        EXPECT_EQ (sliders[0]->getTextFromValue (sliders[0]->getValue()), "G2");
        // The second slider, chord note 2, reads "---" on the factory data, the text the slider
        // gives for the off value.
        EXPECT_EQ (sliders[1]->getTextFromValue (sliders[1]->getValue()), "---");
        // Whatever its mode, the slider must not be showing a playable note: either it is not in
        // note mode, or its value is 128 or above.
        EXPECT_FALSE (sliders[1]->isNoteMode() && sliders[1]->getValue() < 128);

        // Pads that disagree act as control change: numbers plain, chord notes off.
        set (triggerPad, padAssignType, padControlChange);
        // After the set above, the first two pads no longer share an assign type. The page then
        // falls back to control-change behaviour for the pair.
        Q2110TriggerPadEditComponent both (targetsOf ({ controller (firstPadBox), controller (firstPadBox + 1) }));
        EXPECT_TRUE (getChild<juce::Component> (both, "PadBehavior").isEnabled());
        EXPECT_FALSE (getChild<juce::Component> (both, "NoteCCNumber2").isEnabled());
        // Index -1 means the combo box shows no item, since the pads' assign types differ.
        EXPECT_EQ (getChild<juce::ComboBox> (both, "AssignType").getSelectedItemIndex(), -1);
    }

    //==============================================================================
    TEST_F (Q2110EditorTest, TheWindowHasThreeTabsAndTheCalibrationWhileCtrlAndShiftAreHeld)
    {
        {
            // Built with no override installed, so only the three standard tabs appear.
            Q2110GlobalEditComponent window;
            EXPECT_EQ (window.getTabs().getTabNames(), juce::StringArray ({ "Common", "Controller", "Power Management" }));
            // The window's bounds are 600 by 400 from the origin.
            EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (600, 400));
        }
        // Ctrl alone and Shift alone are each tried; neither adds a fourth tab.
        for (const int held : { (int) juce::ModifierKeys::ctrlModifier, (int) juce::ModifierKeys::shiftModifier })
        {
            const HeldKeys keys (held);
            Q2110GlobalEditComponent window;
            EXPECT_EQ (window.getTabs().getNumTabs(), 3) << held;
        }
        // Alt held as well does not stop Ctrl and Shift from adding the Calibration tab.
        const HeldKeys keys (ctrlAndShift | juce::ModifierKeys::altModifier);
        Q2110GlobalEditComponent window;
        EXPECT_EQ (window.getTabs().getTabNames(), juce::StringArray ({ "Common", "Controller", "Power Management", "Calibration" }));
        // The fourth tab's content must be the calibration page class itself, which is what pageOf
        // casts to in the calibration tests.
        EXPECT_NE (dynamic_cast<Q2110GlobalCalibrationEditComponent*> (window.getTabs().getTabContentComponent (3)), nullptr);
    }

    TEST_F (Q2110EditorTest, GlobalPagesShowTheFactoryDataAndWriteDirectly)
    {
        // All three global pages come from one window, so changes on one page can reach another
        // through the document's change message.
        Q2110GlobalEditComponent window;
        auto& common = pageOf<Q2110GlobalCommonEditComponent> (window, 0);
        auto& controls = pageOf<Q2110GlobalControllerEditComponent> (window, 1);
        auto& power = pageOf<Q2110GlobalPowerManagementEditComponent> (window, 2);

        // The channel box lists 16 items and shows 1 on the factory data.
        EXPECT_EQ (getChild<juce::ComboBox> (common, "MIDIChannel").getText(), "1");
        EXPECT_EQ (getChild<juce::ComboBox> (common, "MIDIChannel").getNumItems(), 16);
        EXPECT_EQ (getChild<juce::ComboBox> (common, "ClockSource").getText(), "Auto");
        EXPECT_EQ (getChild<juce::ComboBox> (common, "BatteryType").getText(), "Alkaline");
        EXPECT_EQ (common.getTempoSlider().getValue(), 120.0);
        EXPECT_EQ (getChild<juce::TextEditor> (common, "DeviceName").getText(), "Brasko Studio");
        EXPECT_EQ (getChild<juce::TextEditor> (common, "DeviceName").getCaretPosition(), 0);
        EXPECT_EQ (getChild<juce::ComboBox> (controls, "KeyVelocityCurve").getText(), "Normal");
        // Under the Normal key curve the constant-velocity slider is disabled. The Const case
        // below enables it once the change message has been handled.
        EXPECT_FALSE (getChild<juce::Slider> (controls, "KeyConstVelocityValue").isEnabled());
        EXPECT_EQ (getChild<juce::Slider> (controls, "padSensitivity").getValue(), 1.0);
        EXPECT_EQ (getChild<juce::ComboBox> (controls, "TouchPad Return Speed").getText(), "Normal");
        EXPECT_EQ (getChild<juce::Slider> (controls, "Chord Pad Octave Offset").getValue(), 0.0);
        EXPECT_EQ (getChild<juce::Slider> (power, "USBLEDBrightness").getValue(), 3.0);
        EXPECT_EQ (getChild<juce::Slider> (power, "BatteryLEDBrightness").getValue(), 2.0);
        EXPECT_EQ (getChild<juce::ComboBox> (power, "BatteryAutoPowerSave").getText(), "2 hours");
        EXPECT_EQ (getChild<juce::ComboBox> (power, "USBLEDIllumination").getText(), "Enable");

        // Global page cases have no undo check: these controls write straight into the global
        // buffer.
        struct Case
        {
            const char* what;
            juce::Component* page;
            const char* control;
            double value; ///< item index or slider value
            std::vector<std::pair<int, int>> bytes;
        };

        // clang-format off
        const Case cases[] {
            { "tempo 20.0",        &common,   "PadConstVelocityValue", 20.0,  { { 57, 0xC8 }, { 58, 0x00 } } },
            { "tempo 120.0",       &common,   "PadConstVelocityValue", 120.0, { { 57, 0xB0 }, { 58, 0x04 } } },
            { "tempo 250.5",       &common,   "PadConstVelocityValue", 250.5, { { 57, 0xC9 }, { 58, 0x09 } } },
            { "tempo 300.0",       &common,   "PadConstVelocityValue", 300.0, { { 57, 0xB8 }, { 58, 0x0B } } },
            { "channel 16",        &common,   "MIDIChannel",           15,    { { 0, 15 } } },
            { "Ni-MH",             &common,   "BatteryType",           1,     { { 1, 1 } } },
            { "keyboard Const",    &controls, "KeyVelocityCurve",      5,     { { 48, 0x05 } } },
            { "sensitivity 1",     &controls, "padSensitivity",        1,     { { 52, 0x00 } } },
            { "sensitivity 3",     &controls, "padSensitivity",        3,     { { 52, 0x02 } } },
            { "chord octave -2",   &controls, "Chord Pad Octave Offset", -2,  { { 40, 0x3E } } },
            { "easy scale +2",     &controls, "Easy Scale Octave Offset", 2,  { { 41, 0x42 } } },
            { "note-on 100",       &controls, "NoteOnVelocity",        100,   { { 53, 100 } } },
            { "return slow",       &controls, "TouchPad Return Speed", 3,     { { 54, 3 } } },
            { "battery bright 3",  &power,    "BatteryLEDBrightness",  3,     { { 82, 0x02 } } },
            { "4 hours",           &power,    "BatteryAutoPowerSave",  4,     { { 80, 0x04 } } },
            { "USB eco mode",      &power,    "USB LED Animation Level", 1,   { { 76, 1 } } },
            { "battery eco mode",  &power,    "Battery LED Animation Level", 1, { { 84, 1 } } },
            { "USB auto LED off",  &power,    "USBAutoLEDOff",         1,     { { 73, 1 } } },
        };
        // clang-format on

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // A combo box of that name takes priority; otherwise the control must be a slider. A
            // name shared by both types would therefore always select the combo box.
            if (auto* box = test_support::findChild<juce::ComboBox> (*c.page, c.control))
                box->setSelectedItemIndex ((int) c.value, juce::sendNotificationSync);
            else
                getChild<juce::Slider> (*c.page, c.control).setValue (c.value, juce::sendNotificationSync);
            // Bytes are read right after the synchronous notification, so each write must happen
            // inside the control's own listener.
            for (const auto& [offset, value] : c.bytes)
                EXPECT_EQ (globalByte (offset), value) << "byte " << offset;
            // The flag is set by the earliest case and never reset within the loop, so only that
            // first case really proves the flag is raised.
            EXPECT_TRUE (document().globalModified);
        }
        // Byte 72 is still zero after every case above has run.
        EXPECT_EQ (globalByte (72), 0x00) << "no control writes the USB auto power off";
        // No global control above, not even a multi-byte tempo write, leaves an undo step.
        EXPECT_FALSE (undo.canUndo()) << "global values are not undoable";

        // The constant velocity follows the curve once the data-changed message is in.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return getChild<juce::Slider> (controls, "KeyConstVelocityValue").isEnabled(); }));
        // The pad constant-velocity slider stays disabled, since only the keyboard curve was
        // changed.
        EXPECT_FALSE (getChild<juce::Slider> (controls, "PadConstVelocityValue").isEnabled());

        // Every step of 0.1 BPM is its own number of tenths.
        auto& tempo = common.getTempoSlider();
        // n runs from 0 to 2800, so the tempo runs from 20.0 to 300.0 BPM. 20.0 + n * 0.1 can fall
        // just below the exact tenth in binary, so the stored count must come out at exactly 200 +
        // n for every step. For example, n = 1000 gives 120.0 and 1200.
        for (int n = 0; n <= 2800; ++n)
        {
            tempo.setValue (20.0 + n * 0.1, juce::sendNotificationSync);
            // Rebuilds the value from the two bytes, high byte times 256 plus low byte, matching
            // the pairs in the case table.
            const int stored = globalByte (58) * 256 + globalByte (57);
            // Stops at the first mismatch, so one faulty rounding produces one failure instead of
            // thousands.
            if (stored != 200 + n)
            {
                ADD_FAILURE() << "tempo " << (20.0 + n * 0.1) << " stored " << stored;
                break;
            }
        }
    }

    TEST_F (Q2110EditorTest, StoredValuesWithoutAnItemOrOutOfRangeShowWithoutChangingTheData)
    {
        // Writing through the raw pointer bypasses undo and the modified flag, putting values into
        // the document that no control could have written.
        auto* global = document().getGlobalData()->getData();
        global[56] = 3; // a clock source the box does not offer
        global[57] = 0x10; // 1.6 BPM
        global[58] = 0x00;
        global[74] = 5; // a brightness past 3
        // The snapshot covers the first 128 bytes, taken after the edits but before any page
        // exists. Any write the pages make while being built or refreshed would show up as a
        // difference.
        const auto before = globalBytes (0, 128);

        // The window is built on the altered data; its pages read the values while they are being
        // constructed.
        Q2110GlobalEditComponent window;
        auto& common = pageOf<Q2110GlobalCommonEditComponent> (window, 0);
        auto& power = pageOf<Q2110GlobalPowerManagementEditComponent> (window, 2);
        // A stored value with no matching item leaves the box showing no text, rather than a
        // nearby item.
        EXPECT_EQ (getChild<juce::ComboBox> (common, "ClockSource").getText(), juce::String());
        // The stored 16 tenths is below the slider's range, so the slider shows its 20.0 minimum.
        EXPECT_EQ (common.getTempoSlider().getValue(), 20.0);
        // A brightness past the range shows as the 3.0 maximum.
        EXPECT_EQ (getChild<juce::Slider> (power, "USBLEDBrightness").getValue(), 3.0);
        // Posted messages are delivered first, so a write a page had only queued would still be
        // caught by the comparison.
        test_support::deliverPosted();
        // Showing a clamped or unlisted value must not write it back: all 128 bytes are as they
        // were before the window.
        EXPECT_EQ (globalBytes (0, 128), before);
        // Nothing marks the global data modified, not even the pages' own refresh.
        EXPECT_FALSE (document().globalModified);
    }

    TEST_F (Q2110EditorTest, RenamingTheDeviceIsTheOneUndoableGlobalEdit)
    {
        // The factory name field, 26 bytes from offset 8 up to 34, is kept for comparing after the
        // undo.
        const auto factory = globalBytes (8, 34);
        Q2110GlobalEditComponent window;
        // The name editor sits on the common page, the window's first tab.
        auto& name = getChild<juce::TextEditor> (pageOf<Q2110GlobalCommonEditComponent> (window, 0), "DeviceName");

        // The editor tells of the change through the message loop.
        name.setText ("Stage", true);
        // The pump waits only for the first byte to change. The full field is checked below, once
        // the edit has arrived.
        ASSERT_TRUE (test_support::pumpUntil ([this] { return globalBytes (8, 9).front() == 'S'; }));
        // The five bytes the typed name writes.
        std::vector<juce::uint8> stage { 0x53, 0x74, 0x61, 0x67, 0x65 };
        // Twenty-one bytes of 0x20 follow, filling the 26-byte field. A shorter name is padded,
        // not ended early.
        stage.insert (stage.end(), 21, 0x20);
        EXPECT_EQ (globalBytes (8, 34), stage);
        // Unlike every other global control, the rename goes through the undo manager.
        EXPECT_EQ (undo.getUndoDescription(), "SetDeviceName");
        // A single undo must restore all 26 bytes.
        ASSERT_TRUE (undo.undo());
        // Nothing is left to undo, so the rename was recorded as one action.
        EXPECT_FALSE (undo.canUndo()) << "one step";
        // The undo brings back the exact factory bytes, padding included.
        EXPECT_EQ (globalBytes (8, 34), factory);
    }

    //==============================================================================
    TEST_F (Q2110EditorTest, InJapaneseThePagesThatTranslateShowNoEnglishWord)
    {
        // Installs the Japanese framework translation for the pages built below. release() hands
        // ownership of the mappings to the framework.
        juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation ("ja").release());

        // Gathers every text the pages show: the drawn text, plus each combo box item, since items
        // are not drawn while a list is closed.
        juce::StringArray shown;
        // Collects one page's text. Only direct children are searched for combo boxes.
        const auto collect = [&shown] (juce::Component& page) {
            // drawn_text::of returns what the page draws as a single string, added as one entry.
            shown.add (drawn_text::of (page));
            for (auto* child : page.getChildren())
                if (auto* box = dynamic_cast<juce::ComboBox*> (child))
                    for (int i = 0; i < box->getNumItems(); ++i)
                        shown.add (box->getItemText (i));
        };

        {
            // The pages live only in this block, so they are destroyed while the translation is
            // still installed.
            Q2110CommonEditComponent commonPage (targetsOf ({ controller (0) }));
            Q2110ChordScaleEditComponent chord (targetsOf ({ controller (chordPadBox) }));
            Q2110ButtonEditComponent button (targetsOf ({ controller (sustainBox) }));
            Q2110GlobalEditComponent window;
            // Three scene pages and the three standard global tabs. The Calibration tab is absent,
            // since no keys are held.
            for (auto* page : std::initializer_list<juce::Component*> { &commonPage, &chord, &button, window.getTabs().getTabContentComponent (0),
                                                                        window.getTabs().getTabContentComponent (1),
                                                                        window.getTabs().getTabContentComponent (2) })
                collect (*page);
        }
        // Removes the translation so later tests build their pages in English.
        juce::LocalisedStrings::setCurrentMappings (nullptr);

        // Counts the non-empty texts that were looked at, so an empty collection cannot pass for a
        // translated one.
        int looked = 0;
        // Each text is copied by value, so the replacements below change only the copy.
        for (auto text : shown)
        {
            // MIDI, BPM, USB, LED, CC and the battery's "Ni-MH" read the same
            // in both languages.
            for (const char* same : { "MIDI", "BPM", "USB", "LED", "Ni-MH", "CC" })
                text = text.replace (same, " ");
            // Length of the current run of Latin letters.
            int run = 0;
            // The appended space ends the last run, so a word at the very end is still judged.
            for (const auto character : text + " ")
            {
                // Only ASCII letters count. Digits, punctuation and Japanese characters all end a
                // run.
                const bool latin = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
                // A run of two or more letters counts as an English word. For example, "Max"
                // reaches a run of 3 and fails, while a single X or Y passes.
                if (! latin && run >= 2)
                    ADD_FAILURE() << "an English word in \"" << text << "\"";
                // Any character other than a letter resets the run.
                run = latin ? run + 1 : 0;
            }
            // An entry that was left empty after the replacements does not count towards the
            // total.
            looked += text.isNotEmpty() ? 1 : 0;
        }
        // More than thirty texts must have been looked at, so the collect step really reached the
        // pages' words.
        EXPECT_GT (looked, 30);
    }
}

namespace q2110_editor_test
{
    namespace
    {
        /** The calibration page against the emulated Q2110 of channel 4: the
            master ports the rig plays, the device on ports of its own, a
            calibration of the test's own (state 6 lasts for the program). */
        struct CalibrationPageTest : Q2110EditorTest
        {
            // Members are built first in declaration order: backend, scoped backend, device,
            // emulated environment, master, clock, calibration. The body then creates the master
            // ports and the rig's port wrapper, makes this test's controller the instance the page
            // uses, and points the current device environment at the emulated device.
            CalibrationPageTest()
            {
                // The master must exist before MasterPorts wraps it.
                master.Create ("master");
                ports = std::make_unique<q2110_calibration_rig::MasterPorts> (master);
                // From here on the calibration page drives this fixture's controller, so its state
                // can be read directly with getState.
                Calibration::useInstanceForTesting (&calibration);
                // The page's device commands go to the emulated device's ports rather than the
                // base environment's.
                setCurrentDeviceEnvironment (&emulated);
            }

            // Tears down in reverse of setup. Listening stops and the instance is removed first,
            // so no later message reaches a controller about to be destroyed.
            ~CalibrationPageTest() override
            {
                calibration.stopListening();
                Calibration::useInstanceForTesting (nullptr);
                // Points back at the base fixture's environment before posted messages run, so
                // none of them reach the emulated one.
                setCurrentDeviceEnvironment (environment.get());
                // Delivers what is still queued while the ports and master exist; only then are
                // they destroyed.
                test_support::deliverPosted();
                ports.reset();
                master.Destroy();
            }

            using Calibration = Q2110CalibStateController;
            using Failure = Calibration::Failure;

            // Pumps the message loop until the controller reaches the given state. It returns
            // false instead of hanging if the state never comes.
            bool reach (int state)
            {
                // Compares the controller's state, not the page's text. The text follows later,
                // through a posted message.
                return test_support::pumpUntil ([this, state] { return calibration.getState() == state; });
            }

            // The device's record of the calibration steps it has received. An absent block reads
            // as empty, so a device that was never reached gives {}.
            std::vector<std::uint8_t> steps() const
            {
                return device.getMemoryBlock ("calibration steps").value_or (std::vector<std::uint8_t> {});
            }

            // Shared between the fixture and the scoped backend, which installs it as the MIDI
            // backend for the fixture's life.
            std::shared_ptr<platform::midi::EmulatedMidiBackend> backend = std::make_shared<platform::midi::EmulatedMidiBackend>();
            platform::midi::ScopedBackend scopedBackend { backend };
            // The in-process device runs on this backend with its own editor ports; the tests read
            // its memory blocks and inject faults through it.
            emulator::InProcessDevice device { *backend, emulator::makeDeviceSettings ("Q2110", 3), 2 };
            // Identifies the emulated device by its editor input and output names, so commands go
            // to those ports.
            DeviceEnvironment emulated { DeviceId (model_traits::q2110.modelId, true, 0, device.getEditorInputName(), 0, device.getEditorOutputName(), 1, 0, 0) };
            CVWBMidi master;
            std::unique_ptr<q2110_calibration_rig::MasterPorts> ports;
            // The timeout tests advance this clock by hand, so a command times out only when a
            // test says so.
            command_tests::SteppedCommandClock clock; // the device commands', which the calibration goes by
            // Declared last, so it is built after the device and clock it depends on and destroyed
            // before them.
            Calibration calibration;
        };

        /** Waits until Next takes a click: the device has answered, and the
            prompt that followed has been shown for a double click's time. */
        bool nextTakesClicks (Q2110GlobalCalibrationEditComponent& page)
        {
            // Pumps until the page enables Next. The page enables it only after an answer and the
            // settling delay, so this waits on both.
            return test_support::pumpUntil ([&page] { return page.getStartNextButton().isEnabled(); });
        }

        // True only if every button of the window is enabled. Null entries are skipped. The
        // calibration tests expect the window's buttons disabled while a calibration runs.
        bool windowButtonsEnabled (Q2110GlobalEditComponent& window)
        {
            for (auto* button : window.getButtons().getButtons())
                if (button != nullptr && ! button->isEnabled())
                    return false;
            return true;
        }
    }

    // Walks the page from idle through both corners to done, checking text, marker, buttons and
    // the steps the device received at each state.
    TEST_F (CalibrationPageTest, ThePageFollowsEachStateToTheEnd)
    {
        // Ctrl and Shift held while the window is built, which adds the Calibration tab at index
        // 3.
        const HeldKeys keys (ctrlAndShift);
        Q2110GlobalEditComponent window;
        auto& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);

        // One state of the walk. The marker is the corner shown, with -1 meaning none.
        struct Row
        {
            const char* what;
            int state;
            const char* line1;
            const char* line2;
            int marker;
            bool startNext, cancel, windowButtons;
            // The steps accumulate: Start sends 1, the first Next sends 2, and the second Next
            // sends both 3 and 4.
            std::vector<std::uint8_t> steps; ///< that the device has received
        };
        // clang-format off
        const Row rows[] {
            { "before Start", Calibration::idle,
              "If your input in the touch pad is not detected as you expect, you should calibrate the touch pad.",
              "To start calibration, click the Start button.", -1, true, false, true, {} },
            { "Start", Calibration::waitingForTopLeft,
              "Touch the top-left corner of the touch pad, and click the Next button.", "", 0, true, true, false, { 1 } },
            { "Next", Calibration::waitingForBottomRight,
              "Touch the bottom-right corner of the touch pad, and click the Next button.", "", 1, true, true, false, { 1, 2 } },
            { "Next", Calibration::done, "Calibration completed.", "Please reboot the Brasko Studio to enable calibration.", -1,
              false, false, true, { 1, 2, 3, 4 } },
        };
        // clang-format on

        for (const auto& row : rows)
        {
            // Every row after the first is traced as Start or Next, so the trace also carries the
            // row's expected first line.
            SCOPED_TRACE (row.what);
            // The idle row checks the page as built; every other row clicks first.
            if (row.state != Calibration::idle)
            {
                // triggerClick calls the button's handler directly, with no mouse event and no
                // double-click timing.
                page.getStartNextButton().triggerClick();
                // The controller's state is reached first; the page's text changes only when it
                // handles the posted message.
                ASSERT_TRUE (reach (row.state));
                // The page follows on the message the change posted.
                EXPECT_TRUE (test_support::pumpUntil ([&] { return page.getLine (0).getText() == row.line1; }));
            }
            // Checked again outside the pump, so the idle row, which does not pump, is covered
            // too.
            EXPECT_EQ (page.getLine (0).getText(), row.line1);
            EXPECT_EQ (page.getLine (1).getText(), row.line2);
            EXPECT_EQ (page.getMarkerShown(), row.marker);
            // A new prompt takes clicks once it has been shown a double click's time.
            if (row.startNext)
            {
                // Next is waited for only where it should end up enabled. At done it stays
                // disabled, so waiting there would only time out.
                EXPECT_TRUE (nextTakesClicks (page));
            }
            EXPECT_EQ (page.getStartNextButton().isEnabled(), row.startNext);
            EXPECT_EQ (page.getCancelButton().isEnabled(), row.cancel);
            // The window's own buttons are disabled while a calibration runs and enabled at idle
            // and done.
            EXPECT_EQ (windowButtonsEnabled (window), row.windowButtons);
            // Steps are compared after the page has caught up, so they match what the device has
            // recorded by then.
            EXPECT_EQ (steps(), row.steps);
        }
        // Once done, the master ports are no longer claimed, after messages are pumped.
        EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; })) << "the ports let go";
    }

    // Sends two clicks on Next at each prompt before the device can answer, and expects each step
    // to be sent exactly once.
    TEST_F (CalibrationPageTest, ADoubleClickAtEachCornerSendsEachStepOnce)
    {
        // The second click of each pair comes before the device has answered
        // the first: it finds Next disabled and does nothing.
        const HeldKeys keys (ctrlAndShift);
        // The window is built under the held keys, so tab 3 is the calibration page.
        Q2110GlobalEditComponent window;
        auto& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);
        // The state each pair of clicks leads to, with the first line the page then shows. The
        // last pair, at the bottom-right corner, leads to done.
        const std::pair<int, const char*> corners[] {
            { Calibration::waitingForTopLeft, "Touch the top-left corner of the touch pad, and click the Next button." },
            { Calibration::waitingForBottomRight, "Touch the bottom-right corner of the touch pad, and click the Next button." },
            { Calibration::done, "Calibration completed." },
        };
        // Each pass waits for Next, clicks twice, then waits for both the state and the words.
        for (const auto& [reached, line1] : corners)
        {
            SCOPED_TRACE (line1);
            // Each pair starts only once Next takes clicks, so the first click of every pair is
            // accepted.
            ASSERT_TRUE (nextTakesClicks (page));
            // The device is held while both clicks are handled: a device that
            // answered between them would make the second a click of its own.
            device.withMemory ([&page] (auto&) {
                // The first click sends the step and disables Next while the answer is pending.
                page.getStartNextButton().triggerClick();
                // The second click finds Next disabled and sends nothing.
                page.getStartNextButton().triggerClick();
                // Messages are delivered while the device is still held, so anything the two
                // clicks posted is handled before it can answer.
                test_support::deliverPosted();
            });
            // The withMemory hold has ended, so the device can now answer and the controller moves
            // on.
            ASSERT_TRUE (reach (reached));
            // Next stays disabled at the end, so only the page's words say it
            // has followed the change.
            EXPECT_TRUE (test_support::pumpUntil ([&] { return page.getLine (0).getText() == line1; }));
        }
        // At done, Next stays disabled after the last pair.
        EXPECT_FALSE (page.getStartNextButton().isEnabled());
        // Each step was sent once, despite six clicks in total.
        EXPECT_EQ (steps(), (std::vector<std::uint8_t> { 1, 2, 3, 4 }));
        // At done, the ports are no longer claimed once messages are pumped.
        EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; })) << "the ports let go";
    }

    namespace
    {
        /** A press and release of the left button in the middle of `c`
            through its window, at `time` by the events' own clock, as the
            window system reports a user's click. */
        void clickThroughWindow (juce::Component& c, juce::int64 time)
        {
            // The component must be on the desktop to have a peer; ShownCalibrationWindow puts it
            // there.
            auto* peer = c.getPeer();
            ASSERT_NE (peer, nullptr);
            // The button's centre, converted to the coordinates of the peer's top-level component,
            // where peer events are placed.
            const auto spot = peer->getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
            // Three events at the same spot and time: one with no buttons held, one with the left
            // button down, and one with it released again. The framework sees a press and a
            // release, a click carrying the given event time.
            for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, spot, mods, juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, time);
        }

        /** The global window on the screen with its Calibration page in front. */
        struct ShownCalibrationWindow
        {
            // Members are initialised first: the held keys, then the window built under them, then
            // references to the calibration page and its Next button.
            ShownCalibrationWindow()
            {
                // Puts the Calibration tab in front before showing, so the button to click is the
                // one on screen.
                window.getTabs().setCurrentTabIndex (3);
                window.setVisible (true);
                // Adding to the desktop gives the window a peer, which clickThroughWindow sends
                // its events through.
                window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            }

            // Declared before the window so the keys are held while the window is built; the
            // declaration order here is the construction order.
            const HeldKeys keys { ctrlAndShift };
            Q2110GlobalEditComponent window;
            // The page can be looked up as soon as the window exists, since the tabs are built in
            // the window's constructor.
            Q2110GlobalCalibrationEditComponent& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);
            juce::Button& next = page.getStartNextButton();
        };

        /** The framework's double-click time for as long as it lives. */
        struct DoubleClickTime
        {
            // The member initialiser for saved runs before this body, so it holds the previous
            // timeout when the new one is set.
            explicit DoubleClickTime (int ms) { juce::MouseEvent::setDoubleClickTimeout (ms); }
            // Puts back the timeout that was in force before, whatever a test did in between.
            ~DoubleClickTime() { juce::MouseEvent::setDoubleClickTimeout (saved); }
            const int saved = juce::MouseEvent::getDoubleClickTimeout();
        };

        /** Milliseconds `extra` longer than the steady clock has run, which
            on Linux is since the machine started: a freshly started
            machine's case on any machine up for less than twelve days. At
            most half the largest int: the framework doubles it for a triple
            click. */
        int longerThanTheSteadyClockHasRun (std::chrono::milliseconds extra)
        {
            // Milliseconds since the steady clock's epoch, the run time the comment above refers
            // to.
            const auto run = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now().time_since_epoch());
            // Capped at INT_MAX / 2, which is 1073741823 ms, about 12.4 days. For example, a
            // machine up for 5 days gives about 432,000,000 plus 600,000 for ten minutes, well
            // under the cap.
            return (int) std::min<std::int64_t> ((run + extra).count(), std::numeric_limits<int>::max() / 2);
        }
    }

    // Clicks through the real window with event times. The second click of a double click at the
    // top-left corner must not also answer the bottom-right prompt.
    TEST_F (CalibrationPageTest, TheSecondClickOfADoubleClickIsNotANextOfItsOwn)
    {
        // The device answers at once, so the second click of a double click
        // at the top-left corner comes after the bottom-right prompt has
        // shown. By the clicks' own times it is still the first one's double
        // click, however late the program handles it: here, once the new
        // prompt takes clicks.
        ShownCalibrationWindow shown;
        // The page and its Next button come from the window already on screen.
        auto& page = shown.page;
        auto& next = shown.next;
        // Start goes through triggerClick, since only the later clicks need event times.
        next.triggerClick();
        ASSERT_TRUE (reach (Calibration::waitingForTopLeft));
        // The first prompt must take clicks before the timed click below, or that click would find
        // Next disabled for a different reason.
        ASSERT_TRUE (nextTakesClicks (page));

        // The first click's time, from which the second click's time is derived.
        const auto first = juce::Time::currentTimeMillis();
        // A first click at the top-left corner, which sends step 2.
        clickThroughWindow (next, first);
        ASSERT_TRUE (reach (Calibration::waitingForBottomRight));
        // The bottom-right prompt now takes clicks, so only its event time can tell the second
        // click apart.
        ASSERT_TRUE (nextTakesClicks (page));
        // Stamped 80 ms after the first click, which is within the double-click time as long as
        // that time exceeds 80 ms. The page treats it as the second half of the first click.
        clickThroughWindow (next, first + 80);
        // Any message the click might have posted is delivered before the checks.
        test_support::deliverPosted();
        // Steps 3 and 4 must not have been sent.
        EXPECT_EQ (steps(), (std::vector<std::uint8_t> { 1, 2 }));
        EXPECT_EQ (calibration.getState(), Calibration::waitingForBottomRight);
        // No command is pending, so the second click did not reach the device at all.
        EXPECT_FALSE (calibration.isAwaitingAnswer());

        // A click of its own at the bottom-right prompt goes on.
        clickThroughWindow (next, first + 80 + juce::MouseEvent::getDoubleClickTimeout() + 1);
        // That click sends the bottom-right steps and finishes the calibration.
        ASSERT_TRUE (reach (Calibration::done));
        EXPECT_EQ (steps(), (std::vector<std::uint8_t> { 1, 2, 3, 4 }));
        // After done, the master ports are released once messages are pumped.
        EXPECT_TRUE (test_support::pumpUntil ([this] { return ! ports->claimed; })) << "the ports let go";
    }

    TEST_F (CalibrationPageTest, ANewPromptTakesNoClickForADoubleClicksTime)
    {
        // A double-click time no test outlasts: the prompt is still new when
        // the click comes, however busy the machine. And longer than the
        // machine has been up, as it is right after a start: the first
        // prompt has no time to settle from, not the clock's zero.
        auto time = std::make_unique<DoubleClickTime> (longerThanTheSteadyClockHasRun (std::chrono::minutes (10)));
        // The window is built after the timeout was raised, so the page works with the long time
        // from the start.
        ShownCalibrationWindow shown;
        auto& page = shown.page;
        auto& next = shown.next;
        // Next is enabled at once even with the huge timeout, since the first prompt has no
        // earlier change to settle from.
        ASSERT_TRUE (next.isEnabled()) << "the page's first prompt has been there all along";

        // triggerClick starts the calibration without a mouse event.
        next.triggerClick();
        ASSERT_TRUE (reach (Calibration::waitingForTopLeft));
        // Marker 0 shows that the page has handled the change to the top-left prompt.
        ASSERT_TRUE (test_support::pumpUntil ([&] { return page.getMarkerShown() == 0; }));
        // With a timeout longer than the test can run, the new prompt keeps Next disabled.
        EXPECT_FALSE (next.isEnabled());
        // Even a click stamped twice the timeout ahead is refused while Next is disabled.
        clickThroughWindow (next, juce::Time::currentTimeMillis() + 2 * juce::MouseEvent::getDoubleClickTimeout());
        // Any message the click posted is delivered before the steps are read.
        test_support::deliverPosted();
        // Only step 1 has been sent; the click at the new prompt sent nothing.
        EXPECT_EQ (steps(), (std::vector<std::uint8_t> { 1 }));

        // With the usual time the prompt has settled; the page looks again
        // at its next change.
        time.reset();
        ::postMessage (new Message4Param (MessageType::calibrationChanged));
        // The posted calibrationChanged message makes the page look again. With the usual timeout
        // restored, the prompt has settled and Next becomes enabled.
        ASSERT_TRUE (nextTakesClicks (page));
        // Now the click is accepted and sends step 2.
        next.triggerClick();
        ASSERT_TRUE (reach (Calibration::waitingForBottomRight));
        // Exactly one more step reached the device.
        EXPECT_EQ (steps(), (std::vector<std::uint8_t> { 1, 2 }));
    }

    TEST_F (CalibrationPageTest, ARefusalSilenceOrAGoneDeviceIsSaidInWordsAndCancelEndsIt)
    {
        // One failure case: the fault given to the device, whether Next is clicked at the top-left
        // corner, a step run after that, and the first line expected.
        struct Row
        {
            const char* what;
            // Edits the device's fault settings before the row's window is built.
            std::function<void (emulator::FaultSettings&)> fault;
            // True for the refused and unanswered rows, where the failure happens in answer to
            // step 2. The gone-device row fails without a second click.
            bool next; ///< pressed at the top-left corner
            // Runs after the clicks and before the page's words are checked. It either leaves
            // things as they are, lets the reply time out, or removes the ports.
            std::function<void (Q2110GlobalCalibrationEditComponent&)> then;
            const char* line1;
        };

        // Checks the waiting state first, then advances the stepped clock by exactly the reply
        // timeout, so the pending command fails as unanswered.
        const auto unanswered = [this] (Q2110GlobalCalibrationEditComponent& page) {
            // While the device has yet to answer, Next is disabled and the
            // corner still shown.
            EXPECT_FALSE (page.getStartNextButton().isEnabled());
            EXPECT_EQ (page.getLine (0).getText(), "Touch the top-left corner of the touch pad, and click the Next button.");
            // The clock moves only here; without this advance the command would keep waiting.
            clock.advance (std::chrono::milliseconds (ConnectionCommandBase::Timing().replyTimeoutMs));
        };
        // Making the editor output's name unreadable is how this row takes the device away.
        const auto portsGo = [this] (Q2110GlobalCalibrationEditComponent&) { backend->setOutputNameReadable (device.getEditorOutputIndex(), false); };

        // clang-format off
        const Row rows[] {
            { "the top-left corner refused",    [] (auto& f) { f.calibrationRefusedStep = 2; },    true,  [] (auto&) {}, "Received an error message..." },
            { "the top-left corner unanswered", [] (auto& f) { f.calibrationUnansweredStep = 2; }, true,  unanswered,    "Timeout..." },
            { "the device gone",                [] (auto&) {},                                     false, portsGo,       "The Brasko Studio is no longer connected." },
        };
        // clang-format on

        const HeldKeys keys (ctrlAndShift);
        // All rows share one device and one controller. Each row clears its fault at the end and
        // starts with a new window.
        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.what);
            // The fault is applied through changeSettings on the device's current settings.
            device.changeSettings ([&row] (emulator::DeviceSettings& settings) { row.fault (settings.faults); });
            // Steps accumulate across rows, so each row compares only what it added.
            const auto keptBefore = steps();
            Q2110GlobalEditComponent window;
            auto& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);

            // Start sends step 1.
            page.getStartNextButton().triggerClick();
            ASSERT_TRUE (reach (Calibration::waitingForTopLeft));
            // Next must be accepted before the row's failure is set off.
            ASSERT_TRUE (nextTakesClicks (page));
            // Rows with next click Next at the top-left corner, which sends step 2.
            if (row.next)
            {
                page.getStartNextButton().triggerClick();
                // Waits for either a pending answer (the unanswered row) or a failure already
                // reported (the refused row).
                ASSERT_TRUE (test_support::pumpUntil ([this] { return calibration.isAwaitingAnswer() || calibration.getFailure() != Failure::none; }));
            }
            row.then (page);

            // The first line becomes the failure's text, while the second line tells the user to
            // cancel.
            EXPECT_TRUE (test_support::pumpUntil ([&] { return page.getLine (0).getText() == row.line1; }));
            EXPECT_EQ (page.getLine (1).getText(), "Click the Cancel button to end the calibration.");
            EXPECT_FALSE (page.getStartNextButton().isEnabled());
            EXPECT_TRUE (page.getCancelButton().isEnabled());
            // No corner is marked while a failure is shown.
            EXPECT_EQ (page.getMarkerShown(), -1);
            EXPECT_FALSE (windowButtonsEnabled (window)) << "the calibration still runs";
            // The failure does not move the state; the calibration stays at the top-left corner
            // until Cancel.
            EXPECT_EQ (calibration.getState(), Calibration::waitingForTopLeft);

            // Cancel is the only way out of a failure.
            page.getCancelButton().triggerClick();
            ASSERT_TRUE (reach (Calibration::idle));
            // The page's text comes back to the start prompt after the posted message.
            EXPECT_TRUE (test_support::pumpUntil ([&] { return page.getLine (1).getText() == "To start calibration, click the Start button."; }));
            // Next takes clicks again, after the settling delay.
            EXPECT_TRUE (nextTakesClicks (page));
            EXPECT_TRUE (windowButtonsEnabled (window));

            // Step 16 after step 1.
            const std::vector<std::uint8_t> kept { 1, 16 };
            // Waits for the two steps of this attempt: 1 from Start and 16 from Cancel.
            EXPECT_TRUE (test_support::pumpUntil ([&] { return steps().size() == keptBefore.size() + kept.size(); }));
            const auto all = steps();
            // The row's own steps, from keptBefore onwards, must be exactly 1 then 16. No step 2
            // remains in the device's record for any row.
            EXPECT_EQ (std::vector<std::uint8_t> (all.begin() + (std::ptrdiff_t) keptBefore.size(), all.end()), kept);
            // Clears the faults so the next row starts from a device that answers.
            device.changeSettings ([] (emulator::DeviceSettings& settings) { settings.faults = {}; });
            // Makes the name readable again, after the gone-device row.
            backend->setOutputNameReadable (device.getEditorOutputIndex(), true);
        }
    }

    // Destroys the window in the middle of a calibration, then builds a new one and expects it to
    // start from idle.
    TEST_F (CalibrationPageTest, ClosingTheWindowMidwayCancelsAndTheNextOneStartsAfresh)
    {
        {
            // The keys and the window live only in this block, so the window is destroyed while
            // the calibration waits at the top-left corner.
            const HeldKeys keys (ctrlAndShift);
            Q2110GlobalEditComponent window;
            // Start sends step 1 from the calibration page.
            pageOf<Q2110GlobalCalibrationEditComponent> (window, 3).getStartNextButton().triggerClick();
            ASSERT_TRUE (reach (Calibration::waitingForTopLeft));
        }
        // Back at idle right after the destruction, checked without pumping.
        EXPECT_EQ (calibration.getState(), Calibration::idle);
        // Closing the window sent step 16 after step 1.
        EXPECT_TRUE (test_support::pumpUntil ([this] { return steps() == std::vector<std::uint8_t> { 1, 16 }; })) << "step 16 after step 1";
        // Read without pumping: the ports are no longer claimed by the time the steps have
        // arrived.
        EXPECT_FALSE (ports->claimed);

        const HeldKeys keys (ctrlAndShift);
        Q2110GlobalEditComponent window;
        auto& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);
        // The new window shows the start prompt, not the corner the previous window left off at.
        EXPECT_EQ (page.getLine (1).getText(), "To start calibration, click the Start button.");
        EXPECT_TRUE (page.getStartNextButton().isEnabled());
        // The window's buttons are enabled, since no calibration runs.
        EXPECT_TRUE (windowButtonsEnabled (window));
    }

    // In Japanese, the top-left prompt is a single line from the localisation table, so the second
    // line is empty.
    TEST_F (CalibrationPageTest, InJapaneseStateThreeShowsAnEmptySecondLine)
    {
        // Releasing before the factory is swapped ensures the next acquire builds a Japanese
        // resource.
        CVWBResource::release();
        CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("ja"); });
        CVWBResource::acquire();
        {
            const HeldKeys keys (ctrlAndShift);
            Q2110GlobalEditComponent window;
            auto& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);
            page.getStartNextButton().triggerClick();
            // The EXPECT macros here, rather than ASSERT, keep the body going so the restore lines
            // below always run.
            EXPECT_TRUE (reach (Calibration::waitingForTopLeft));
            EXPECT_TRUE (test_support::pumpUntil ([&] { return page.getMarkerShown() == 0; }));
            // The first line is the localised string itself, shown whole.
            EXPECT_EQ (page.getLine (0).getText(), getLocalizedString ("Q2110_Calib_Desc2_1"));
            // Confirms that the table really held a translation and not the English text.
            EXPECT_NE (page.getLine (0).getText(), "Touch the top-left corner of the touch pad, and click the Next button.");
            EXPECT_EQ (page.getLine (1).getText(), "");
        }
        // Restores the default resource factory for later tests, in the reverse order of the setup
        // above.
        CVWBResource::release();
        CVWBResource::setFactoryForTesting (nullptr);
        CVWBResource::acquire();
    }
    namespace
    {
        /** The interface in one language for as long as it lives: the
            localisation table and the framework's translation. */
        struct InLanguage
        {
            // Switches both tables: the localisation resource through its factory, and the
            // framework's translation mappings.
            explicit InLanguage (const juce::String& code)
            {
                // Release before swapping the factory, then acquire, so the new resource is the
                // one in use.
                CVWBResource::release();
                CVWBResource::setFactoryForTesting ([code] { return new CVWBResource (code); });
                CVWBResource::acquire();
                juce::LocalisedStrings::setCurrentMappings (createFrameworkTranslation (code).release());
            }

            // Undoes the setup in reverse: the mappings first, then the resource back to the
            // default factory.
            ~InLanguage()
            {
                juce::LocalisedStrings::setCurrentMappings (nullptr);
                CVWBResource::release();
                CVWBResource::setFactoryForTesting (nullptr);
                CVWBResource::acquire();
            }
        };

        /** Every text of the language's two tables that tells the user to
            click something or sends them to a menu or a window. */
        std::map<juce::String, juce::String> textsThatNameAControl (const juce::String& code)
        {
            // Japanese uses its own search words and table name; every other code uses the English
            // ones.
            const bool japanese = code == "ja";
            // Case-insensitive search for any of the words. Each word is read as UTF-8, so the
            // Japanese literals are matched as written.
            const auto containsAny = [] (const juce::String& text, std::initializer_list<const char*> words) {
                for (const auto* word : words)
                    if (text.containsIgnoreCase (juce::String::fromUTF8 (word)))
                        return true;
                return false;
            };
            // Clicks, menus and windows count in both tables; the word for button counts only in
            // the localisation table below.
            const auto tellsWhereToGo = [&] (const juce::String& text) {
                return japanese ? containsAny (text, { "クリック", "メニュー", "ウィンドウ" }) : containsAny (text, { "click", "menu", "window" });
            };

            std::map<juce::String, juce::String> found;
            // The table is loaded from a fresh resource for the code, separate from the one
            // InLanguage installed.
            const auto table = CVWBResource (code).LoadXml ("LocalizableStrings", japanese ? "xml2" : "xml");
            // A missing table contributes no entries, so the result then comes from the
            // framework's table alone.
            if (table != nullptr)
                for (const auto* entry : table->getChildIterator())
                    if (const auto text = entry->getStringAttribute ("Text");
                        tellsWhereToGo (text) || (japanese ? containsAny (text, { "ボタン" }) : containsAny (text, { "button" })))
                        found[entry->getTagName()] = text;

            // The framework's table names the device's own buttons too ("Button
            // Behavior"): only clicks, menus and windows count there.
            if (const auto translation = createFrameworkTranslation (code))
            {
                // The keys and the values are parallel arrays: entry i of each belongs together.
                const auto& mappings = translation->getMappings();
                // Keys are stored under the framework key, so a key shared with the localisation
                // table is overwritten by the framework's text.
                for (int i = 0; i < mappings.size(); ++i)
                    if (const auto text = mappings.getAllValues()[i]; tellsWhereToGo (text))
                        found[mappings.getAllKeys()[i]] = text;
            }
            // Keyed by entry name, giving one text per key.
            return found;
        }
    }

    // In each language, every text that tells the user to click something or go somewhere must
    // name the control by its label as shown.
    TEST_F (CalibrationPageTest, EveryTextNamesAControlAsItsLabelReads)
    {
        // A text that says which button to click, or where to go, names it as
        // the user sees it in that language: the labels are read off the
        // page as it shows them, and off the scene strip's Global button,
        // which opens the global window.
        for (const juce::String language : { "en", "ja" })
        {
            // Traces the language, since both runs share the key names.
            SCOPED_TRACE (language);
            // The language must be in force before the window is built, so the buttons take their
            // labels from it.
            const InLanguage shownIn (language);
            const HeldKeys keys (ctrlAndShift);
            Q2110GlobalEditComponent window;
            auto& page = pageOf<Q2110GlobalCalibrationEditComponent> (window, 3);

            // The Start label is read before the click changes the button's text.
            const auto start = page.getStartNextButton().getButtonText();
            const auto cancel = page.getCancelButton().getButtonText();
            page.getStartNextButton().triggerClick();
            ASSERT_TRUE (reach (Calibration::waitingForTopLeft));
            // Marker 0 means the page has shown the top-left prompt, so the button now carries the
            // Next label.
            ASSERT_TRUE (test_support::pumpUntil ([&] { return page.getMarkerShown() == 0; }));
            const auto next = page.getStartNextButton().getButtonText();
            // Cancel returns to idle, leaving the controller ready for the other language.
            page.getCancelButton().triggerClick();
            ASSERT_TRUE (reach (Calibration::idle));

            // The label each known text must contain. The calibration-running error names the
            // scene strip's Global button, since that button opens the global window.
            const std::map<juce::String, juce::String> labels {
                { "Q2110_Calib_Desc1_2", start },
                { "Q2110_Calib_Desc2_1", next },
                { "Q2110_Calib_Desc3_1", next },
                { "Q2110_Calib_CancelToEnd", cancel },
                { "Connection_Error_CalibrationRunning", getLocalizedString ("SceneSelect_GlobalButton") },
            };
            // Finds every text in the language's two tables that names a control.
            const auto naming = textsThatNameAControl (language);
            for (const auto& [key, text] : naming)
            {
                SCOPED_TRACE (key);
                // Each text found must have a label the test knows.
                const auto label = labels.find (key);
                // A text naming a control that is missing from the map fails, so new texts must be
                // added to it.
                if (label == labels.end())
                    ADD_FAILURE() << "names a control the test does not know: \"" << text << "\"";
                else
                    EXPECT_TRUE (text.containsIgnoreCase (label->second)) << "\"" << text << "\" does not name \"" << label->second << "\"";
            }
            // Equal sizes mean every key in the map was found. If one of the texts stopped naming
            // its control, it would drop out of the search and the sizes would differ.
            EXPECT_EQ (naming.size(), labels.size()) << "a text that named its control no longer does";
        }
    }
}
