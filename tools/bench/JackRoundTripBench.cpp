// plavion-jack-bench: how long a request takes to come back over JACK.
// Starts a private JACK dummy server and the device emulator in loopback
// mode, then measures round trips through the editor's port object: a
// 746-byte dump and a 3-byte short message, 200 of each, one at a time.
// A JACK period is the floor: MIDI crosses the server once per period.

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "JackDummyServer.h"
#include "midi/CVWBMidi.h"
#include "platform/midi/MidiPort.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace
{

    using Clock = std::chrono::steady_clock;
    using Bytes = std::vector<juce::uint8>;

    // Each kind of message makes this many round trips. With no losses, the median is element 100
    // of the 200 sorted times.
    constexpr int roundTrips = 200;
    // The emulator's port names are this name with " Out" and " In" added.
    constexpr const char* deviceName = "Sarnek MIDI 1";

    /** Hands each received message to the waiting benchmark loop. */
    class EchoWaiter final : public CVWBMidiListener
    {
    public:
        // Short and SysEx messages go into the same queue in the order they arrive.
        void OnShortMessage (CVWBMidi*, const CVWBMidiMessage& message) override { store (message); }
        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override { store (message); }

        // Waits until the queue is not empty or the timeout passes. The predicate also catches a
        // message that arrived before the wait began. Returns the oldest message, or nothing on a
        // timeout.
        std::optional<Bytes> take (std::chrono::milliseconds timeout)
        {
            std::unique_lock<std::mutex> guard (lock);

            if (! arrived.wait_for (guard, timeout, [this] { return ! received.empty(); }))
                return std::nullopt;

            auto message = std::move (received.front());
            received.erase (received.begin());
            return message;
        }

    private:
        // The bytes are copied under the lock, and the waiter is notified after the lock is
        // released.
        void store (const CVWBMidiMessage& message)
        {
            {
                std::lock_guard<std::mutex> guard (lock);
                received.emplace_back (message.GetData (0), message.GetData (0) + message.length);
            }
            arrived.notify_one();
        }

        std::mutex lock;
        std::condition_variable arrived;
        std::vector<Bytes> received;
    };

    // Searches the input or output device names for an exact match and returns its index, or -1 if
    // there is none.
    int findPort (bool input, const juce::String& name)
    {
        const int count = input ? CVWBMidi::GetNumMidiInDevices() : CVWBMidi::GetNumMidiOutDevices();

        for (int i = 0; i < count; ++i)
            if ((input ? CVWBMidi::GetMidiInName (i) : CVWBMidi::GetMidiOutName (i)) == name)
                return i;

        return -1;
    }

    // The times are in milliseconds and cover only the echoes that came back unchanged; lost
    // counts timeouts and mismatched echoes.
    struct Figures
    {
        double median = 0, worst = 0;
        int lost = 0;
    };

    /** Sends `message` roundTrips times, each after the previous echo came back. */
    std::optional<Figures> measure (CVWBMidi& port, EchoWaiter& waiter, const Bytes& message)
    {
        std::vector<double> times;
        Figures figures;
        const CVWBMidiMessage outgoing (message.data(), static_cast<juce::uint32> (message.size()), nullptr);

        for (int i = 0; i < roundTrips; ++i)
        {
            // The time includes the Send call itself.
            const auto start = Clock::now();

            if (! port.Send (outgoing))
                return std::nullopt;

            // An echo that takes longer than two seconds counts as lost.
            auto echo = waiter.take (std::chrono::seconds (2));
            const auto elapsed = std::chrono::duration<double, std::milli> (Clock::now() - start).count();

            // An echo whose bytes differ from what was sent also counts as lost, and the next
            // message is sent anyway.
            if (! echo || *echo != message)
            {
                ++figures.lost;
                continue;
            }

            times.push_back (elapsed);
        }

        // If every message was lost, the figures stay at zero except lost, which equals
        // roundTrips.
        if (times.empty())
            return figures;

        std::sort (times.begin(), times.end());
        // Uses the upper middle element: with 200 times, that is index 100.
        figures.median = times[times.size() / 2];
        figures.worst = times.back();
        return figures;
    }

    using emulator::harness::JackDummyServer;

    // Builds 746 bytes: F0, then 744 data bytes from i = 1 to 744 masked to seven bits (so 1 to
    // 127, then 0, 1, and so on), then F7.
    Bytes makeDump()
    {
        Bytes dump { 0xf0 };

        for (int i = 1; i < 745; ++i)
            dump.push_back (static_cast<juce::uint8> (i & 0x7f));

        dump.push_back (0xf7);
        return dump;
    }

    /** One server, one emulator, both message kinds; false when the set-up failed. */
    bool runMode (JackDummyServer::Mode mode, bool& lostSome)
    {
        // The server lives until this function returns, which is after the emulator has been
        // stopped below.
        std::string error;
        auto server = JackDummyServer::start (error, mode);

        if (server == nullptr)
        {
            std::fprintf (stderr, "plavion-jack-bench: %s\n", error.c_str());
            return false;
        }

        emulator::harness::ChildProcess device;

        // The emulator runs in loopback on JACK, and it has up to ten seconds to write READY to
        // its log.
        if (! device.start (built_programs::deviceEmulator, { "--api", "jack", "--loopback", "Q2030" }, error)
            || ! device.waitForLogText ("READY", std::chrono::seconds (10)))
        {
            std::fprintf (stderr, "plavion-jack-bench: the emulator did not start: %s\n%s\n", error.c_str(),
                          device.readLog().c_str());
            return false;
        }

        // JACK is chosen before any port lookup.
        platform::midi::setMidiApi (platform::midi::MidiApi::jack);

        const auto inName = juce::String (deviceName) + " Out";
        const auto outName = juce::String (deviceName) + " In";
        // Polls every 20 ms, for up to five seconds, until both of the emulator's ports are
        // listed. After the deadline it goes on regardless and leaves the result to the opens
        // below.
        const auto deadline = Clock::now() + std::chrono::seconds (5);

        while ((findPort (true, inName) < 0 || findPort (false, outName) < 0) && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));

        EchoWaiter waiter;
        CVWBMidi port;
        port.Create ("JackRoundTripBench");
        // The listener is added before the ports open, so no echo arrives before anyone listens
        // for it.
        port.AddListener (&waiter);
        // The names are crossed: the editor listens on the device's Out port and sends to its In
        // port.
        bool ok = port.MidiInOpen (findPort (true, inName)) && port.MidiOutOpen (findPort (false, outName));

        if (! ok)
            std::fprintf (stderr, "plavion-jack-bench: cannot open the emulator's ports\n");

        const auto dump = makeDump();
        const Bytes shortMessage { 0xb0, 0x07, 0x40 };
        const std::pair<const char*, const Bytes*> cases[] = {
            { "746-byte SysEx dump", &dump },
            { "3-byte short message", &shortMessage },
        };

        for (const auto& [label, message] : cases)
        {
            // If the ports did not open, no case is measured, but the cleanup below still runs and
            // the function returns false.
            if (! ok)
                break;

            auto figures = measure (port, waiter, *message);

            if (! figures)
            {
                std::fprintf (stderr, "plavion-jack-bench: sending failed\n");
                ok = false;
                break;
            }

            // The columns are mode, label, median, worst, median in periods, and lost. For
            // example, with a 2 ms period, a 4.10 ms median shows as 2.05.
            std::printf ("%-13s %-22s %10.2f %10.2f %14.2f %6d\n",
                         mode == JackDummyServer::Mode::synchronous ? "synchronous" : "asynchronous",
                         label, figures->median, figures->worst,
                         figures->median / server->getPeriodMilliseconds(), figures->lost);
            // lostSome is only ever set to true here, so it collects losses across both modes.
            lostSome = lostSome || figures->lost > 0;
        }

        // The listener is removed before the ports are closed.
        port.RemoveAllListeners();
        port.MidiInClose();
        port.MidiOutClose();
        port.Destroy();

        const auto log = server->readLog();
        int xruns = 0;
        // Counts every occurrence of "XRun" in the server's log, searching again from just past
        // each one found.
        for (auto at = log.find ("XRun"); at != std::string::npos; at = log.find ("XRun", at + 1))
            ++xruns;
        std::printf ("%-13s xrun reports in the server log: %d\n", "", xruns);

        // Our JACK clients go before the server does.
        platform::midi::setBackend (nullptr);
        // The emulator stops after the editor's clients are gone; the server goes when it falls
        // out of scope at the return.
        device.stop();
        return ok;
    }

} // namespace

int main()
{
    // One period in milliseconds is 1000 × frames / rate. For example, 128 frames at 48000 Hz
    // gives 2.67 ms.
    std::printf ("JACK dummy server: %d frames at %d Hz, one period = %.2f ms (the floor)\n",
                 JackDummyServer::defaultPeriodFrames, JackDummyServer::defaultSampleRate,
                 1000.0 * JackDummyServer::defaultPeriodFrames / JackDummyServer::defaultSampleRate);
    std::printf ("%d round trips each, one at a time: editor port object -> emulator (loopback) -> editor port object\n\n",
                 roundTrips);
    std::printf ("%-13s %-22s %10s %10s %14s %6s\n", "server mode", "message", "median ms", "worst ms",
                 "median/period", "lost");

    bool lostSome = false;

    // The synchronous mode runs first. A set-up that fails ends the program with status 1 without
    // running the other mode.
    for (auto mode : { JackDummyServer::Mode::synchronous, JackDummyServer::Mode::asynchronous })
        if (! runMode (mode, lostSome))
            return 1;

    // This note is printed once if any case in either mode lost a message.
    if (lostSome)
        std::printf ("\nMessages were lost: a client that misses its cycle loses that cycle's MIDI.\n");

    return 0;
}
