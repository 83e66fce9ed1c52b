/*
 * Builds and compares device ids. Ports are compared by name only. A device match adds the
 * connected flag to model and port names. Ordering uses model id, then input port name.
 */
#include "core/registry/DeviceId.h"

DeviceId::DeviceId (int modelIdToUse, bool isConnected,
                    int midiInIndexToUse, const juce::String& midiInNameToUse,
                    int midiOutIndexToUse, const juce::String& midiOutNameToUse,
                    int majorVersionToUse, int minorVersionToUse, int memberCode)
    : modelId (modelIdToUse),
      connected (isConnected),
      midiInIndex (midiInIndexToUse),
      midiInName (midiInNameToUse),
      midiOutIndex (midiOutIndexToUse),
      midiOutName (midiOutNameToUse),
      majorVersion (majorVersionToUse),
      minorVersion (minorVersionToUse),
      familyId (memberCode)
{
}

// Port indices are not compared, so a device that reappears on ports of the same names at other
// indices still matches.
bool DeviceId::equalsPorts (const DeviceId& other) const noexcept
{
    return midiInName == other.midiInName && midiOutName == other.midiOutName;
}

bool DeviceId::equalsModelAndPorts (const DeviceId& other) const noexcept
{
    return equalsModel (other) && equalsPorts (other);
}

bool DeviceId::isSameDevice (const DeviceId& other) const noexcept
{
    return equalsModelAndPorts (other) && connected == other.connected;
}

// Example: model 5 sorts before model 7 whatever the port names, and two model-5 ids order by
// input name. Ids equal in both are neither less than the other.
bool DeviceId::operator<(const DeviceId& other) const noexcept
{
    if (modelId != other.modelId)
        return modelId < other.modelId;

    return midiInName < other.midiInName;
}
