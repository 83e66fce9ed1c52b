#include "midi/CVWBMidi.h"
#include "platform/midi/RtMidiBackend.h"

#include <rtmidi/RtMidi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

// Runs only where a JACK server is named (JACK_DEFAULT_SERVER), e.g.
//   jackd -n plavion -d dummy -r 48000 -p 256 &  JACK_DEFAULT_SERVER=plavion
// A plain RtMidi client echoes everything back; the port object, on the JACK
// backend, sends the largest dumps out and must receive them whole.
namespace
{
    bool jackServerAnswers()
    {
        bool failed = false;
        RtMidiIn probe (RtMidi::UNIX_JACK, "plavion-probe"); // an output would leak a ring per failed attempt
        probe.setErrorCallback ([] (RtMidiError::Type, const std::string&, void* user) { *static_cast<bool*> (user) = true; }, &failed);
        probe.getPortCount();
        return ! failed;
    }

    class Echo
    {
    public:
        Echo()
        {
            input.setErrorCallback (&ignoreError, nullptr);
            output.setErrorCallback (&ignoreError, nullptr);
            input.ignoreTypes (false, false, false);
            input.setCallback (&Echo::received, this);
            input.openVirtualPort ("in");
            output.openVirtualPort ("out");
        }

    private:
        static void ignoreError (RtMidiError::Type, const std::string&, void*) {}

        static void received (double, std::vector<unsigned char>* message, void* user)
        {
            auto& echo = *static_cast<Echo*> (user);
            const std::lock_guard<std::mutex> lock (echo.mutex);
            echo.output.sendMessage (message);
        }

        std::mutex mutex;
        RtMidiIn input { RtMidi::UNIX_JACK, "plavion-echo" };
        RtMidiOut output { RtMidi::UNIX_JACK, "plavion-reply" }; // one client per object, each named apart
    };

    class Collector : public CVWBMidiListener
    {
    public:
        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            received.emplace_back (message.GetData (0), message.GetData (0) + message.length);
        }

        std::vector<std::vector<juce::uint8>> take()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return std::exchange (received, {});
        }

    private:
        std::mutex mutex;
        std::vector<std::vector<juce::uint8>> received;
    };
}

TEST (JackLoopback, LargeSysExTravelsWholeBothWays)
{
    if (std::getenv ("JACK_DEFAULT_SERVER") == nullptr)
        GTEST_SKIP() << "no JACK server named";

    if (! jackServerAnswers())
        GTEST_SKIP() << "the JACK server does not answer";

    Echo echo;
    const platform::midi::ScopedBackend restoreAfterwards (nullptr);
    platform::midi::setMidiApi (platform::midi::MidiApi::jack); // as PLAVION_MIDI_API=jack would
    Collector collector;
    CVWBMidi midi;
    ASSERT_TRUE (midi.Create ("jack"));
    midi.AddListener (&collector);
    ASSERT_TRUE (midi.MidiOutOpenByName ("plavion-echo in"));
    ASSERT_TRUE (midi.MidiInOpenByName ("plavion-reply out"));

    // A server without real-time scheduling (a container, CI) has xruns now
    // and then, and a period lost to one loses its events: a message may be
    // sent again, but what arrives must always be whole.
    for (const size_t size : { size_t (8192), size_t (7068) })
    {
        std::vector<juce::uint8> dump { 0xF0 };
        for (size_t i = 1; i + 1 < size; ++i)
            dump.push_back (juce::uint8 ((i * 7) % 0x80));
        dump.push_back (0xF7);

        std::vector<std::vector<juce::uint8>> received;
        for (int attempt = 0; attempt < 3 && received.empty(); ++attempt)
        {
            ASSERT_TRUE (midi.Out ((int) dump.size(), dump.data()));
            for (int i = 0; i < 100 && received.empty(); ++i)
            {
                juce::Thread::sleep (10);
                received = collector.take();
            }
        }
        EXPECT_TRUE (received == std::vector<std::vector<juce::uint8>> { dump }) << size;
    }

    midi.MidiInClose();
    midi.MidiOutClose();
    midi.RemoveAllListeners();
    midi.Destroy();
}
