/*
 * Builds the Q2110's edit pages, one LabelledRowsEditPage per controller type, as rows of labelled
 * combo boxes and sliders bound to the parameter ids in Q2110Layout. A page can edit several
 * targets at once: getParameter and isParameterSame read the selection, and agreedOr gives a
 * fallback when the targets differ. Enable rules grey out the controls of a group that is switched
 * off or sends nothing. Each constructor adds its controls, registers its rules, loads the values
 * and then sets its size. The trigger pad page also turns a chord note's shown 128 into the stored
 * 255.
 */
#include "models/q2110/gui/Q2110EditComponents.h"

#include "models/q2110/Q2110Layout.h"

namespace
{
    using namespace q2110;
    using LabelStyle = RowLabelStyle;
    using Bounds = juce::Rectangle<int>;

    // The pages pass plain or regular as their row label style; heading marks the section titles,
    // left-aligned and vertically centred.
    const LabelStyle plain {};
    const LabelStyle regular { .regularTypefaceStyle = true };
    const LabelStyle heading { .justification = juce::Justification::centredLeft };

    /** "1" to "16" and "Global": channels 0-15 and the global channel. */
    juce::StringArray channels()
    {
        juce::StringArray items;
        for (int channel = 1; channel <= 16; ++channel)
            items.add (juce::String (channel));
        // Added last, so its index is 16, the value that globalChannel stands for; each combo
        // index equals the stored byte.
        items.add ("Global");
        return items;
    }

    // Index 0 is Enable and 1 is Disable, matching the enabled and disabled constants the rules
    // compare with.
    const juce::StringArray enableItems { "Enable", "Disable" };
    // Index 0 is Control Change and 1 is No Assign; the touch pad rules compare these indexes with
    // enabled (0) and disabled (1).
    const juce::StringArray controlChangeOrNone { "Control Change", "No Assign" };

    /** The value the targets agree on, else `otherwise`. */
    template <typename Page>
    int agreedOr (const Page& page, int parameterId, int otherwise)
    {
        // Example: two pads with assign types 0 and 1 are not the same, so the trigger pad page
        // receives its fallback, padControlChange (1).
        return page.isParameterSame (parameterId) ? page.getParameter (parameterId) : otherwise;
    }
}

//==============================================================================
Q2110CommonEditComponent::Q2110CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, regular)
{
    setTextsTranslated (true);
    addNameEditor ("SceneName", "Scene Name", { 17, 16, 120, 24 }, { 176, 16, 150, 24 });
    // Runs after the name editor exists so that it shows the targets' name.
    load();
    setSize (400, 200);
}

//==============================================================================
Q2110KeyboardEditComponent::Q2110KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, plain)
{
    // The keyboard's only parameter is its channel, at id 0.
    addComboBox ("MIDIChannel", channels(), channelParameter, "MIDI Channel", { 17, 16, 120, 24 }, { 176, 16, 104, 24 });
    load();
    setSize (470, 250);
}

Q2110ChordScaleEditComponent::Q2110ChordScaleEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, regular)
{
    setTextsTranslated (true);
    // Same row as the keyboard page, with the regular label style and translated texts.
    addComboBox ("MIDIChannel", channels(), channelParameter, "MIDI Channel", { 17, 16, 120, 24 }, { 176, 16, 104, 24 });
    load();
    setSize (470, 250);
}

