// plavion-sequencer-bench: how long the step sequencer's Receive All and
// Write All of a full device take over JACK. Starts a private JACK dummy
// server and the device emulator with two step sequencers: one loaded from a
// whole-device file in which every project holds all 64 patterns, every
// scale and mapping is used, and an empty one. The editor's communicator
// receives everything from the first and writes it all to the second, then
// the figures are set beside the floor of the protocol: it waits for each
// reply before the next request (one exchange at a time, no other pause),
// and over JACK a message crosses the server once per period. Neither side
// answers inside JACK's process callback, so a request goes out in one
// period and its reply in the next: two periods per exchange.
//
//   plavion-sequencer-bench [--period FRAMES] [--rate HZ]

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "JackDummyServer.h"
#include "core/preferences/PreferencesData.h"
#include "midi/CVWBMidi.h"
#include "platform/midi/MidiPort.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/Files.h"
#include "sequencer/transfer/DeviceCommunicator.h"
#include "sequencer/transfer/MidiCommunication.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
    using namespace plavion_editor::q2150;
    namespace communicator = device_communicator;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;
    using Clock = std::chrono::steady_clock;

    constexpr double midiWireBytesPerSecond = 3125.0;
    constexpr double periodsPerExchange = 2.0;

    /** Completion codes from the communicator's threads. */
    class Completions
    {
    public:
        void push (int code)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                codes.push_back (code);
            }
            arrived.notify_all();
        }

        int pop()
        {
            std::unique_lock<std::mutex> guard (lock);
            if (! arrived.wait_for (guard, std::chrono::minutes (10), [this] { return ! codes.empty(); }))
                return -1;
            const auto code = codes.front();
            codes.pop_front();
            return code;
        }

    private:
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<int> codes;
    };

    void fill (Byte* bytes, int size, int seed)
    {
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<Byte> ((i * 13 + seed * 7 + (i >> 9)) & 0xff);
    }

    /** Every project with its block and all 64 patterns, every scale used. */
    void fillDevice()
    {
        data::file::loadFactoryDefaults();

        for (int n = 0; n < numProjects; ++n)
        {
            auto& project = data::getProjects()[n];
            fill (project.bytes, ProjectRecord::size, n);
            std::memset (project.bytes, 0, ProjectRecord::blockOffset);
            project.setExists (true);
            std::memset (project.bytes + ProjectRecord::melodyFlagsOffset, 1, 48 + 16);
        }

        for (int n = 0; n < numScales; ++n)
        {
            fill (data::getScales()[n].bytes, ScaleRecord::size, 1000 + n);
            data::getScales()[n].bytes[ScaleRecord::enableOffset (0)] = 1;
        }
    }

    struct Phase
    {
        const char* name;
        int exchanges;
        double bytesOut, bytesIn; // what the editor sends and receives
    };

    /** Bytes of a dump of a block of that size: head, function, index, packed block, F7. */
    double dumpBytes (int block, bool hasIndex = true)
    {
        return static_cast<double> (midi_communication::dumpMessageLength (block, hasIndex));
    }

    // Every exchange of a full device, phase by phase: per project its dump
    // or request, 48 melody and 16 rhythm patterns and the finalize.
    std::vector<Phase> receivePhases()
    {
        const double requestsPerProject = 9 + 48 * 9 + 16 * 9 + 8;
        const double repliesPerProject = dumpBytes (512) + 48 * dumpBytes (3104) + 16 * dumpBytes (6176) + 8;
        return {
            { "projects", 64 * 66, 64 * requestsPerProject, 64 * repliesPerProject },
            { "scales", 6, 6 * 9.0, 6 * dumpBytes (36) },
            { "mappings", 16, 16 * 9.0, 16 * dumpBytes (2048) },
            { "globals", 1, 8, dumpBytes (512, false) },
        };
    }

    std::vector<Phase> writePhases()
    {
        const double dumpsPerProject = dumpBytes (512) + 48 * dumpBytes (3104) + 16 * dumpBytes (6176) + 8;
        return {
            { "projects", 64 * 66, 64 * dumpsPerProject, 64 * 66 * 8.0 },
            { "scales", 6, 6 * dumpBytes (36), 6 * 8.0 },
            { "mappings", 16, 16 * dumpBytes (2048), 16 * 8.0 },
            { "globals", 1, dumpBytes (512, false), 8 },
        };
    }

    /** Runs a chain; the seconds each phase took, or nothing on a failure. */
    std::vector<double> runChain (int (*start)(), Completions& completions)
    {
        std::vector<double> seconds;
        auto phaseStart = Clock::now();

        if (start() != communicator::started)
            return {};

        while (communicator::isTransferPending())
        {
            const auto code = completions.pop();
            seconds.push_back (std::chrono::duration<double> (Clock::now() - phaseStart).count());
            communicator::handleTransferEnded (code);
            communicator::handleTransferFinished();
            if (code != communicator::success)
            {
                std::fprintf (stderr, "plavion-sequencer-bench: a phase ended with code %d\n", code);
                return {};
            }
            phaseStart = Clock::now();
            communicator::continueChain();
        }
        return seconds;
    }

    void report (const char* title, const std::vector<Phase>& phases, const std::vector<double>& seconds, double periodMs)
    {
        std::printf ("\n%s\n", title);
        std::printf ("%-9s %9s %10s %10s %11s %11s %9s %12s\n", "phase", "exchanges", "seconds", "exch./s", "floor s",
                     "time/floor", "MB moved", "DIN wire s");

        auto row = [periodMs] (const char* name, int exchanges, double time, double bytes) {
            const auto floor = exchanges * periodsPerExchange * periodMs / 1000.0;
            std::printf ("%-9s %9d %10.2f %10.1f %11.2f %11.2f %9.2f %12.0f\n", name, exchanges, time, exchanges / time,
                         floor, time / floor, bytes / 1e6, bytes / midiWireBytesPerSecond);
        };

        Phase all { "all", 0, 0, 0 };
        double totalSeconds = 0;
        for (size_t i = 0; i < phases.size(); ++i)
        {
            row (phases[i].name, phases[i].exchanges, seconds[i], phases[i].bytesOut + phases[i].bytesIn);
            all.exchanges += phases[i].exchanges;
            all.bytesOut += phases[i].bytesOut + phases[i].bytesIn;
            totalSeconds += seconds[i];
        }
        row (all.name, all.exchanges, totalSeconds, all.bytesOut);
    }

    bool sameProjects (const std::vector<ProjectRecord>& expected)
    {
        for (int n = 0; n < numProjects; ++n)
            if (std::memcmp (expected[static_cast<size_t> (n)].bytes, data::getProjects()[n].bytes, ProjectRecord::size) != 0)
                return false;
        return true;
    }

    int argumentAfter (int argc, char** argv, const char* name, int fallback)
    {
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp (argv[i], name) == 0)
                return std::atoi (argv[i + 1]);
        return fallback;
    }
}

