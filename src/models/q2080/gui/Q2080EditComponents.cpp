/*
 * Builds the Q2080's edit pages on shared row-page bases. Each constructor adds its rows, binding
 * each one to a parameter id from Q2080Layout.h, then calls load() to fill them from the targets
 * and sets its size. The direction and button pages each share a base constructor, which the
 * concrete pages call with their own names or positions. Worded choices pass through
 * translatedItems, while numeric ones such as the resolution list stay as written.
 */
#include "models/q2080/gui/Q2080EditComponents.h"

#include "models/q2080/Q2080Layout.h"

namespace
{
    using namespace q2080;

    // Items 0 and 1 match the assign byte's values, and 1 is the control change the accessor's
    // enable rule tests for.
    juce::StringArray assignTypes() { return translatedItems ({ "No Assign", "Control Change" }); }

    KeyboardEditPage::Layout keyboardLayout()
    {
        // Nine items, so that index 8, "Const", matches velocityCurveConst; the rest of the layout
        // comes from the family.
        auto layout = dunmar::keyboardPageLayout (translatedItems ({ "Curve 1", "Curve 2", "Curve 3", "Curve 4", "Curve 5", "Curve 6", "Curve 7", "Curve 8", "Const" }));
        // The labels are translated as well, like the TRANS labels on the other pages.
        layout.translateLabels = true;
        return layout;
    }
}

//==============================================================================
Q2080CommonEditComponent::Q2080CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    addComboBox ("MidiChannel", midiChannelItems(), midiChannel, TRANS ("MIDI Channel"), { 16, 24, 120, 24 }, { 160, 24, 72, 24 });

    // load() comes after every row is added, so each row receives its value from the targets.
    load();
    setSize (400, 200);
}

//==============================================================================
Q2080KeyboardEditComponent::Q2080KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : KeyboardEditPage (targetsToEdit, keyboardLayout())
{
}

//==============================================================================
Q2080JoystickDirectionEditComponent::Q2080JoystickDirectionEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit,
                                                                          const char* endName, const char* endLabel)
    : SwitchedRowsEditPage (targetsToEdit)
{
    addComboBox ("AssignType", assignTypes(), directionAssign, TRANS ("Assign Type"), { 16, 24, 96, 24 }, { 138, 24, 150, 24 });

    auto& cc = addSlider ("CcNumber", 0, 127, directionCcNumber, TRANS ("CC Number"), { 16, 56, 96, 24 }, { 138, 56, 104, 24 });
    auto& centre = addSlider ("CenterValue", 0, 127, centerValue, TRANS ("Center Value"), { 16, 88, 96, 24 }, { 138, 88, 104, 24 });
    // endName and endLabel let the upper and lower pages call this row Top or Bottom while both
    // write endValue.
    auto& end = addSlider (endName, 0, 127, endValue, TRANS (endLabel), { 16, 120, 96, 24 }, { 138, 120, 104, 24 });
    // The CC number and both values follow the assign, mirroring the accessor's ids 1 to 3; the
    // assign box itself stays editable.
    enableWhileSwitchedOn ({ &cc, &centre, &end }, directionAssign);

    load();
    setSize (480, 250);
}

Q2080JoystickUpperEditComponent::Q2080JoystickUpperEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2080JoystickDirectionEditComponent (targetsToEdit, "TopValue", "Top Value")
{
}

Q2080JoystickLowerEditComponent::Q2080JoystickLowerEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2080JoystickDirectionEditComponent (targetsToEdit, "BottomValue", "Bottom Value")
{
}

//==============================================================================
Q2080ButtonEditComponent::Q2080ButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit, int x,
                                                    juce::Rectangle<int> behaviourLabel)
    : SwitchedRowsEditPage (targetsToEdit)
{
    // x moves the whole control column: it is 138 on the joystick button page and 128 on the
    // sustain button page.
    addComboBox ("AssignType", assignTypes(), buttonAssign, TRANS ("Assign Type"), { 16, 24, 96, 24 }, { x, 24, 150, 24 });

    auto& cc = addSlider ("CcNumber", 0, 127, buttonCcNumber, TRANS ("CC Number"), { 16, 56, 96, 24 }, { x, 56, 104, 24 });
    // The behaviour label's rectangle is passed in because the joystick button page widens it to
    // 106 pixels starting at x 6.
    auto& behaviour = addComboBox ("ButtonBehavior", translatedItems ({ "Momentary", "Toggle" }), buttonBehaviour, TRANS ("Button Behavior"),
                                   behaviourLabel, { x, 88, 104, 24 });
    auto& off = addSlider ("OffValue", 0, 127, offValue, TRANS ("Off Value"), { 16, 120, 96, 24 }, { x, 120, 104, 24 });
    auto& on = addSlider ("OnValue", 0, 127, onValue, TRANS ("On Value"), { 16, 150, 96, 24 }, { x, 150, 104, 24 });
    // All four rows after the assign follow it, matching ids 1 to 4 in the accessor's rule.
    enableWhileSwitchedOn ({ &cc, &behaviour, &off, &on }, buttonAssign);

    load();
    setSize (480, 250);
}

Q2080JoystickButtonEditComponent::Q2080JoystickButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2080ButtonEditComponent (targetsToEdit, 138, { 6, 88, 106, 24 })
{
}

Q2080SustainButtonEditComponent::Q2080SustainButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2080ButtonEditComponent (targetsToEdit, 128, { 16, 88, 96, 24 })
{
}

//==============================================================================
Q2080ArpeggiatorEditComponent::Q2080ArpeggiatorEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : DunmarArpeggiatorRowsPage (targetsToEdit)
{
    // This label starts at x 0 and is 112 wide, unlike the other labels, which start at 16 and are
    // 96 wide.
    addComboBox ("ArpType", translatedItems ({ "Joystick", "Trigger", "Up", "Down" }), arpeggiatorType, TRANS ("Arpeggiator Type"),
                 { 0, 24, 112, 24 }, { 138, 24, 150, 24 });

    // One slider stands for both tempo bytes, so no separate row is added for tempoLow or
    // tempoHigh.
    addTempoSlider (TRANS ("BPM"), { 16, 56, 96, 24 }, { 138, 56, 104, 24 });

    // In this order, resolution byte 2 reads "1/16", the factory default.
    addComboBox ("ArpeggiatorResolution", { "1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1/2", "1/1" }, resolution,
                 TRANS ("Resolution"), { 16, 88, 96, 24 }, { 138, 88, 150, 24 });
    addComboBox ("Octave", translatedItems ({ "Octave1", "Octave2", "Octave3", "Octave4" }), octaveRange, TRANS ("Octave Range"),
                 { 16, 120, 96, 24 }, { 138, 120, 104, 24 });
    addComboBox ("OnOff", translatedItems ({ "Off", "On" }), keySync, TRANS ("Key Sync"), { 16, 150, 96, 24 }, { 138, 150, 104, 24 });

    // The swing slider does its own conversion between the shown value and the stored byte, so no
    // parameter id is passed.
    addSwingSlider (TRANS ("Swing"), { 16, 180, 96, 24 }, { 138, 180, 104, 24 });

    // Index 0, "Auto", matches the factory default byte.
    addComboBox ("MidiClock", translatedItems ({ "Auto", "Internal", "External" }), midiClock, TRANS ("MIDI Clock"), { 16, 212, 96, 24 },
                 { 138, 212, 104, 24 });

    // load() runs last, so every row, the tempo and swing sliders included, reads the targets.
    load();
    setSize (480, 250);
}
