/*
 * Defines the Q2090's MIDI page and its three-tab global window. The MIDI page maps each choice to
 * a q2090::midiId parameter. The window pairs each tab with an edit type, a global group and a
 * page factory.
 */
#include "models/q2090/gui/Q2090GlobalEditComponent.h"

#include "models/families/wexlo/WexloLayout.h"
#include "models/q2090/Q2090GlobalData.h"

namespace
{
    using namespace wexlo;

    // Gives each tab a factory that creates its page for the target being edited.
    template <typename Page>
    std::unique_ptr<juce::Component> makePage (ParameterInformation* target)
    {
        return std::make_unique<Page> (target);
    }
}

Q2090GlobalGlobalMIDIEditComponent::Q2090GlobalGlobalMIDIEditComponent (ParameterInformation* targetToEdit)
    : WexloGlobalPage (targetToEdit)
{
    addCaption ("Global", { 14, 6, 85, 24 });
    addCaption ("MIDI", { 14, 86, 85, 24 });

    // Numbers from one show stored channels 0-15 as 1-16.
    addChoice ("MidiChannel", numbersFromOne (16), q2090::midiId::globalChannel, "Global MIDI Channel", { 30, 36, 150, 24 }, { 196, 33, 88, 24 }, true);
    addChoice ("MidiRouting", { "Controller", "MIDI I/F" }, q2090::midiId::routing, "Routing", { 30, 116, 150, 24 }, { 196, 113, 88, 24 }, true);
    // Four items, matching the clock source row's range of 0-3.
    addChoice ("MidiClockSource", { "Auto", "Internal", "Ext. USB", "Ext. MIDI" }, q2090::midiId::clockSource, "Clock Source",
               { 30, 156, 150, 24 }, { 196, 153, 88, 24 });
    finish();
}

// Each target's edit type and group must match the accessor's block orders, or the tab's blocks
// have no parameters.
Q2090GlobalEditComponent::Q2090GlobalEditComponent()
    : TabbedGlobalEditComponent ({
        { "MIDI", { globalMidiPage, globalMidi, 0 }, &makePage<Q2090GlobalGlobalMIDIEditComponent> },
        { "Velocity", { globalVelocityPage, globalVelocity, 0 }, &makePage<Q2090GlobalVelocityEditComponent> },
        { "Common", { globalCommonPage, globalCommon, 0 }, &makePage<Q2090GlobalScaledChord_EditComponent> },
    })
{
}
