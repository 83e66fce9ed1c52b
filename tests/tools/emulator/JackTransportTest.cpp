// The real transport: a private JACK dummy server, the device emulator as a
// separate program, and the editor's port object on its own JACK backend.
// Fails (never skips) when JACK cannot be started: CI provides jackd.

#include "BuiltPrograms.h"
#include "BusyCores.h"
#include "ChildProcess.h"
#include "JackDummyServer.h"
#include "PortList.h"
#include "midi/CVWBMidi.h"
#include "platform/midi/JackMidiBackend.h"
#include "platform/midi/MidiPort.h"
#include "platform/midi/TransportCounters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace
{

    using emulator::harness::BusyCores;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;
    using Bytes = std::vector<juce::uint8>;

    constexpr auto replyTimeout = std::chrono::milliseconds (test_support::hangMilliseconds);

    std::string hex (const Bytes& bytes)
    {
        juce::String text;

        for (auto byte : bytes)
            text << juce::String::toHexString (byte).paddedLeft ('0', 2).toUpperCase() << ' ';

        return text.trimEnd().toStdString();
    }

    /** F0, size - 2 data bytes from `data` (cut to 7 bits), F7. */
    template <typename DataFunction>
    Bytes makeSysEx (std::size_t size, DataFunction data)
    {
        Bytes message { 0xf0 };

        for (std::size_t i = 1; i + 1 < size; ++i)
            message.push_back (static_cast<juce::uint8> (data (i) & 0x7f));

        message.push_back (0xf7);
        return message;
    }

    /** Collects what a port object hears; slots run on the port's own thread. */
    class Recorder final : public CVWBMidiListener
    {
    public:
        void OnShortMessage (CVWBMidi*, const CVWBMidiMessage& message) override { store (message); }
        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override { store (message); }

        /** Waits until `count` messages have arrived; returns what has arrived. */
        std::vector<Bytes> waitFor (std::size_t count, std::chrono::milliseconds timeout = replyTimeout)
        {
            std::unique_lock<std::mutex> guard (lock);
            arrived.wait_for (guard, timeout, [&] { return received.size() >= count; });
            return received;
        }

        void clear()
        {
            std::lock_guard<std::mutex> guard (lock);
            received.clear();
        }

    private:
        void store (const CVWBMidiMessage& message)
        {
            {
                std::lock_guard<std::mutex> guard (lock);
                received.emplace_back (message.GetData (0), message.GetData (0) + message.length);
            }
            arrived.notify_all();
        }

        std::mutex lock;
        std::condition_variable arrived;
        std::vector<Bytes> received;
    };

    using emulator_test::findPort;
    using emulator_test::listPorts;
    using emulator_test::waitForPort;

    /** One port object talking to one emulated device. */
    struct Connection
    {
        explicit Connection (const juce::String& deviceName)
        {
            port.Create ("JackTransportTest");
            port.AddListener (&recorder);

            // On a loaded machine JACK now and then refuses a new client while
            // another one of the same base name is still closing; that is the
            // port layer's business, not the transport's, so try a few times.
            for (int attempt = 0; attempt < 3 && ! opened; ++attempt)
            {
                if (attempt > 0)
                    std::this_thread::sleep_for (std::chrono::milliseconds (200));

                const int in = findPort (true, deviceName + " Out");
                const int out = findPort (false, deviceName + " In");
                opened = in >= 0 && out >= 0
                    && (port.IsMidiInOpen() || port.MidiInOpen (in))
                    && (port.IsMidiOutOpen() || port.MidiOutOpen (out));
            }
        }

        ~Connection()
        {
            port.RemoveAllListeners();
            port.MidiInClose();
            port.MidiOutClose();
            port.Destroy();
        }

        bool send (const Bytes& bytes)
        {
            return port.Send (CVWBMidiMessage (bytes.data(), static_cast<juce::uint32> (bytes.size()), nullptr));
        }

        Recorder recorder;
        CVWBMidi port;
        bool opened = false;
    };

    class JackTransport : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            server = JackDummyServer::start (serverError);

            if (server == nullptr)
                return;

            ::setenv ("PLAVION_MIDI_API", "jack", 1);
            platform::midi::setMidiApi (platform::midi::MidiApi::jack);

            device = std::make_unique<ChildProcess>();
            // Q2010 with hand-picked identity values, a Q2050 whose port name the
            // scan treats specially (in the native mode and refusing writes), a
            // Q2030 that echoes raw traffic, and a slow Q2080.
            if (! device->start (built_programs::deviceEmulator,
                                 { "--api", "jack", "Q2010,member=3,major=2,minor=7", "Q2050,mode=1,write-error=1",
                                   "Q2030,channel=2", "Q2080,fault=slow-reply:400", "--loopback" },
                                 serverError)
                || ! device->waitForLogText ("READY", replyTimeout))
            {
                serverError = "the device emulator did not come up: " + serverError + "\n" + device->readLog();
                device.reset();
                return;
            }

            // One connection per device for the whole suite, so the suite does
            // not lean on JACK accepting quick re-opens of the editor's clients.
            for (const char* name : { "Brasko MIDI 1", "Brasko2 MIDI 1", "Sarnek MIDI 1", "Dunmar-25 MIDI 1" })
            {
                waitForPort (true, juce::String (name) + " Out", true);
                waitForPort (false, juce::String (name) + " In", true);
                connections.emplace (name, std::make_unique<Connection> (name));
            }
        }

        /** The suite's open connection to that device. */
        static Connection& connectionTo (const std::string& name)
        {
            auto& connection = *connections.at (name);
            connection.recorder.clear();
            return connection;
        }

        static void TearDownTestSuite()
        {
            connections.clear();

            if (device != nullptr)
            {
                EXPECT_TRUE (device->stop()) << "the emulator ignored SIGTERM";
                EXPECT_EQ (device->getExitStatus(), 0) << device->readLog();
            }

            device.reset();
            platform::midi::setBackend (nullptr);
            server.reset();
        }

        void SetUp() override
        {
            ASSERT_NE (server, nullptr) << "No JACK server for the transport test: " << serverError;
            ASSERT_NE (device, nullptr) << serverError;
        }

        static std::unique_ptr<JackDummyServer> server;
        static std::unique_ptr<ChildProcess> device;
        static std::map<std::string, std::unique_ptr<Connection>> connections;
        static std::string serverError;
    };

    std::map<std::string, std::unique_ptr<Connection>> JackTransport::connections;
    std::unique_ptr<JackDummyServer> JackTransport::server;
    std::unique_ptr<ChildProcess> JackTransport::device;
    std::string JackTransport::serverError;

    TEST_F (JackTransport, DevicePortsAreListedUnderTheProductNames)
    {
        for (const char* name : { "Brasko MIDI 1", "Brasko2 MIDI 1", "Sarnek MIDI 1" })
        {
            EXPECT_TRUE (waitForPort (true, juce::String (name) + " Out", true)) << name << " in " << listPorts (true).joinIntoString (", ");
            EXPECT_TRUE (waitForPort (false, juce::String (name) + " In", true)) << name << " in " << listPorts (false).joinIntoString (", ");
        }
    }

    TEST_F (JackTransport, SearchRequestGetsTheFifteenByteReply)
    {
        // Reply bytes by hand: F0 42 50 01, channel 0, echo 05, family 0x102 as
        // 02 01, member code 3 as 03 00, minor 7 as 07 00, major 2 as 02 00, F7.
        // The Q2050 (family 0x111) answers on its own port with 11 01.
        struct Case
        {
            const char* device;
            Bytes expected;
        };
        const Case cases[] = {
            { "Brasko MIDI 1", { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x05, 0x02, 0x01, 0x03, 0x00, 0x07, 0x00, 0x02, 0x00, 0xf7 } },
            { "Brasko2 MIDI 1", { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x05, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xf7 } },
        };

        for (const auto& [deviceName, expected] : cases)
        {
            SCOPED_TRACE (deviceName);
            auto& connection = connectionTo (deviceName);
            ASSERT_TRUE (connection.opened);

            ASSERT_TRUE (connection.send ({ 0xf0, 0x42, 0x50, 0x00, 0x05, 0xf7 }));
            auto received = connection.recorder.waitFor (1);

            ASSERT_EQ (received.size(), 1u) << "no search reply within the time-out";
            EXPECT_EQ (hex (received[0]), hex (expected));

            // One request, one reply: the device answers in order, so a
            // second search reply would come before the identity reply.
            ASSERT_TRUE (connection.send ({ 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 }));
            received = connection.recorder.waitFor (2);
            ASSERT_EQ (received.size(), 2u) << "no identity reply within the time-out";
            const auto second = hex (received[1]);
            EXPECT_TRUE (second.rfind ("F0 7E", 0) == 0 && second.substr (9, 5) == "06 02") << "a second reply to the search: " << second;
            connection.recorder.clear();
        }
    }

    // A slow device answers each message its delay after taking it up, in
    // order: two requests sent together have their replies no sooner than
    // one and two delays after.
    TEST_F (JackTransport, ASlowDeviceAnswersEachRequestItsDelayLater)
    {
        auto& connection = connectionTo ("Dunmar-25 MIDI 1");
        ASSERT_TRUE (connection.opened);

        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE (connection.send ({ 0xf0, 0x42, 0x50, 0x00, 0x05, 0xf7 }));
        ASSERT_TRUE (connection.send ({ 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 }));
        const auto first = connection.recorder.waitFor (1);
        const auto afterFirst = std::chrono::steady_clock::now() - sent;
        const auto both = connection.recorder.waitFor (2);
        const auto afterBoth = std::chrono::steady_clock::now() - sent;

        ASSERT_EQ (both.size(), 2u) << "two replies within the time-out";
        EXPECT_EQ (hex (first[0]).substr (0, 11), "F0 42 50 01") << "the search reply first";
        EXPECT_GE (afterFirst, std::chrono::milliseconds (400));
        EXPECT_GE (afterBoth, std::chrono::milliseconds (800));
        connection.recorder.clear();
    }

    TEST_F (JackTransport, ControllerProtocolOverTheProgram)
    {
        // Q2010, member code 3 (the sub byte of its frames), 256-byte scene:
        // 293 packed bytes, all 7F but the last group's header 0F when the
        // scene is all FF; length 7F 02 02 26.
        Bytes allOnes;

        for (int group = 0; group < 36; ++group)
            allOnes.insert (allOnes.end(), 8, 0x7f);

        allOnes.insert (allOnes.end(), { 0x0f, 0x7f, 0x7f, 0x7f, 0x7f });

        Bytes dump { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x03, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 };
        dump.insert (dump.end(), allOnes.begin(), allOnes.end());
        dump.push_back (0xf7);

        struct Step
        {
            const char* device;
            Bytes request;
            Bytes reply;
        };
        const Step steps[] = {
            { "Brasko MIDI 1", { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 }, { 0xf0, 0x7e, 0x00, 0x06, 0x02, 0x42, 0x02, 0x01, 0x03, 0x00, 0x07, 0x00, 0x02, 0x00, 0xf7 } },
            { "Brasko MIDI 1", dump, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x03, 0x5f, 0x23, 0xf7 } },
            { "Brasko MIDI 1", { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x03, 0x1f, 0x11, 0x00, 0xf7 }, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x03, 0x5f, 0x21, 0xf7 } },
            { "Brasko MIDI 1", { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x03, 0x1f, 0x10, 0x00, 0xf7 }, dump },
            { "Brasko2 MIDI 1", { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x00, 0x1f, 0x12, 0x00, 0xf7 }, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x00, 0x5f, 0x42, 0x01, 0xf7 } },
            { "Brasko2 MIDI 1", { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x00, 0x1f, 0x11, 0x00, 0xf7 }, { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x00, 0x5f, 0x22, 0xf7 } },
        };

        for (const auto& [deviceName, request, reply] : steps)
        {
            SCOPED_TRACE (hex (request).substr (0, 40));
            auto& connection = connectionTo (deviceName);
            ASSERT_TRUE (connection.opened);
            ASSERT_TRUE (connection.send (request));

            auto received = connection.recorder.waitFor (1);
            ASSERT_EQ (received.size(), 1u) << "no reply within the time-out";
            EXPECT_EQ (hex (received[0]), hex (reply));
        }
    }

    TEST_F (JackTransport, LargeSysExCrossesIntactBothWays)
    {
        auto& connection = connectionTo ("Sarnek MIDI 1");
        ASSERT_TRUE (connection.opened);

        // 746 bytes: a typical scene dump; 8192: far beyond one input buffer and
        // one JACK period's worth of a slow MIDI cable.
        for (std::size_t size : { std::size_t (746), std::size_t (8192) })
        {
            SCOPED_TRACE (size);
            connection.recorder.clear();

            const auto message = makeSysEx (size, [size] (std::size_t i) { return i * 37 + size; });

            ASSERT_TRUE (connection.send (message));
            auto received = connection.recorder.waitFor (1);

            ASSERT_EQ (received.size(), 1u) << "the echo did not come back";
            ASSERT_EQ (received[0].size(), size);
            EXPECT_TRUE (received[0] == message) << "bytes changed on the way";
        }
    }

    TEST_F (JackTransport, BackToBackMessagesArriveInOrder)
    {
        auto& connection = connectionTo ("Sarnek MIDI 1");
        ASSERT_TRUE (connection.opened);

        std::vector<Bytes> sent;

        for (int i = 0; i < 4; ++i)
        {
            sent.push_back (makeSysEx (746, [i] (std::size_t) { return std::size_t (i + 1); }));
            sent.push_back ({ 0xb1, 0x07, static_cast<juce::uint8> (i) }); // a control change in between
        }

        for (const auto& message : sent)
            ASSERT_TRUE (connection.send (message));

        auto received = connection.recorder.waitFor (sent.size());
        ASSERT_EQ (received.size(), sent.size());

        for (std::size_t i = 0; i < sent.size(); ++i)
            EXPECT_TRUE (received[i] == sent[i]) << "message " << i << " of " << sent[i].size() << " bytes";
    }

    TEST_F (JackTransport, FreshPortsWhoseFirstCyclesAreLateLoseNoEvent)
    {
        // Each new client of ours is late in its first cycles, as in a
        // sanitizer build or on a loaded machine, and the request goes out the
        // moment the ports are open. Without waiting for the connections to
        // run, both lose the first exchange most of the time.
        struct Case
        {
            const char* what;
            int lateCycles;
            std::chrono::milliseconds lateness;
        };
        const Case cases[] = {
            { "one long stall, as for a sanitizer report", 1, std::chrono::milliseconds (200) },
            { "many cycles just over a period, as under load", 20, std::chrono::milliseconds (6) },
        };

        struct SlowStartOff
        {
            ~SlowStartOff() { platform::midi::JackMidiBackend::setSlowStartForTesting (0, {}); }
        } slowStartOff;
        juce::uint8 echo = 0;

        for (const auto& [what, lateCycles, lateness] : cases)
        {
            SCOPED_TRACE (what);
            platform::midi::JackMidiBackend::setSlowStartForTesting (lateCycles, lateness);

            for (int round = 0; round < 2; ++round)
            {
                ++echo;
                Connection fresh ("Brasko MIDI 1");
                ASSERT_TRUE (fresh.opened);
                ASSERT_TRUE (fresh.send ({ 0xf0, 0x42, 0x50, 0x00, echo, 0xf7 }));

                const auto received = fresh.recorder.waitFor (1);
                ASSERT_EQ (received.size(), 1u) << "the first reply on fresh ports was lost";
                EXPECT_EQ (hex (received[0]), hex ({ 0xf0, 0x42, 0x50, 0x01, 0x00, echo, 0x02, 0x01, 0x03, 0x00, 0x07, 0x00, 0x02, 0x00, 0xf7 }));
            }
        }
    }

    TEST (JackTransportStress, EveryReplyArrivesWholeAndInOrderWithEveryCoreBusy)
    {
        // The server waits up to two seconds for a late client, so a cycle
        // is never given up (and its MIDI with it) for the load alone: what
        // is measured is our side of the transport.
        std::string error;
        auto server = JackDummyServer::start (error, JackDummyServer::Mode::synchronous, JackDummyServer::defaultSampleRate,
                                              JackDummyServer::defaultPeriodFrames, std::chrono::seconds (10),
                                              std::chrono::seconds (2));
        ASSERT_NE (server, nullptr) << "No JACK server for the transport test: " << error;
        platform::midi::setMidiApi (platform::midi::MidiApi::jack);

        // The Q2090: its 640-byte scene makes the largest dump of all the
        // controllers, 746 bytes.
        ChildProcess device;
        ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "--prefix", "Stress ", "Q2090" }, error)) << error;
        ASSERT_TRUE (device.waitForLogText ("READY", replyTimeout)) << device.readLog();
        const juce::String name = "Stress wexlo-25/49 MIDI 1";
        ASSERT_TRUE (waitForPort (true, name + " Out", true)) << listPorts (true).joinIntoString (", ");

        const BusyCores busy;
        Connection connection (name);
        ASSERT_TRUE (connection.opened);

        // 500 blocks of a scene dump request and ten search requests, each
        // search numbered by its echo byte; sent fifty blocks at a time, so
        // 550 replies are on their way at once, far more than the port
        // object's input buffers: a port thread that falls behind on a busy
        // machine must not lose any.
        const Bytes dumpRequest { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x1c, 0x00, 0x1f, 0x10, 0x00, 0xf7 };
        const Bytes dumpHeader { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x1c, 0x00, 0x7f, 0x7f, 0x02, 0x05, 0x5d, 0x40 };
        const auto searchReply = [] (juce::uint8 echo) {
            // Family 0x11C as 1C 01, member 0, minor 0, major 1.
            return Bytes { 0xf0, 0x42, 0x50, 0x01, 0x00, echo, 0x1c, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xf7 };
        };
        constexpr int blocks = 500, searchesPerBlock = 10, blocksPerBatch = 50;
        constexpr std::size_t repliesPerBatch = blocksPerBatch * (1 + searchesPerBlock);

        const auto started = std::chrono::steady_clock::now();
        Bytes firstDump;
        int dumps = 0, searches = 0;

        for (int batch = 0; batch < blocks / blocksPerBatch; ++batch)
        {
            SCOPED_TRACE ("batch " + std::to_string (batch));
            connection.recorder.clear();
            std::vector<Bytes> expected;

            for (int block = batch * blocksPerBatch; block < (batch + 1) * blocksPerBatch; ++block)
            {
                ASSERT_TRUE (connection.send (dumpRequest));
                expected.push_back (dumpHeader); // checked apart below

                for (int i = 0; i < searchesPerBlock; ++i)
                {
                    const auto echo = juce::uint8 ((block * searchesPerBlock + i) % 0x80);
                    ASSERT_TRUE (connection.send ({ 0xf0, 0x42, 0x50, 0x00, echo, 0xf7 }));
                    expected.push_back (searchReply (echo));
                }
            }

            const auto received = connection.recorder.waitFor (repliesPerBatch, std::chrono::seconds (30));
            ASSERT_EQ (received.size(), repliesPerBatch) << "replies lost";

            for (std::size_t i = 0; i < repliesPerBatch; ++i)
            {
                const auto& reply = received[i];

                if (expected[i] == dumpHeader)
                {
                    ASSERT_EQ (reply.size(), 746u) << "reply " << i;
                    ASSERT_TRUE (std::equal (dumpHeader.begin(), dumpHeader.end(), reply.begin())) << hex (reply).substr (0, 60);
                    ASSERT_TRUE (std::all_of (reply.begin() + 1, reply.end() - 1, [] (juce::uint8 byte) { return byte < 0x80; }));
                    ASSERT_EQ (reply.back(), 0xf7);

                    if (firstDump.empty())
                        firstDump = reply;
                    ASSERT_TRUE (reply == firstDump) << "a dump changed on the way, reply " << i;
                    ++dumps;
                }
                else
                {
                    ASSERT_EQ (hex (reply), hex (expected[i])) << "reply " << i << " out of order or changed";
                    ++searches;
                }
            }
        }

        EXPECT_EQ (dumps, blocks);
        EXPECT_EQ (searches, blocks * searchesPerBlock);
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
        std::cout << "[ stress   ] " << dumps << " dumps and " << searches << " searches in " << seconds << " s with "
                  << busy.getCount() << " busy threads\n";

        EXPECT_TRUE (device.stop()) << "the emulator ignored SIGTERM";
        EXPECT_EQ (device.getExitStatus(), 0) << device.readLog();
        platform::midi::setBackend (nullptr);
    }

    /** The input path's counters, stage by stage, as one line for a failure
        message. */
    std::string inputCounters()
    {
        using platform::midi::TransportCounter;
        std::string text;
        for (auto counter : { TransportCounter::jackInputCycles, TransportCounter::jackInputCyclesMissed,
                              TransportCounter::jackInputEvents, TransportCounter::jackInputEventsDropped,
                              TransportCounter::jackReaderEvents, TransportCounter::portMessages,
                              TransportCounter::portSysExBytesDropped })
            text += std::string (platform::midi::getName (counter)) + " " + std::to_string (platform::midi::transportCounters().get (counter)) + ", ";
        for (auto counter : { CVWBMidi::InputCounter::buffers, CVWBMidi::InputCounter::sysExMessages, CVWBMidi::InputCounter::sysExAborted })
            text += std::string (CVWBMidi::getName (counter)) + " " + std::to_string (CVWBMidi::getInputCounters().get (counter)) + ", ";
        return text;
    }

    TEST (JackTransportLoss, AReplyTheDeviceSentIsLostInTheCyclesALateInputClientMisses)
    {
        // JACK's default: the server does not wait for a late client. A
        // client of ours whose process callback is late, as a thread without
        // real-time priority is on a loaded machine, misses server cycles,
        // and the MIDI those cycles carried is gone: the device sent its
        // reply, JACK had it, and no stage of ours ever saw it.
        std::string error;
        auto server = JackDummyServer::start (error, JackDummyServer::Mode::asynchronous);
        ASSERT_NE (server, nullptr) << "No JACK server for the transport test: " << error;
        platform::midi::setMidiApi (platform::midi::MidiApi::jack);

        ChildProcess device;
        ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", "--prefix", "Loss ", "Q2150" }, error)) << error;
        ASSERT_TRUE (device.waitForLogText ("READY", std::chrono::seconds (10))) << device.readLog();
        ASSERT_TRUE (waitForPort (true, "Loss Ostrel MIDI 1 Out", true)) << listPorts (true).joinIntoString (", ");

        using platform::midi::JackMidiBackend;
        using platform::midi::TransportCounter;
        struct Release
        {
            ~Release() { JackMidiBackend::holdInputForTesting (false); }
        } release;

        {
            Connection connection ("Loss Ostrel MIDI 1");
            ASSERT_TRUE (connection.opened);
            auto& transport = platform::midi::transportCounters();
            auto& joiner = CVWBMidi::getInputCounters();

            // The scale request for scale n; the empty device answers "no data".
            const auto scaleRequest = [] (juce::uint8 n) { return Bytes { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x60, 0x17, n, 0xf7 }; };
            const Bytes noData { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x60, 0x30, 0xf7 };

            // On time, every stage hands the reply on.
            transport.reset();
            joiner.reset();
            ASSERT_TRUE (connection.send (scaleRequest (0)));
            const auto onTime = connection.recorder.waitFor (1);
            ASSERT_EQ (onTime.size(), 1u) << inputCounters();
            EXPECT_EQ (hex (onTime[0]), hex (noData));
            EXPECT_EQ (transport.get (TransportCounter::jackInputEvents), 1u) << inputCounters();
            EXPECT_EQ (transport.get (TransportCounter::jackReaderEvents), 1u);
            EXPECT_EQ (transport.get (TransportCounter::portMessages), 1u);
            EXPECT_EQ (joiner.get (CVWBMidi::InputCounter::sysExMessages), 1u);

            // Late: the input client's callback is held back while the device
            // answers, and for some cycles after.
            connection.recorder.clear();
            transport.reset();
            joiner.reset();
            JackMidiBackend::holdInputForTesting (true);
            ASSERT_TRUE (connection.send (scaleRequest (1)));
            ASSERT_TRUE (device.waitForLogText ("Loss Ostrel MIDI 1 <- F0 42 30 00 01 60 17 01 F7", std::chrono::seconds (10)));

            // The log line comes just before the device hands the reply to
            // JACK; once our output client has run eight more cycles, the
            // server has carried it and moved on.
            const auto sentAt = transport.get (TransportCounter::jackOutputCycles);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
            while (transport.get (TransportCounter::jackOutputCycles) < sentAt + 8 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            JackMidiBackend::holdInputForTesting (false);

            EXPECT_EQ (connection.recorder.waitFor (1, std::chrono::milliseconds (500)).size(), 0u) << inputCounters();
            const auto log = device.readLog();
            const std::string replyLine = "Loss Ostrel MIDI 1 -> F0 42 30 00 01 60 30 F7";
            int replies = 0;
            for (auto at = log.find (replyLine); at != std::string::npos; at = log.find (replyLine, at + 1))
                ++replies;
            EXPECT_EQ (replies, 2) << "the device answered both requests";
            EXPECT_GE (transport.get (TransportCounter::jackInputCyclesMissed), 1u) << inputCounters();
            EXPECT_EQ (transport.get (TransportCounter::jackInputEvents), 0u) << inputCounters();
            EXPECT_EQ (transport.get (TransportCounter::jackReaderEvents), 0u);
            EXPECT_EQ (transport.get (TransportCounter::portMessages), 0u);
            EXPECT_EQ (joiner.get (CVWBMidi::InputCounter::sysExMessages), 0u);
            std::cout << "[ counters ] " << inputCounters() << "\n";
        }

        EXPECT_TRUE (device.stop()) << "the emulator ignored SIGTERM";
        EXPECT_EQ (device.getExitStatus(), 0) << device.readLog();
        platform::midi::setBackend (nullptr);
    }

    TEST (JackTransportFaults, PortGoneRemovesTheDevicePortsAndTheProgramEndsCleanly)
    {
        std::string error;
        auto server = JackDummyServer::start (error);
        ASSERT_NE (server, nullptr) << "No JACK server for the transport test: " << error;
        platform::midi::setMidiApi (platform::midi::MidiApi::jack);

        ChildProcess device;
        ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "Q2020,fault=port-gone:1" }, error)) << error;
        ASSERT_TRUE (device.waitForLogText ("READY", replyTimeout)) << device.readLog();

        {
            ASSERT_TRUE (waitForPort (true, "Tolvin MIDI 1 Out", true)) << listPorts (true).joinIntoString (", ");
            Connection connection ("Tolvin MIDI 1");
            ASSERT_TRUE (connection.opened);
            ASSERT_TRUE (connection.send ({ 0xf0, 0x42, 0x50, 0x00, 0x01, 0xf7 }));
            EXPECT_EQ (connection.recorder.waitFor (1).size(), 1u) << "the one request before the fault is answered";

            EXPECT_TRUE (device.waitForLogText ("GONE", replyTimeout)) << device.readLog();
            EXPECT_TRUE (waitForPort (true, "Tolvin MIDI 1 Out", false));
            EXPECT_TRUE (waitForPort (false, "Tolvin MIDI 1 In", false));
        }

        EXPECT_TRUE (device.stop()) << "the emulator ignored SIGTERM";
        EXPECT_EQ (device.getExitStatus(), 0) << device.readLog();
        platform::midi::setBackend (nullptr);
    }

} // namespace
