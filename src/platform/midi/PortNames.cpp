/*
 * Turns the raw port names a MIDI system reports into stable, readable and distinct names.
 * nameSystemPorts decodes each name's bytes to text and passes it through makeDisplayPortName,
 * which drops a trailing numeric ALSA address, an a2j bridge prefix and a repeated client name. It
 * then passes the names through makeUniquePortNames, while each NamedPort keeps the untouched
 * bytes for opening.
 */
#include "platform/midi/PortNames.h"

#include "platform/OutsideText.h"

namespace platform::midi
{
    namespace
    {
        bool isNumber (const juce::String& text)
        {
            // Empty text is not a number, so an address like ":0" or "20:" stays in place.
            return text.isNotEmpty() && text.containsOnly ("0123456789");
        }

        /** Removes a trailing " C:P" address. */
        juce::String withoutAlsaAddress (const juce::String& name)
        {
            const auto space = name.lastIndexOfChar (' ');
            if (space < 0)
                return name;

            const auto address = name.substring (space + 1);
            const auto colon = address.indexOfChar (':');
            // Both sides of the colon must be digits only. "Synth Out 24:1" loses " 24:1", while
            // "Synth Out A:1", or a last word without a colon, stays whole.
            if (colon < 0 || ! isNumber (address.substring (0, colon)) || ! isNumber (address.substring (colon + 1)))
                return name;

            return name.substring (0, space);
        }
    }

    juce::String makeDisplayPortName (const juce::String& systemName)
    {
        auto name = withoutAlsaAddress (systemName.trim()).trim();

        if (name.startsWith ("a2j:"))
        {
            const auto bridgeEnd = name.indexOf ("): ");
            if (bridgeEnd >= 0)
                return name.substring (bridgeEnd + 3).trim();
        }

        const auto colon = name.indexOfChar (':');
        if (colon <= 0)
            return name;

        const auto client = name.substring (0, colon).trim();
        const auto port = name.substring (colon + 1).trim();
        if (port.isEmpty())
            return client;
        // "Synth:Out" gives "Synth Out", and "Synth:Synth Out 1" gives "Synth Out 1" rather than
        // repeating the client.
        if (port.startsWith (client))
            return port;
        return client + " " + port;
    }

    juce::StringArray makeUniquePortNames (const juce::StringArray& names)
    {
        juce::StringArray unique;
        for (const auto& name : names)
        {
            auto candidate = name;
            // The comparison is case-sensitive and also checks names made for earlier entries:
            // ["X", "X", "X 2"] gives "X", "X 2", "X 2 2".
            for (int suffix = 2; unique.contains (candidate, false); ++suffix)
                candidate = name + " " + juce::String (suffix);
            unique.add (candidate);
        }
        return unique;
    }

    std::vector<NamedPort> nameSystemPorts (const std::vector<std::string>& systemNames)
    {
        std::vector<NamedPort> ports;
        juce::StringArray names;
        for (const auto& systemName : systemNames)
        {
            names.add (makeDisplayPortName (textFromOutsideBytes (systemName)));
            ports.push_back ({ systemName, {} });
        }

        names = makeUniquePortNames (names);
        // ports and names are filled in the same order, so index i in one matches index i in the
        // other.
        for (std::size_t i = 0; i < ports.size(); ++i)
            ports[i].displayName = names[(int) i];
        return ports;
    }
}
