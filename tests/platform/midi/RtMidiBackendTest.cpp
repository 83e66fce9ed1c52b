/*
 * Checks the two MIDI backends when no sound system is there, the choice of backend from the API
 * setting and from the environment, and the sizes used to send long SysEx. A shared helper first
 * asks a backend for its port counts. It then asks for the port just past the end of each list,
 * which must be refused with badDeviceId and a null handle whether or not ports exist. The JACK
 * test points the client at a server name that cannot exist. The environment tests put back
 * whatever the variable held before, so later tests in the process see it unchanged.
 */
#include "platform/midi/RtMidiBackend.h"
#include "platform/midi/JackMidiBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace platform::midi;

namespace
{
    // The index equal to the count is one past the last port, so it is out of range in every case.
    // On a machine that has a sequencer the counts are not checked; only the refusal is.
    void expectZeroPortsIfNoSystem (MidiBackend& backend, bool systemMissing)
    {
        const auto inputs = backend.getNumInputDevices();
        const auto outputs = backend.getNumOutputDevices();
        if (systemMissing)
        {
            EXPECT_EQ (inputs, 0);
            EXPECT_EQ (outputs, 0);
        }

        juce::String name;
        // A name lookup out of range must fail and leave the string empty rather than keep stale
        // text.
        EXPECT_FALSE (backend.getInputDeviceName (inputs, name));
        EXPECT_TRUE (name.isEmpty());

        auto queue = std::make_shared<platform::ThreadMessageQueue>();
        // result starts as noError so the checks below prove that the open calls themselves wrote
        // badDeviceId.
        MidiResult result = MidiResult::noError;
        EXPECT_EQ (backend.openInput (inputs, queue, result), nullptr);
        EXPECT_EQ (result, MidiResult::badDeviceId);
        EXPECT_EQ (backend.openOutput (outputs, queue, result), nullptr);
        EXPECT_EQ (result, MidiResult::badDeviceId);
    }
}

TEST (RtMidiBackend, WithoutAnAlsaSequencerThereAreNoPortsAndNoFailure)
{
    RtMidiBackend backend;
    // access returns nonzero when the sequencer device node is absent; only then must both counts
    // be zero.
    expectZeroPortsIfNoSystem (backend, access ("/dev/snd/seq", F_OK) != 0);
}

TEST (JackMidiBackend, WithoutAJackServerThereAreNoPortsAndOpeningFails)
{
    const char* previous = std::getenv ("JACK_DEFAULT_SERVER");
    // setenv may invalidate the pointer getenv returned, so the old value is copied before it is
    // changed.
    const std::string saved = previous != nullptr ? previous : "";
    // The overwrite flag 1 replaces any value already set, so the backend cannot reach a real
    // server.
    setenv ("JACK_DEFAULT_SERVER", "plavion-no-such-server", 1);
    {
        JackMidiBackend backend;
        expectZeroPortsIfNoSystem (backend, true);

        // Index 0 of an empty list: a clean refusal, twice (no state left behind).
        auto queue = std::make_shared<platform::ThreadMessageQueue>();
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            MidiResult result = MidiResult::noError;
            EXPECT_EQ (backend.openInput (0, queue, result), nullptr);
            EXPECT_EQ (result, MidiResult::badDeviceId);
            EXPECT_EQ (backend.openOutput (0, queue, result), nullptr);
            EXPECT_EQ (result, MidiResult::badDeviceId);
        }
    }
    // Restores the variable as it was: set back to the copied text, or removed if it was not set
    // at all.
    if (previous != nullptr)
        setenv ("JACK_DEFAULT_SERVER", saved.c_str(), 1);
    else
        unsetenv ("JACK_DEFAULT_SERVER");
}

TEST (MidiApiSelection, JackUsesTheLibjackBackendAndAlsaRtMidi)
{
    // Switching the API replaces the process-wide backend; dynamic_cast checks its concrete type.
    setMidiApi (MidiApi::jack);
    EXPECT_NE (dynamic_cast<JackMidiBackend*> (getBackend().get()), nullptr);
    setMidiApi (MidiApi::alsa);
    EXPECT_NE (dynamic_cast<RtMidiBackend*> (getBackend().get()), nullptr);
    // Clearing the backend keeps this object from carrying over into other tests.
    setBackend (nullptr);
}

TEST (RtMidiBackend, ApiComesFromTheEnvironment)
{
    const char* previous = std::getenv ("PLAVION_MIDI_API");
    const std::string saved = previous != nullptr ? previous : "";

    // jack matches in either case. Anything else, the empty string included, falls back to alsa.
    const std::pair<const char*, MidiApi> cases[] {
        { "jack", MidiApi::jack },
        { "JACK", MidiApi::jack },
        { "alsa", MidiApi::alsa },
        { "", MidiApi::alsa },
        { "other", MidiApi::alsa },
    };
    for (const auto& [value, api] : cases)
    {
        setenv ("PLAVION_MIDI_API", value, 1);
        EXPECT_EQ (getApiFromEnvironment(), api) << value;
    }
    unsetenv ("PLAVION_MIDI_API");
    EXPECT_EQ (getApiFromEnvironment(), MidiApi::alsa);

    // Set back only if it existed; otherwise the unset above already leaves it as before.
    if (previous != nullptr)
        setenv ("PLAVION_MIDI_API", saved.c_str(), 1);
}

TEST (RtMidiBackend, LongSysExIsCutIntoPacedPieces)
{
    // ALSA's pieces must match the encoder's 256-byte event size; JACK sends
    // the product's largest dumps whole.
    const auto alsa = RtMidiBackend::getChunking();
    EXPECT_EQ (alsa.pieceSize, 256u);
    EXPECT_GT (alsa.bytesPerMillisecond, 0u);
    EXPECT_LE (alsa.bytesPerMillisecond, 64u) << "a USB device must keep up";
    // wholeUpTo is the largest message JACK sends uncut; it must be at least 8192 bytes.
    EXPECT_GE (JackMidiBackend::wholeUpTo, 8192u);
}
