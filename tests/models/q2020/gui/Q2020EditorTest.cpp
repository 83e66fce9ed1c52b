/*
 * Drives the Q2020 editor against a Q2020 environment and its scene. It checks where the sixteen
 * controller boxes sit on the 680 × 185 panel picture, and which text each display operator gives
 * for a parameter type. It also checks how the edit pages enable controls, write scene bytes and
 * group undo steps when one or several controllers are edited. Scene edits go through the scene
 * data accessor and the fixture's undo manager. Global-page edits write the global data directly
 * and broadcast documentChanged. Text-editor changes and refreshes travel as posted messages, so
 * tests pump or deliver them before reading results.
 */
#include "FakeGlobalServices.h"
#include "ModelEditorFixture.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/GlobalDataAccessor.h"
#include "core/roles/SceneDataAccessor.h"
#include "gui/edit/GlobalEditServices.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2020/Q2020Layout.h"
#include "models/q2020/Q2020Support.h"
#include "models/q2020/gui/Q2020EditComponents.h"
#include "models/q2020/gui/Q2020GlobalEditComponent.h"
#include "models/q2020/gui/Q2020GuiController.h"
#include "models/q2020/gui/Q2020ParameterDisplayOperators.h"
#include "models/shared/NoteCcSlider.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace q2020_editor_test
{
    using test_support::getChild;

    namespace
    {
        // Controller types as set() takes them; they match the controllerType values in the layout
        // test: 1 for the X-Y common box, 2 for the axes, 3 for the pads.
        constexpr int xyCommonType = 1, xyType = 2, padType = 3;

        /** Counts the messages of one type the engine broadcasts. */
        struct MessageCounter : juce::MessageListener
        {
            // Listens to the message engine from construction and stops in the destructor, so a
            // counter sees only broadcasts made while it is alive and must be created before the
            // action it counts.
            explicit MessageCounter (int typeToCount) : type (typeToCount) { MessageEngine::peek()->addListener (this); }
            ~MessageCounter() override { MessageEngine::peek()->removeListener (this); }

            void handleMessage (const juce::Message& message) override
            {
                // Only Message4Param broadcasts of the chosen type raise count; other messages,
                // and Message4Param of another type, leave it unchanged.
                if (const auto* m = dynamic_cast<const Message4Param*> (&message); m != nullptr && m->type == type)
                    ++count;
            }

            int type;
            int count = 0;
        };

        // Builds each test on a fresh Q2020 environment; the members added here are shorthands
        // over its data center, scene accessor and GUI controller.
        struct Q2020EditorTest : model_fixture::ModelEditorFixture
        {
            Q2020EditorTest() : ModelEditorFixture (assembleQ2020Environment, model_traits::q2020) {}

            // What the pages and the global window posted is delivered while
            // they and the environment are still there.
            ~Q2020EditorTest() override { test_support::deliverPosted(); }

            DataCenter& document() { return *environment->getDataCenter(); }
            // Writes through the scene data accessor as an edit would. As the cases below use it,
            // pad id 1 is the assign type, 2 the first number, 10 the behaviour and 11 the off
            // value.
            void set (int type, int index, int id, int value) { environment->getSceneDataAccessor()->setValue (&scene(), type, index, id, value); }

            // Pads count from 0, so pad (0) is the first pad box and pad (11) the last; axis (0)
            // and axis (1) are controllers 2 and 3, the two X-Y axes.
            ParameterInformation* pad (int p) { return gui().getController (q2020::firstPadBox + p); }
            ParameterInformation* axis (int a) { return gui().getController (2 + a); }

            // Returns the lines the operator fills in for one box, given the live environment; an
            // empty array means the box shows nothing.
            juce::StringArray linesOf (ParameterDisplayOperator& op, ParameterInformation* target, int parameterType)
            {
                juce::StringArray lines;
                op.getDisplayLines (lines, parameterType, target, environment.get());
                return lines;
            }

            void refresh (juce::Component& page)
            {
                // Scene edit pages and the global page each have their own refreshFromData, so the
                // page is tried as each in turn; a component that is neither is left alone.
                if (auto* rows = dynamic_cast<ParameterEditComponent*> (&page))
                    rows->refreshFromData (Message4Param (MessageType::documentChanged));
                else if (auto* global = dynamic_cast<GlobalEditComponent*> (&page))
                    global->refreshFromData (Message4Param (MessageType::documentChanged));
            }
        };
    }

    TEST_F (Q2020EditorTest, ControllersAndBoxesSitWhereThePanelPictureHasThem)
    {
        // Sixteen controllers in order: the common box, the X-Y common box, two axes and twelve
        // pads.
        ASSERT_EQ (gui().getNumControllers(), 16);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 16);

        struct Expected
        {
            int editType, type, index, x, y;
        };
        // Each entry is editType, controllerType, controllerIndex and the display's top-left
        // corner: controller 0 is the common box (edit type 1, type 0), controller 1 the X-Y pad
        // common (edit type 3), controllers 2 and 3 the axes (edit type 2).
        std::vector<Expected> expected { { 1, 0, 0, 24, 50 }, { 3, 1, 0, 114, 52 }, { 2, 2, 0, 149, 107 }, { 2, 2, 1, 197, 68 } };
        const int padX[] { 279, 344, 409, 474, 539, 604 };
        // Pads fill two rows of six: pad p takes column p % 6 and row y 38 for pads 0-5 or 109 for
        // 6-11, so pad 7 sits at (344, 109).
        for (int p = 0; p < 12; ++p)
            expected.push_back ({ 4, 3, p, padX[p % 6], p < 6 ? 38 : 109 });

        for (int i = 0; i < 16; ++i)
        {
            // Tags each failure with the controller index, since the same checks run sixteen
            // times.
            SCOPED_TRACE (i);
            const auto* c = gui().getController (i);
            EXPECT_EQ (c->editType, expected[(size_t) i].editType);
            EXPECT_EQ (c->controllerType, expected[(size_t) i].type);
            EXPECT_EQ (c->controllerIndex, expected[(size_t) i].index);
            EXPECT_EQ (holder.getDisplay (i)->getX(), expected[(size_t) i].x);
            EXPECT_EQ (holder.getDisplay (i)->getY(), expected[(size_t) i].y);
        }

        const auto panel = gui().getPanelImage();
        EXPECT_EQ (panel.getWidth(), 680);
        EXPECT_EQ (panel.getHeight(), 185);
    }

    TEST_F (Q2020EditorTest, VocabularyAndPages)
    {
        EXPECT_EQ (gui().getNumParameterTypes(), 17);
        EXPECT_EQ (gui().getParameterTypeName (2), "CC/Note Number 1");
        EXPECT_EQ (gui().getParameterTypeName (16), "Polarity");
        EXPECT_EQ (gui().getNumEditTypes(), 5);
        EXPECT_EQ (gui().getEditTypeName (3), "X-Y Pad Common");
        // Type 2, CC/Note Number 1, is what a box shows by default, which is why the factory
        // checks below pass 2.
        EXPECT_EQ (gui().getDefaultParameterType(), 2);

        const juce::Array<ParameterInformation*> targets { gui().getController (0) };
        // Edit types 1 to 4 each give a page; the loop also tries 0 and 5, one past the five types
        // counted, and both must give none.
        for (int editType = 0; editType <= 5; ++editType)
        {
            std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
            EXPECT_EQ (page != nullptr, editType >= 1 && editType <= 4) << editType;
        }

        std::unique_ptr<GlobalEditComponent> global (gui().createGlobalEditComponent());
        ASSERT_NE (global, nullptr);
        EXPECT_EQ (global->getWidth(), 520);
        EXPECT_EQ (global->getHeight(), 250);
    }

    TEST_F (Q2020EditorTest, BoxesReadTheFactorySceneAndFollowTheAssignTypes)
    {
        // One operator per kind of box; each call is given the target, parameter type and
        // environment, so one instance serves every box of its kind.
        Q2020TriggerPadsParameterDisplayOperator pads;
        Q2020XyPadParameterDisplayOperator axes;
        Q2020XyCommonParameterDisplayOperator xyCommon;
        Q2020CommonParameterDisplayOperator common;

        // The factory scene with the default parameter type (CC/Note Number 1).
        EXPECT_EQ (linesOf (pads, pad (0), 2), juce::StringArray ({ "Note", "D#2" }));
        // In the factory scene axis 0 sends pitch bend and axis 1 sends CC 1.
        EXPECT_EQ (linesOf (axes, axis (0), 2), juce::StringArray ("---")) << "pitch bend has no number";
        EXPECT_EQ (linesOf (axes, axis (1), 2), juce::StringArray ({ "CC", "1" }));
        EXPECT_EQ (linesOf (xyCommon, gui().getController (1), 2), juce::StringArray ("---")) << "touch is off";
        EXPECT_EQ (linesOf (common, gui().getController (0), 2), juce::StringArray ("---"));

        struct Case
        {
            const char* what;
            std::function<void()> setUp;
            ParameterDisplayOperator* op;
            ParameterInformation* target;
            int parameterType;
            juce::StringArray lines;
        };
        // Cases run in order and their set-ups change the scene for good, so each case sees every
        // earlier set-up: "its number" after "pad sends CC" reads pad 3 as a CC pad. An unassigned
        // pad or axis shows No Assign for its assign type and --- elsewhere. A parameter of the
        // other assign type, such as roll/flam on a CC pad or the off value on a note pad, also
        // shows ---.
        const std::vector<Case> cases {
            { "pad not assigned", [this] { set (padType, 3, 1, 0); }, &pads, pad (3), 1, { "No", "Assign" } },
            { "its number", [] {}, &pads, pad (3), 2, { "---" } },
            { "its channel", [] {}, &pads, pad (3), 0, { "---" } },
            { "pad sends CC", [this] { set (padType, 3, 1, 1); }, &pads, pad (3), 1, { "CC" } },
            { "its number", [] {}, &pads, pad (3), 2, { "CC#", "43" } },
            { "its channel", [] {}, &pads, pad (3), 0, { "Global" } },
            { "roll/flam of a CC pad", [] {}, &pads, pad (3), 13, { "---" } },
            { "off value of a CC pad", [] {}, &pads, pad (3), 11, { "Off", "0" } },
            { "on value of a CC pad", [] {}, &pads, pad (3), 12, { "On", "127" } },
            { "a number not used", [] {}, &pads, pad (3), 5, { "---" } },
            { "a number 128 on a note pad", [] {}, &pads, pad (0), 9, { "---" } },
            { "roll/flam of a note pad", [] {}, &pads, pad (0), 13, { "Enable" } },
            { "off value of a note pad", [] {}, &pads, pad (0), 11, { "---" } },
            { "behaviour", [this] { set (padType, 0, 10, 1); }, &pads, pad (0), 10, { "Tgl" } },
            { "behaviour", [this] { set (padType, 0, 10, 0); }, &pads, pad (0), 10, { "Momt" } },
            { "pad note 60", [this] { set (padType, 0, 2, 60); }, &pads, pad (0), 2, { "Note", "C4" } },
            { "pad channel 3", [this] { set (padType, 0, 0, 2); }, &pads, pad (0), 0, { "3" } },
            { "a touch time on a pad", [] {}, &pads, pad (0), 14, { "---" } },
            { "axis pitch bend", [] {}, &axes, axis (0), 1, { "Pitch" } },
            { "axis polarity", [] {}, &axes, axis (0), 16, { "Normal" } },
            { "axis reversed", [this] { set (xyType, 0, 2, 1); }, &axes, axis (0), 16, { "Rev" } },
            { "axis not assigned", [this] { set (xyType, 0, 0, 0); }, &axes, axis (0), 1, { "No", "Assign" } },
            { "its polarity", [] {}, &axes, axis (0), 16, { "---" } },
            { "a pad type on an axis", [] {}, &axes, axis (1), 10, { "---" } },
            { "touch switch", [] {}, &xyCommon, gui().getController (1), 1, { "Disable" } },
            { "X-Y channel", [] {}, &xyCommon, gui().getController (1), 0, { "Global" } },
            { "touch on", [this] { set (xyCommonType, 0, 1, 1); }, &xyCommon, gui().getController (1), 2, { "CC#", "16" } },
            { "attack", [] {}, &xyCommon, gui().getController (1), 14, { "Atk", "0" } },
            { "release", [] {}, &xyCommon, gui().getController (1), 15, { "Rel", "0" } },
            { "on value", [] {}, &xyCommon, gui().getController (1), 12, { "On", "127" } },
            { "polarity on the X-Y common", [] {}, &xyCommon, gui().getController (1), 16, { "---" } },
        };
        for (const auto& c : cases)
        {
            // The set-up runs before the lines are read, so the expectation sees the edited scene.
            c.setUp();
            EXPECT_EQ (linesOf (*c.op, c.target, c.parameterType), c.lines) << c.what;
        }

        // Without an environment no box says anything.
        juce::StringArray none;
        // Both calls fill the same array, so the one emptiness check covers both operators with a
        // null environment.
        pads.getDisplayLines (none, 2, pad (0), nullptr);
        common.getDisplayLines (none, 2, gui().getController (0), nullptr);
        EXPECT_TRUE (none.isEmpty());
    }

    TEST_F (Q2020EditorTest, PadsThatDisagreeLeaveTheAssignTypeEmptyAndDisableTheRest)
    {
        set (padType, 1, 1, 1); // pad 2 sends CC, pad 1 plays notes
        // Gives pad 2 an off value that pad 1 does not share, so the mixed page has a value slider
        // whose pads disagree.
        set (padType, 1, 11, 9);
        // A page for two pads shows one set of controls; where the pads disagree it selects
        // nothing and disables what depends on the assign type.
        Q2020TriggerPadEditComponent mixed (targetsOf ({ pad (0), pad (1) }));
        EXPECT_EQ (mixed.getWidth(), 470);

        // Index -1 means no item is selected because the assign types disagree; the combo box
        // stays enabled so the user can settle them.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (mixed, "AssignType").getSelectedItemIndex(), -1);
        EXPECT_TRUE (getChild<WheelSupportedComboBox> (mixed, "AssignType").isEnabled());
        for (auto* name : { "MidiChannel", "SwitchType", "OffValue", "OnValue", "RollFlamEnable" })
        {
            EXPECT_FALSE (getChild<juce::Component> (mixed, name).isEnabled()) << name;
        }
        for (auto* number : mixed.getNumberSliders())
        {
            EXPECT_FALSE (number->isEnabled());
            // With no agreed assign type the number sliders are neither usable nor in note mode.
            EXPECT_FALSE (number->isNoteMode());
        }
        // The off values differ: no value text; the on values agree.
        EXPECT_FALSE (getChild<ParameterSlider> (mixed, "OffValue").isValueTextVisible());
        EXPECT_TRUE (getChild<ParameterSlider> (mixed, "OnValue").isValueTextVisible());

        // Choosing "Note" sets both in one step; the next refresh shows notes.
        undo.clearUndoHistory();
        // Index 2 is Note and index 1 CC, as the later tests use them; sendNotificationSync makes
        // the write happen before the next line.
        getChild<WheelSupportedComboBox> (mixed, "AssignType").setSelectedItemIndex (2, juce::sendNotificationSync);
        // Pad 5 (index 4) starts at byte 96, consistent with pads 16 bytes apart from byte 32, so
        // 32 + 16 + 1 is pad 2's assign type byte.
        EXPECT_EQ (byteAt (32 + 16 + 1), 2);
        // One action per pad in the single transaction begun after clearUndoHistory, so one undo
        // reverts both pads.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
        // The checks below follow the refresh the page would get after the document change.
        refresh (mixed);
        auto* first = mixed.getNumberSliders().getFirst();
        ASSERT_NE (first, nullptr);
        EXPECT_TRUE (first->isNoteMode());
        EXPECT_TRUE (first->isEnabled());
        EXPECT_TRUE (getChild<juce::Component> (mixed, "RollFlamEnable").isEnabled());
        // The on value counts only for CC pads, so it is disabled once both pads play notes.
        EXPECT_FALSE (getChild<juce::Component> (mixed, "OnValue").isEnabled());
    }

    TEST_F (Q2020EditorTest, PadNumbersAreTypedAsNotesOrAsNumbers)
    {
        Q2020TriggerPadEditComponent page (targetsOf ({ pad (4) }));
        // Eight numbers per pad, held for pad 5 in bytes 98-105.
        ASSERT_EQ (page.getNumberSliders().size(), 8);
        auto* firstSlider = page.getNumberSliders().getFirst();
        auto* secondSlider = page.getNumberSliders()[1];
        auto* lastSlider = page.getNumberSliders().getLast();
        ASSERT_TRUE (firstSlider != nullptr && secondSlider != nullptr && lastSlider != nullptr);
        auto& first = *firstSlider;
        auto& second = *secondSlider;
        ASSERT_TRUE (first.isNoteMode());
        // Pad 5's first number is 51, shown as D#3 with C4 = 60: 12 × (3 + 1) + 3 = 51. The second
        // shows ---, the text for an unused number.
        EXPECT_EQ (first.getTextFromValue (first.getValue()), "D#3"); // note 51
        EXPECT_EQ (second.getTextFromValue (second.getValue()), "---");

        // Pad 5 starts at byte 96; its numbers are bytes 98-105.
        const struct
        {
            const char* typed;
            int stored;
        } notes[] { { "-", 128 }, { "C4", 60 }, { "c#-1", 1 }, { "G9", 127 }, { "H3", 0 } };
        for (const auto& n : notes)
        {
            // The synchronous notification writes the scene before byteAt reads it.
            first.setValue (first.getValueFromText (n.typed), juce::sendNotificationSync);
            EXPECT_EQ (byteAt (98), n.stored) << n.typed;
        }

        // Control change: plain numbers.
        getChild<WheelSupportedComboBox> (page, "AssignType").setSelectedItemIndex (1, juce::sendNotificationSync);
        // Choosing CC (index 1) writes at once; the refresh takes the sliders out of note mode and
        // swaps which value controls are enabled.
        refresh (page);
        ASSERT_FALSE (first.isNoteMode());
        first.setValue (first.getValueFromText ("64"), juce::sendNotificationSync);
        EXPECT_EQ (byteAt (98), 64);
        refresh (page);
        // In CC mode byte value 64 reads back as a plain number rather than a note name.
        EXPECT_EQ (first.getTextFromValue (first.getValue()), "64");
        EXPECT_TRUE (getChild<juce::Component> (page, "OffValue").isEnabled());
        EXPECT_FALSE (getChild<juce::Component> (page, "RollFlamEnable").isEnabled());

        // Number 8 is byte 105.
        lastSlider->setValue (77, juce::sendNotificationSync);
        // The last slider is number 8: 98 + 7 = byte 105.
        EXPECT_EQ (byteAt (105), 77);
    }

    TEST_F (Q2020EditorTest, AxesAndTouchSettingsAreEditableOnlyWhereTheyCount)
    {
        Q2020XyEditComponent xAxis (targetsOf ({ axis (0) }));
        // A pitch-bend axis has no CC number, so that slider is disabled while polarity stays
        // editable.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (xAxis, "AssignType").getText(), "Pitch Bend");
        EXPECT_FALSE (getChild<juce::Component> (xAxis, "CcNumber").isEnabled());
        EXPECT_TRUE (getChild<juce::Component> (xAxis, "Polarity").isEnabled());

        // The two axes disagree: counted as not assigned.
        Q2020XyEditComponent both (targetsOf ({ axis (0), axis (1) }));
        // Axis 0 sends pitch bend and axis 1 CC, so the pair gets no selection and, like an
        // unassigned axis, disables CC number and polarity.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (both, "AssignType").getSelectedItemIndex(), -1);
        EXPECT_FALSE (getChild<juce::Component> (both, "CcNumber").isEnabled());
        EXPECT_FALSE (getChild<juce::Component> (both, "Polarity").isEnabled());

        // Choosing CC writes both axes' assign bytes, 17 and 20; the axes sit three bytes apart,
        // with the CC number one byte after.
        getChild<WheelSupportedComboBox> (both, "AssignType").setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (17), 1);
        EXPECT_EQ (byteAt (20), 1);
        refresh (both);
        EXPECT_TRUE (getChild<juce::Component> (both, "CcNumber").isEnabled());
        // One slider writes the same number into both axes, bytes 18 and 21.
        getChild<ParameterSlider> (both, "CcNumber").setValue (74, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (18), 74);
        EXPECT_EQ (byteAt (21), 74);

        Q2020XyCommonEditComponent touch (targetsOf ({ gui().getController (1) }));
        EXPECT_TRUE (getChild<juce::Component> (touch, "MidiChannel").isEnabled());
        // Seventeen items: Global plus channels 1-16. The X-Y common box starts at Global, unlike
        // the global page's sixteen.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (touch, "MidiChannel").getNumItems(), 17);
        EXPECT_EQ (getChild<WheelSupportedComboBox> (touch, "MidiChannel").getText(), "Global");
        // Touch is off in the factory scene, so every setting that depends on it is disabled.
        for (auto* name : { "CcNumber", "OffValue", "OnValue", "AttackTime", "ReleaseTime" })
        {
            EXPECT_FALSE (getChild<juce::Component> (touch, name).isEnabled()) << name;
        }
        getChild<WheelSupportedComboBox> (touch, "AssignType").setSelectedItemIndex (1, juce::sendNotificationSync);
        // Byte 23 holds the touch switch; after the refresh the attack time slider is enabled and
        // writes byte 27.
        EXPECT_EQ (byteAt (23), 1);
        refresh (touch);
        getChild<ParameterSlider> (touch, "AttackTime").setValue (33, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (27), 33);
    }

    TEST_F (Q2020EditorTest, EveryKeystrokeOfTheSceneNameIsOneUndoStep)
    {
        Q2020CommonEditComponent page (targetsOf ({ gui().getController (0) }));
        auto& editor = getChild<juce::TextEditor> (page, "SceneName");
        EXPECT_EQ (editor.getText(), "");

        // The editor tells of each change through the message loop.
        for (const juce::String typed : { "D", "Dr", "Dru", "Drum" })
        {
            // Passing true makes the editor send a change notification, which reaches the scene
            // only through the message loop, so pumpUntil waits for the new name.
            editor.setText (typed, true);
            ASSERT_TRUE (test_support::pumpUntil ([&] { return environment->getSceneDataAccessor()->getName (scene()) == typed; }));
        }
        EXPECT_TRUE (document().isModified());

        for (const char* before : { "Dru", "Dr", "D", "" })
        {
            // Each undo takes back one keystroke; after the fourth the name is empty again and the
            // document counts as unmodified.
            ASSERT_TRUE (undo.undo());
            EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), before);
        }
        EXPECT_FALSE (undo.canUndo());
        EXPECT_FALSE (document().isModified());
        ASSERT_TRUE (undo.redo());
        EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), "D");
    }

    TEST_F (Q2020EditorTest, ARefusedNameMakesNoStepAndTheEditorShowsTheKeptName)
    {
        environment->getSceneDataAccessor()->setName (scene(), "Kit");
        Q2020CommonEditComponent page (targetsOf ({ gui().getController (0) }));
        auto& editor = getChild<juce::TextEditor> (page, "SceneName");
        ASSERT_EQ (editor.getText(), "Kit");

        // Kit followed by é, a character the name is refused with: name, undo history and modified
        // flag stay as they were, and the editor is set back to Kit.
        editor.setText (juce::String::fromUTF8 ("Kit\xc3\xa9"), true);
        test_support::deliverPosted();
        EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), "Kit");
        EXPECT_FALSE (undo.canUndo());
        EXPECT_FALSE (document().isModified());
        EXPECT_EQ (editor.getText(), "Kit");

        // Twelve characters are kept; a thirteenth stores nothing new and goes.
        editor.setText ("ABCDEFGHIJKL", true);
        test_support::deliverPosted();
        EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), "ABCDEFGHIJKL");
        editor.setText ("ABCDEFGHIJKLM", true);
        test_support::deliverPosted();
        EXPECT_EQ (editor.getText(), "ABCDEFGHIJKL");
        // Only the twelve-character rename made an action; the refused thirteenth character added
        // none.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

        // A blank typed at the end stays in the editor, so the next word can follow.
        editor.setText ("AB ", true);
        test_support::deliverPosted();
        editor.setText ("AB ", true);
        test_support::deliverPosted();
        EXPECT_EQ (editor.getText(), "AB ");
        editor.setText ("AB C", true);
        test_support::deliverPosted();
        // The trailing blank kept in the editor becomes part of the stored name once a letter
        // follows it.
        EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), "AB C");
    }

    TEST_F (Q2020EditorTest, RenamingANameWithHighBytesUndoesToTheSameBytes)
    {
        // A twelve-byte, blank-padded name holding one byte above 0x7F, copied over the start of
        // the scene data, where the name lives.
        const juce::uint8 field[12] { 'C', 'a', 'f', 0xe9, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ' };
        std::copy (std::begin (field), std::end (field), scene().getData());
        Q2020CommonEditComponent page (targetsOf ({ gui().getController (0) }));
        auto& editor = getChild<juce::TextEditor> (page, "SceneName");
        // Four characters show: the high byte becomes one character and the trailing blanks are
        // not shown.
        EXPECT_EQ (editor.getText().length(), 4);

        editor.setText ("Cafe", true);
        test_support::deliverPosted();
        EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), "Cafe");
        ASSERT_TRUE (undo.undo());
        // Undo restores all twelve bytes exactly, the high byte and the padding included.
        EXPECT_TRUE (std::equal (std::begin (field), std::end (field), scene().getData()));
    }

    using model_fixture::FakeGlobalServices;

    TEST_F (Q2020EditorTest, GlobalEditsAreDirectMarkTheGlobalDataAndRefreshThePages)
    {
        Q2020GlobalEditComponent page;
        auto& channel = getChild<WheelSupportedComboBox> (page, "MidiChannel");
        auto& curve = getChild<WheelSupportedComboBox> (page, "VelocityCurve");
        auto& velocity = getChild<ParameterSlider> (page, "ConstVelocityValue");
        EXPECT_EQ (channel.getNumItems(), 16) << "no \"Global\" for the global channel";
        EXPECT_EQ (channel.getText(), "1");
        EXPECT_EQ (curve.getText(), "Curve 2");
        // Factory global data: channel 1, Curve 2 and constant velocity 127 with minimum 1; under
        // this curve the velocity slider is disabled.
        EXPECT_EQ (velocity.getValue(), 127.0);
        EXPECT_EQ (velocity.getMinimum(), 1.0);
        EXPECT_FALSE (velocity.isEnabled());

        // Created before the edit so it catches the documentChanged broadcast the edit posts.
        MessageCounter refreshes (MessageType::documentChanged);
        auto* global = document().getGlobalData();
        // Index 9 is stored as is at byte 0; a global edit sets only globalModified, so the scene
        // document stays unmodified and the undo history empty.
        channel.setSelectedItemIndex (9, juce::sendNotificationSync);
        EXPECT_EQ (global->getData()[0], 9);
        EXPECT_TRUE (document().globalModified);
        EXPECT_FALSE (document().isModified());
        EXPECT_FALSE (undo.canUndo()) << "global edits are not undoable";
        // The refresh arrives only once the loop is pumped, and exactly one is expected for one
        // edit.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return refreshes.count == 1; }));

        // Curve index 3 enables the constant velocity slider and index 1 disables it; the change
        // shows only after the posted refresh is delivered.
        curve.setSelectedItemIndex (3, juce::sendNotificationSync);
        test_support::deliverPosted();
        EXPECT_TRUE (velocity.isEnabled()) << "the refresh after the change enables it";
        velocity.setValue (90, juce::sendNotificationSync);
        // The constant velocity is stored at byte 2.
        EXPECT_EQ (global->getData()[2], 90);

        curve.setSelectedItemIndex (1, juce::sendNotificationSync);
        test_support::deliverPosted();
        EXPECT_FALSE (velocity.isEnabled());

        // A change of the data from elsewhere shows at the next refresh.
        environment->getGlobalDataAccessor()->setValue (global, 0, 4);
        refresh (page);
        EXPECT_EQ (channel.getText(), "5");
    }

    TEST_F (Q2020EditorTest, GlobalButtonsRunTheirOperationsAndCloseAsksToClose)
    {
        Q2020GlobalEditComponent page;
        // Lays out the buttons so Close gets the bounds checked at the end.
        page.resized();

        // Without the application's services the buttons do nothing.
        getChild<juce::TextButton> (page, "Receive").triggerClick();
        test_support::deliverPosted();

        // Clicks made while services is alive reach it; the earlier Receive click does not appear
        // in calls.
        FakeGlobalServices services;
        for (const char* button : { "Receive", "Write", "Open", "Save" })
            getChild<juce::TextButton> (page, button).triggerClick();
        test_support::deliverPosted();
        EXPECT_EQ (services.calls, juce::StringArray ({ "receive", "write", "open", "save" }));

        MessageCounter closes (MessageType::closeGlobalEditor);
        // Close posts closeGlobalEditor, which arrives once the loop is pumped.
        getChild<juce::TextButton> (page, "Close").triggerClick();
        EXPECT_TRUE (test_support::pumpUntil ([&] { return closes.count == 1; }));
        EXPECT_EQ (getChild<juce::TextButton> (page, "Close").getBounds(), juce::Rectangle<int> (408, 200, 80, 24));
    }
}
