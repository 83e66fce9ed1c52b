/*
 * Builds the Q2010's three edit pages: channels and pitch-bend speed, the shared keyboard page
 * with this model's curve names, and the key page whose rows follow the assign type. Each
 * constructor adds its rows with the bounds of the label and then of the control, calls load() to
 * fill them from the targets, and then sets its size.
 */
#include "models/q2010/gui/Q2010EditComponents.h"

#include "models/q2010/Q2010Layout.h"

namespace
{
    using namespace q2010;

    // Gives one item per number from first to last inclusive, each passed through TRANS. For
    // example, (1, 16) gives the 16 items "1" to "16", and first > last gives an empty array.
    juce::StringArray translatedNumbers (int first, int last)
    {
        juce::StringArray items;
        for (int n = first; n <= last; ++n)
            items.add (TRANS (juce::String (n)));
        return items;
    }

    const RowLabelStyle regularLabels { .regularTypefaceStyle = true };

    // Used by every keyboard page; the curve names go in as written, without TRANS.
    const KeyboardEditPage::Layout keyboardLayout {
        .transposeId = transpose,
        .velocityCurveId = velocityCurve,
        .constVelocityId = constVelocity,
        .curveNames = { "Light", "Normal", "Heavy", "Const" },
        .constCurve = velocityCurveConst,
    };
}

Q2010CommonEditComponent::Q2010CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, regularLabels)
{
    // Combo items are listed in value order, so the first item, "1", stands for the lowest value.
    addComboBox ("GlobalMidiChannel", translatedNumbers (1, 16), globalChannel,
                 TRANS ("Global MIDI Channel"), { 16, 24, 152, 24 }, { 184, 24, 72, 24 });
    addComboBox ("CcModeMidiCh", translatedNumbers (1, 16), ccModeChannel,
                 TRANS ("CC Mode MIDI Channel"), { 16, 56, 152, 24 }, { 184, 56, 72, 24 });
    addComboBox ("PitchBendSpeed", translatedNumbers (1, 4), pitchBendSpeed,
                 TRANS ("Pitch Bend Speed"), { 16, 104, 152, 24 }, { 184, 104, 72, 24 })
        .addSeparator();

    // load() comes after all the rows are added, so every row receives the targets' values.
    load();
    setSize (400, 200);
}

Q2010KeyboardEditComponent::Q2010KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : KeyboardEditPage (targetsToEdit, keyboardLayout)
{
}

Q2010CcKeyEditComponent::Q2010CcKeyEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, regularLabels)
{
    // Item "Disable" comes first and "Enable" second, in the order of the assign-type values.
    addComboBox ("AssignType", { TRANS ("Disable"), TRANS ("Enable") }, assignType,
                 TRANS ("Key Enable"), { 16, 24, 96, 24 }, { 129, 24, 150, 24 });

    // Any assign type shown but 0 counts as assigned here, and keys that
    // disagree count as not assigned.
    enableWhileSwitchedOn ({ &addComboBox ("KeyBehavior", { TRANS ("Momentary"), TRANS ("Toggle") }, keyBehaviour,
                                           TRANS ("Key Behavior"), { 16, 56, 96, 24 }, { 128, 56, 150, 24 }),
                             &addSlider ("CcNumber", 0, 127, ccNumber, TRANS ("CC Number"), { 16, 96, 96, 24 }, { 128, 96, 104, 24 }),
                             &addSlider ("OffValue", 0, 127, offValue, TRANS ("Off Value"), { 16, 128, 96, 24 }, { 128, 128, 104, 24 }),
                             &addSlider ("OnValue", 0, 127, onValue, TRANS ("On Value"), { 16, 160, 96, 24 }, { 128, 160, 104, 24 }) },
                           assignType);

    load();
    setSize (480, 250);
}
