// The Q2070 in the editor: its 61 boxes and what they show, which boxes the
// control mode leaves visible, the page each selection opens and what the
// pages show and write in each control mode, the DAW function with its code
// byte as one undo step.

#include "ModelEditorFixture.h"
#include "support/ComponentSearch.h"

#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "models/q2070/Q2070Layout.h"
#include "models/q2070/Q2070Support.h"
#include "models/q2070/gui/Q2070EditComponents.h"
#include "models/q2070/gui/Q2070GuiController.h"
#include "models/shared/NoteCcSlider.h"

#include <gtest/gtest.h>

namespace q2070_editor_test
{
    namespace
    {
        using test_support::getChild;

        // Controller type numbers as the scene accessor and GUI controller use them. The rec
        // buttons' type 6 has no name here, so it appears as a bare 6 in the expected table below.
        constexpr int common = 0, groupCommon = 1, knob = 2, slider = 3, solo = 4, mute = 5, transportCommon = 7, transport = 8;

        // Box indices: common 0, group channels 1-8, knobs 9-16, sliders 17-24,
        // solo 25-32, mute 33-40, rec 41-48, transport common 49, transport 50-60.
        constexpr int commonBox = 0, knobBox = 9, sliderBox = 17, soloBox = 25, muteBox = 33, transportCommonBox = 49, transportBox = 50;

        // Builds the Q2070 environment through the shared editor fixture. That fixture supplies
        // gui(), scene(), set(), byteAt(), refresh(), pageForBoxes() and the undo manager used
        // below.
        struct Q2070EditorFixture : model_fixture::ModelEditorFixture
        {
            Q2070EditorFixture() : ModelEditorFixture (&assembleQ2070Environment, model_traits::q2070) {}

            // Clears JUCE's global string translations when each test ends, so no mapping carries
            // over into the next test.
            ~Q2070EditorFixture() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }

            // Writes through the scene data accessor rather than poking bytes, so the value passes
            // through the accessor's own mapping onto the scene's bytes. Unlike set(), it also
            // lets a test pick the controller index.
            void setAt (int type, int index, int id, int value)
            {
                environment->getSceneDataAccessor()->setValue (&scene(), type, index, id, value);
            }

            // The control mode is parameter 1 of the common controller; the common page test shows
            // it landing in byte 1.
            void setMode (int mode) { set (common, 1, mode); }

            /** The boxes visible in the current control mode. */
            std::vector<int> visibleBoxes()
            {
                std::vector<int> visible;
                // Walks every controller index in ascending order and keeps the ones the GUI
                // reports visible. The result can therefore be compared directly with the sorted
                // box lists in the mode cases.
                for (int i = 0; i < gui().getNumControllers(); ++i)
                    if (gui().isControllerVisible (*gui().getController (i)))
                        visible.push_back (i);
                return visible;
            }

            /** The lines of box `box` for that parameter type, by the operator the GUI controller gives it. */
            juce::StringArray boxLines (int box, int parameterType)
            {
                // A local subclass exists only to reach the protected createDisplayOperator. It is
                // a separate controller built on the same string table, while the controller it
                // formats is still taken from gui().
                struct Operators : Q2070GuiController
                {
                    using Q2070GuiController::createDisplayOperator;
                    using Q2070GuiController::Q2070GuiController;
                } operators (environment->getStringTable());

                // panelBoxes is indexed by box number; the unique_ptr owns the operator the
                // factory returns.
                std::unique_ptr<ParameterDisplayOperator> op (operators.createDisplayOperator (q2070::panelBoxes[(size_t) box]));
                juce::StringArray lines;
                // Fills one string per display line for that parameter type. An empty array means
                // the box shows no text at all, which the tests tell apart from the single line
                // "---".
                op->getDisplayLines (lines, parameterType, gui().getController (box), environment.get());
                return lines;
            }

            /** The names of the visible children, and whether the page (with them) paints anything. */
            static juce::StringArray visibleControls (juce::Component& page)
            {
                juce::StringArray names;
                // Only direct children count, in child order, so expected name lists must follow
                // the page's own ordering.
                for (auto* child : page.getChildren())
                    if (child->isVisible())
                        names.add (child->getName());
                return names;
            }

