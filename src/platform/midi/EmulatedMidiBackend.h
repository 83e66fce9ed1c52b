#pragma once

#include "platform/midi/MidiPort.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace platform::midi
{
    /**
        In-process MIDI ports for tests. A test names the ports, feeds bytes
        into inputs, watches everything sent to outputs, wires an output to an
        input through a device callback, and makes any driver call fail on
        purpose.

        Several port objects may open the same port: each open input receives
        what is injected, as with the ALSA sequencer.

        Thread-safe. Device callbacks run on the output's sender thread, outside
        every lock of the backend, and may feed inputs. Ports opened from the
        backend stay valid after it is gone (they then hear nothing more).
    */
    class EmulatedMidiBackend : public MidiBackend
    {
    public:
        enum class Call {
            openInput,
            prepareInputHeader,
            unprepareInputHeader,
            addInputBuffer,
            startInput,
            stopInput,
            resetInput,
            closeInput,
            openOutput,
            sendShortMessage,
            prepareOutputHeader,
            unprepareOutputHeader,
            sendLongMessage,
            closeOutput
        };

        /** Receives every message sent to an output, whole, on the output's
            sender thread. It may answer through inject...() on any input. */
        using Device = std::function<void (const std::vector<std::uint8_t>& message)>;

        EmulatedMidiBackend();
        ~EmulatedMidiBackend() override;

        /** Adds a port at the end of the list; returns its index. The name is
            the bytes a system would give, which any client may choose: the
            backend reads them as the system backends do, as outside text. */
        int addInput (const std::string& systemName);
        int addOutput (const std::string& systemName);

        /** A port whose name cannot be read (the system's capabilities query fails). */
        void setInputNameReadable (int index, bool readable);
        void setOutputNameReadable (int index, bool readable);

        /** Makes the next `count` calls of that kind fail (count < 0: all of them). */
        void failCall (Call call, int count = 1);
        void clearFailures();

        /** Runs `hook` at the start of every call of a port, on the thread
            that makes it (null removes it): a test acts at that very moment. */
        void setCallHook (std::function<void (Call)> hook);

        //==============================================================================
        // Inputs. Each returns false when the port is not open and started.

        /** One MIDI message, delivered as a driver would: SysEx bytes (also a
            piece of one) into the queued buffers, anything else as a short
            message notification. */
        bool injectMessage (int input, const std::vector<std::uint8_t>& message);

        /** Exactly these bytes in the next queued buffer, returned at once:
            the way to cut a SysEx anywhere or mix bytes freely. */
        bool injectBuffer (int input, const std::vector<std::uint8_t>& bytes);

        /** A short message notification with these three bytes, whatever they are. */
        bool injectShortMessage (int input, std::uint8_t status, std::uint8_t data1 = 0, std::uint8_t data2 = 0);

        bool isInputOpen (int input) const;
        int getQueuedInputBufferCount (int input) const;

        //==============================================================================
        // Outputs.

        /** Everything sent to the output since it was added or cleared, in order. */
        std::vector<std::vector<std::uint8_t>> getSentMessages (int output) const;
        void clearSentMessages (int output);

        /** Waits until at least `count` messages were sent to the output. */
        bool waitForSentMessages (int output, std::size_t count, int timeoutMilliseconds) const;

        bool isOutputOpen (int output) const;

        /** Hands every message sent to the output to the device (null removes it). */
        void setDevice (int output, Device device);

        /** A device that answers on an input: each message sent to `output` is
            given to `respond`, and each message it returns is injected into
            `input`. */
        void connect (int output, int input,
                      std::function<std::vector<std::vector<std::uint8_t>> (const std::vector<std::uint8_t>&)> respond);

        //==============================================================================
        int getNumInputDevices() override;
        int getNumOutputDevices() override;
        bool getInputDeviceName (int index, juce::String& name) override;
        bool getOutputDeviceName (int index, juce::String& name) override;
        std::unique_ptr<MidiInPort> openInput (int index, ThreadMessageTarget target, MidiResult& result) override;
        std::unique_ptr<MidiOutPort> openOutput (int index, ThreadMessageTarget target, MidiResult& result) override;

        struct State;

    private:
        std::shared_ptr<State> state;
    };
}
