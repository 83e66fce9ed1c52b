/*
 * Builds the Q2020's four parameter edit pages. Each constructor adds its rows, gives each row a
 * label rectangle and then an editor rectangle, and ties enable rules to parameters. It then loads
 * the targets' values and sets the page size. When several targets disagree on an assign type,
 * agreedValue reduces it to 0, so every rule that compares with a nonzero assign type turns false.
 * The trigger-pad page also switches its number sliders to note names, and it repeats that step on
 * every data refresh.
 */
#include "models/q2020/gui/Q2020EditComponents.h"

#include "models/q2020/Q2020Layout.h"
#include "models/shared/NoteCcSlider.h"
#include "models/shared/SwitchedRowsEditPage.h"

namespace
{
    using namespace q2020;
    using LabelStyle = LabelledRowsEditPage::LabelStyle;

    // Shared label styles; each field left out of a designated initializer keeps LabelStyle's
    // default.
    const LabelStyle regularRight { .regularTypefaceStyle = true };
    const LabelStyle regularLeft { .regularTypefaceStyle = true, .justification = juce::Justification::centredLeft };
    const LabelStyle left { .justification = juce::Justification::centredLeft };
    const LabelStyle right { .justification = juce::Justification::centredRight };
    const LabelStyle heading { .height = 18.0f, .justification = juce::Justification::centredLeft, .bold = true, .typefaceName = "Arial" };
    const LabelStyle numberHeading { .height = 16.0f, .justification = juce::Justification::centred, .bold = true };

    // "Global" is appended after the MIDI channel items, so its index is one past the last channel
    // item.
    juce::StringArray channels()
    {
        auto items = midiChannelItems();
        items.add ("Global");
        return items;
    }

    /** The value of the parameter when every target holds the same, else 0. */
    template <typename Page>
    int agreedValue (const Page& page, int parameterId)
    {
        // For example, if two pads have assign types 1 and 2, this gives 0, and no rule below is
        // satisfied.
        return page.isParameterSame (parameterId) ? page.getParameter (parameterId) : 0;
    }
}

//==============================================================================
Q2020CommonEditComponent::Q2020CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, regularRight)
{
    addNameEditor ("SceneName", TRANS ("Scene Name"), { 16, 24, 96, 24 }, { 128, 24, 150, 24 });
    // load comes after every row is added, so that the new rows are covered.
    load();
    setSize (400, 200);
}

//==============================================================================
Q2020XyEditComponent::Q2020XyEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, regularLeft)
{
    addComboBox ("AssignType", { TRANS ("No Assign"), TRANS ("Control Change"), TRANS ("Pitch Bend") }, axisAssignType,
                 TRANS ("Assign Type"), { 14, 24, 96, 24 }, { 112, 24, 112, 24 });
    auto& ccNumber = addSlider ("CcNumber", 0, 127, axisCcNumber, TRANS ("CC Number"), { 14, 64, 96, 24 }, { 112, 64, 112, 24 }, 60);
    auto& polarityBox = addComboBox ("Polarity", { TRANS ("Normal"), TRANS ("Reverse") }, polarity,
                                     TRANS ("Polarity"), { 14, 104, 96, 24 }, { 112, 104, 112, 24 });

    // The CC number is enabled only when every shown axis is assigned to control change; mixed
    // assign types give 0 and disable it.
    setEnableRule (ccNumber, [this] { return agreedValue (*this, axisAssignType) == assignControlChange; });
    enableWhileSwitchedOn ({ &polarityBox }, axisAssignType);

    load();
    setSize (480, 250);
}

//==============================================================================
Q2020XyCommonEditComponent::Q2020XyCommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, left)
{
    auto& channel = addComboBox ("MidiChannel", channels(), xyMidiChannel, "MIDI Channel", { 14, 24, 96, 24 }, { 112, 24, 96, 24 });
    // This rule is always true, so the channel stays editable whatever the touch switch holds.
    setEnableRule (channel, [] { return true; });

    addLine ({ 14, 70, 450, 1 }, juce::Colours::azure);
    addLabel ("X-Y Pad Touch/Release", { 14, 86, 208, 24 }, heading);

    // The touch enable combo reuses the name "AssignType"; it is the switch for the five sliders
    // below.
    addComboBox ("AssignType", { "Disable", "Enable" }, touchEnable, "Enable", { 14, 128, 96, 24 }, { 112, 128, 96, 24 });

    // addSlider returns a reference, so taking its address lets all five new sliders follow
    // touchEnable in one call.
    enableWhileSwitchedOn ({ &addSlider ("CcNumber", 0, 127, touchCcNumber, "CC Number", { 238, 128, 96, 24 }, { 336, 128, 96, 24 }),
                             &addSlider ("OffValue", 0, 127, touchOffValue, "Off Value", { 16, 168, 96, 24 }, { 112, 168, 96, 24 }),
                             &addSlider ("OnValue", 0, 127, touchOnValue, "On Value", { 16, 200, 96, 24 }, { 112, 200, 96, 24 }),
                             &addSlider ("AttackTime", 0, 127, attackTime, "Attack Time", { 238, 168, 96, 24 }, { 336, 168, 96, 24 }),
                             &addSlider ("ReleaseTime", 0, 127, releaseTime, "Release Time", { 238, 200, 96, 24 }, { 336, 200, 96, 24 }) },
                           touchEnable);

    load();
    setSize (480, 250);
}