//==============================================================================
Q2110TriggerPadEditComponent::Q2110TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, plain)
{
    // Adds number slider k (0 for the note, CC or program number, 1-3 for chord notes 2-4) at y =
    // 16 + 40k and keeps it in numberSliders for refresh. Example: k = 2 sits at y 96 and edits id
    // padNumber + 2 = 4.
    const auto numberSlider = [this] (int k) -> ParameterSlider& {
        auto slider = std::make_unique<Q2110NoteCcSlider> ("NoteCCNumber" + juce::String (k + 1));
        numberSliders[(size_t) k] = slider.get();
        const int y = 16 + 40 * k;
        // Chord notes reach 128 so that the top position means off; the first number stops at 127.
        auto& added = addSlider (std::move (slider), 0, k == 0 ? 127 : chordNoteOffShown, padNumber + k, juce::String (k + 1),
                                 { 344, y, 10, 22 }, { 364, y, 104, 24 });

        // A chord note that is off shows as 128 and is stored as 255.
        if (k > 0)
            added.onValueChange = [this, &added, id = padNumber + k] {
                const int shown = (int) added.getValue();
                setParameter (id, shown == chordNoteOffShown ? chordNoteOff : shown);
            };
        return added;
    };

    // Created first so the enable rules below can refer to it.
    auto& first = numberSlider (0);
    // The channel and behaviour boxes are kept by reference for their enable rules; the assign
    // type box needs none, because it must stay usable.
    auto& channel = addComboBox ("MIDIChannel", channels(), padMidiChannel, "MIDI Channel", { 3, 16, 90, 24 }, { 108, 16, 108, 24 });
    addComboBox ("AssignType", { "Note", "Control Change", "Program Change", "No Assign" }, padAssignType, "Assign Type", { 3, 56, 90, 24 },
                 { 108, 56, 108, 24 });
    auto& behaviour = addComboBox ("PadBehavior", { "Momentary", "Toggle" }, padBehaviour, "Pad Behavior", { 3, 96, 90, 24 },
                                   { 108, 96, 108, 24 });
    addLabel ("Note/CC/Prog", { 235, 62, 96, 32 }, plain);
    addLabel ("Number", { 235, 78, 96, 32 }, plain);

    // The channel and first number count unless the agreed assign type is No Assign.
    const auto assigned = [this] { return agreedAssignType() != padNoAssign; };
    setEnableRule (channel, assigned);
    setEnableRule (first, assigned);
    // Behaviour counts only for notes or control changes, so Program Change and No Assign grey it
    // out.
    setEnableRule (behaviour, [this] {
        const int assign = agreedAssignType();
        return assign == padNote || assign == padControlChange;
    });

    // Chord notes count only when the agreed type is Note. A mixed selection resolves to Control
    // Change, so they stay grey.
    for (int k = 1; k < 4; ++k)
        setEnableRule (numberSlider (k), [this] { return agreedAssignType() == padNote; });

    refresh();
    setSize (470, 250);
}

// Every enable rule on this page and refresh call this, so a mixed selection resolves the same way
// everywhere.
int Q2110TriggerPadEditComponent::agreedAssignType() const
{
    // Pads that disagree act as pads that send control changes.
    return agreedOr (*this, padAssignType, padControlChange);
}

void Q2110TriggerPadEditComponent::refresh()
{
    // Reloads the values before the modes are set, so the sliders switch display with current
    // values.
    load();
    repaint();

    // A slider whose pads disagree keeps its value and its mode.
    const bool notes = agreedAssignType() == padNote;
    // Example: if every pad is Note, each agreeing slider turns note mode on; if one pad is Note
    // and another Program Change, the agreed type is Control Change and note mode turns off.
    for (int k = 0; k < 4; ++k)
        if (isParameterSame (padNumber + k))
            numberSliders[(size_t) k]->setNoteMode (notes);
}

//==============================================================================
Q2110KnobSliderEditComponent::Q2110KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, plain)
{
    // Row i sits 40 pixels below row i - 1, with labels at x 17 and controls at x 176; row 2 is at
    // y 96.
    const auto label = [] (int i) { return Bounds (17, 16 + 40 * i, 120, 24); };
    const auto at = [] (int i) { return Bounds (176, 16 + 40 * i, 104, 24); };

    auto& channel = addComboBox ("MIDIChannel", channels(), knobMidiChannel, "MIDI Channel", label (0), at (0));
    // The enable box gets no rule, so a disabled knob can be switched back on.
    addComboBox ("AssignType", enableItems, knobEnable, "Knob Enable", label (1), at (1));
    auto& cc = addSlider ("CCNumber", 0, 127, knobCcNumber, "CC Number", label (2), at (2));
    auto& left = addSlider ("LeftValue", 0, 127, knobLeftValue, "Left Value", label (3), at (3));
    auto& right = addSlider ("Transpose", 0, 127, knobRightValue, "Right Value", label (4), at (4));

    // Knobs that disagree count as enabled.
    for (auto* control : std::initializer_list<juce::Component*> { &channel, &cc, &left, &right })
        setEnableRule (*control, [this] { return agreedOr (*this, knobEnable, enabled) != disabled; });

    load();
    setSize (470, 250);
}

