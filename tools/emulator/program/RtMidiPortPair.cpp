/*
 * Implements PortPair over the ALSA sequencer through RtMidi, and hands the JACK case to
 * openJackPortPair. The constructor opens the output port, then the input port with its callback
 * already set, and turns any RtMidiError into std::runtime_error. Incoming bytes reach the stored
 * receiver through a static function that gets the object back from RtMidi's user-data pointer.
 * The destructor cancels that callback before it closes anything.
 */
#include "PortPair.h"

#include <rtmidi/RtMidi.h>

#include <stdexcept>

namespace emulator
{

    std::unique_ptr<PortPair> openJackPortPair (const std::string& deviceName, PortPair::Receiver receiver);

    namespace
    {

        /** The ALSA sequencer through RtMidi. Each port gets a client of its own
    name ("Brasko MIDI 1 In"), so an editor shows the port under exactly that
    name. */
        class RtMidiPortPair final : public PortPair
        {
        public:
            RtMidiPortPair (const std::string& inputName, const std::string& outputName, Receiver receiverToUse)
                : receiver (std::move (receiverToUse))
            {
                try
                {
                    output = std::make_unique<RtMidiOut> (RtMidi::LINUX_ALSA, outputName);
                    output->openVirtualPort (outputName);

                    input = std::make_unique<RtMidiIn> (RtMidi::LINUX_ALSA, inputName);
                    // All three flags are false, so SysEx, timing and active-sensing messages all
                    // reach the receiver rather than being filtered out.
                    input->ignoreTypes (false, false, false);
                    // The callback is set before the port opens, so every message that arrives
                    // after opening goes to onIncoming, which gets `this` back as userData.
                    input->setCallback (&RtMidiPortPair::onIncoming, this);
                    input->openVirtualPort (inputName);
                }
                catch (const RtMidiError& error)
                {
                    throw std::runtime_error (error.getMessage());
                }
            }

            ~RtMidiPortPair() override
            {
                // Cancelled first so that RtMidi's thread stops calling onIncoming before either
                // port is torn down; that keeps the receiver from being called after destruction.
                input->cancelCallback();
                input->closePort();
                input.reset();
                output->closePort();
            }

            void send (const MidiMessage& message) override
            {
                try
                {
                    output->sendMessage (message.data(), message.size());
                }
                catch (const RtMidiError&)
                {
                    // The receiving end may have gone; a device does not care.
                }
            }

        private:
            static void onIncoming (double, std::vector<unsigned char>* message, void* userData)
            {
                static_cast<RtMidiPortPair*> (userData)->receiver (MidiMessage (message->begin(), message->end()));
            }

            // Declared before input, so it is built before the callback is set and is destroyed
            // only after the input port is gone.
            Receiver receiver;
            std::unique_ptr<RtMidiIn> input;
            std::unique_ptr<RtMidiOut> output;
        };

    } // namespace

    std::unique_ptr<PortPair> openPortPair (MidiApi api, const std::string& deviceName, PortPair::Receiver receiver)
    {
        // Any API other than JACK goes through the ALSA sequencer.
        if (api == MidiApi::jack)
            return openJackPortPair (deviceName, std::move (receiver));

        return std::make_unique<RtMidiPortPair> (deviceName + portSuffix (PortDirection::deviceInput),
                                                 deviceName + portSuffix (PortDirection::deviceOutput),
                                                 std::move (receiver));
    }

} // namespace emulator
