#pragma once

// Stand-in for the port object: the fuzz target drives the step sequencer's
// reply handlers through the listener the transfer layer puts on it. Ports
// open by any name, and what is sent goes nowhere.

#include "midi/CVWBMidiListener.h"
#include "midi/CVWBMidiMessage.h"

#include <juce_core/juce_core.h>

class CVWBMidi
{
public:
    bool Create (const char*) { return true; }
    bool Destroy() { return true; }
    bool MidiInOpenByName (const juce::String&) { return inOpen = true; }
    bool MidiOutOpenByName (const juce::String&) { return outOpen = true; }
    bool MidiInClose()
    {
        inOpen = false;
        return true;
    }
    bool MidiOutClose()
    {
        outOpen = false;
        return true;
    }
    bool IsMidiInOpen() const { return inOpen; }
    bool IsMidiOutOpen() const { return outOpen; }
    bool Send (const CVWBMidiMessage&) { return true; }
    void AddListener (CVWBMidiListener* l) { listener = l; }
    void RemoveListener (CVWBMidiListener*) { listener = nullptr; }

    /** What the device "sends": handed to the listener as the port thread would. */
    void receive (const CVWBMidiMessage& message)
    {
        if (listener != nullptr)
            listener->OnSysExMessage (this, message);
    }

    static CVWBMidi* latest;
    CVWBMidi() { latest = this; }

private:
    CVWBMidiListener* listener = nullptr;
    bool inOpen = false, outOpen = false;
};
