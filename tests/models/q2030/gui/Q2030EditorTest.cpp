// The Q2030 in the editor: its 53 boxes and what they show, the page each
// selection opens, and what the pages write and enable, with knobs and
// sliders, or buttons of both rows, edited together.

#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"

#include "core/data/DataCenter.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2030/Q2030Layout.h"
#include "models/q2030/Q2030Support.h"
#include "models/q2030/gui/Q2030EditComponents.h"
#include "models/q2030/gui/Q2030GuiController.h"
#include "models/shared/NoteCcSlider.h"

#include <gtest/gtest.h>

namespace q2030_editor_test
{
    using test_support::getChild;

    namespace
    {
        // Drives the Q2030 editor through its GUI controller and edit pages and reads the scene
        // back byte by byte. The fixture assembles a Q2030 environment, finds the box for a group
        // control with groupBox or transportBox, and opens an edit page for a set of boxes with
        // pageForBoxes. A test changes a page control with a synchronous notification and then
        // checks the bytes. refresh re-reads the scene into a page after a write made outside it.
        // Display text is taken from the same display operator the panel uses, built freshly for
        // each box.
        constexpr int common = 0, groupCommon = 1, knob = 2, slider = 3, button1 = 4, button2 = 5, transportCommon = 6, transport = 7;

        /** Box numbers: 0 Common, 1-9 the groups' channels, 10-18 knobs, 19-27
            sliders, 28-36 buttons 1, 37-45 buttons 2, 46 Transport Common,
            47-52 transport buttons. */
        constexpr int groupBox (int type, int group) { return 1 + 9 * (type - groupCommon) + group; }
        constexpr int transportCommonBox = 46;
        // Transport button t has box 47 + t, so REW (0) is box 47 and REC (5) is box 52.
        constexpr int transportBox (int t) { return 47 + t; }

        struct Q2030EditorTest : model_fixture::ModelEditorFixture
        {
            Q2030EditorTest() : ModelEditorFixture (&assembleQ2030Environment, model_traits::q2030) {}

            // What the pages posted is delivered while they and the environment are still there.
            ~Q2030EditorTest() override { test_support::deliverPosted(); }

            DataCenter& document() { return *environment->getDataCenter(); }
            // Writes a scene value directly through the accessor, without any page, to prepare a
            // state before a page is opened or refreshed.
            void set (int type, int index, int id, int value) { environment->getSceneDataAccessor()->setValue (&scene(), type, index, id, value); }

            /** The lines box `box` shows for the parameter type, through the
                operator the GUI controller makes for it. */
            juce::StringArray boxLines (int box, int parameterType, DeviceEnvironment* in)
            {
                // Derives from the GUI controller only to reach its protected
                // createDisplayOperator; it is built from the environment's string table.
                struct Operators : Q2030GuiController
                {
                    using Q2030GuiController::createDisplayOperator;
                    using Q2030GuiController::Q2030GuiController;
                } operators (environment->getStringTable());

                std::unique_ptr<ParameterDisplayOperator> op (operators.createDisplayOperator (q2030::panelBoxes[(size_t) box]));
                juce::StringArray lines;
                // With a null environment the operator has no scene to read, so it returns no
                // lines.
                op->getDisplayLines (lines, parameterType, gui().getController (box), in);
                return lines;
            }
        };
    }

