#include "platform/midi/JackMidiBackend.h"

#include "platform/OutsideText.h"
#include "platform/midi/PortNames.h"
#include "platform/midi/TransportCounters.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <dlfcn.h>
#include <semaphore.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>
#include <type_traits>

namespace platform::midi
{
    namespace
    {
        /** libjack's entry points, loaded once and never unloaded (a process
            callback of a client may outlive any object of ours only until it
            is deactivated, but the library must outlive every client).
            Loading at run time keeps the program free of a link-time tie to
            JACK, which most users never run. */
        struct JackLibrary
        {
            decltype (&::jack_client_open) clientOpen = nullptr;
            decltype (&::jack_client_close) clientClose = nullptr;
            decltype (&::jack_activate) activate = nullptr;
            decltype (&::jack_deactivate) deactivate = nullptr;
            decltype (&::jack_set_process_callback) setProcessCallback = nullptr;
            decltype (&::jack_on_shutdown) onShutdown = nullptr;
            decltype (&::jack_port_register) portRegister = nullptr;
            decltype (&::jack_port_name) portName = nullptr;
            decltype (&::jack_port_by_name) portByName = nullptr;
            decltype (&::jack_connect) connect = nullptr;
            decltype (&::jack_get_ports) getPorts = nullptr;
            decltype (&::jack_free) free = nullptr;
            decltype (&::jack_port_get_buffer) portGetBuffer = nullptr;
            decltype (&::jack_midi_get_event_count) midiGetEventCount = nullptr;
            decltype (&::jack_midi_event_get) midiEventGet = nullptr;
            decltype (&::jack_midi_clear_buffer) midiClearBuffer = nullptr;
            decltype (&::jack_midi_event_reserve) midiEventReserve = nullptr;
            decltype (&::jack_midi_max_event_size) midiMaxEventSize = nullptr;
            decltype (&::jack_port_connected) portConnected = nullptr;
            decltype (&::jack_get_buffer_size) getBufferSize = nullptr;
            decltype (&::jack_get_sample_rate) getSampleRate = nullptr;
            decltype (&::jack_last_frame_time) lastFrameTime = nullptr;
            bool loaded = false;

            static const JackLibrary& get()
            {
                static const JackLibrary library;
                return library;
            }

        private:
            JackLibrary()
            {
                void* handle = ::dlopen ("libjack.so.0", RTLD_NOW | RTLD_LOCAL);
                if (handle == nullptr)
                    return;

                bool complete = true;
                const auto load = [&] (auto& function, const char* name) {
                    function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (::dlsym (handle, name));
                    complete = complete && function != nullptr;
                };

                load (clientOpen, "jack_client_open");
                load (clientClose, "jack_client_close");
                load (activate, "jack_activate");
                load (deactivate, "jack_deactivate");
                load (setProcessCallback, "jack_set_process_callback");
                load (onShutdown, "jack_on_shutdown");
                load (portRegister, "jack_port_register");
                load (portName, "jack_port_name");
                load (portByName, "jack_port_by_name");
                load (connect, "jack_connect");
                load (getPorts, "jack_get_ports");
                load (free, "jack_free");
                load (portGetBuffer, "jack_port_get_buffer");
                load (midiGetEventCount, "jack_midi_get_event_count");
                load (midiEventGet, "jack_midi_event_get");
                load (midiClearBuffer, "jack_midi_clear_buffer");
                load (midiEventReserve, "jack_midi_event_reserve");
                load (midiMaxEventSize, "jack_midi_max_event_size");
                load (portConnected, "jack_port_connected");
                load (getBufferSize, "jack_get_buffer_size");
                load (getSampleRate, "jack_get_sample_rate");
                load (lastFrameTime, "jack_last_frame_time");
                loaded = complete;
            }
        };

        /** Room for several of the largest dumps each way. */
        constexpr std::size_t ringCapacity = std::size_t (1) << 18;

        /** How long a sender waits for room in the ring, and close() for the
            ring to drain, before taking the server for stuck. */
        constexpr auto stuckServerTime = std::chrono::seconds (2);

        /** A client of ours, or null. Never starts a server. */
        jack_client_t* openClient (const JackLibrary& jack, const juce::String& name)
        {
            if (! jack.loaded)
                return nullptr;

            jack_status_t status {};
            return jack.clientOpen (name.toRawUTF8(), static_cast<jack_options_t> (JackNoStartServer | JackUseExactName), &status);
        }

