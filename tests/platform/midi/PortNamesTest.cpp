#include "platform/midi/PortNames.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

using platform::midi::makeDisplayPortName;
using platform::midi::makeUniquePortNames;
using platform::midi::nameSystemPorts;

TEST (PortNames, SystemNamesBecomeStableDisplayNames)
{
    const std::pair<const char*, const char*> cases[] {
        { "Tolvin2:Tolvin2 MIDI 1 20:0", "Tolvin2 MIDI 1" },
        { "Tolvin2:Tolvin2 MIDI 1 24:0", "Tolvin2 MIDI 1" }, // plugged in again elsewhere
        { "Brasko2:Brasko2 MIDI 2 28:1", "Brasko2 MIDI 2" },
        { "Midi Through:Midi Through Port-0 14:0", "Midi Through Port-0" },
        { "FLUID Synth (123):Synth input port (123:0) 128:0", "FLUID Synth (123) Synth input port (123:0)" },
        { "a2j:Tolvin2 [20] (capture): Tolvin2 MIDI 1", "Tolvin2 MIDI 1" }, // JACK bridge
        { "plavion-emulator:Tolvin2 MIDI 1", "plavion-emulator Tolvin2 MIDI 1" },
        { "Tolvin2:Tolvin2 MIDI 1", "Tolvin2 MIDI 1" },
        { "system:midi_capture_1", "system midi_capture_1" },
        { "Plain name", "Plain name" },
        { "Port 1:2x", "Port 1 2x" },
    };
    for (const auto& [system, display] : cases)
        EXPECT_EQ (makeDisplayPortName (system), juce::String (display)) << system;
}

TEST (PortNames, EqualNamesAreNumbered)
{
    const juce::StringArray names { "Sarnek2 MIDI 1", "Sarnek2 MIDI 1", "Other", "Sarnek2 MIDI 1", "sarnek2 midi 1" };
    EXPECT_EQ (makeUniquePortNames (names),
               juce::StringArray ({ "Sarnek2 MIDI 1", "Sarnek2 MIDI 1 2", "Other", "Sarnek2 MIDI 1 3", "sarnek2 midi 1" }));

    EXPECT_EQ (makeUniquePortNames ({ "X", "X 2", "X" }), juce::StringArray ({ "X", "X 2", "X 3" }));
}

// A client may name its port with any bytes. Whatever form the system gives
// the name in, the list shows a mark for each stretch that is no UTF-8 and
// keeps the letters around it, while the port is still found by its bytes.
TEST (PortNames, BytesThatAreNotUtf8ShowAsMarksAndThePortKeepsItsBytes)
{
    for (const auto& c : test_support::outsideBytesCases())
    {
        const auto shown = test_support::textOf (c.shown);
        const std::pair<std::string, juce::String> forms[] {
            { c.bytes, shown },
            { c.bytes + ":" + c.bytes + " MIDI 1 20:0", shown + " MIDI 1" }, // ALSA, the port named after its client
            { "a2j:" + c.bytes + " [20] (capture): " + c.bytes + " MIDI 1", shown + " MIDI 1" }, // a2jmidid's bridge on JACK
        };
        for (const auto& [systemName, display] : forms)
        {
            const auto ports = nameSystemPorts ({ systemName });
            ASSERT_EQ (ports.size(), 1u) << c.what;
            EXPECT_EQ (ports[0].displayName, display) << c.what;
            EXPECT_EQ (ports[0].systemName, systemName) << c.what;
        }
    }

    // Two names that differ only in their bad bytes show alike: the second
    // is numbered, as any equal name is.
    const auto ports = nameSystemPorts ({ "caf\xe9", "caf\xe8" });
    ASSERT_EQ (ports.size(), 2u);
    EXPECT_EQ (ports[0].displayName, test_support::textOf (U"caf\ufffd"));
    EXPECT_EQ (ports[1].displayName, test_support::textOf (U"caf\ufffd 2"));
}