int main (int argc, char** argv)
{
    const int period = argumentAfter (argc, argv, "--period", JackDummyServer::defaultPeriodFrames);
    const int rate = argumentAfter (argc, argv, "--rate", JackDummyServer::defaultSampleRate);

    std::string error;
    auto server = JackDummyServer::start (error, JackDummyServer::Mode::synchronous, rate, period);
    if (server == nullptr)
    {
        std::fprintf (stderr, "plavion-sequencer-bench: %s\n", error.c_str());
        return 1;
    }

    const auto scratch = juce::File::createTempFile ("sequencer-bench");
    scratch.createDirectory();
    const auto deviceFile = scratch.getChildFile ("full.ostr");

    fillDevice();
    std::vector<ProjectRecord> written (numProjects);
    std::memcpy (written.data(), data::getProjects(), sizeof (ProjectRecord) * numProjects);
    if (data::file::writeAllDataFile (deviceFile) != 0)
    {
        std::fprintf (stderr, "plavion-sequencer-bench: cannot write %s\n", deviceFile.getFullPathName().toRawUTF8());
        return 1;
    }

    ChildProcess device;
    if (! device.start (built_programs::deviceEmulator,
                        { "--api", "jack", "Q2150,ostr=" + deviceFile.getFullPathName().toStdString(), "Q2150" }, error)
        || ! device.waitForLogText ("READY", std::chrono::seconds (30)))
    {
        std::fprintf (stderr, "plavion-sequencer-bench: the emulator did not start: %s\n%s\n", error.c_str(), device.readLog().c_str());
        return 1;
    }

    platform::midi::setMidiApi (platform::midi::MidiApi::jack);
    std::this_thread::sleep_for (std::chrono::milliseconds (500));

    const auto preferencesFile = scratch.getChildFile ("PreferencesData.xml");
    PreferencesData::setFactoryForTesting ([preferencesFile] { return new PreferencesData (preferencesFile); });
    auto* preferences = PreferencesData::acquire();
    preferences->setMidiPortManualSetting (true);
    preferences->setWarningBeforeWriting (false);

    Completions completions;
    communicator::initialise();
    communicator::setFinishedCallback ([&completions] (int code) { completions.push (code); });

    const auto periodMs = server->getPeriodMilliseconds();
    std::printf ("JACK dummy server: %d frames at %d Hz, one period = %.2f ms\n", period, rate, periodMs);
    std::printf ("A full device: 64 projects with all 48 melody and 16 rhythm patterns, 6 scales, 16 mappings, the global block.\n");
    std::printf ("Floor: two JACK periods per exchange. The protocol adds no pause of its own and sends each request\n"
                 "only when the previous reply is in; the request crosses the server in one period, the reply in the\n"
                 "next (neither side answers inside JACK's process callback). DIN wire: the bytes of both directions\n"
                 "at MIDI's 3,125 bytes/s, for comparison only; JACK has no wire rate.\n");

    // Everything from the loaded device into a blank editor.
    std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
    preferences->setMidiInPortName ("Ostrel MIDI 1 Out");
    preferences->setMidiOutPortName ("Ostrel MIDI 1 In");
    const auto receiveSeconds = runChain (&communicator::receiveAll, completions);
    if (receiveSeconds.size() != 4)
        return 1;
    report ("Receive All", receivePhases(), receiveSeconds, periodMs);
    std::printf ("received data %s the device's\n", sameProjects (written) ? "equals" : "DIFFERS FROM");

    // Everything from the editor to the empty device.
    preferences->setMidiInPortName ("Ostrel MIDI 2 Out");
    preferences->setMidiOutPortName ("Ostrel MIDI 2 In");
    const auto writeSeconds = runChain (&communicator::writeAll, completions);
    if (writeSeconds.size() != 4)
        return 1;
    report ("Write All", writePhases(), writeSeconds, periodMs);

    communicator::shutdown();
    PreferencesData::release();
    PreferencesData::setFactoryForTesting (nullptr);
    platform::midi::setBackend (nullptr);
    device.stop();
    scratch.deleteRecursively();
    return 0;
}
