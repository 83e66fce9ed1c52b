/*
 * Builds the Q2050's four edit pages from the shared page kits. Each constructor adds its rows at
 * fixed label and control rectangles, ties each control to a parameter id from Q2050Layout.h, sets
 * any enable rules, then loads the targets' values and sizes the page. The Keyboard page gets all
 * of this from a Layout value built here rather than from its own calls.
 */
#include "models/q2050/gui/Q2050EditComponents.h"

#include "models/q2050/Q2050Layout.h"

namespace
{
    using namespace q2050;

    // The items are the speedNames entries in order, and std::size keeps the count in step with
    // the array; the button and pitch pages share this list.
    juce::StringArray speedItems()
    {
        return juce::StringArray (speedNames, (int) std::size (speedNames));
    }

    // The two long labels are set a little smaller to fit their boxes.
    constexpr float longLabelHeight = 14.0f;

    KeyboardEditPage::Layout keyboardLayout()
    {
        KeyboardEditPage::Layout layout;
        layout.transposeId = transpose;
        layout.velocityCurveId = velocityCurve;
        layout.constVelocityId = constVelocity;
        // constCurve marks which curve value unlocks the constant-velocity row, the one the
        // "Const" name stands for.
        layout.curveNames = { "Light", "Normal", "Heavy", "Const" };
        layout.constCurve = velocityCurveConst;
        layout.transpose = { { 10, 25, 128, 24 }, { 158, 25, 96, 24 } };
        layout.velocityCurve = { { 10, 60, 128, 24 }, { 158, 60, 96, 24 } };
        layout.constVelocity = { { 0, 95, 128, 24 }, { 158, 95, 96, 24 } };
        // Only this label gets the smaller height, and its box starts at x 0 instead of 10.
        layout.constVelocityLabelHeight = longLabelHeight;
        return layout;
    }

    // Used by the Pitch page, whose single label is long.
    const LabelledRowsEditPage::LabelStyle longLabels { .height = longLabelHeight };
}

Q2050CommonEditComponent::Q2050CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    auto& channel = addComboBox ("GlobalMidiChannel", midiChannelItems(), keyModeChannel, "Global MIDI Channel",
                                 { 10, 25, 128, 24 }, { 155, 25, 96, 24 });
    // The rule always returns true, so the channel stays editable even though the Common
    // parameters report disabled.
    setEnableRule (channel, [] { return true; });

    load();
    setSize (400, 200);
}

Q2050KeyboardEditComponent::Q2050KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : KeyboardEditPage (targetsToEdit, keyboardLayout())
{
}

Q2050CcKeyEditComponent::Q2050CcKeyEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit)
{
    addComboBox ("AssignType", { "Disable", "Enable" }, assignType, "Button Enable", { 10, 25, 128, 24 }, { 155, 25, 96, 24 });

    auto& behaviour = addComboBox ("Button Behavior", { "Momentary", "Toggle" }, buttonBehaviour, "Button Behavior",
                                   { 10, 60, 128, 24 }, { 155, 60, 96, 24 });
    auto& cc = addSlider ("CcNumber", 0, 127, ccNumber, "CC Number", { 10, 95, 128, 24 }, { 155, 95, 96, 24 });
    auto& on = addSlider ("OnValue", 0, 127, onValue, "On Value", { 10, 130, 128, 24 }, { 155, 130, 96, 24 });
    auto& off = addSlider ("OffValue", 0, 127, offValue, "Off Value", { 10, 165, 128, 24 }, { 155, 165, 96, 24 });
    auto& speed = addComboBox ("Switch Speed", speedItems(), switchSpeed, "Switch Speed", { 10, 200, 128, 24 }, { 155, 200, 96, 24 });
    // Every row but the enable follows the assign type. The enable row is left out so that it can
    // always switch the others back on.
    enableWhileSwitchedOn ({ &behaviour, &cc, &on, &off, &speed }, assignType);

    load();
    setSize (480, 250);
}

Q2050PitchEditComponent::Q2050PitchEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, longLabels)
{
    addComboBox ("Pitch Bend Response", speedItems(), pitchBendResponse, "Pitch Bend Response",
                 { 10, 25, 128, 24 }, { 155, 25, 96, 24 });

    load();
    setSize (400, 200);
}
