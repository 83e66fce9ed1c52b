/*
 * Builds the Q2120's scene edit pages from labelled rows. Each row binds a parameter id to a
 * control, with one rectangle for its label and one for the control. Each page adds its rows, then
 * loads the targets' values and sets its size. The knob/slider and button pages grey out rows
 * while the selected targets agree that the controller is off, and treat disagreement as on. The
 * button page also switches its number slider between note and CC display whenever it refreshes.
 */
#include "models/q2120/gui/Q2120EditComponents.h"

#include "models/q2120/Q2120Layout.h"
#include "models/shared/SwitchedRowsEditPage.h"

namespace
{
    using namespace q2120;
    using LabelStyle = LabelledRowsEditPage::LabelStyle;

    const LabelStyle heading { .justification = juce::Justification::centredLeft };

    // The MIDI channel items followed by "Global", so "Global" is the entry after the last
    // channel.
    juce::StringArray channels()
    {
        auto items = midiChannelItems();
        items.add ("Global");
        return items;
    }
}

//==============================================================================
Q2120CommonEditComponent::Q2120CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    addNameEditor ("SceneName", "Scene Name", { 22, 16, 120, 24 }, { 176, 16, 150, 24 });
    addComboBox ("LEDMode", { "Internal", "External" }, ledMode, "LED Mode", { 22, 58, 120, 24 }, { 176, 58, 150, 24 });
    // Loading comes after every row exists, so each row receives its value from the targets.
    load();
    setSize (400, 200);
}

//==============================================================================
Q2120KnobSliderEditComponent::Q2120KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    // Control rectangles step down 40 pixels a row: row 2 sits at y = 16 + 40 * 2 = 96, level with
    // its label.
    const auto at = [] (int row) { return juce::Rectangle<int> (176, 16 + 40 * row, 104, 24); };

    auto& channel = addComboBox ("MidiChannel", channels(), knobSliderChannel, "MIDI Channel", { 17, 16, 120, 24 }, at (0));
    // The enable row gets no rule, so it stays editable and can switch the controller back on.
    addComboBox ("Enable", { "Enable", "Disable" }, enable, "Knob/Slider Enable", { 8, 56, 129, 24 }, at (1));
    auto& cc = addSlider ("CcNumber", 0, 127, ccNumber, "CC Number", { 17, 96, 120, 24 }, at (2));
    auto& left = addSlider ("LeftValue", 0, 127, leftValue, "Left/Lower Value", { 17, 136, 120, 24 }, at (3));
    auto& right = addSlider ("RightValue", 0, 127, rightValue, "Right/Upper Value", { 17, 176, 120, 24 }, at (4));

    for (auto* control : std::initializer_list<juce::Component*> { &channel, &cc, &left, &right })
        setEnableRule (*control, [this] { return agreedEnable() != knobSliderDisabled; });

    load();
    setSize (470, 250);
}

int Q2120KnobSliderEditComponent::agreedEnable() const
{
    // Mixed selections give 0, so rows stay enabled when only some targets are disabled.
    return isParameterSame (enable) ? getParameter (enable) : 0;
}

//==============================================================================
Q2120ButtonEditComponent::Q2120ButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    auto& channel = addComboBox ("MidiChannel", channels(), buttonChannel, "MIDI Channel", { 17, 16, 120, 24 }, { 176, 16, 120, 24 });
    // The assign type row, like the knob page's enable, gets no rule and stays editable.
    addComboBox ("AssignType", { "Control Change", "Note", "No Assign" }, assignType, "Assign Type", { 17, 56, 120, 24 },
                 { 176, 56, 120, 24 });

    // A raw pointer is kept for refresh; the unique_ptr itself is moved into addSlider.
    auto slider = std::make_unique<Q2120NoteCcSlider> ("CcNumber");
    numberSlider = slider.get();
    auto& numberRow = addSlider (std::move (slider), 0, 127, number, "Note/CC Number", { 17, 96, 120, 24 }, { 176, 96, 104, 24 });
    auto& off = addSlider ("OffValue", 0, 127, offValue, "Off Value", { 17, 136, 120, 24 }, { 176, 136, 104, 24 });
    auto& on = addSlider ("OnValue", 0, 127, onValue, "On Value", { 17, 176, 120, 24 }, { 176, 176, 104, 24 });
    auto& behaviourBox = addComboBox ("ButtonBehavior", { "Momentary", "Toggle" }, behaviour, "Button Behavior", { 16, 216, 120, 24 },
                                      { 176, 216, 120, 24 });

    for (auto* control : std::initializer_list<juce::Component*> { &channel, &numberRow, &off, &on, &behaviourBox })
        setEnableRule (*control, [this] { return agreedAssignType() != noAssign; });

    // refresh rather than plain load, so the number slider's note mode is set before the values
    // are shown.
    refresh();
    setSize (470, 250);
}

int Q2120ButtonEditComponent::agreedAssignType() const
{
    // Disagreement falls back to assignControlChange, which keeps rows enabled and the slider in
    // CC mode.
    return isParameterSame (assignType) ? getParameter (assignType) : assignControlChange;
}

void Q2120ButtonEditComponent::refresh()
{
    // Note mode only while every target agrees on sending notes.
    numberSlider->setNoteMode (agreedAssignType() == assignNote);
    load();
}

//==============================================================================
Q2120JogDialEditComponent::Q2120JogDialEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    // No enable rules are attached on this page.
    addComboBox ("MidiChannel", channels(), jogWheelChannel, "MIDI Channel", { 9, 28, 120, 28 }, { 144, 32, 104, 24 });
    addSlider ("SignMagnitudeCcNumber", 0, 127, signMagnitudeCc, "CC Number", { 17, 140, 105, 24 }, { 144, 144, 102, 24 });
    addSlider ("ContinuousCcNumber", 0, 127, continuousCc, "CC Number", { 257, 140, 100, 24 }, { 365, 142, 102, 24 });
    addSlider ("MinValue", 0, 127, continuousMinimum, "Min Value", { 257, 180, 100, 24 }, { 365, 182, 102, 24 });
    addSlider ("MaxValue", 0, 127, continuousMaximum, "Max Value", { 257, 220, 100, 24 }, { 365, 222, 102, 24 });
    addComboBox ("JogWheelType",
                 { "Inc/Dec 1", "Inc/Dec 2", "Continuous", "Sign Magnitude", "No Assign", "Encoder 01/7F", "Encoder 3F/41" }, valueType,
                 "Jog Wheel Type", { 0, 60, 129, 24 }, { 144, 64, 104, 24 });
    addComboBox ("Acceleration", { "1", "2", "Const" }, acceleration, "Acceleration", { 233, 28, 120, 28 }, { 360, 32, 104, 24 });
    addSlider ("CwCcNumber", 0, 127, clockwiseCc, "CW CC Number", { 17, 204, 100, 24 }, { 144, 208, 102, 24 });
    addSlider ("CcwCcNumber", 0, 127, counterClockwiseCc, "CCW CC Number", { 8, 244, 109, 24 }, { 144, 248, 102, 24 });

    // Headings bind no parameter; they only label the groups of rows.
    addLabel ("Common", { 9, 6, 80, 24 }, heading);
    addLabel ("Continuous", { 257, 108, 80, 24 }, heading);
    addLabel ("Inc / Dec", { 9, 172, 80, 24 }, heading);
    addLabel ("Sign Magnitude", { 9, 108, 111, 24 }, heading);

    load();
    setSize (470, 300);
}