//==============================================================================
Q2110ButtonEditComponent::Q2110ButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, regular)
{
    setTextsTranslated (true);

    auto& channel = addComboBox ("MIDIChannel", channels(), sustainMidiChannel, "MIDI Channel", { 17, 16, 120, 24 }, { 176, 16, 120, 24 });
    // Items in stored order: Control Change 0, Note 1, No Assign 2.
    addComboBox ("AssignType", { "Control Change", "Note", "No Assign" }, sustainAssignType, "Assign Type", { 17, 56, 120, 24 },
                 { 176, 56, 120, 24 });
    auto& number = addSlider ("CCNumber", 0, 127, sustainNumber, "CC Number", { 17, 96, 120, 24 }, { 176, 96, 104, 24 });
    auto& off = addSlider ("OffValue", 0, 127, sustainOffValue, "Off Value", { 17, 136, 120, 24 }, { 176, 136, 104, 24 });
    auto& on = addSlider ("OnValue", 0, 127, sustainOnValue, "On Value", { 17, 176, 120, 24 }, { 176, 176, 104, 24 });
    auto& behaviour = addComboBox ("Behavior", { "Momentary", "Toggle" }, sustainBehaviour, "Button Behavior", { 16, 216, 120, 24 },
                                   { 176, 216, 120, 24 });
    behaviour.addSeparator();

    // Everything except the assign box follows the button's assign type; a mixed selection counts
    // as Control Change, so its controls stay usable.
    for (auto* control : std::initializer_list<juce::Component*> { &channel, &number, &off, &on, &behaviour })
        setEnableRule (*control, [this] { return agreedOr (*this, sustainAssignType, sustainControlChange) != sustainNoAssign; });

    load();
    setSize (470, 250);
}

//==============================================================================
Q2110TouchPadMIDIEditComponent::Q2110TouchPadMIDIEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, plain)
{
    // The Touch rows run down from y 116, the X-axis column spans x 5-224 from y 316, and the
    // Y-axis column spans x 240-459.
    const Bounds commonLabel (9, 36, 120, 24);
    auto& channel = addComboBox ("MIDIChannel", channels(), xyMidiChannel, "MIDI Channel", commonLabel, { 176, 36, 128, 24 });
    addComboBox ("AssignType", controlChangeOrNone, touchAssignType, "Touch Enable", { 9, 116, 120, 24 }, { 176, 116, 128, 24 });
    addComboBox ("TouchAssignType", controlChangeOrNone, xAssignType, "Assign Type", { 5, 316, 100, 24 }, { 120, 316, 104, 24 });
    auto& touchCc = addSlider ("CCNumber", 0, 127, touchCcNumber, "CC Number", { 9, 156, 120, 24 }, { 176, 156, 104, 24 });
    auto& touchOff = addSlider ("OffValue", 0, 127, touchOffValue, "Off Value", { 9, 196, 120, 24 }, { 176, 196, 104, 24 });
    auto& touchOn = addSlider ("OnValue", 0, 127, touchOnValue, "On Value", { 9, 236, 120, 24 }, { 176, 236, 104, 24 });
    auto& xCc = addSlider ("TouchCcNumber", 0, 127, xCcNumber, "CC Number", { 5, 356, 100, 24 }, { 120, 356, 104, 24 });
    auto& xLeft = addSlider ("XLeftValue", 0, 127, xLeftValue, "Left Value", { 5, 396, 100, 24 }, { 120, 396, 104, 24 });
    auto& xRight = addSlider ("XRightValue", 0, 127, xRightValue, "Right Value", { 5, 436, 100, 24 }, { 120, 436, 104, 24 });
    auto& yLower = addSlider ("YLeftValue", 0, 127, yLowerValue, "Lower Value", { 240, 396, 100, 24 }, { 355, 396, 104, 24 });
    auto& yUpper = addSlider ("YRightValue", 0, 127, yUpperValue, "Upper Value", { 240, 436, 100, 24 }, { 355, 436, 104, 24 });
    addComboBox ("TouchAssignType", controlChangeOrNone, yAssignType, "Assign Type", { 240, 316, 100, 24 }, { 355, 316, 104, 24 });
    auto& yCc = addSlider ("TouchCcNumber", 0, 127, yCcNumber, "CC Number", { 240, 356, 100, 24 }, { 355, 356, 104, 24 });

    addLabel ("Common", { 9, 6, 80, 24 }, heading);
    addLabel ("Touch", { 9, 86, 80, 24 }, heading);
    addLabel ("X-axis", { 9, 286, 80, 24 }, heading);
    addLabel ("Y-axis", { 244, 286, 80, 24 }, heading);

    // The touch counts unless it is "No Assign"; an axis only while it sends
    // control changes (with two items both rules read the same).
    for (auto* control : std::initializer_list<juce::Component*> { &touchCc, &touchOff, &touchOn })
        setEnableRule (*control, [this] { return agreedOr (*this, touchAssignType, enabled) != disabled; });
    for (auto* control : std::initializer_list<juce::Component*> { &xCc, &xLeft, &xRight })
        setEnableRule (*control, [this] { return agreedOr (*this, xAssignType, enabled) == enabled; });
    for (auto* control : std::initializer_list<juce::Component*> { &yCc, &yLower, &yUpper })
        setEnableRule (*control, [this] { return agreedOr (*this, yAssignType, enabled) == enabled; });

    // The first pad's three assignments, whether the targets agree or not.
    setEnableRule (channel, [this] {
        // The channel greys out only when touch, X and Y are all 1 (No Assign); any one of them
        // sending control changes keeps it usable.
        return ! (getParameter (touchAssignType) == disabled && getParameter (xAssignType) == disabled && getParameter (yAssignType) == disabled);
    });

    load();
    // Taller than the other pages so the X and Y columns fit; their last row ends at y 460.
    setSize (470, 530);
}