        bool isOwnPort (const char* systemName)
        {
            return std::string_view (systemName).starts_with (JackMidiBackend::clientNamePrefix);
        }

        /** Connects two ports; an existing connection is fine too. */
        bool connectPorts (const JackLibrary& jack, jack_client_t* client, const char* source, const char* destination)
        {
            const auto result = jack.connect (client, source, destination);
            return result == 0 || result == EEXIST;
        }

        // JackMidiBackend::setSlowStartForTesting; read when a client opens.
        std::atomic<int> slowStartCallbacks { 0 };
        std::atomic<std::int64_t> slowStartMicroseconds { 0 };

        // JackMidiBackend::holdInputForTesting.
        std::atomic<bool> inputHeld { false };

        void tally (TransportCounter counter, std::uint64_t amount = 1) noexcept
        {
            transportCounters().add (counter, amount);
        }

        //==============================================================================
        /**
            One client with one MIDI port, activated last and deactivated
            first. It counts the cycles its callback begins and ends, which is
            how connect() knows that the server runs the new connection.
        */
        class JackClient
        {
        public:
            /** The port's own work in a cycle, on JACK's real-time thread. */
            using Process = void (*) (void* owner, jack_nframes_t frames);

            JackClient() = default;
            ~JackClient() { close(); }

            JackClient (const JackClient&) = delete;
            JackClient& operator= (const JackClient&) = delete;

            /** Opens the client and registers the port; nothing runs yet. */
            bool open (bool isInput, Process processToCall, void* ownerToCall)
            {
                const auto& jack = JackLibrary::get();
                input = isInput;
                process = processToCall;
                owner = ownerToCall;
                slowCallbacks = slowStartCallbacks.load();
                slowDelay = std::chrono::microseconds (slowStartMicroseconds.load());

                client = openClient (jack, JackMidiBackend::makeClientName());
                if (client == nullptr)
                    return false;

                port = jack.portRegister (client, isInput ? "in" : "out", JACK_DEFAULT_MIDI_TYPE,
                                          isInput ? JackPortIsInput : JackPortIsOutput, 0);
                if (port == nullptr || jack.setProcessCallback (client, &JackClient::run, this) != 0)
                    return false;

                jack.onShutdown (client, &JackClient::serverShutDown, this);
                return true;
            }

            bool activate()
            {
                active = JackLibrary::get().activate (client) == 0;
                return active;
            }

            /** Connects the two ports, our own being one of them, and waits
                until the server runs the connection. False only when the
                server refused it; a connection that does not come live in
                time is logged and left to come live later. */
            bool connect (const char* source, const char* destination)
            {
                if (! connectPorts (JackLibrary::get(), client, source, destination))
                    return false;

                if (! waitUntilLive())
                    juce::Logger::writeToLog ("JACK MIDI: the connection " + textFromOutsideString (source) + " -> "
                                              + textFromOutsideString (destination) + " did not run within "
                                              + juce::String ((int) JackMidiBackend::liveConnectionTimeout.count())
                                              + " s; the first messages on it may be lost");
                return true;
            }

            /** From here on the process callback never runs again. */
            void close()
            {
                if (client == nullptr)
                    return;

                const auto& jack = JackLibrary::get();
                if (! serverGone.load())
                    jack.deactivate (client);
                jack.clientClose (client);
                client = nullptr;
                port = nullptr;
                active = false;
            }

            jack_client_t* getClient() const noexcept { return client; }
            jack_port_t* getPort() const noexcept { return port; }
            bool isServerGone() const noexcept { return serverGone.load(); }
            bool isActive() const noexcept { return active && ! serverGone.load(); }
            std::uint64_t getCyclesEnded() const noexcept { return cyclesEnded.load (std::memory_order_acquire); }

