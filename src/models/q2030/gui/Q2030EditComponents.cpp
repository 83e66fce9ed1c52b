/*
 * Builds the Q2030's edit pages. Each constructor adds combo boxes and sliders bound to parameter
 * ids and decides how disagreement among the targets shows. It also sets which controls an enable
 * or assign value gates, then loads the targets' values and fixes the page size. agreedValue
 * reduces several targets to one value, 0 when they differ, and the custom enable rules compare
 * that value. The group channel page and the button page re-run refresh whenever data changes. The
 * button page must set its note mode and on-value range before loading, so each value lands inside
 * its range.
 */
#include "models/q2030/gui/Q2030EditComponents.h"

#include "models/q2030/Q2030Layout.h"
#include "models/shared/NoteCcSlider.h"

namespace
{
    using namespace q2030;

    // Matches the 127 maximum of every numeric row in the parameter table.
    constexpr int maximumValue = 127;

    /** The value of the parameter when every target holds the same, else 0. */
    template <typename Page>
    int agreedValue (const Page& page, int parameterId)
    {
        // Yields 0 when the targets differ. A rule comparing it with a nonzero assignment is
        // therefore false until all targets agree.
        return page.isParameterSame (parameterId) ? page.getParameter (parameterId) : 0;
    }

    /** The control carries the parameter it edits as its component id. */
    template <typename Control>
    Control& identified (Control& control, int parameterId)
    {
        // Parameter id 12, for example, becomes the component id "12".
        control.setComponentID (juce::String (parameterId));
        return control;
    }

    // Item order matches the "SwType" rows: 0 is momentary, 1 is toggle.
    const juce::StringArray behaviours { "Momentary", "Toggle" };
}

//==============================================================================
Q2030CommonEditComponent::Q2030CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    // The name editor takes no parameter id here, unlike every other control.
    addNameEditor ("SceneName", "Scene Name", { 16, 24, 136, 24 }, { 168, 24, 150, 24 });
    // The scene channel row runs from 0 to 15, one item per channel.
    addComboBox ("MidiChannel", midiChannelItems(), sceneMidiChannel, "Scene MIDI Channel", { 23, 64, 129, 24 }, { 168, 64, 96, 24 });
    // Loading runs only after every control exists, so each one gets its value.
    load();
    setSize (400, 200);
}

//==============================================================================
Q2030BlockCommonEditComponent::Q2030BlockCommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    // The group channel row reaches 16, so a "Scene" item is appended to fill that last index.
    auto items = midiChannelItems();
    items.add ("Scene");
    // The box is kept so refresh can force its selection after loading.
    channelBox = &addComboBox ("MidiChannel", items, channel, "MIDI Channel", { 16, 24, 96, 24 }, { 128, 24, 96, 24 });
    // refresh, not bare load, so the forced selection applies from the start.
    refresh();
    setSize (400, 200);
}

void Q2030BlockCommonEditComponent::refresh()
{
    // Loading comes first, then the selection below overrides whatever load left in the box.
    load();

    // Groups that differ show the first one's channel rather than nothing.
    channelBox->setSelectedItemIndex (getParameter (channel), juce::dontSendNotification);
}

//==============================================================================
Q2030KnobSliderEditComponent::Q2030KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit)
{
    // Item 0 disables and item 1 enables, matching the row's 0 to 1 range.
    addComboBox ("Enable", { "Disable", "Enable" }, enable, "Enable", { 9, 17, 128, 24 }, { 152, 16, 96, 24 });

    // Rows are built in display order, upper above lower. Each tuple gives the slider's name,
    // parameter id, label and row y.
    for (auto [name, id, label, y] : { std::tuple { "CcNumber", (int) ccNumber, "CC Number", 56 },
                                       std::tuple { "UpperValue", (int) upperValue, "Upper/Right Value", 88 },
                                       std::tuple { "LowerValue", (int) lowerValue, "Lower/Left Value", 120 } })
    {
        // Each slider carries its parameter id, hides its text when the targets differ, and
        // follows the enable switch.
        auto& slider = identified (addSlider (name, 0, maximumValue, id, label, { 8, y, 128, 24 }, { 152, y, 96, 24 }), id);
        showValueTextOnlyWhenSame (slider);
        enableWhileSwitchedOn ({ &slider }, enable);
    }

    // All three sliders are registered before the values are loaded.
    load();
    setSize (470, 160);
}