//==============================================================================
Q2020TriggerPadEditComponent::Q2020TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, left)
{
    auto& channel = addComboBox ("MidiChannel", channels(), padMidiChannel, "MIDI Channel", { 241, 16, 96, 24 }, { 352, 16, 96, 24 });
    setLabelStyle (channel, right);
    enableWhileSwitchedOn ({ &channel }, padAssignType);

    addComboBox ("AssignType", { "No Assign", "Control Change", "Note" }, padAssignType, "Assign Type",
                 { 14, 16, 96, 24 }, { 112, 16, 120, 24 });

    // Makes one slider per number, labelled 1 to numNumbers. For k = 3, the label sits at y 130
    // and the editor at y 128.
    for (int k = 1; k <= numNumbers; ++k)
    {
        // The slider is handed to addSlider as a unique_ptr, so numberSliders holds only raw
        // pointers. Those pointers stay valid only while the page lives.
        auto slider = std::make_unique<Q2020NoteCcSlider> ("CcNumber");
        numberSliders.add (slider.get());
        const int y = k == 1 ? 64 : 96 + 32 * (k - 2);
        // The range runs up to numberNotUsed, and slider k edits parameter firstNumber + k - 1, so
        // number 1 edits firstNumber.
        auto& number = addSlider (std::move (slider), 0, numberNotUsed, firstNumber + k - 1, juce::String (k),
                                  { 86, 66 + 32 * (k - 1), 24, 24 }, { 112, y, 96, 24 });
        enableWhileSwitchedOn ({ &number }, padAssignType);
    }

    addLabel ("CC/Note", { 6, 162, 66, 22 }, numberHeading);
    addLabel ("Number", { 6, 186, 66, 22 }, numberHeading);

    auto& behaviour = addComboBox ("SwitchType", { "Momentary", "Toggle" }, padBehaviour, "Pad Behavior",
                                   { 241, 56, 98, 24 }, { 352, 56, 96, 24 });
    setLabelStyle (behaviour, right);
    enableWhileSwitchedOn ({ &behaviour }, padAssignType);

    // Off and on value rows. The cast makes each tuple's id a plain int.
    for (auto [name, id, label, y] : { std::tuple { "OffValue", (int) padOffValue, "Off Value", 104 },
                                       std::tuple { "OnValue", (int) padOnValue, "On Value", 136 } })
    {
        auto& value = addSlider (name, 0, 127, id, label, { 241, y, 98, 24 }, { 352, y, 96, 24 });
        setLabelStyle (value, right);
        // The off and on values are enabled only while all pads agree on control change.
        setEnableRule (value, [this] { return agreedAssignType() == assignControlChange; });
        showValueTextOnlyWhenSame (value);
    }

    auto& rollFlam = addComboBox ("RollFlamEnable", { "Disable", "Enable" }, rollFlamEnable, "Roll/Flam Enable",
                                  { 224, 184, 115, 24 }, { 352, 184, 96, 24 });
    setLabelStyle (rollFlam, right);
    // Roll/flam is enabled only while all pads agree on note.
    setEnableRule (rollFlam, [this] { return agreedAssignType() == padAssignNote; });

    // refresh rather than load, so that the number sliders get their note mode after the values
    // are read.
    refresh();
    setSize (470, 350);
}

int Q2020TriggerPadEditComponent::agreedAssignType() const
{
    return agreedValue (*this, padAssignType);
}

void Q2020TriggerPadEditComponent::refresh()
{
    load();

    // Disagreeing pads give 0, so the sliders leave note mode.
    const bool notes = agreedAssignType() == padAssignNote;
    for (auto* slider : numberSliders)
        slider->setNoteMode (notes);
}
