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
// With --stress RUNS it runs those two transfers and a Q2020's scene-set
// write and receive (the controllers' device commands) RUNS times each,
// first on a machine left as it is, then with a busy thread on every core,
// and counts failed transfers, requests sent again, probes, dropped
// duplicates and replies damaged on the way. By default the server is JACK's asynchronous one, which does
// not wait for a late client: a client that misses a cycle loses its MIDI.
//
//   plavion-sequencer-bench [--period FRAMES] [--rate HZ]
//   plavion-sequencer-bench --stress RUNS [--load idle|busy|both]
//                           [--server asynchronous|synchronous] [--period FRAMES] [--rate HZ]

#include "BuiltPrograms.h"
#include "BusyCores.h"
#include "ChildProcess.h"
#include "ControllerSetTransfers.h"
#include "JackDummyServer.h"
#include "LoadAverages.h"
#include "RecoveryFigures.h"
#include "core/preferences/PreferencesData.h"
#include "midi/CVWBMidi.h"
#include "platform/midi/MidiPort.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/Files.h"
#include "sequencer/transfer/DeviceCommunicator.h"
#include "sequencer/transfer/MidiCommunication.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>

namespace
{
    using namespace plavion_editor::q2150;
    namespace communicator = device_communicator;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;
    using Clock = std::chrono::steady_clock;

    // At 31,250 baud and ten bits per byte, a DIN wire moves 3125 bytes per second. This is used
    // only for the comparison column.
    constexpr double midiWireBytesPerSecond = 3125.0;
    // A request crosses the server in one period and its reply in the next, so the floor is
    // exchanges × 2 × period.
    constexpr double periodsPerExchange = 2.0;