//==============================================================================
Q2030SwitchEditComponent::Q2030SwitchEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit)
{
    // Items 0 to 2 match the assign row's range: none, control change, note.
    auto& assign = identified (addComboBox ("AssignType", { "No Assign", "Control Change", "Note" }, buttonAssign, "Assign Type",
                                            { 8, 16, 112, 24 }, { 128, 16, 128, 24 }),
                               buttonAssign);
    showChoiceOnlyWhenSame (assign);

    // The button's number has no "not used": a typed dash changes nothing.
    auto number = std::make_unique<Q2020NoteCcSlider> ("Number");
    number->setDashKeepsValue (true);
    numberSlider = number.get();
    addSlider (std::move (number), 0, maximumValue, buttonNumber, "CC/Note Number", { 8, 48, 112, 24 }, { 128, 48, 96, 24 });
    identified (*numberSlider, buttonNumber);

    // The on-value slider is kept so refresh can change its minimum.
    onValueSlider = &identified (addSlider ("OnValue", 0, maximumValue, onValue, "On Value", { 8, 80, 112, 24 }, { 128, 80, 96, 24 }), onValue);
    auto& off = identified (addSlider ("OffValue", 0, maximumValue, offValue, "Off Value", { 8, 112, 112, 24 }, { 128, 112, 96, 24 }), offValue);

    auto& behaviour = identified (addComboBox ("SwitchType", behaviours, buttonBehaviour, "Button Behavior", { 224, 48, 112, 24 },
                                               { 344, 48, 112, 24 }),
                                  buttonBehaviour);
    showChoiceOnlyWhenSame (behaviour);

    auto& attack = identified (addSlider ("AttackTime", 0, maximumValue, attackTime, "Attack Time", { 224, 80, 112, 24 }, { 345, 81, 96, 24 }), attackTime);
    auto& release = identified (addSlider ("ReleaseTime", 0, maximumValue, releaseTime, "Release Time", { 224, 112, 112, 24 }, { 345, 113, 96, 24 }), releaseTime);

    // The cast gives the braced list a single element type.
    for (auto* slider : { static_cast<ParameterSlider*> (numberSlider), onValueSlider, &off, &attack, &release })
        showValueTextOnlyWhenSame (*slider);

    // Behaviour, number and on value follow the assign value as a switch, so any assignment
    // enables them.
    enableWhileSwitchedOn ({ &behaviour, numberSlider, onValueSlider }, buttonAssign);
    // These three need every target to agree on control change. Mixed targets give 0, which
    // disables them.
    for (auto* control : { &off, &attack, &release })
        setEnableRule (*control, [this] { return agreedValue (*this, buttonAssign) == assignControlChange; });

    // refresh rather than load, so the note mode and range are set before the first values arrive.
    refresh();
    setSize (470, 160);
}

void Q2030SwitchEditComponent::refresh()
{
    // Note mode applies only when all targets agree on notes. Mixed targets read 0 and get the 0
    // to 127 range.
    const bool notes = agreedValue (*this, buttonAssign) == buttonAssignNote;

    // The range goes first, so that the value loaded next stays inside it.
    // A note is played with a velocity of at least 1.
    numberSlider->setNoteMode (notes);
    // Switching back to control change restores a minimum of 0.
    onValueSlider->setRange (notes ? 1 : 0, maximumValue, 1.0);

    // Loading follows the range change, as the comment above requires.
    load();
}

//==============================================================================
Q2030TransportEditComponent::Q2030TransportEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit)
{
    // Items 0 to 2 match the transport assign row: none, control change, MMC.
    auto& assign = identified (addComboBox ("AssignType", { "No Assign", "Control Change", "MMC" }, transportAssign, "Assign Type",
                                            { 8, 16, 112, 24 }, { 128, 16, 128, 24 }),
                               transportAssign);
    showChoiceOnlyWhenSame (assign);

    auto& cc = identified (addSlider ("ccNumber", 0, maximumValue, transportCcNumber, "CC Number", { 8, 48, 112, 24 }, { 128, 48, 96, 24 }),
                           transportCcNumber);
    auto& deviceId = identified (addSlider ("MMCDeviceID", 0, maximumValue, mmcDeviceId, "MMC Device ID", { 8, 80, 112, 24 }, { 128, 80, 96, 24 }),
                                 mmcDeviceId);

    auto& behaviour = identified (addComboBox ("SwitchType", behaviours, transportBehaviour, "Button Behavior", { 224, 48, 112, 24 },
                                               { 344, 48, 112, 24 }),
                                  transportBehaviour);
    // Thirteen items match the MMC command row's 0 to 12 range.
    auto& command = identified (addComboBox ("MMCCommand",
                                             { "Stop", "Play", "Deffered Play", "Fast Forward", "Rewind", "Record Strobe", "Record Exit",
                                               "Record Pause", "Pause", "Eject", "Chase", "Command Error Reset", "MMC Reset" },
                                             mmcCommand, "MMC Command", { 224, 80, 112, 23 }, { 344, 80, 112, 24 }),
                                mmcCommand);

    for (auto* box : { &behaviour, &command })
        showChoiceOnlyWhenSame (*box);
    for (auto* slider : { &cc, &deviceId })
        showValueTextOnlyWhenSame (*slider);

    // Each pair names a control and the assignment that enables it. The lambda captures the
    // assignment by value, so each control keeps its own.
    for (auto [control, assignment] : { std::pair<juce::Component*, int> { &cc, assignControlChange },
                                        std::pair<juce::Component*, int> { &behaviour, assignControlChange },
                                        std::pair<juce::Component*, int> { &command, transportAssignMmc },
                                        std::pair<juce::Component*, int> { &deviceId, transportAssignMmc } })
        setEnableRule (*control, [this, assignment] { return agreedValue (*this, transportAssign) == assignment; });

    // This page has no range that depends on data, so a plain load is enough.
    load();
    setSize (470, 160);
}
