#pragma once

#include "platform/midi/JackMidiRing.h"
#include "platform/midi/MidiPort.h"
#include "platform/midi/PortNames.h"

#include <chrono>
#include <mutex>

namespace platform::midi
{
    /**
        The system's MIDI through a JACK server, on libjack directly.

        Every open port is a JACK client of its own, named uniquely for the
        whole life of the process, so JACK never sees a name again that it may
        still be closing. Its process callback only moves bytes between the
        port buffer and lock-free rings; a port is torn down by deactivating
        its client first, after which JACK guarantees the callback does not
        run, and only then is anything it touches freed.

        Opening a port returns once the server runs its connection: JACK
        takes a new connection into its graph only at a cycle boundary, and a
        fresh client's first cycles may be slow, so a message sent at once
        could otherwise leave on a graph without the connection, or a reply
        meet a client that misses its cycle.

        libjack is loaded at run time: without it, or without a server, there
        are zero ports and opening fails, never a crash or a hang. Ports of
        this program's own clients are not listed.

        Thread-safe.
    */
    class JackMidiBackend : public MidiBackend
    {
    public:
        JackMidiBackend();
        ~JackMidiBackend() override;

        int getNumInputDevices() override;
        int getNumOutputDevices() override;
        bool getInputDeviceName (int index, juce::String& name) override;
        bool getOutputDeviceName (int index, juce::String& name) override;
        std::unique_ptr<MidiInPort> openInput (int index, ThreadMessageTarget target, MidiResult& result) override;
        std::unique_ptr<MidiOutPort> openOutput (int index, ThreadMessageTarget target, MidiResult& result) override;

        /** The start of every client name of ours; the same as on RtMidi, so
            other copies of the program are not listed either. */
        static constexpr const char* clientNamePrefix = "TELM PLAVION Editor";

        /** Messages up to this size go out as one event in one period, where
            the port buffer has room; longer SysEx in pieces of pieceSize, one
            piece per period. */
        static constexpr std::size_t wholeUpTo = 8192;
        static constexpr std::size_t pieceSize = 2048;

        /** How long opening a port waits for its connection to run before it
            gives up waiting (the port is open all the same, and a line goes
            to the log). */
        static constexpr auto liveConnectionTimeout = std::chrono::seconds (5);

        /** For tests: the first `callbacks` process callbacks of every port
            opened from now on sleep `delay` before they touch their port, as
            a loaded machine or a sanitizer build may make them late. Zero
            callbacks turns it off. */
        static void setSlowStartForTesting (int callbacks, std::chrono::microseconds delay);

        /** For tests: while held, the process callbacks of input clients
            wait before they read their ports, as a starved real-time thread
            is late. On a server that does not wait for late clients, what
            the cycles they miss meanwhile carried is lost. Release before
            closing a port. */
        static void holdInputForTesting (bool hold);

        /** A fresh client name: prefix, process id and a counter. */
        static juce::String makeClientName();

        /** One private client for listing ports, opened on first use. */
        struct Lister;

    private:
        std::vector<NamedPort> listPorts (bool inputs);

        std::mutex mutex;
        std::unique_ptr<Lister> lister;
    };
}
