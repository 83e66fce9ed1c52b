#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace platform::midi
{
    /**
        The name a user sees for a port, from the name the system gives it.
        It must stay the same across runs and re-plugging (the preferences
        store it) and begin with the device's own name (the device scan looks
        at that).

        ALSA (as RtMidi reports it): "Client:Port C:P". The client and port
        numbers change when a device is plugged in again, so they go; the port
        name alone is kept when it begins with the client name ("Tolvin2:Tolvin2
        MIDI 1 20:0" -> "Tolvin2 MIDI 1"), else "Client Port".
        JACK: "client:port" is treated the same way; a2jmidid's bridge names
        ("a2j:Tolvin2 [20] (capture): Tolvin2 MIDI 1") carry the ALSA client
        number too and are reduced to the port name.
    */
    juce::String makeDisplayPortName (const juce::String& systemName);

    /** Makes equal names unique in list order: the second "X" becomes "X 2",
        the third "X 3", skipping any name already taken. */
    juce::StringArray makeUniquePortNames (const juce::StringArray& names);

    /** A port as the system names it and as the user sees it. */
    struct NamedPort
    {
        std::string systemName;
        juce::String displayName;
    };

    /** The ports of one direction in the system's order, with display names
        made as above and unique. A system name is bytes any client chose:
        they become text through the outside-text decoder (a byte that is no
        UTF-8 shows as a mark), while the port is opened by the bytes
        themselves. */
    std::vector<NamedPort> nameSystemPorts (const std::vector<std::string>& systemNames);
}