        private:
            /**
                JACK changes its graph only between cycles, and a new client
                may miss its first cycles (page faults, a loaded machine, a
                sanitizer). Live means: the connection is in the graph the
                server's cycles use (jack_port_connected reads that graph,
                after waiting out a change still pending), then a cycle of ours
                that began after that has ended, and our latest cycle kept
                within its period, so we are in step with the server.
            */
            bool waitUntilLive()
            {
                const auto& jack = JackLibrary::get();
                const auto deadline = std::chrono::steady_clock::now() + JackMidiBackend::liveConnectionTimeout;
                const auto timeLeft = [&] {
                    std::this_thread::sleep_for (std::chrono::microseconds (500));
                    return ! serverGone.load() && std::chrono::steady_clock::now() < deadline;
                };

                while (jack.portConnected (port) <= 0)
                    if (! timeLeft())
                        return false;

                const auto rate = jack.getSampleRate (client);
                const auto period = rate > 0 ? std::int64_t (1000000.0 * jack.getBufferSize (client) / rate) : std::int64_t (100000);
                const auto begunBefore = cyclesBegun.load (std::memory_order_acquire);

                while (cyclesEnded.load (std::memory_order_acquire) <= begunBefore
                       || lastCycleMicroseconds.load (std::memory_order_acquire) > period)
                    if (! timeLeft())
                        return false;

                return true;
            }

            // JACK's real-time thread: no locks, no allocation (the test
            // hook's sleep aside, which only tests switch on).
            static int run (jack_nframes_t frames, void* user)
            {
                auto& self = *static_cast<JackClient*> (user);
                self.cyclesBegun.fetch_add (1, std::memory_order_acq_rel);
                const auto begin = std::chrono::steady_clock::now();
                self.countCycle (frames);

                if (self.slowCallbacks > 0)
                {
                    --self.slowCallbacks;
                    std::this_thread::sleep_for (self.slowDelay);
                }

                self.process (self.owner, frames);

                const auto took = std::chrono::duration_cast<std::chrono::microseconds> (std::chrono::steady_clock::now() - begin);
                self.lastCycleMicroseconds.store (took.count(), std::memory_order_release);
                self.cyclesEnded.fetch_add (1, std::memory_order_release);
                return 0;
            }

            static void serverShutDown (void* user)
            {
                static_cast<JackClient*> (user)->serverGone = true;
            }

            /** The server's frame time at the start of each cycle says how
                many cycles went by since our last callback: more than one
                means the server ran cycles without us, and their MIDI is
                gone. (A late callback may also run twice in one cycle while
                it catches up: no gap then.) */
            void countCycle (jack_nframes_t frames) noexcept
            {
                tally (input ? TransportCounter::jackInputCycles : TransportCounter::jackOutputCycles);

                const auto now = JackLibrary::get().lastFrameTime (client);
                if (hasLastCycle && frames > 0 && now - lastCycleFrame > frames)
                    tally (input ? TransportCounter::jackInputCyclesMissed : TransportCounter::jackOutputCyclesMissed,
                           (now - lastCycleFrame) / frames - 1);
                lastCycleFrame = now;
                hasLastCycle = true;
            }

            jack_client_t* client = nullptr;
            jack_port_t* port = nullptr;
            bool input = false;
            jack_nframes_t lastCycleFrame = 0; // the callback's own
            bool hasLastCycle = false;
            Process process = nullptr;
            void* owner = nullptr;
            int slowCallbacks = 0; // the callback's own once it runs
            std::chrono::microseconds slowDelay {};
            std::atomic<std::uint64_t> cyclesBegun { 0 }, cyclesEnded { 0 };
            std::atomic<std::int64_t> lastCycleMicroseconds { 0 };
            std::atomic<bool> serverGone { false };
            bool active = false;
        };

        /** A wake-up call that JACK's real-time thread may post. */
        class Signal
        {
        public:
            Signal() { ready = ::sem_init (&semaphore, 0, 0) == 0; }
            ~Signal()
            {
                if (ready)
                    ::sem_destroy (&semaphore);
            }

            Signal (const Signal&) = delete;
            Signal& operator= (const Signal&) = delete;

            bool isReady() const noexcept { return ready; }
            void post() noexcept { ::sem_post (&semaphore); }

            void wait (std::chrono::milliseconds timeout) noexcept
            {
                timespec until {};
                ::clock_gettime (CLOCK_REALTIME, &until);
                const auto nanoseconds = until.tv_nsec + std::chrono::nanoseconds (timeout).count();
                until.tv_sec += static_cast<time_t> (nanoseconds / 1000000000);
                until.tv_nsec = static_cast<long> (nanoseconds % 1000000000);
                while (::sem_timedwait (&semaphore, &until) != 0 && errno == EINTR)
                {}
            }

