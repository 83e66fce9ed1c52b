/*
 * Builds the Q2040's three edit pages: a one-row Common page, the shared keyboard page set up by a
 * layout, and a Mod Wheel page whose sliders follow the enable switch.
 */
#include "models/q2040/gui/Q2040EditComponents.h"

#include "models/q2040/Q2040Layout.h"

namespace
{
    using namespace q2040;

    KeyboardEditPage::Layout keyboardLayout()
    {
        KeyboardEditPage::Layout layout;
        layout.transposeId = transpose;
        layout.velocityCurveId = velocityCurve;
        layout.constVelocityId = constVelocity;
        // There are nine names for raw curves 0 to 8, and "Const" at index 8 must match
        // velocityCurveConst so the page knows when constant velocity is editable.
        layout.curveNames = { "Curve 1", "Curve 2", "Curve 3", "Curve 4", "Curve 5", "Curve 6", "Curve 7", "Curve 8", "Const" };
        layout.constCurve = velocityCurveConst;
        return layout;
    }
}

Q2040CommonEditComponent::Q2040CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    addComboBox ("MidiChannel", midiChannelItems(), midiChannel, "MIDI Channel", { 16, 24, 120, 24 }, { 160, 24, 72, 24 });

    // This runs only after every row is added, and the page then takes its fixed size.
    load();
    setSize (400, 200);
}

Q2040KeyboardEditComponent::Q2040KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : KeyboardEditPage (targetsToEdit, keyboardLayout())
{
}

Q2040ModWheelEditComponent::Q2040ModWheelEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit)
{
    addComboBox ("AssignType", { "Disable", "Enable" }, wheelEnable, "Wheel Enable", { 16, 24, 96, 24 }, { 128, 24, 150, 24 });

    auto& cc = addSlider ("CcNumber", 0, 127, ccNumber, "CC Number", { 16, 56, 96, 24 }, { 128, 56, 104, 24 });
    auto& bottom = addSlider ("BottomValue", 0, 127, bottomValue, "Lower Value", { 16, 88, 96, 24 }, { 128, 88, 104, 24 });
    auto& top = addSlider ("TopValue", 0, 127, topValue, "Upper Value", { 16, 120, 96, 24 }, { 128, 120, 104, 24 });
    // The CC number and the lower and upper sliders are enabled only while the wheelEnable combo
    // box holds 1, "Enable".
    enableWhileSwitchedOn ({ &cc, &bottom, &top }, wheelEnable);

    load();
    setSize (480, 250);
}