//==============================================================================
Q2110TouchPadPitchModEditComponent::Q2110TouchPadPitchModEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, plain)
{
    // Rows start at y 36 and step by 40, leaving room for the Mod heading at y 6.
    const auto label = [] (int i) { return Bounds (9, 36 + 40 * i, 120, 24); };
    const auto at = [] (int i) { return Bounds (176, 36 + 40 * i, 104, 24); };

    // There is no channel box, because the pitch/mod group has no channel parameter.
    addComboBox ("AssignType", enableItems, modEnable, "Mod Enable", label (0), at (0));
    auto& cc = addSlider ("CCNumber", 0, 127, modCcNumber, "CC Number", label (1), at (1));
    auto& lower = addSlider ("MinValue", 0, 127, modLowerValue, "Lower Value", label (2), at (2));
    auto& upper = addSlider ("MaxValue", 0, 127, modUpperValue, "Upper Value", label (3), at (3));
    addLabel ("Mod", { 14, 6, 80, 24 }, heading);

    for (auto* control : std::initializer_list<juce::Component*> { &cc, &lower, &upper })
        setEnableRule (*control, [this] { return agreedOr (*this, modEnable, enabled) != disabled; });

    load();
    setSize (470, 250);
}

//==============================================================================
Q2110TouchPadTouchScaleEditComponent::Q2110TouchPadTouchScaleEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, plain)
{
    // Labels are 151 pixels wide to fit the longer "Y-axis" texts.
    const auto label = [] (int x, int y) { return Bounds (x, y, 151, 24); };

    auto& channel = addComboBox ("MIDIChannel", channels(), touchScaleMidiChannel, "MIDI Channel", label (17, 16), { 176, 16, 104, 24 });
    // Index 0 Enable, 1 Disable; the CC and value sliders below follow it.
    addComboBox ("YAssignType", enableItems, touchScaleYEnable, "Y-axis Enable", label (9, 96), { 176, 98, 104, 24 });
    auto& cc = addSlider ("YCCNumber", 0, 127, touchScaleYCcNumber, "Y-axis CC Number", label (9, 136), { 176, 138, 104, 24 });
    auto& lower = addSlider ("YBottomValue", 0, 127, touchScaleLowerValue, "Y-axis Lower Value", label (9, 176), { 176, 178, 104, 24 });
    auto& upper = addSlider ("YTopValue", 0, 127, touchScaleUpperValue, "Y-axis Upper Value", label (9, 216), { 176, 218, 104, 24 });
    addLabel ("Y-axis", { 12, 73, 130, 24 }, heading);

    for (auto* control : std::initializer_list<juce::Component*> { &cc, &lower, &upper })
        setEnableRule (*control, [this] { return agreedOr (*this, touchScaleYEnable, enabled) != disabled; });
    setEnableRule (channel, [] { return true; }); // the channel counts for the touch scale's notes too

    load();
    setSize (470, 250);
}