        private:
            sem_t semaphore {};
            bool ready = false;
        };

        using RecordSize = std::uint32_t;

        //==============================================================================
        /**
            The process callback copies each event into the ring; a reader
            thread of ours hands them to the port, which joins SysEx pieces
            into the queued buffers (their size caps a message, as on every
            backend).
        */
        class JackInPort final : public MidiInPort
        {
        public:
            explicit JackInPort (ThreadMessageTarget notificationTarget)
                : MidiInPort (std::move (notificationTarget)), incoming (ringCapacity)
            {
            }

            ~JackInPort() override
            {
                closeBackend();
            }

            bool open (const std::string& sourceName)
            {
                const auto& jack = JackLibrary::get();
                if (! signal.isReady() || ! jack.loaded || ! client.open (true, &JackInPort::process, this))
                    return false;

                reader = std::thread ([this] { runReader(); });
                return client.activate() && client.connect (sourceName.c_str(), jack.portName (client.getPort()));
            }

        protected:
            void closeBackend() override
            {
                client.close();

                if (reader.joinable())
                {
                    stopping = true;
                    signal.post();
                    reader.join();
                }

                reportDrops();
            }

        private:
            static void process (void* user, jack_nframes_t frames)
            {
                static_cast<JackInPort*> (user)->processCycle (frames);
            }

            /** Losses go to the log when they happen, not only at close. */
            void reportDrops()
            {
                if (const auto count = dropped.exchange (0); count > 0)
                    juce::Logger::writeToLog ("JACK MIDI input: " + juce::String (count) + " event(s) dropped, the reader fell behind");

                if (const auto bytes = getDroppedByteCount(); bytes != reportedDroppedBytes)
                {
                    juce::Logger::writeToLog ("JACK MIDI input: " + juce::String ((juce::int64) (bytes - reportedDroppedBytes))
                                              + " SysEx byte(s) dropped, no buffer was free");
                    reportedDroppedBytes = bytes;
                }
            }

            // JACK's real-time thread: no locks, no allocation (the test
            // hook's sleep aside).
            void processCycle (jack_nframes_t frames)
            {
                while (inputHeld.load())
                    std::this_thread::sleep_for (std::chrono::microseconds (200));

                const auto& jack = JackLibrary::get();
                auto* buffer = jack.portGetBuffer (client.getPort(), frames);
                const auto eventCount = jack.midiGetEventCount (buffer);
                bool received = false;

                for (std::uint32_t i = 0; i < eventCount; ++i)
                {
                    jack_midi_event_t event {};
                    if (jack.midiEventGet (&event, buffer, i) != 0 || event.size == 0)
                        continue;

                    tally (TransportCounter::jackInputEvents);
                    const auto size = static_cast<RecordSize> (event.size);
                    if (incoming.write (&size, sizeof (size), event.buffer, event.size))
                    {
                        received = true;
                    }
                    else
                    {
                        dropped.fetch_add (1);
                        tally (TransportCounter::jackInputEventsDropped);
                    }
                }

                if (received)
                    signal.post();
            }

            void runReader()
            {
                std::vector<std::uint8_t> message;

                for (;;)
                {
                    signal.wait (std::chrono::milliseconds (100));

                    RecordSize size = 0;
                    while (incoming.read (&size, sizeof (size)))
                    {
                        message.resize (size);
                        incoming.read (message.data(), size);
                        tally (TransportCounter::jackReaderEvents);
                        receiveMessage (message.data(), message.size());
                    }

                    reportDrops();
                    if (stopping.load())
                        return;
                }
            }

            JackMidiRing incoming;
            Signal signal;
            JackClient client;
            std::atomic<bool> stopping { false };
            std::atomic<std::uint32_t> dropped { 0 };
            std::uint64_t reportedDroppedBytes = 0; // the reader's, then closeBackend's after the join
            std::thread reader;
        };

        //==============================================================================
        /**
            The sender thread writes each message into the ring as one record
            (longer SysEx as paced pieces) and never past its free space; the
            process callback puts records into the port buffer: whole when the
            buffer has room, one paced piece per period, and a record larger
            than even an empty buffer in buffer-sized pieces.
        */
        class JackOutPort final : public MidiOutPort
        {
        public:
            explicit JackOutPort (ThreadMessageTarget notificationTarget)
                : MidiOutPort (std::move (notificationTarget)), outgoing (ringCapacity)
            {
            }

