/*
 * Builds the Q2140's edit pages, each 480 by 250, with rows every 32 px from y 24. The Common,
 * joystick, button and arpeggiator pages add controls one at a time. Each add call binds a control
 * name and items or range to a parameter, a label and bounds. load() then fills the controls from
 * the targets, and setSize fixes the page. The two joystick directions share one class and differ
 * only in translation and the end value's label. The Keyboard and Battery pages take everything
 * from a Layout.
 */
#include "models/q2140/gui/Q2140EditComponents.h"

#include "models/q2140/Q2140Layout.h"

namespace
{
    using namespace q2140;

    constexpr int pageWidth = 480, pageHeight = 250;

    const RowLabelStyle leftLabels { .justification = juce::Justification::centredLeft };

    // For example, labelAt (56) gives {16, 56, 160, 24}, ending 4 px before the controls at x 180.
    juce::Rectangle<int> labelAt (int y) { return { 16, y, 160, 24 }; }

    // The controls stand at x 180, 104 wide unless a longer text needs 150.
    juce::Rectangle<int> controlAt (int y, int width = 104) { return { 180, y, width, 24 }; }

    KeyboardEditPage::Layout keyboardLayout()
    {
        // The shorter names fit the 104-wide box. "Const" is index 8.
        auto layout = dunmar::keyboardPageLayout ({ "Curve 1", "Curve 2", "Curve 3", "Curve 4", "Curve 5", "Curve 6", "Curve 7", "Curve 8", "Const" });
        // The three rows sit 32 px apart.
        layout.transpose = { labelAt (24), controlAt (24) };
        layout.velocityCurve = { labelAt (56), controlAt (56) };
        layout.constVelocity = { labelAt (88), controlAt (88) };
        layout.labelStyle = leftLabels;
        layout.width = pageWidth;
        layout.height = pageHeight;
        return layout;
    }

    // Unlike the Q2130's page, this one has no note and keeps its texts untranslated.
    DunmarWirelessEditPage::Layout batteryLayout()
    {
        DunmarWirelessEditPage::Layout layout;
        layout.width = pageWidth;
        layout.height = pageHeight;
        layout.labelStyle = leftLabels;
        layout.autoPowerOff = controlAt (24);
        layout.batteryType = controlAt (56);
        // Only the name box takes the wider 150.
        layout.name = controlAt (88, 150);
        layout.nameEditorName = "new text editor";
        return layout;
    }
}

//==============================================================================
Q2140CommonEditComponent::Q2140CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, leftLabels)
{
    // The Common page's texts go through translation.
    setTextsTranslated (true);
    addComboBox ("MidiChannel", midiChannelItems(), midiChannel, "MIDI Channel", labelAt (24), controlAt (24));

    load();
    setSize (pageWidth, pageHeight);
}

//==============================================================================
Q2140KeyboardEditComponent::Q2140KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : KeyboardEditPage (targetsToEdit, keyboardLayout())
{
}

//==============================================================================
Q2140JoystickDirectionEditComponent::Q2140JoystickDirectionEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit,
                                                                          bool translated, const char* endLabel)
    : SwitchedRowsEditPage (targetsToEdit, leftLabels)
{
    // The caller decides translation: Upper passes true, Lower passes false.
    setTextsTranslated (translated);
    addComboBox ("AssignType", { "Disable", "Enable" }, directionAssign, "Assign Type", labelAt (24), controlAt (24, 150));

    auto& cc = addSlider ("CcNumber", 0, 127, directionCcNumber, "Control Change Number", labelAt (56), controlAt (56));
    // Both values use the wheel's control names: the centre uses "BottomValue" and the end uses
    // "TopValue".
    auto& centre = addSlider ("BottomValue", 0, 127, centerValue, "Center Value", labelAt (88), controlAt (88));
    auto& end = addSlider ("TopValue", 0, 127, endValue, endLabel, labelAt (120), controlAt (120));
    // The CC number and both values are editable only while the assign box is switched on.
    enableWhileSwitchedOn ({ &cc, &centre, &end }, directionAssign);

    load();
    setSize (pageWidth, pageHeight);
}

Q2140JoystickUpperEditComponent::Q2140JoystickUpperEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2140JoystickDirectionEditComponent (targetsToEdit, true, "Top Value")
{
}

Q2140JoystickLowerEditComponent::Q2140JoystickLowerEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2140JoystickDirectionEditComponent (targetsToEdit, false, "Bottom Value")
{
}

//==============================================================================
Q2140JoystickButtonEditComponent::Q2140JoystickButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, leftLabels)
{
    // Index 0 is "No Assign" and index 1 is "Control Change"; the controls below are switched on
    // index 1.
    addComboBox ("AssignType", { "No Assign", "Control Change" }, buttonAssign, "Assign Type", labelAt (24), controlAt (24, 150));

    auto& cc = addSlider ("CcNumber", 0, 127, buttonCcNumber, "Control Change Number", labelAt (56), controlAt (56));
    // The off value is at y 120 and the on value at y 152. The behaviour box, added after them,
    // takes the free row at y 88.
    auto& off = addSlider ("BottomValue", 0, 127, offValue, "Off Value", labelAt (120), controlAt (120));
    auto& on = addSlider ("TopValue", 0, 127, onValue, "On Value", labelAt (152), controlAt (152));
    // The behaviour's box shares the assign's name, as the device's own editor has it.
    auto& behaviour = addComboBox ("AssignType", { "Momentary", "Toggle" }, buttonBehaviour, "Button Behavior", labelAt (88), controlAt (88));
    // The behaviour box is switched along with the CC number and the values.
    enableWhileSwitchedOn ({ &cc, &behaviour, &off, &on }, buttonAssign);

    load();
    setSize (pageWidth, pageHeight);
}

//==============================================================================
Q2140ArpeggiatorEditComponent::Q2140ArpeggiatorEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : DunmarArpeggiatorRowsPage (targetsToEdit, leftLabels)
{
    // Nine items, indices 0-8, match the resolution row's range.
    addComboBox ("ArpeggiatorResolution", { "1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1/2", "1/1" }, resolution, "Resolution",
                 labelAt (88), controlAt (88, 150));
    // Four items match the row's range 0-3.
    addComboBox ("Octave", { "Octave 1", "Octave 2", "Octave 3", "Octave 4" }, octaveRange, "Octave Range", labelAt (120), controlAt (120));
    // Two items match the row's range 0-1.
    addComboBox ("OnOff", { "Off", "On" }, keySync, "Key Sync", labelAt (152), controlAt (152));
    // The swing's range and its storage in the byte are the table's.
    addSwingSlider ("Swing", labelAt (184), controlAt (184));
    // Three items match the row's range 0-2.
    addComboBox ("MidiClock", { "Auto", "Internal", "External" }, midiClock, "MIDI Clock", labelAt (216), controlAt (216));
    // The tempo is added late but drawn as the second row, at y 56.
    addTempoSlider ("BPM", labelAt (56), controlAt (56));
    // The type is added last but drawn at the top, at y 24. On-screen order follows the bounds,
    // not the order of the add calls.
    addComboBox ("ArpType", { "Joystick", "Trigger", "Up", "Down" }, arpeggiatorType, "Arpeggiator Type", labelAt (24), controlAt (24, 150));

    // load() runs only after every control exists.
    load();
    setSize (pageWidth, pageHeight);
}

//==============================================================================
Q2140BatteryEditComponent::Q2140BatteryEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : DunmarWirelessEditPage (targetsToEdit, batteryLayout())
{
}
