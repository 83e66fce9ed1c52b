#pragma once

#include "platform/midi/MidiPort.h"
#include "platform/midi/PortNames.h"

#include <mutex>

class RtMidiIn;
class RtMidiOut;

namespace platform::midi
{
    /**
        The system's MIDI through RtMidi on the ALSA sequencer (JACK has its
        own backend, JackMidiBackend).

        No MIDI system at all (no /dev/snd/seq in a container) means zero
        ports, never a failure. Ports of this program's own clients
        are not listed, so opening an output never shifts the input indices.

        Thread-safe.
    */
    class RtMidiBackend : public MidiBackend
    {
    public:
        RtMidiBackend();
        ~RtMidiBackend() override;

        int getNumInputDevices() override;
        int getNumOutputDevices() override;
        bool getInputDeviceName (int index, juce::String& name) override;
        bool getOutputDeviceName (int index, juce::String& name) override;
        std::unique_ptr<MidiInPort> openInput (int index, ThreadMessageTarget target, MidiResult& result) override;
        std::unique_ptr<MidiOutPort> openOutput (int index, ThreadMessageTarget target, MidiResult& result) override;

        /** The client name our own ports are created under. */
        static constexpr const char* clientName = "TELM PLAVION Editor";

        /** How SysEx messages are cut and paced for sending: each piece goes
            out as one event, and after each the sender rests long enough to
            keep the average rate at bytesPerMillisecond. */
        struct Chunking
        {
            std::size_t wholeUpTo; ///< messages up to this size go out in one piece
            std::size_t pieceSize;
            std::size_t bytesPerMillisecond;
        };
        static Chunking getChunking() noexcept;

        /** Collects RtMidi's errors and warnings instead of letting it print or throw. */
        struct ErrorSink;

    private:
        std::vector<NamedPort> listPorts (bool inputs);

        std::mutex mutex;
        std::unique_ptr<ErrorSink> listerErrors;
        std::unique_ptr<RtMidiIn> inputLister;
        std::unique_ptr<RtMidiOut> outputLister;
        bool inputListerTried = false;
    };
}