    /** Completion codes from the communicator's threads. */
    class Completions
    {
    public:
        // Adds a code and wakes the waiters after releasing the lock; it is called from the
        // communicator's finished callback.
        void push (int code)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                codes.push_back (code);
            }
            arrived.notify_all();
        }

        // Codes come out in the order they were pushed. After ten minutes with no code it returns
        // -1, which runChain treats like any other code that is not success.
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

    // Byte i is (i × 13 + seed × 7 + i / 512) & 0xff, so the pattern shifts every 512 bytes. For
    // example, i = 600 with seed 2 gives 7815 & 0xff = 135.
    void fill (Byte* bytes, int size, int seed)
    {
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<Byte> ((i * 13 + seed * 7 + (i >> 9)) & 0xff);
    }

    /** Every project with its block and all 64 patterns, every scale used. */
    void fillDevice()
    {
        // Starting from the factory defaults means that anything not overwritten below keeps its
        // factory value.
        data::file::loadFactoryDefaults();

        for (int n = 0; n < numProjects; ++n)
        {
            auto& project = data::getProjects()[n];
            // Each project gets its seeded bytes; its first blockOffset bytes are then zeroed, it
            // is marked as existing, and the 48 + 16 flags from melodyFlagsOffset are set to 1.
            fill (project.bytes, ProjectRecord::size, n);
            std::memset (project.bytes, 0, ProjectRecord::blockOffset);
            project.setExists (true);
            std::memset (project.bytes + ProjectRecord::melodyFlagsOffset, 1, 48 + 16);
        }

        for (int n = 0; n < numScales; ++n)
        {
            // Scale seeds start at 1000, so the scales' bytes do not repeat the projects'. Each
            // scale then has enable flag 0 set.
            fill (data::getScales()[n].bytes, ScaleRecord::size, 1000 + n);
            data::getScales()[n].bytes[ScaleRecord::enableOffset (0)] = 1;
        }
    }

    // What each phase of a full device should cost; these are computed figures for the report, not
    // measured ones.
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
        // Per project, there is a 9-byte request for the project block, 48 melody and 16 rhythm
        // requests of 9 bytes, and an 8-byte finalize: 66 exchanges. The replies are a dump of a
        // 512-byte block, the pattern dumps of 3104- and 6176-byte blocks, and 8 bytes.
        const double requestsPerProject = 9 + 48 * 9 + 16 * 9 + 8;
        const double repliesPerProject = dumpBytes (512) + 48 * dumpBytes (3104) + 16 * dumpBytes (6176) + 8;
        // The phases must be in the order the chain finishes them, because report pairs phase i
        // with seconds[i].
        return {
            { "projects", 64 * 66, 64 * requestsPerProject, 64 * repliesPerProject },
            { "scales", 6, 6 * 9.0, 6 * dumpBytes (36) },
            { "mappings", 16, 16 * 9.0, 16 * dumpBytes (2048) },
            { "globals", 1, 8, dumpBytes (512, false) },
        };
    }

    std::vector<Phase> writePhases()
    {
        // Writing reverses the flow: the editor sends the dumps and receives 8 bytes for each
        // exchange, which is 64 × 66 × 8 for the projects.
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
        // Each completion ends one phase. The phase's time runs from phaseStart, which is set
        // before start() and again before each continueChain. An empty result means the chain did
        // not start or a phase failed.
        std::vector<double> seconds;
        auto phaseStart = Clock::now();

        if (start() != communicator::started)
            return {};

        while (communicator::isTransferPending())
        {
            const auto code = completions.pop();
            seconds.push_back (std::chrono::duration<double> (Clock::now() - phaseStart).count());
            // The communicator hears of the end and of the finish before the code is checked, so a
            // failed phase goes through both as well.
            communicator::handleTransferEnded (code);
            communicator::handleTransferFinished();
            if (code != communicator::success)
            {
                std::fprintf (stderr, "plavion-sequencer-bench: a phase ended with code %d\n", code);
                return {};
            }
            // phaseStart is reset before continueChain, so the next phase's time includes starting
            // it.
            phaseStart = Clock::now();
            communicator::continueChain();
        }
        return seconds;
    }

    // One row per phase and a total row. For example, with a 2 ms period, 4224 exchanges have a
    // floor of 4224 × 2 × 2 / 1000 = 16.90 s, and time/floor shows how far above that the run was.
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

        // For the total row, bytesOut holds both directions added together, and seconds must have
        // an entry for every phase; callers check that there are four.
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

    // Compares every project byte for byte; scales, mappings and globals are not checked.
    bool sameProjects (const std::vector<ProjectRecord>& expected)
    {
        for (int n = 0; n < numProjects; ++n)
            if (std::memcmp (expected[static_cast<size_t> (n)].bytes, data::getProjects()[n].bytes, ProjectRecord::size) != 0)
                return false;
        return true;
    }

    const char* textAfter (int argc, char** argv, const char* name, const char* fallback)
    {
        // Finds the first occurrence of the flag that has a value after it. A flag given as the
        // last argument is ignored, and so are unknown arguments.
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp (argv[i], name) == 0)
                return argv[i + 1];
        return fallback;
    }

    int argumentAfter (int argc, char** argv, const char* name, int fallback)
    {
        const char* text = textAfter (argc, argv, name, nullptr);
        // atoi gives 0 for text that is not a number, so "--stress abc" means no stress runs.
        return text != nullptr ? std::atoi (text) : fallback;
    }

    //==============================================================================
    // --stress

    /** Every run of one kind of transfer under one load. */
    struct Tally
    {
        // A failed run counts in runs and failures but adds no time, while the recovery counters
        // are summed over every run.
        int runs = 0, failures = 0;
        std::vector<double> seconds; // of the runs that succeeded
        bench::RecoveryFigures recovery;

        void add (bool succeeded, double time, const bench::RecoveryFigures& figures)
        {
            ++runs;
            if (succeeded)
                seconds.push_back (time);
            else
                ++failures;
            recovery += figures;
        }

        double mean() const
        {
            return seconds.empty() ? 0.0 : std::accumulate (seconds.begin(), seconds.end(), 0.0) / (double) seconds.size();
        }

        double median() const
        {
            if (seconds.empty())
                return 0.0;
            auto sorted = seconds;
            std::sort (sorted.begin(), sorted.end());
            // Like the round-trip median, this takes the upper middle of the sorted times.
            return sorted[sorted.size() / 2];
        }

        double worst() const { return seconds.empty() ? 0.0 : *std::max_element (seconds.begin(), seconds.end()); }
    };

    // The results of all stress runs under one load, idle or loaded.
    struct Condition
    {
        std::string name;
        bool busy = false;
        int busyThreads = 0;
        std::string loadAtStart, loadAtEnd;
        Tally receiveAll, writeAll, setWrite, setReceive;
        bench::MissedCycles missed;
        int lateEditorCycles = 0, lateDeviceCycles = 0; // as the server logged them
        bool writtenDeviceEqual = false;
    };

    /** How often the server's log says a client of ours (the editor's) or of
        the emulator (a device's) was not finished in its cycle. */
    std::pair<int, int> lateClients (const std::string& serverLog)
    {
        // For each "was not finished", finds the start of its line and searches from there for
        // "client = ". A late client counts as the editor's only if its 19 characters after the
        // marker match the editor's client name and the marker comes before the match; everything
        // else counts as the device's.
        int editor = 0, device = 0;
        const std::string marker = "client = ";
        for (auto at = serverLog.find ("was not finished"); at != std::string::npos; at = serverLog.find ("was not finished", at + 1))
        {
            const auto line = serverLog.rfind ('\n', at);
            const auto name = serverLog.find (marker, line == std::string::npos ? 0 : line);
            if (name != std::string::npos && name < at && serverLog.compare (name + marker.size(), 19, "TELM PLAVION Editor") == 0)
                ++editor;
            else
                ++device;
        }
        return { editor, device };
    }

    /** The transfers of the stress runs, with what they need kept between runs. */
    class StressRuns
    {
    public:
        // Keeps only references, so everything passed in must outlive this object.
        StressRuns (Completions& completionsToUse, PreferencesData& preferencesToUse, bench::ControllerSetTransfers& controllerToUse,
                    const std::vector<ProjectRecord>& deviceProjectsToUse)
            : completions (completionsToUse), preferences (preferencesToUse), controller (controllerToUse),
              deviceProjects (deviceProjectsToUse)
        {
        }

        // Each run does four transfers in a fixed order, and the set receive checks what that
        // run's set write just wrote. The re-sent figures printed to stderr are totals since the
        // program started, not per run.
        void run (Condition& condition, int runs)
        {
            condition.loadAtStart = bench::loadAverages();
            const auto missedBefore = bench::missedCycles();

            for (int run = 1; run <= runs; ++run)
            {
                const auto received = receiveAll (condition.receiveAll, loadedDevice);
                const auto written = writeAll (condition.writeAll);
                // Seeding with the run number makes each run write different scene contents.
                const auto setWritten = controllerStep (condition.setWrite, [&] { return controller.writeSet (run); });
                const auto setReceived = controllerStep (condition.setReceive, [&] { return controller.receiveSet(); });
                std::fprintf (stderr, "%s run %d/%d: Receive All %s, Write All %s, Q2020 write %s, receive %s; sequencer re-sent %llu, controllers re-sent %llu\n",
                              condition.name.c_str(), run, runs, received.c_str(), written.c_str(), setWritten.c_str(),
                              setReceived.c_str(), (unsigned long long) bench::stepSequencerRecovery().resent,
                              (unsigned long long) bench::controllerRecovery().resent);
            }

            // What the Write Alls left on the second device, read back once.
            Tally check;
            // After all the runs, the second device is read back once into a throwaway tally and
            // compared with the same expected projects.
            receiveAll (check, writtenDevice);
            condition.writtenDeviceEqual = check.failures == 0;

            const auto missedAfter = bench::missedCycles();
            // The missed cycles for the condition are the difference between the snapshots taken
            // after and before it.
            condition.missed = { missedAfter.input - missedBefore.input, missedAfter.output - missedBefore.output };
            condition.loadAtEnd = bench::loadAverages();
        }

    private:
        static constexpr const char* loadedDevice = "Ostrel MIDI 1";
        static constexpr const char* writtenDevice = "Ostrel MIDI 2";

        // The names are crossed, as for the other ports: the editor listens on the device's Out
        // port and sends to its In port. main turned on the manual port setting for these names.
        void useDevice (const char* name)
        {
            preferences.setMidiInPortName (juce::String (name) + " Out");
            preferences.setMidiOutPortName (juce::String (name) + " In");
        }

        static std::string describe (bool succeeded, double seconds)
        {
            char text[64];
            std::snprintf (text, sizeof (text), "%s %.2f s", succeeded ? "ok" : "failed", seconds);
            return text;
        }

        /** Everything of `device` into a blank editor, checked against the projects it holds. */
        std::string receiveAll (Tally& tally, const char* device)
        {
            // The projects are zeroed first, so a receive that leaves any project untouched fails
            // the comparison.
            std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
            useDevice (device);
            // The recovery figures for this transfer are the after snapshot minus this one.
            const auto before = bench::stepSequencerRecovery();
            const auto start = Clock::now();
            const auto phases = runChain (&communicator::receiveAll, completions);
            const auto seconds = std::chrono::duration<double> (Clock::now() - start).count();
            // Success needs all four phases and projects identical to the expected ones.
            const bool succeeded = phases.size() == 4 && sameProjects (deviceProjects);
            tally.add (succeeded, seconds, bench::stepSequencerRecovery() - before);
            return describe (succeeded, seconds);
        }

        /** The full device's data to the second device. */
        std::string writeAll (Tally& tally)
        {
            // The expected projects are restored before every write, so a write after a failed
            // receive still sends the full data.
            std::memcpy (data::getProjects(), deviceProjects.data(), sizeof (ProjectRecord) * numProjects);
            useDevice (writtenDevice);
            const auto before = bench::stepSequencerRecovery();
            const auto start = Clock::now();
            const bool succeeded = runChain (&communicator::writeAll, completions).size() == 4;
            const auto seconds = std::chrono::duration<double> (Clock::now() - start).count();
            tally.add (succeeded, seconds, bench::stepSequencerRecovery() - before);
            return describe (succeeded, seconds);
        }

        // Wraps one controller call between two snapshots of the controllers' counters.
        static std::string controllerStep (Tally& tally, const std::function<bench::ControllerSetTransfers::Outcome()>& step)
        {
            const auto before = bench::controllerRecovery();
            const auto outcome = step();
            tally.add (outcome.succeeded, outcome.seconds, bench::controllerRecovery() - before);
            return describe (outcome.succeeded, outcome.seconds);
        }

        Completions& completions;
        PreferencesData& preferences;
        bench::ControllerSetTransfers& controller;
        const std::vector<ProjectRecord>& deviceProjects;
    };

    // Prints one table per condition and, when both idle and loaded ran, a side-by-side table of
    // failures, re-sent counts and mean times.
    void printConditions (const std::vector<Condition>& conditions)
    {
        for (const auto& condition : conditions)
        {
            std::printf ("\n%s: %s; load averages %s at the start, %s at the end\n", condition.name.c_str(),
                         condition.busy ? (std::to_string (condition.busyThreads) + " busy threads beside it").c_str() : "no busy threads",
                         condition.loadAtStart.c_str(), condition.loadAtEnd.c_str());
            std::printf ("%-18s %5s %7s %8s %7s %8s %7s %10s %10s %10s %10s\n", "transfer", "runs", "failed", "re-sent", "probes",
                         "dropped", "damaged", "time-outs", "s/run", "median s", "worst s");

            const std::pair<const char*, const Tally*> rows[] = {
                { "Q2150 Receive All", &condition.receiveAll },
                { "Q2150 Write All", &condition.writeAll },
                { "Q2020 set write", &condition.setWrite },
                { "Q2020 set receive", &condition.setReceive },
            };
            for (const auto& [name, tally] : rows)
                std::printf ("%-18s %5d %7d %8llu %7llu %8llu %7llu %10llu %10.2f %10.2f %10.2f\n", name, tally->runs, tally->failures,
                             (unsigned long long) tally->recovery.resent, (unsigned long long) tally->recovery.probes,
                             (unsigned long long) tally->recovery.duplicates, (unsigned long long) tally->recovery.damaged,
                             (unsigned long long) tally->recovery.timeOuts,
                             tally->mean(), tally->median(), tally->worst());

            std::printf ("JACK cycles our clients missed: %llu input, %llu output; the server found a client late %d times "
                         "(the editor's) and %d times (the emulator's)\n",
                         (unsigned long long) condition.missed.input, (unsigned long long) condition.missed.output,
                         condition.lateEditorCycles, condition.lateDeviceCycles);
            std::printf ("The second device read back after the Write Alls: %s\n",
                         condition.writtenDeviceEqual ? "equal" : "DIFFERENT (or the check failed)");
        }

        if (conditions.size() == 2)
        {
            std::printf ("\n%-18s %28s %28s\n", "", conditions[0].name.c_str(), conditions[1].name.c_str());
            std::printf ("%-18s %9s %8s %9s %9s %8s %9s\n", "transfer", "failed", "re-sent", "s/run", "failed", "re-sent", "s/run");
            // The pointer to member picks the same tally from each of the two conditions.
            const auto row = [&] (const char* name, const Tally Condition::*tally) {
                const auto& a = conditions[0].*tally;
                const auto& b = conditions[1].*tally;
                std::printf ("%-18s %4d of %2d %8llu %9.2f %4d of %2d %8llu %9.2f\n", name, a.failures, a.runs,
                             (unsigned long long) a.recovery.resent, a.mean(), b.failures, b.runs,
                             (unsigned long long) b.recovery.resent, b.mean());
            };
            row ("Q2150 Receive All", &Condition::receiveAll);
            row ("Q2150 Write All", &Condition::writeAll);
            row ("Q2020 set write", &Condition::setWrite);
            row ("Q2020 set receive", &Condition::setReceive);
        }
    }
}