            ~JackOutPort() override
            {
                stopSender();
                closeBackend();
            }

            bool open (const std::string& destinationName)
            {
                const auto& jack = JackLibrary::get();
                return jack.loaded && client.open (false, &JackOutPort::process, this) && client.activate()
                    && client.connect (jack.portName (client.getPort()), destinationName.c_str());
            }

        protected:
            bool transmit (const std::uint8_t* bytes, std::size_t size) override
            {
                if (size == 0 || client.getClient() == nullptr)
                    return false;

                if (size <= JackMidiBackend::wholeUpTo)
                    return writeRecord ({ static_cast<RecordSize> (size), 0 }, bytes);

                for (std::size_t offset = 0; offset < size; offset += JackMidiBackend::pieceSize)
                {
                    const auto piece = std::min (JackMidiBackend::pieceSize, size - offset);
                    if (! writeRecord ({ static_cast<RecordSize> (piece), 1 }, bytes + offset))
                        return false;
                }
                return true;
            }

            void closeBackend() override
            {
                if (client.getClient() == nullptr)
                    return;

                // What the sender has handed over still goes out: wait until
                // the callback has taken it all and two more periods have run,
                // unless the server stops answering.
                auto deadline = std::chrono::steady_clock::now() + stuckServerTime;
                auto lastSpace = outgoing.getReadSpace();
                std::uint64_t drainedAtCycle = 0;
                bool drained = false;

                while (client.isActive() && std::chrono::steady_clock::now() < deadline)
                {
                    const auto space = outgoing.getReadSpace();
                    if (space != lastSpace)
                    {
                        lastSpace = space;
                        deadline = std::chrono::steady_clock::now() + stuckServerTime;
                    }

                    if (space == 0 && ! drained)
                    {
                        drained = true;
                        drainedAtCycle = client.getCyclesEnded();
                    }

                    if (drained && client.getCyclesEnded() >= drainedAtCycle + 2)
                        break;

                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                }

                client.close();
            }

        private:
            struct RecordHeader
            {
                RecordSize size;
                std::uint32_t paced;
            };

            /** Waits for room while the server makes progress. */
            bool writeRecord (RecordHeader header, const std::uint8_t* payload)
            {
                const auto deadline = std::chrono::steady_clock::now() + stuckServerTime;
                while (! outgoing.write (&header, sizeof (header), payload, header.size))
                {
                    if (client.isServerGone() || std::chrono::steady_clock::now() >= deadline)
                        return false;
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                }
                return true;
            }

            static void process (void* user, jack_nframes_t frames)
            {
                static_cast<JackOutPort*> (user)->processCycle (frames);
            }

            // JACK's real-time thread: no locks, no allocation.
            void processCycle (jack_nframes_t frames)
            {
                const auto& jack = JackLibrary::get();
                auto* buffer = jack.portGetBuffer (client.getPort(), frames);
                jack.midiClearBuffer (buffer);
                bool wroteAny = false;

                for (;;)
                {
                    if (pendingBytes == 0)
                    {
                        RecordHeader header {};
                        if (! outgoing.read (&header, sizeof (header)))
                            break;
                        pendingBytes = header.size;
                        pendingPaced = header.paced != 0;
                        if (pendingBytes == 0)
                            continue;
                    }

                    const auto room = jack.midiMaxEventSize (buffer);
                    if (pendingBytes <= room)
                    {
                        auto* space = jack.midiEventReserve (buffer, 0, pendingBytes);
                        if (space == nullptr)
                            break;

                        outgoing.read (space, pendingBytes);
                        pendingBytes = 0;
                        wroteAny = true;
                        tally (TransportCounter::jackOutputEvents);
                        if (pendingPaced)
                            break;
                        continue;
                    }

                    // Larger than even an empty buffer: it goes in pieces.
                    if (! wroteAny && room > 0)
                        if (auto* space = jack.midiEventReserve (buffer, 0, room))
                        {
                            outgoing.read (space, room);
                            pendingBytes -= static_cast<RecordSize> (room);
                            tally (TransportCounter::jackOutputEvents);
                        }
                    break;
                }
            }

            JackMidiRing outgoing;
            JackClient client;
            RecordSize pendingBytes = 0; // of the record being sent; the callback's own
            bool pendingPaced = false;
        };
    }

