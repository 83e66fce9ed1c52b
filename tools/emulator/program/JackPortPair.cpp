#include "PortPair.h"
#include "SysExJoiner.h"

#include "platform/midi/JackMidiRing.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <semaphore.h>
#include <stdexcept>
#include <thread>

namespace emulator
{

    std::unique_ptr<PortPair> openJackPortPair (const std::string& deviceName, PortPair::Receiver receiver);

    namespace
    {

        constexpr std::size_t ringBufferSize = 1 << 18; // several of the largest dumps, each way
        using RecordSize = std::uint32_t;

        /** A device on JACK: one client named after the device with the ports "In"
    and "Out", talking to libjack directly.

    RtMidi unregisters a JACK input port while the client's process callback
    may still be reading it, which crashes now and then when a device's ports
    are removed while the server runs; here the client is deactivated first,
    after which the callback is guaranteed not to run.

    The process callback (JACK's real-time thread) only copies bytes between
    the ports and two lock-free rings (the editor's, which ThreadSanitizer can
    follow; see JackMidiRing). A reader thread of ours joins SysEx pieces and
    hands whole messages to the receiver. */
        class JackPortPair final : public PortPair
        {
        public:
            JackPortPair (const std::string& deviceName, Receiver receiverToUse)
                : receiver (std::move (receiverToUse))
            {
                jack_status_t status {};
                client = jack_client_open (deviceName.c_str(),
                                           static_cast<jack_options_t> (JackNoStartServer | JackUseExactName), &status);

                if (client == nullptr)
                    throw std::runtime_error ("cannot open the JACK client \"" + deviceName
                                              + "\" (is the JACK server running? is the name taken?)");

                semaphoreReady = ::sem_init (&incomingReady, 0, 0) == 0;

                inputPort = jack_port_register (client, "In", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
                outputPort = jack_port_register (client, "Out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);

                if (! semaphoreReady || inputPort == nullptr || outputPort == nullptr
                    || jack_set_process_callback (client, &JackPortPair::process, this) != 0)
                {
                    release();
                    throw std::runtime_error ("cannot create the JACK ports of \"" + deviceName + "\"");
                }

                reader = std::thread ([this] { runReader(); });

                if (jack_activate (client) != 0)
                {
                    release();
                    throw std::runtime_error ("cannot activate the JACK client \"" + deviceName + "\"");
                }
            }

            ~JackPortPair() override
            {
                release();
            }

            void send (const MidiMessage& message) override
            {
                const auto size = static_cast<RecordSize> (message.size());
                const auto needed = sizeof (size) + message.size();

                if (needed > outgoing.getCapacity())
                {
                    std::cerr << "JACK: a message of " << message.size() << " bytes is too large to send\n";
                    return;
                }

                // A device whose output is busy makes the sender wait, it does not
                // drop; after a second of a stuck server we give up.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (1);

                while (! outgoing.write (&size, sizeof (size), message.data(), message.size()))
                {
                    if (std::chrono::steady_clock::now() >= deadline)
                    {
                        std::cerr << "JACK: output stuck, a message of " << message.size() << " bytes was dropped\n";
                        return;
                    }

                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                }
            }

        private:
            void release()
            {
                if (client != nullptr)
                {
                    // A reply queued just before the ports go (a device that answers and
                    // then disappears) must still leave: let the process callback empty
                    // the ring, then give the server a few periods to deliver the last
                    // buffer. Bounded, so a stopped server cannot hold us.
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (500);
                    while (outgoing.getReadSpace() > 0 && std::chrono::steady_clock::now() < deadline)
                        std::this_thread::sleep_for (std::chrono::milliseconds (1));
                    const auto periods = jack_get_sample_rate (client) > 0
                        ? 1000.0 * jack_get_buffer_size (client) / jack_get_sample_rate (client)
                        : 10.0;
                    std::this_thread::sleep_for (std::chrono::milliseconds ((int) (3 * periods) + 1));

                    jack_deactivate (client); // from here on the process callback never runs
                    jack_client_close (client);
                    client = nullptr;
                }

                if (reader.joinable())
                {
                    stopping = true;
                    ::sem_post (&incomingReady);
                    reader.join();
                }

                if (semaphoreReady)
                {
                    ::sem_destroy (&incomingReady);
                    semaphoreReady = false;
                }
            }

            static int process (jack_nframes_t frames, void* userData)
            {
                static_cast<JackPortPair*> (userData)->processCycle (frames);
                return 0;
            }

            void processCycle (jack_nframes_t frames)
            {
                // In: every event of this cycle into the ring buffer, size first.
                auto* inputBuffer = jack_port_get_buffer (inputPort, frames);
                const auto eventCount = jack_midi_get_event_count (inputBuffer);
                bool received = false;

                for (std::uint32_t i = 0; i < eventCount; ++i)
                {
                    jack_midi_event_t event {};

                    if (jack_midi_event_get (&event, inputBuffer, i) != 0)
                        continue;

                    const auto size = static_cast<RecordSize> (event.size);

                    if (incoming.write (&size, sizeof (size), event.buffer, event.size))
                        received = true;
                    else
                        ++droppedIncoming;
                }

                if (received)
                    ::sem_post (&incomingReady);

                // Out: as many whole messages as this cycle's buffer takes; the rest
                // waits for the next cycle.
                auto* outputBuffer = jack_port_get_buffer (outputPort, frames);
                jack_midi_clear_buffer (outputBuffer);
                bool firstOfCycle = true;

                for (;;)
                {
                    // Records go in whole: once the size is there, so is the message.
                    RecordSize size = 0;

                    if (! outgoing.peek (&size, sizeof (size)))
                        break;

                    auto* space = jack_midi_event_reserve (outputBuffer, 0, size);

                    if (space == nullptr && ! firstOfCycle)
                        break;

                    outgoing.skip (sizeof (size));

                    if (space == nullptr)
                    {
                        // Larger than a whole empty buffer: it can never go out.
                        outgoing.skip (size);
                        ++droppedOutgoing;
                        continue;
                    }

                    outgoing.read (space, size);
                    firstOfCycle = false;
                }
            }

            void runReader()
            {
                SysExJoiner joiner;
                std::uint32_t reportedDrops = 0;

                while (! stopping.load())
                {
                    timespec until {};
                    ::clock_gettime (CLOCK_REALTIME, &until);
                    until.tv_nsec += 100 * 1000 * 1000;
                    until.tv_sec += until.tv_nsec / 1000000000;
                    until.tv_nsec %= 1000000000;
                    ::sem_timedwait (&incomingReady, &until);

                    RecordSize size = 0;

                    while (incoming.read (&size, sizeof (size)))
                    {
                        MidiMessage piece (size);
                        incoming.read (piece.data(), size);
                        for (auto& message : joiner.add (piece))
                            receiver (std::move (message));
                    }

                    const auto drops = droppedIncoming.load() + droppedOutgoing.load();

                    if (drops != reportedDrops)
                    {
                        std::cerr << "JACK: " << drops - reportedDrops << " message(s) dropped\n";
                        reportedDrops = drops;
                    }
                }
            }

            Receiver receiver;
            jack_client_t* client = nullptr;
            jack_port_t* inputPort = nullptr;
            jack_port_t* outputPort = nullptr;
            platform::midi::JackMidiRing incoming { ringBufferSize };
            platform::midi::JackMidiRing outgoing { ringBufferSize };
            sem_t incomingReady {};
            bool semaphoreReady = false;
            std::atomic<bool> stopping { false };
            std::atomic<std::uint32_t> droppedIncoming { 0 }, droppedOutgoing { 0 };
            std::thread reader;
        };

    } // namespace

    std::unique_ptr<PortPair> openJackPortPair (const std::string& deviceName, PortPair::Receiver receiver)
    {
        return std::make_unique<JackPortPair> (deviceName, std::move (receiver));
    }

} // namespace emulator
