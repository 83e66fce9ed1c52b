#pragma once

#include "platform/midi/MidiPort.h"
#include "platform/midi/PortNames.h"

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

        /** A fresh client name: prefix, process id and a counter. */
        static juce::String makeClientName();

        /** One private client for listing ports, opened on first use. */
        struct Lister;

    private:
        std::vector<NamedPort> listPorts (bool inputs);

        std::mutex mutex;
        std::unique_ptr<Lister> lister;
    };

    /**
        A single-producer, single-consumer byte ring that never locks, for
        JACK's real-time thread on one side. Records are written whole or not
        at all; a reader sees a record only once all its bytes are in.
    */
    class JackMidiRing
    {
    public:
        /** Capacity is rounded up to a power of two. */
        explicit JackMidiRing (std::size_t capacity);

        /** Producer: one record of `size` bytes (a header of our own plus the
            payload). False, with nothing written, when it does not fit now. */
        bool write (const void* header, std::size_t headerSize, const void* payload, std::size_t payloadSize) noexcept;

        /** Consumer. */
        std::size_t getReadSpace() const noexcept;
        bool peek (void* destination, std::size_t size) const noexcept;
        bool read (void* destination, std::size_t size) noexcept;

        std::size_t getWriteSpace() const noexcept;
        std::size_t getCapacity() const noexcept { return buffer.size(); }

    private:
        void copyIn (std::size_t position, const void* source, std::size_t size) noexcept;
        void copyOut (std::size_t position, void* destination, std::size_t size) const noexcept;

        std::vector<std::uint8_t> buffer;
        std::size_t mask;
        std::atomic<std::size_t> readPosition { 0 }, writePosition { 0 };
    };
}
