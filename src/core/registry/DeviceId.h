#pragma once

#include <juce_core/juce_core.h>

/**
    Names one controller the program talks to: its model, whether a scan found
    it, the MIDI ports it answered on, and what its search reply said.

    The default id has model -1 (none), is not connected, has port indices 0,
    empty port names, versions 0 and member code 0.

    The member code is what the device's search reply gives in its bytes 8
    and 9: which member of its SysEx family it is. It is kept in the field
    `familyId`, the name the debug window's "Family ID" column shows it
    under; nothing else in the program calls it a family.
*/
class DeviceId
{
public:
    DeviceId() = default;
    DeviceId (int modelId, bool connected,
              int midiInIndex, const juce::String& midiInName,
              int midiOutIndex, const juce::String& midiOutName,
              int majorVersion, int minorVersion, int memberCode);

    virtual ~DeviceId() = default;

    DeviceId (const DeviceId&) = default;
    DeviceId& operator= (const DeviceId&) = default;

    int getModelId() const noexcept { return modelId; }
    bool isConnected() const noexcept { return connected; }
    int getMidiInIndex() const noexcept { return midiInIndex; }
    const juce::String& getMidiInName() const noexcept { return midiInName; }
    int getMidiOutIndex() const noexcept { return midiOutIndex; }
    const juce::String& getMidiOutName() const noexcept { return midiOutName; }
    int getMajorVersion() const noexcept { return majorVersion; }
    int getMinorVersion() const noexcept { return minorVersion; }

    /** The member code of the search reply (not the SysEx family, which the
        model's traits give). */
    int getMemberCode() const noexcept { return familyId; }

    /** No model, or the step sequencer (id 0). */
    bool isNotController() const noexcept { return modelId <= 0; }

    bool equalsModel (const DeviceId& other) const noexcept { return modelId == other.modelId; }
    bool equalsPorts (const DeviceId& other) const noexcept;
    bool equalsModelAndPorts (const DeviceId& other) const noexcept;

    /** Same model, same port names and the same connected flag; indices,
        versions and member code are not compared. */
    bool isSameDevice (const DeviceId& other) const noexcept;

    bool operator!= (const DeviceId& other) const noexcept { return ! isSameDevice (other); }

    /** Orders by model id, then by input port name. */
    bool operator<(const DeviceId& other) const noexcept;

    /** The device is gone; everything else is kept for a later re-bind. */
    void markDisconnected() noexcept { connected = false; }

private:
    int modelId = -1;
    bool connected = false;
    int midiInIndex = 0;
    juce::String midiInName;
    int midiOutIndex = 0;
    juce::String midiOutName;
    int majorVersion = 0;
    int minorVersion = 0;
    int familyId = 0; ///< the member code of the search reply
};