            static bool paintsAnything (juce::Component& page)
            {
                // Renders the page without clipping to an image. Any pixel with non-zero alpha
                // means something was drawn, and the scan stops at the first one. A fully
                // transparent snapshot is how an "empty" page is recognised.
                const auto image = page.createComponentSnapshot (page.getLocalBounds(), false);
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        if (image.getPixelAt (x, y).getAlpha() != 0)
                            return true;
                return false;
            }
        };
    }

    TEST_F (Q2070EditorFixture, SixtyOneControllersWithTheirBoxesOnThePanelPicture)
    {
        // The GUI controller and the display holder must agree on 61 boxes before positions can be
        // compared per box.
        ASSERT_EQ (gui().getNumControllers(), 61);
        ParameterDisplayComponentHolder holder (&gui());
        ASSERT_EQ (holder.getNumDisplays(), 61);

        struct Expected
        {
            // Box index, then the edit page type, controller type and index within that type, then
            // the display's top-left corner on the panel picture in pixels.
            int box, editType, controllerType, index, x, y;
        };
        // First and last boxes of each block plus most transport buttons. Indices restart per
        // block; for example, box 16 is knob 16 - 9 = 7.
        const Expected expected[] {
            { 0, 1, common, 0, 30, 0 },
            { 1, 2, groupCommon, 0, 254, 0 },
            { 8, 2, groupCommon, 7, 709, 0 },
            { 9, 3, knob, 0, 254, 47 },
            { 16, 3, knob, 7, 709, 47 },
            { 17, 3, slider, 0, 254, 179 },
            { 25, 4, solo, 0, 230, 78 },
            { 33, 4, mute, 0, 230, 113 },
            { 41, 4, 6, 0, 230, 148 },
            { 48, 4, 6, 7, 685, 148 },
            { 49, 5, transportCommon, 0, 67, 0 },
            { 50, 6, transport, 0, 30, 48 },
            { 51, 6, transport, 1, 67, 48 },
            { 52, 6, transport, 2, 0, 106 },
            { 53, 6, transport, 3, 102, 82 },
            { 54, 6, transport, 4, 140, 82 },
            { 55, 6, transport, 5, 178, 82 },
            { 56, 6, transport, 6, 30, 177 },
            { 59, 6, transport, 9, 141, 177 },
            { 60, 6, transport, 10, 178, 177 },
        };
        for (const auto& e : expected)
        {
            const auto* c = gui().getController (e.box);
            ASSERT_NE (c, nullptr) << e.box;
            EXPECT_EQ (c->editType, e.editType) << e.box;
            EXPECT_EQ (c->controllerType, e.controllerType) << e.box;
            EXPECT_EQ (c->controllerIndex, e.index) << e.box;
            const auto* display = holder.getDisplay (e.box);
            ASSERT_NE (display, nullptr) << e.box;
            EXPECT_EQ (display->getPosition(), juce::Point<int> (e.x, e.y)) << e.box;
        }

        // The panel picture is 780 by 210, and the rightmost sampled displays (x 709) fall inside
        // it.
        EXPECT_EQ (gui().getPanelImage().getBounds(), juce::Rectangle<int> (780, 210));
        EXPECT_EQ (gui().getNumParameterTypes(), 8);
        EXPECT_EQ (gui().getParameterTypeName (3), "CC/Note Number");
        EXPECT_EQ (gui().getDefaultParameterType(), 3);
        EXPECT_EQ (gui().getNumEditTypes(), 7);
        EXPECT_EQ (gui().getEditTypeName (6), "Transport");
        // The Q2070 has no global data page, so the factory returns null.
        EXPECT_EQ (gui().createGlobalEditComponent(), nullptr);
    }

    TEST_F (Q2070EditorFixture, TheControlModeDecidesWhichBoxesShow)
    {
        // Every box index 0 to 60, the expected result for modes that hide nothing.
        std::vector<int> all (61);
        for (int i = 0; i < 61; ++i)
            all[(size_t) i] = i;
        // The common box and "Track Rew", "Track FF", "Set", "Marker Rew", "Marker FF".
        const std::vector<int> daw { 0, 50, 51, 53, 54, 55 };

        // Modes 1, 2, 3 and 5 show the common box and five transport buttons, mode 4 only the
        // common box. Mode 0 and the values 6 and 127, which name no mode, leave all 61 visible.
        const struct
        {
            int mode;
            std::vector<int> visible;
        } cases[] {
            { 0, all },
            { 1, daw },
            { 2, daw },
            { 3, daw },
            { 4, { 0 } },
            { 5, daw },
            { 6, all },
            { 127, all },
        };
        for (const auto& c : cases)
        {
            setMode (c.mode);
            EXPECT_EQ (visibleBoxes(), c.visible) << "mode " << c.mode;
        }

        // In a DAW mode the visible transport buttons read "---".
        setMode (3);
        // Box 50 is one of the visible DAW buttons, yet every one of the eight parameter types
        // formats as "---".
        for (int parameterType = 0; parameterType < 8; ++parameterType)
            EXPECT_EQ (boxLines (transportBox, parameterType), juce::StringArray ("---")) << parameterType;
    }

    TEST_F (Q2070EditorFixture, BoxTextsFollowEachControlsSettings)
    {
        struct Case
        {
            int box, parameterType;
            juce::StringArray lines;
        };

        // Texts from the factory scene. Type 3 gives two lines, a label and then a number or note;
        // a parameter type that does not apply to the controller gives "---".
        const Case factory[] {
            { knobBox, 3, { "CC#", "16" } },
            { transportBox + 9, 3, { "CC#", "41" } }, // "PLAY"
            { knobBox, 1, { "Enable" } },
            { knobBox, 4, { "Left", "0" } },
            { sliderBox, 5, { "Upper", "127" } },
            { sliderBox, 0, { "---" } },
            { soloBox, 1, { "CC" } },
            { soloBox, 2, { "Momt" } },
            { soloBox, 6, { "Off", "0" } },
            { soloBox, 7, { "On", "127" } },
            { soloBox, 4, { "---" } },
            { commonBox, 0, { "1" } },
            { commonBox, 1, { "CC" } },
            { commonBox, 6, { "---" } },
            { 1, 0, { "Global" } },
            { 1, 3, { "---" } },
            { transportCommonBox, 0, { "Global" } },
            { transportCommonBox, 1, { "---" } },
        };
        for (const auto& c : factory)
            EXPECT_EQ (boxLines (c.box, c.parameterType), c.lines) << "box " << c.box << " type " << c.parameterType;

        // Mode 5 makes the common box's type-1 text read "SONAR"; the button changes below are
        // read in that mode.
        setMode (5);
        // Solo 0's parameter 0 is its assign type and parameter 2 its number. 60 formats as "C4"
        // under type 3.
        setAt (solo, 0, 0, 2); // note
        setAt (solo, 0, 2, 60);
        setAt (slider, 0, 0, 0); // disabled
        setAt (mute, 0, 0, 0);
        // With assign type 3, types 1 and 3 yield no lines at all, while the behaviour (type 2)
        // still reads "Momt".
        setAt (mute, 1, 0, 3); // an assign type the device does not know
        const Case changed[] {
            { commonBox, 1, { "SONAR" } },
            { commonBox, 6, { "---" } },
            { soloBox, 1, { "Note" } },
            { soloBox, 3, { "Note", "C4" } },
            { soloBox, 6, { "---" } },
            { soloBox, 7, { "On", "127" } },
            { sliderBox, 1, { "Disable" } },
            { sliderBox, 4, { "---" } },
            { muteBox, 1, { "No", "Assign" } },
            { muteBox, 3, { "---" } },
            { muteBox + 1, 1, {} },
            { muteBox + 1, 3, {} },
            { muteBox + 1, 2, { "Momt" } },
        };
        for (const auto& c : changed)
            EXPECT_EQ (boxLines (c.box, c.parameterType), c.lines) << "box " << c.box << " type " << c.parameterType;

        // A transport button in CC mode: a note reads "NOTE"; an unknown assign type's number "---".
        setMode (0);
        // Transport 2 becomes a note button and transport 3 gets the unknown assign type 3.
        setAt (transport, 2, 0, 2);
        setAt (transport, 3, 0, 3);
        EXPECT_EQ (boxLines (transportBox + 2, 1), juce::StringArray ("NOTE"));
        // With 60 shown as C4, 46 is two semitones under C3 (48), which gives A#2.
        EXPECT_EQ (boxLines (transportBox + 2, 3), juce::StringArray ({ "Note", "A#2" })); // "CYCLE" sends 46
        EXPECT_EQ (boxLines (transportBox + 3, 3), juce::StringArray ("---"));
        EXPECT_EQ (boxLines (transportBox + 3, 1), juce::StringArray());

        // With a mode value the common box has no name for, it shows nothing rather than "---".
        setMode (6); // no such mode: the mode names nothing
        EXPECT_EQ (boxLines (commonBox, 1), juce::StringArray());
    }

    TEST_F (Q2070EditorFixture, ChoosingLiveOnTheCommonPageIsOneStepAndEmptiesTheGroupPages)
    {
        auto page = pageForBoxes ({ commonBox });
        ASSERT_NE (dynamic_cast<Q2070CommonEditComponent*> (page.get()), nullptr);
        auto& mode = getChild<WheelSupportedComboBox> (*page, "ControlMode");
        EXPECT_EQ (mode.getSelectedItemIndex(), 0);
        // Six items, one per mode value 0 to 5.
        EXPECT_EQ (mode.getNumItems(), 6);

        // Clearing the history first means the action count below comes from the selection alone.
        undo.clearUndoHistory();
        mode.setSelectedItemIndex (3, juce::sendNotificationSync);
        // Item index 3 is written as the byte value 3, so the mode byte follows the item index
        // directly.
        EXPECT_EQ (byteAt (1), 3);
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
        EXPECT_EQ (visibleBoxes(), (std::vector<int> { 0, 50, 51, 53, 54, 55 }));

        // Nothing selected writes nothing (no 0xFF from "id - 1").
        mode.setSelectedId (0, juce::sendNotificationSync);
        // The byte keeps the mode chosen before.
        EXPECT_EQ (byteAt (1), 3);

        // An LED mode the page has no item for shows none and stays.
        set (common, 2, 9);
        // refresh re-reads the scene into the page's controls.
        refresh (*page);
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "LEDMode").getSelectedId(), 0);
        EXPECT_EQ (byteAt (2), 9);

        // Every page but the common and transport pages is empty in a DAW mode.
        for (const int box : { 1, knobBox, sliderBox, soloBox, transportCommonBox })
        {
            // Each page is built while mode 3 is still set.
            auto other = pageForBoxes ({ box });
            ASSERT_NE (other, nullptr) << box;
            // The failure message lists the names of whatever children stayed visible.
            EXPECT_TRUE (visibleControls (*other).isEmpty()) << box << ": " << visibleControls (*other).joinIntoString (",");
            EXPECT_FALSE (paintsAnything (*other)) << box;
        }

        // Back to CC: they show again.
        setMode (0);
        // The page has to be built anew after the mode change to show its controls again.
        auto knobPage = pageForBoxes ({ knobBox });
        EXPECT_EQ (visibleControls (*knobPage), juce::StringArray ({ "Assign Type", "CcNumber", "LowerValue", "UpperValue" }));
        EXPECT_TRUE (paintsAnything (*knobPage));
    }

    TEST_F (Q2070EditorFixture, TheTransportPageOffersTheDawFunctionInTheDawModes)
    {
        setMode (1); // Cubase
        auto page = pageForBoxes ({ transportBox }); // "Track Rew"
        ASSERT_NE (dynamic_cast<Q2070TransportEditComponent*> (page.get()), nullptr);
        // In a DAW mode the transport page is 260 pixels high and shows only the DAW function
        // combo.
        EXPECT_EQ (page->getHeight(), 260);
        EXPECT_EQ (visibleControls (*page), juce::StringArray ("DAW Function"));
        auto& function = getChild<WheelSupportedComboBox> (*page, "DAW Function");
        EXPECT_EQ (function.getText(), "Default");

        // "Pan": item 3 at 257 and code 2A at 318 in one step; undo takes both back.
        undo.clearUndoHistory();
        // Opening a fresh transaction lets the two byte writes be counted and undone as one
        // action.
        undo.beginNewTransaction();
        function.setSelectedItemIndex (3, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (257), 3);
        EXPECT_EQ (byteAt (318), 0x2a);
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
        // Undo brings back the factory item 0 and code 0x7F.
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (byteAt (257), 0);
        EXPECT_EQ (byteAt (318), 0x7f);

        // "Track Rew" and "Set" with items 0 and 3: no item; "Send" gives both
        // item 2 and code 29.
        setAt (transport, 3, 5, 3);
        page = pageForBoxes ({ transportBox, transportBox + 3 });
        auto& both = getChild<WheelSupportedComboBox> (*page, "DAW Function");
        EXPECT_EQ (both.getSelectedId(), 0);
        // One selection writes item and code for both buttons: bytes 257 and 318 for transport 0,
        // 275 and 320 for transport 3.
        both.setSelectedItemIndex (2, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (257), 2);
        EXPECT_EQ (byteAt (275), 2);
        EXPECT_EQ (byteAt (318), 0x29);
        EXPECT_EQ (byteAt (320), 0x29);

        // "PLAY" in Live mode, and any button in Pro Tools mode: nothing.
        setMode (3);
        page = pageForBoxes ({ transportBox + 9 });
        EXPECT_TRUE (visibleControls (*page).isEmpty());
        EXPECT_FALSE (paintsAnything (*page));
        // Mode 4 leaves only the common box visible, and the transport page for box 50 is empty
        // too.
        setMode (4);
        page = pageForBoxes ({ transportBox });
        EXPECT_TRUE (visibleControls (*page).isEmpty());
        EXPECT_FALSE (paintsAnything (*page));

        // In CC mode: the five rows, no DAW function.
        setMode (0);
        page = pageForBoxes ({ transportBox });
        // The transport page's child names differ from the knob page's, for example "AssignType"
        // against "Assign Type".
        EXPECT_EQ (visibleControls (*page), juce::StringArray ({ "AssignType", "SwitchType", "ccNumber", "OffValue", "OnValue" }));
    }

    TEST_F (Q2070EditorFixture, TheButtonPageFollowsTheAssignType)
    {
        auto page = pageForBoxes ({ soloBox });
        auto* buttons = dynamic_cast<Q2070SwitchEditComponent*> (page.get());
        ASSERT_NE (buttons, nullptr);
        EXPECT_EQ (page->getHeight(), 200);

        // Solo 0's assign type is byte 16; item 2 is the note type.
        getChild<WheelSupportedComboBox> (*page, "AssignType").setSelectedItemIndex (2, juce::sendNotificationSync);
        EXPECT_EQ (byteAt (16), 2);
        // Refreshing lets the number slider and value controls pick up the new assign type.
        refresh (*page);
        auto& number = getChild<Q2070NoteCcSlider> (*page, "Number");
        EXPECT_TRUE (number.isNoteMode());
        EXPECT_TRUE (number.isEnabled());
        EXPECT_TRUE (getChild<juce::Component> (*page, "OnValue").isEnabled());
        // With a note assignment only the on value stays enabled.
        EXPECT_FALSE (getChild<juce::Component> (*page, "OffValue").isEnabled());

        setAt (solo, 0, 2, 60);
        refresh (*page);
        // Byte 18 holds solo 0's number, so 60 reads "C4".
        EXPECT_EQ (number.getTextFromValue (number.getValue()), "C4");
        // The note parser accepts lower case: "c#4" is 61, one above C4.
        number.setValue (number.getValueFromText ("c#4"), juce::sendNotificationSync);
        EXPECT_EQ (byteAt (18), 61);
        // With C4 at 60, G#9 is 60 + 5 × 12 + 8 = 128.
        EXPECT_EQ (number.getValueFromText ("G#9"), 128.0);
        // Text that is neither a note nor "-" parses to 0.
        EXPECT_EQ (number.getValueFromText ("x"), 0.0);
        EXPECT_EQ (number.getTextFromValue (number.getValueFromText ("-")), "---");

        // Two buttons that disagree on the assign type: no item, everything after it disabled.
        page = pageForBoxes ({ soloBox, soloBox + 1 });
        // The two solos' assign types differ (2 and the factory value), so the combo has no item.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "AssignType").getSelectedId(), 0);
        for (const auto* name : { "SwitchType", "Number", "OffValue", "OnValue" })
            EXPECT_FALSE (getChild<juce::Component> (*page, name).isEnabled()) << name;

        // Two knobs, one disabled: the combo keeps what it showed (a new page
        // nothing), the sliders are disabled, and values that differ hide their text.
        setAt (knob, 1, 0, 0);
        // Knob 1 gets CC 40 against knob 0's 16, so the CC slider has no common value to show as
        // text.
        setAt (knob, 1, 1, 40);
        page = pageForBoxes ({ knobBox, knobBox + 1 });
        // A freshly built page whose knobs disagree on the assign type shows no item, index -1.
        EXPECT_EQ (getChild<WheelSupportedComboBox> (*page, "Assign Type").getSelectedItemIndex(), -1);
        auto& cc = getChild<ParameterSlider> (*page, "CcNumber");
        EXPECT_FALSE (cc.isEnabled());
        EXPECT_FALSE (cc.isValueTextVisible());
        // Both knobs keep the same upper value, so its text remains visible.
        EXPECT_TRUE (getChild<ParameterSlider> (*page, "UpperValue").isValueTextVisible());
    }
}
