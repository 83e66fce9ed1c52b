#pragma once

#include <juce_core/juce_core.h>

class CVWBMidi;
class CVWBMidiMessage;

/**
    Receives what a port object hears. Every slot runs on the port object's
    own thread, inside a pass that holds the object's listener lock; the port
    passed in is the object that raised it, so one listener can serve several.
    A slot may send, remove listeners and close the port's input or output.
    Override only what you need.
*/
class CVWBMidiListener
{
public:
    virtual ~CVWBMidiListener() = default;

    /** One complete short message (1 to 3 bytes). */
    virtual void OnShortMessage (CVWBMidi* /*port*/, const CVWBMidiMessage& /*message*/) {}

    /** One complete SysEx message, F0 to F7. */
    virtual void OnSysExMessage (CVWBMidi* /*port*/, const CVWBMidiMessage& /*message*/) {}

    /** Raw SysEx bytes of the current input buffer, also while the SysEx is
        incomplete; each received byte comes here at most once. */
    virtual void OnSysExData (CVWBMidi* /*port*/, int /*length*/, const juce::uint8* /*bytes*/) {}

    /** A long message of that many bytes has been sent. */
    virtual void OnSendComplete (CVWBMidi* /*port*/, int /*length*/) {}

    /** A port-status notice; this system's port object never raises it. */
    virtual void OnPortStatusChanged (CVWBMidi* /*port*/, int /*status*/, int /*value*/) {}
};
