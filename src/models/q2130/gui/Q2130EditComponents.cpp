/*
 * Builds the Q2130's five edit pages. The Common, Mod Wheel and Pedal pages add their controls one
 * at a time. Each add call binds a control name and item list or range to a parameter, a label
 * text and the label and control bounds. load() then fills the controls from the targets, and
 * setSize fixes the page. The Keyboard and Battery pages take everything from a Layout built by a
 * helper here. Rows start at y 24 and sit 40 px apart.
 */
#include "models/q2130/gui/Q2130EditComponents.h"

#include "models/q2130/Q2130Layout.h"

namespace
{
    using namespace q2130;

    // Every page is 400 by 200.
    constexpr int pageWidth = 400, pageHeight = 200;

    const RowLabelStyle leftLabels { .justification = juce::Justification::centredLeft };

    // Labels are 160 wide at x 16 and end at x 176, 4 px before the controls at x 180. For
    // example, labelAt (64) gives {16, 64, 160, 24}.
    juce::Rectangle<int> labelAt (int y) { return { 16, y, 160, 24 }; }

    KeyboardEditPage::Layout keyboardLayout()
    {
        // Nine curve names. The ninth, "Const Velocity", is index 8, the value the accessor's
        // constant-velocity rule tests.
        auto layout = dunmar::keyboardPageLayout ({ "Velocity Curve 1", "Velocity Curve 2", "Velocity Curve 3", "Velocity Curve 4", "Velocity Curve 5",
                                                    "Velocity Curve 6", "Velocity Curve 7", "Velocity Curve 8", "Const Velocity" });
        layout.transpose = { labelAt (24), { 180, 24, 100, 24 } };
        // The curve box is 140 wide, 40 more than its neighbours, to fit the longer names.
        layout.velocityCurve = { labelAt (64), { 180, 64, 140, 24 } };
        layout.constVelocity = { labelAt (104), { 180, 104, 100, 24 } };
        layout.labelStyle = leftLabels;
        layout.width = pageWidth;
        layout.height = pageHeight;
        return layout;
    }

    // Starts from a default Layout and sets each field the page uses.
    DunmarWirelessEditPage::Layout batteryLayout()
    {
        DunmarWirelessEditPage::Layout layout;
        layout.width = pageWidth;
        layout.height = pageHeight;
        layout.labelStyle = { .regularTypefaceStyle = true, .justification = juce::Justification::centredLeft };
        layout.translated = true;
        layout.autoPowerOff = { 180, 24, 96, 24 };
        layout.batteryType = { 180, 64, 96, 24 };
        // The name box is 152 wide, wider than the other two controls, to fit the 26-byte name.
        layout.name = { 180, 104, 152, 24 };
        layout.nameEditorName = "Advertisement Name";
        layout.note = "These parameters are available only on Dunmar2 Air.";
        // The note sits under the three rows at y 144. Its width of 376 ends it at x 392, 8 px
        // short of the page's right edge.
        layout.noteBounds = { 16, 144, 376, 30 };
        layout.noteColour = juce::Colour (0xffff4a4a);
        return layout;
    }
}

//==============================================================================
Q2130CommonEditComponent::Q2130CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, leftLabels)
{
    addComboBox ("MidiChannel", midiChannelItems(), midiChannel, "MIDI Channel", labelAt (24), { 180, 24, 96, 24 });

    // load() comes after every add so that each control is filled. setSize comes last.
    load();
    setSize (pageWidth, pageHeight);
}

//==============================================================================
Q2130KeyboardEditComponent::Q2130KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : KeyboardEditPage (targetsToEdit, keyboardLayout())
{
}

//==============================================================================
Q2130ModWheelEditComponent::Q2130ModWheelEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, leftLabels)
{
    // Index 0 is "Disable" and index 1 is "Enable". The sliders below are switched by this box.
    addComboBox ("AssignType", { "Disable", "Enable" }, wheelEnable, "Wheel Enable", labelAt (24), { 180, 24, 96, 24 });

    auto& cc = addSlider ("CcNumber", 0, 127, ccNumber, "Control Change Number", labelAt (64), { 180, 64, 100, 24 });
    // The lower value is added before the upper one but drawn below it: y 144 against y 104.
    auto& bottom = addSlider ("BottomValue", 0, 127, bottomValue, "Lower Value", labelAt (144), { 180, 144, 100, 24 });
    auto& top = addSlider ("TopValue", 0, 127, topValue, "Upper Value", labelAt (104), { 180, 104, 100, 24 });
    // The CC number and both values stay editable only while the enable box is switched on.
    enableWhileSwitchedOn ({ &cc, &bottom, &top }, wheelEnable);

    load();
    setSize (pageWidth, pageHeight);
}

//==============================================================================
Q2130PedalEditComponent::Q2130PedalEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, leftLabels)
{
    addSlider ("CcNumber", 0, 127, pedalCcNumber, "Control Change Number", labelAt (24), { 180, 24, 100, 24 });
    // The three items match the table row's range 0-2. The default image's byte 45 holds 0,
    // "Auto".
    addComboBox ("PedalPolarity", { "Auto", "-", "+" }, pedalPolarity, "Polarity", labelAt (64), { 180, 64, 96, 24 });

    load();
    setSize (pageWidth, pageHeight);
}

//==============================================================================
Q2130BatteryEditComponent::Q2130BatteryEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : DunmarWirelessEditPage (targetsToEdit, batteryLayout())
{
}