int main (int argc, char** argv)
{
    // Unknown arguments are ignored. The server defaults to asynchronous for stress runs and to
    // synchronous otherwise.
    const int period = argumentAfter (argc, argv, "--period", JackDummyServer::defaultPeriodFrames);
    const int rate = argumentAfter (argc, argv, "--rate", JackDummyServer::defaultSampleRate);
    const int stressRuns = argumentAfter (argc, argv, "--stress", 0);
    const std::string load = textAfter (argc, argv, "--load", "both");
    const std::string serverMode = textAfter (argc, argv, "--server", stressRuns > 0 ? "asynchronous" : "synchronous");

    // Only the load and server values are checked; the period and rate are used as given.
    if ((load != "idle" && load != "busy" && load != "both") || (serverMode != "asynchronous" && serverMode != "synchronous"))
    {
        std::fprintf (stderr, "usage: plavion-sequencer-bench [--stress RUNS [--load idle|busy|both]] "
                              "[--server asynchronous|synchronous] [--period FRAMES] [--rate HZ]\n");
        return 2;
    }

    std::string error;
    const auto mode = serverMode == "asynchronous" ? JackDummyServer::Mode::asynchronous : JackDummyServer::Mode::synchronous;
    // The server is started first, and it is destroyed when main returns, after the emulator has
    // stopped.
    auto server = JackDummyServer::start (error, mode, rate, period);
    if (server == nullptr)
    {
        std::fprintf (stderr, "plavion-sequencer-bench: %s\n", error.c_str());
        return 1;
    }

    // The temporary name becomes a directory holding the device file and the preferences; it is
    // removed at the end.
    const auto scratch = juce::File::createTempFile ("sequencer-bench");
    scratch.createDirectory();
    const auto deviceFile = scratch.getChildFile ("full.ostr");

    fillDevice();
    // The expected projects are copied right after filling, and every later receive is compared
    // against this copy.
    std::vector<ProjectRecord> written (numProjects);
    std::memcpy (written.data(), data::getProjects(), sizeof (ProjectRecord) * numProjects);
    if (data::file::writeAllDataFile (deviceFile) != 0)
    {
        std::fprintf (stderr, "plavion-sequencer-bench: cannot write %s\n", deviceFile.getFullPathName().toRawUTF8());
        return 1;
    }

    // The first Q2150 is loaded from the file and the second starts empty; a Q2020 is added only
    // for stress runs.
    std::vector<std::string> devices { "--api", "jack", "Q2150,ostr=" + deviceFile.getFullPathName().toStdString(), "Q2150" };
    if (stressRuns > 0)
        devices.push_back ("Q2020");

    ChildProcess device;
    if (! device.start (built_programs::deviceEmulator, devices, error) || ! device.waitForLogText ("READY", std::chrono::seconds (30)))
    {
        std::fprintf (stderr, "plavion-sequencer-bench: the emulator did not start: %s\n%s\n", error.c_str(), device.readLog().c_str());
        return 1;
    }

    platform::midi::setMidiApi (platform::midi::MidiApi::jack);
    // Gives the emulator's ports half a second before the transfers look them up.
    std::this_thread::sleep_for (std::chrono::milliseconds (500));

    const auto preferencesFile = scratch.getChildFile ("PreferencesData.xml");
    // The factory is set before acquire, so the acquired preferences read and write the file in
    // the scratch directory.
    PreferencesData::setFactoryForTesting ([preferencesFile] { return new PreferencesData (preferencesFile); });
    auto* preferences = PreferencesData::acquire();
    preferences->setMidiPortManualSetting (true);
    preferences->setWarningBeforeWriting (false);

    Completions completions;
    // Every completion code from the communicator lands in the queue that runChain pops.
    communicator::initialise();
    communicator::setFinishedCallback ([&completions] (int code) { completions.push (code); });

    const auto periodMs = server->getPeriodMilliseconds();
    std::printf ("JACK dummy server (%s): %d frames at %d Hz, one period = %.2f ms\n", serverMode.c_str(), period, rate, periodMs);
    std::printf ("A full device: 64 projects with all 48 melody and 16 rhythm patterns, 6 scales, 16 mappings, the global block.\n");

    int status = 0;
    if (stressRuns > 0)
    {
        std::printf ("%d runs of each transfer; a Q2020 scene set is its four scenes written, then received and compared.\n", stressRuns);
        std::printf ("A failed run is one whose transfer ended with an error or whose data differs.\n");

        // Creating the message manager here makes this thread the message thread that the
        // controller's commands use.
        juce::MessageManager::getInstance(); // the controllers' received scenes are stored on this thread
        bench::ControllerSetTransfers controller ("Tolvin MIDI 1");
        if (! controller.isOpen())
        {
            std::fprintf (stderr, "plavion-sequencer-bench: cannot open the Q2020's ports\n");
            return 1;
        }

        StressRuns stress (completions, *preferences, controller, written);
        std::vector<Condition> conditions;
        // Idle runs first, then loaded; --load skips one of them.
        for (const bool busy : { false, true })
        {
            if ((busy && load == "idle") || (! busy && load == "busy"))
                continue;

            Condition condition;
            condition.name = busy ? "loaded" : "idle";
            condition.busy = busy;
            // The busy threads exist only for the loaded condition and stop when the loop body
            // ends, before anything is printed.
            std::unique_ptr<emulator::harness::BusyCores> busyCores;
            if (busy)
            {
                busyCores = std::make_unique<emulator::harness::BusyCores>();
                condition.busyThreads = busyCores->getCount();
            }
            // The late-client counts are the difference between whole-log counts taken before and
            // after the condition.
            const auto lateBefore = lateClients (server->readLog());
            stress.run (condition, stressRuns);
            const auto lateAfter = lateClients (server->readLog());
            condition.lateEditorCycles = lateAfter.first - lateBefore.first;
            condition.lateDeviceCycles = lateAfter.second - lateBefore.second;
            conditions.push_back (std::move (condition));
        }

        printConditions (conditions);
        // The status is 3 if any transfer failed in any condition or the read-back differed, and
        // stays 0 otherwise.
        for (const auto& condition : conditions)
            for (const auto* tally : { &condition.receiveAll, &condition.writeAll, &condition.setWrite, &condition.setReceive })
                if (tally->failures > 0 || ! condition.writtenDeviceEqual)
                    status = 3;

        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }
    else
    {
        std::printf ("Floor: two JACK periods per exchange. The protocol adds no pause of its own and sends each request\n"
                     "only when the previous reply is in; the request crosses the server in one period, the reply in the\n"
                     "next (neither side answers inside JACK's process callback). DIN wire: the bytes of both directions\n"
                     "at MIDI's 3,125 bytes/s, for comparison only; JACK has no wire rate.\n");

        // Everything from the loaded device into a blank editor.
        std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
        // Receive from the first, loaded device.
        preferences->setMidiInPortName ("Ostrel MIDI 1 Out");
        preferences->setMidiOutPortName ("Ostrel MIDI 1 In");
        const auto receiveSeconds = runChain (&communicator::receiveAll, completions);
        // Anything other than four phase times ends the program with status 1.
        if (receiveSeconds.size() != 4)
            return 1;
        report ("Receive All", receivePhases(), receiveSeconds, periodMs);
        // Compares the received projects with the expected copy taken in main.
        std::printf ("received data %s the device's\n", sameProjects (written) ? "equals" : "DIFFERS FROM");

        // Everything from the editor to the empty device.
        preferences->setMidiInPortName ("Ostrel MIDI 2 Out");
        // The write goes to the second, empty device.
        preferences->setMidiOutPortName ("Ostrel MIDI 2 In");
        const auto writeSeconds = runChain (&communicator::writeAll, completions);
        if (writeSeconds.size() != 4)
            return 1;
        report ("Write All", writePhases(), writeSeconds, periodMs);
    }

    // The communicator is shut down first, then the preferences, then the JACK backend, which goes
    // before the emulator stops, and finally the scratch directory is removed.
    communicator::shutdown();
    PreferencesData::release();
    PreferencesData::setFactoryForTesting (nullptr);
    platform::midi::setBackend (nullptr);
    device.stop();
    scratch.deleteRecursively();
    return status;
}
