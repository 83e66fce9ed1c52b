#include "platform/midi/PortNames.h"

#include <gtest/gtest.h>

using platform::midi::makeDisplayPortName;
using platform::midi::makeUniquePortNames;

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