    TEST_F (Q2030EditorTest, FiftyThreeControllersWithTheirBoxesOnThePanelPicture)
    {
        struct Expected
        {
            int box, editType, controllerType, index, x, y;
        };
        // Each row gives the box number, the edit type of the page it opens, the controller it
        // edits and the box's position on the panel picture.
        const Expected expected[] {
            // clang-format off
            {  0, 1, common,          0,  21,   3 },
            {  1, 2, groupCommon,     0, 149,   3 }, {  9, 2, groupCommon,     8, 629,   3 },
            { 10, 3, knob,            0, 161,  72 }, { 18, 3, knob,            8, 641,  72 },
            { 19, 3, slider,          0, 161, 208 }, { 27, 3, slider,          8, 641, 208 },
            { 28, 4, button1,         0, 137, 128 }, { 32, 4, button1,         4, 377, 128 },
            { 37, 4, button2,         0, 137, 176 }, { 45, 4, button2,         8, 617, 176 },
            { 46, 5, transportCommon, 0,  60,   3 },
            { 47, 6, transport,       0,  21, 104 }, { 48, 6, transport,       1,  60, 104 }, { 49, 6, transport, 2, 99, 104 },
            { 50, 6, transport,       3,  21, 176 }, { 51, 6, transport,       4,  60, 176 }, { 52, 6, transport, 5, 99, 176 },
            // clang-format on
        };

        ASSERT_EQ (gui().getNumControllers(), 53);
        ParameterDisplayComponentHolder holder (&gui());
        // The holder must make one display per controller, so box numbers and display numbers
        // match.
        ASSERT_EQ (holder.getNumDisplays(), 53);
        for (const auto& e : expected)
        {
            const auto* c = gui().getController (e.box);
            ASSERT_NE (c, nullptr);
            EXPECT_EQ (c->editType, e.editType) << e.box;
            EXPECT_EQ (c->controllerType, e.controllerType) << e.box;
            EXPECT_EQ (c->controllerIndex, e.index) << e.box;
            const auto* display = holder.getDisplay (e.box);
            ASSERT_NE (display, nullptr);
            EXPECT_EQ (display->getPosition(), juce::Point<int> (e.x, e.y)) << e.box;
        }

        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (714, 230));
        EXPECT_EQ (gui().getNumParameterTypes(), 11);
        EXPECT_EQ (gui().getParameterTypeName (10), "MMC Command");
        EXPECT_EQ (gui().getDefaultParameterType(), 2);
        EXPECT_EQ (gui().getNumEditTypes(), 7);
        EXPECT_EQ (gui().getEditTypeName (3), "Knob/Slider");
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);
        // Edit types run 1-6, so 0 and 7 give no page.
        for (const int none : { 0, 7 })
            EXPECT_EQ (std::unique_ptr<ParameterEditComponent> (gui().createEditComponent (none, { controller (0) })), nullptr) << none;
    }

    TEST_F (Q2030EditorTest, BoxTextsFollowEachControlsAssignment)
    {
        struct Case
        {
            int box, parameterType;
            juce::StringArray lines;
        };

        // The factory scene: channel 1, groups and transport on the scene's
        // channel, everything sending control changes, momentary.
        const Case factory[] {
            { 0, 0, { "1" } },
            { groupBox (groupCommon, 4), 0, { "Scene" } },
            { transportCommonBox, 0, { "Scene" } },
            { groupBox (knob, 0), 0, { "---" } },
            { groupBox (button1, 0), 0, { "---" } },
            { transportBox (0), 0, { "---" } },
            { 0, 2, { "---" } },
            { groupBox (groupCommon, 0), 2, { "---" } },
            { groupBox (knob, 2), 2, { "CC#", "16" } },
            { groupBox (slider, 5), 2, { "CC#", "8" } },
            { groupBox (knob, 0), 1, { "Enable" } },
            { groupBox (knob, 0), 3, { "Left", "0" } },
            { groupBox (slider, 0), 4, { "Upper", "127" } },
            { groupBox (knob, 0), 5, { "---" } },
            { groupBox (button2, 8), 2, { "CC#", "41" } },
            { groupBox (button1, 0), 1, { "CC" } },
            { groupBox (button1, 0), 5, { "Momt" } },
            { groupBox (button1, 0), 6, { "Off", "0" } },
            { groupBox (button1, 0), 7, { "On", "127" } },
            { groupBox (button1, 0), 8, { "Atk", "0" } },
            { groupBox (button1, 0), 9, { "Rel", "0" } },
            { groupBox (button1, 0), 10, { "---" } },
            { transportBox (3), 2, { "CC#", "49" } },
            { transportBox (3), 1, { "CC" } },
            { transportBox (3), 10, { "---" } },
            { transportBox (3), 6, { "---" } },
            { groupBox (knob, 0), 11, { "---" } },
        };
        // In the factory scene, types a controller does not have show "---", and a CC number shows
        // as "CC#" plus its number.
        for (const auto& c : factory)
            EXPECT_EQ (boxLines (c.box, c.parameterType, environment.get()), c.lines) << "box " << c.box << " type " << c.parameterType;

        // Scene channel byte 15 is shown as 16, since channels are shown counting from one.
        set (common, 0, 12, 15);
        set (knob, 1, 0, 0);
        // Button 1 at index 2 becomes a Note button with note 60 (shown "C4") and a stored
        // velocity 0, which shows as "Vel 1" because velocities start at 1.
        set (button1, 2, 0, 2);
        set (button1, 2, 1, 60);
        set (button1, 2, 3, 0);
        set (button2, 2, 0, 0);
        // 7 is outside the assign types 0-2, so types that depend on the assign show no lines at
        // all, while the switch type still shows.
        set (button2, 3, 0, 7); // no such assign type
        set (transport, 1, 0, 2);
        set (transport, 1, 2, 2);
        set (transport, 2, 0, 0);
        set (transport, 4, 4, 1);
        const Case changed[] {
            { 0, 0, { "16" } },
            { groupBox (knob, 1), 1, { "Disable" } },
            { groupBox (knob, 1), 2, { "---" } },
            { groupBox (knob, 1), 4, { "---" } },
            { groupBox (button1, 2), 1, { "Note" } },
            { groupBox (button1, 2), 2, { "Note", "C4" } },
            { groupBox (button1, 2), 7, { "Vel", "1" } },
            { groupBox (button1, 2), 6, { "---" } },
            { groupBox (button1, 2), 5, { "Momt" } },
            { groupBox (button2, 2), 1, { "No", "Assign" } },
            { groupBox (button2, 2), 2, { "---" } },
            { groupBox (button2, 2), 5, { "---" } },
            { groupBox (button2, 2), 7, { "---" } },
            { groupBox (button2, 3), 1, {} },
            { groupBox (button2, 3), 2, {} },
            { groupBox (button2, 3), 7, {} },
            { groupBox (button2, 3), 5, { "Momt" } },
            { transportBox (1), 10, { "Def Play" } },
            { transportBox (1), 2, { "MMC" } },
            { transportBox (1), 1, { "MMC" } },
            { transportBox (1), 5, { "---" } },
            { transportBox (2), 1, { "No", "Assign" } },
            { transportBox (2), 2, { "---" } },
            { transportBox (4), 5, { "Tgl" } },
        };
        // Disabled parameters show "---": knob 1's CC number and upper value, and the off value of
        // the Note button.
        for (const auto& c : changed)
            EXPECT_EQ (boxLines (c.box, c.parameterType, environment.get()), c.lines) << "box " << c.box << " type " << c.parameterType;

        EXPECT_TRUE (boxLines (groupBox (knob, 0), 2, nullptr).isEmpty()) << "no scene to read";
    }

    TEST_F (Q2030EditorTest, AKnobAndASliderTogetherTakeEnableAsOneUndoStep)
    {
        set (slider, 3, 0, 0);
        // Knob 1 is enabled and slider 4 disabled, so the shared Enable combo has no common value
        // and shows no selection.
        auto page = pageForBoxes ({ groupBox (knob, 0), groupBox (slider, 3) });
        ASSERT_NE (dynamic_cast<Q2030KnobSliderEditComponent*> (page.get()), nullptr);
        EXPECT_EQ (page->getWidth(), 470);

        auto& enable = getChild<WheelSupportedComboBox> (*page, "Enable");
        EXPECT_EQ (enable.getSelectedItemIndex(), -1);
        for (const auto* name : { "CcNumber", "UpperValue", "LowerValue" })
            EXPECT_FALSE (getChild<ParameterSlider> (*page, name).isEnabled()) << name;
        // A value text is shown only when every selected controller holds the same value.
        EXPECT_FALSE (getChild<ParameterSlider> (*page, "CcNumber").isValueTextVisible()) << "CC 14 and 5 differ";
        EXPECT_TRUE (getChild<ParameterSlider> (*page, "UpperValue").isValueTextVisible()) << "both 127";

        undo.clearUndoHistory();
        enable.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (16 + 5), 1) << "knob 1";
        EXPECT_EQ (byteAt (16 + 69 + 1), 1) << "slider 4";
        // The knob and the slider each add one action, but both go into one transaction, so one
        // undo reverts both and one redo restores both.
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (byteAt (16 + 69 + 1), 0);
        EXPECT_FALSE (undo.canUndo()) << "one step for both";
        ASSERT_TRUE (undo.redo());

        refresh (*page);
        EXPECT_TRUE (getChild<ParameterSlider> (*page, "LowerValue").isEnabled());
        // With both enabled, one slider move writes id 2 of each controller: the knob's byte 23
        // and the slider's byte 88.
        getChild<ParameterSlider> (*page, "LowerValue").setValue (20, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (16 + 7), 20) << "the knob's left value";
        EXPECT_EQ (byteAt (16 + 69 + 3), 20) << "the slider's lower value";
    }

    TEST_F (Q2030EditorTest, ButtonsThatDisagreeShowNothingAndEditNothingButTheirAssign)
    {
        // Button 2 at group 5 gets no assign, button 1 keeps the factory CC, and button 1's attack
        // time becomes 9, so assign type and attack both disagree.
        set (button2, 4, 0, 0);
        set (button1, 4, 4, 9);
        auto page = pageForBoxes ({ groupBox (button1, 4), groupBox (button2, 4) });
        ASSERT_NE (dynamic_cast<Q2030SwitchEditComponent*> (page.get()), nullptr);

        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "AssignType").getSelectedItemIndex(), -1);
        // Only the assign combo stays enabled, because setting it is the way to bring the buttons
        // back into agreement.
        EXPECT_TRUE (getChild<WheelSupportedComboBox> (*page, "AssignType").isEnabled());
        EXPECT_FALSE (getChild<WheelSupportedComboBox> (*page, "SwitchType").isEnabled());
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "SwitchType").getSelectedItemIndex(), 0) << "both momentary";
        for (const auto* name : { "Number", "OnValue", "OffValue", "AttackTime", "ReleaseTime" })
            EXPECT_FALSE (getChild<ParameterSlider> (*page, name).isEnabled()) << name;
        EXPECT_FALSE (getChild<ParameterSlider> (*page, "Number").isValueTextVisible()) << "CC 27 and 37";
        EXPECT_FALSE (getChild<ParameterSlider> (*page, "AttackTime").isValueTextVisible()) << "9 and 0";
        EXPECT_TRUE (getChild<ParameterSlider> (*page, "OnValue").isValueTextVisible()) << "both 127";

        // Each control carries the parameter it edits.
        const std::pair<const char*, const char*> ids[] { { "AssignType", "0" }, { "Number", "1" }, { "OffValue", "2" }, { "OnValue", "3" }, { "AttackTime", "4" }, { "ReleaseTime", "5" }, { "SwitchType", "6" } };
        // Each component ID is the parameter id the control writes, so one page works for any
        // button of either row.
        for (const auto& [name, id] : ids)
            EXPECT_EQ (getChild<juce::Component> (*page, name).getComponentID(), id) << name;

        // Both sent to Note: notes from then on, velocities from 1.
        getChild<WheelSupportedComboBox> (*page, "AssignType").setSelectedItemIndex (2, juce::sendNotificationSync);
        // Index 2 is Note; it is written to both buttons, at group 4's bytes 108 + 9 and 108 + 16.
        EXPECT_EQ (byteAt (16 + 92 + 9), 2);
        EXPECT_EQ (byteAt (16 + 92 + 16), 2);
        refresh (*page);
        auto& number = getChild<Q2020NoteCcSlider> (*page, "Number");
        EXPECT_TRUE (number.isNoteMode());
        EXPECT_TRUE (number.isEnabled());
        EXPECT_FALSE (getChild<ParameterSlider> (*page, "OffValue").isEnabled());
        // Under Note the on value is a velocity, so the slider's range begins at 1.
        EXPECT_EQ (getChild<ParameterSlider> (*page, "OnValue").getRange(), juce::Range<double> (1, 127));
    }

    TEST_F (Q2030EditorTest, ANoteButtonShowsNoteNamesAndADashTypedChangesNothing)
    {
        set (button1, 0, 0, 2);
        set (button1, 0, 1, 60);
        set (button1, 0, 3, 0);
        auto page = pageForBoxes ({ groupBox (button1, 0) });
        auto& number = getChild<Q2020NoteCcSlider> (*page, "Number");
        EXPECT_EQ (number.getTextFromValue (number.getValue()), "C4");
        auto& onValue = getChild<ParameterSlider> (*page, "OnValue");
        // The stored 0 is below the Note minimum, so the slider shows 1, and showing it must not
        // write or add an undo step.
        EXPECT_EQ (onValue.getValue(), 1.0) << "a stored 0 shows as the least velocity";
        EXPECT_EQ (byteAt (16 + 12), 0) << "showing it writes nothing";
        EXPECT_FALSE (undo.canUndo());

        // Typing: a note name is read back, a dash leaves the note as it is.
        for (const auto& [typed, stored] : { std::pair { "D#3", 51 }, { "-", 51 }, { "-1", 51 }, { "c-1", 0 }, { "-", 0 }, { "127", 127 } })
        {
            number.setValue (number.getValueFromText (typed), juce::sendNotificationSync);
            EXPECT_EQ (byteAt (16 + 10), stored) << typed;
        }

        // The same outside note mode: a dash is no value of a CC number.
        set (button1, 0, 0, 1);
        refresh (*page);
        EXPECT_FALSE (number.isNoteMode());
        number.setValue (number.getValueFromText ("-"), juce::sendNotificationSync);
        EXPECT_EQ (byteAt (16 + 10), 127);
        EXPECT_EQ (onValue.getRange(), juce::Range<double> (0, 127));
    }

    TEST_F (Q2030EditorTest, TheTransportPageEnablesByWhatTheButtonsSend)
    {
        set (transport, 0, 0, 2);
        set (transport, 1, 0, 2);
        // Both buttons are MMC, with commands Rewind and Deffered Play and device id 5 only on
        // transport 1, so neither the command nor the device id can show one shared value.
        set (transport, 1, 3, 5);
        auto page = pageForBoxes ({ transportBox (0), transportBox (1) });
        ASSERT_NE (dynamic_cast<Q2030TransportEditComponent*> (page.get()), nullptr);

        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "AssignType").getText(), "MMC");
        EXPECT_TRUE (getChild<juce::Component> (*page, "MMCCommand").isEnabled());
        EXPECT_TRUE (getChild<juce::Component> (*page, "MMCDeviceID").isEnabled());
        EXPECT_FALSE (getChild<juce::Component> (*page, "ccNumber").isEnabled());
        EXPECT_FALSE (getChild<juce::Component> (*page, "SwitchType").isEnabled());
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "MMCCommand").getSelectedItemIndex(), -1) << "Rewind and Deffered Play";
        EXPECT_FALSE (getChild<ParameterSlider> (*page, "MMCDeviceID").isValueTextVisible());

        // Command 12 goes to both selected buttons, at byte 225 + 2 = 227 and byte 230 + 2 = 232.
        getChild<WheelSupportedComboBox> (*page, "MMCCommand").setSelectedItemIndex (12, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (227), 12);
        EXPECT_EQ (byteAt (232), 12);
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "MMCCommand").getText(), "MMC Reset");

        // Index 1 is CC: after refresh, the CC number is enabled and the MMC controls are
        // disabled.
        getChild<WheelSupportedComboBox> (*page, "AssignType").setSelectedItemIndex (1, juce::sendNotificationSync);
        refresh (*page);
        EXPECT_TRUE (getChild<juce::Component> (*page, "ccNumber").isEnabled());
        EXPECT_FALSE (getChild<juce::Component> (*page, "MMCCommand").isEnabled());
    }

    TEST_F (Q2030EditorTest, TheChannelPagesWriteTheItemLessOneAndShowTheFirstTarget)
    {
        set (groupCommon, 2, 0, 4);
        auto page = pageForBoxes ({ groupBox (groupCommon, 2), groupBox (groupCommon, 5) });
        ASSERT_NE (dynamic_cast<Q2030BlockCommonEditComponent*> (page.get()), nullptr);
        auto& channel = getChild<WheelSupportedComboBox> (*page, "MidiChannel");
        // 17 items: a "Scene" choice followed by channels 1-16, so item id n writes n - 1.
        EXPECT_EQ (channel.getNumItems(), 17);
        // Only the first selected group is shown: group 3 holds 4 (shown "5") even though group 6
        // differs.
        EXPECT_EQ (channel.getText(), "5") << "group 3's channel, though group 6 follows the scene";

        channel.setSelectedId (17, juce::sendNotificationSync);
        // Id 17 writes 16 to both selected groups' channel bytes, 16 + 23 * 2 and 16 + 23 * 5.
        EXPECT_EQ (byteAt (16 + 46), 16);
        EXPECT_EQ (byteAt (16 + 115), 16);

        auto transportPage = pageForBoxes ({ transportCommonBox });
        ASSERT_NE (dynamic_cast<Q2030TransportCommonEditComponent*> (transportPage.get()), nullptr);
        auto& transportChannel = getChild<WheelSupportedComboBox> (*transportPage, "MidiChannel");
        EXPECT_EQ (transportChannel.getText(), "Scene");
        transportChannel.setSelectedId (3, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (224), 2);

        auto commonPage = pageForBoxes ({ 0 });
        auto& sceneChannel = getChild<WheelSupportedComboBox> (*commonPage, "MidiChannel");
        // The scene channel has no "Scene" choice, so there are 16 items and item id 16 writes 15
        // to byte 12.
        EXPECT_EQ (sceneChannel.getNumItems(), 16);
        sceneChannel.setSelectedId (16, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (12), 15);
    }

    TEST_F (Q2030EditorTest, ALongNameIsCutAndARefusedOneLeavesNoTrace)
    {
        auto page = pageForBoxes ({ 0 });
        ASSERT_NE (dynamic_cast<Q2030CommonEditComponent*> (page.get()), nullptr);
        auto& editor = getChild<juce::TextEditor> (*page, "SceneName");
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (168, 24, 150, 24));

        editor.setText ("ABCDEFGHIJKLMN", true);
        // The name editor's change arrives asynchronously, so the test pumps messages until the
        // accessor reads the name cut to twelve letters.
        ASSERT_TRUE (test_support::pumpUntil ([&] { return environment->getSceneDataAccessor()->getName (scene()) == "ABCDEFGHIJKL"; }));
        refresh (*page);
        EXPECT_EQ (editor.getText(), "ABCDEFGHIJKL");

        undo.clearUndoHistory();
        document().clearModified();
        // The refused non-ASCII name must leave the bytes, the undo history and the modified flag
        // exactly as they were.
        editor.setText (juce::String::fromUTF8 ("Caf\xc3\xa9"), true);
        test_support::deliverPosted();
        EXPECT_EQ (environment->getSceneDataAccessor()->getName (scene()), "ABCDEFGHIJKL");
        EXPECT_FALSE (undo.canUndo());
        EXPECT_FALSE (document().isModified());
    }

    TEST_F (Q2030EditorTest, EveryPageHasItsControlsWhereTheyBelong)
    {
        struct Expected
        {
            int box;
            const char* name;
            juce::Rectangle<int> bounds;
        };
        const Expected expected[] {
            { 0, "MidiChannel", { 168, 64, 96, 24 } },
            { groupBox (groupCommon, 0), "MidiChannel", { 128, 24, 96, 24 } },
            { transportCommonBox, "MidiChannel", { 128, 24, 96, 24 } },
            { groupBox (knob, 0), "Enable", { 152, 16, 96, 24 } },
            { groupBox (slider, 0), "LowerValue", { 152, 120, 96, 24 } },
            { groupBox (button1, 0), "Number", { 128, 48, 96, 24 } },
            { groupBox (button2, 0), "AttackTime", { 345, 81, 96, 24 } },
            { groupBox (button2, 0), "ReleaseTime", { 345, 113, 96, 24 } },
            { transportBox (0), "MMCCommand", { 344, 80, 112, 24 } },
            { transportBox (5), "MMCDeviceID", { 128, 80, 96, 24 } },
        };
        for (const auto& e : expected)
        {
            auto page = pageForBoxes ({ e.box });
            ASSERT_NE (page, nullptr) << e.box;
            EXPECT_EQ (getChild<juce::Component> (*page, e.name).getBounds(), e.bounds) << e.box << " " << e.name;
            // Pages for edit types 1, 2 and 5 (Common, the group channels and Transport Common)
            // are 400 wide; the other pages are 470 wide.
            EXPECT_EQ (page->getBounds().getWidth(), gui().getController (e.box)->editType <= 2 || gui().getController (e.box)->editType == 5 ? 400 : 470);
        }
    }
}