    //==============================================================================
    /** Lists ports through a client of its own; a client that the server
        dropped is replaced on the next listing. */
    struct JackMidiBackend::Lister
    {
        ~Lister()
        {
            if (client != nullptr)
                JackLibrary::get().clientClose (client);
        }

        /** The names of the MIDI ports we can read from (inputs) or write to. */
        std::vector<std::string> list (bool inputs)
        {
            const auto& jack = JackLibrary::get();
            if (client != nullptr && serverGone.load())
            {
                jack.clientClose (client);
                client = nullptr;
            }

            if (client == nullptr)
            {
                serverGone = false;
                client = openClient (jack, makeClientName());
                if (client == nullptr)
                    return {};

                jack.onShutdown (client, &Lister::serverShutDown, this);
            }

            std::vector<std::string> names;
            if (const char** ports = jack.getPorts (client, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                                    inputs ? JackPortIsOutput : JackPortIsInput))
            {
                for (auto** port = ports; *port != nullptr; ++port)
                    if (! isOwnPort (*port))
                        names.emplace_back (*port);
                jack.free (ports);
            }
            return names;
        }

        static void serverShutDown (void* user)
        {
            static_cast<Lister*> (user)->serverGone = true;
        }

        jack_client_t* client = nullptr;
        std::atomic<bool> serverGone { false };
    };

    JackMidiBackend::JackMidiBackend() = default;

    JackMidiBackend::~JackMidiBackend() = default;

    void JackMidiBackend::setSlowStartForTesting (int callbacks, std::chrono::microseconds delay)
    {
        slowStartMicroseconds = delay.count();
        slowStartCallbacks = std::max (0, callbacks);
    }

    void JackMidiBackend::holdInputForTesting (bool hold)
    {
        inputHeld = hold;
    }

    juce::String JackMidiBackend::makeClientName()
    {
        static std::atomic<std::uint32_t> counter { 0 };
        return juce::String (clientNamePrefix) + " " + juce::String ((int) ::getpid()) + "-" + juce::String (++counter);
    }

    std::vector<NamedPort> JackMidiBackend::listPorts (bool inputs)
    {
        std::vector<std::string> systemNames;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            if (lister == nullptr)
                lister = std::make_unique<Lister>();
            systemNames = lister->list (inputs);
        }

        return nameSystemPorts (systemNames);
    }

    int JackMidiBackend::getNumInputDevices() { return (int) listPorts (true).size(); }
    int JackMidiBackend::getNumOutputDevices() { return (int) listPorts (false).size(); }

    bool JackMidiBackend::getInputDeviceName (int index, juce::String& name)
    {
        const auto entries = listPorts (true);
        const auto found = juce::isPositiveAndBelow (index, (int) entries.size());
        name = found ? entries[(std::size_t) index].displayName : juce::String();
        return found;
    }

    bool JackMidiBackend::getOutputDeviceName (int index, juce::String& name)
    {
        const auto entries = listPorts (false);
        const auto found = juce::isPositiveAndBelow (index, (int) entries.size());
        name = found ? entries[(std::size_t) index].displayName : juce::String();
        return found;
    }

    std::unique_ptr<MidiInPort> JackMidiBackend::openInput (int index, ThreadMessageTarget target, MidiResult& result)
    {
        const auto entries = listPorts (true);
        if (! juce::isPositiveAndBelow (index, (int) entries.size()))
        {
            result = MidiResult::badDeviceId;
            return nullptr;
        }

        auto port = std::make_unique<JackInPort> (std::move (target));
        if (! port->open (entries[(std::size_t) index].systemName))
        {
            result = MidiResult::error;
            return nullptr;
        }

        result = MidiResult::noError;
        return port;
    }

    std::unique_ptr<MidiOutPort> JackMidiBackend::openOutput (int index, ThreadMessageTarget target, MidiResult& result)
    {
        const auto entries = listPorts (false);
        if (! juce::isPositiveAndBelow (index, (int) entries.size()))
        {
            result = MidiResult::badDeviceId;
            return nullptr;
        }

        auto port = std::make_unique<JackOutPort> (std::move (target));
        if (! port->open (entries[(std::size_t) index].systemName))
        {
            result = MidiResult::error;
            return nullptr;
        }

        result = MidiResult::noError;
        return port;
    }
}
