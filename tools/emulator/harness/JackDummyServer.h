#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <memory>
#include <string>

namespace emulator::harness
{

    /** A private JACK server on the dummy driver (no sound hardware, no kernel
    support needed): `jackd -n NAME [-S] -d dummy -r RATE -p PERIOD`. While it
    lives, JACK_DEFAULT_SERVER names it in this process, so every JACK client
    we open and every program we start afterwards talks to it and to no other.

    Start and end it on one thread; only one may exist at a time. */
    class JackDummyServer
    {
    public:
        static constexpr int defaultSampleRate = 48000;
        static constexpr int defaultPeriodFrames = 256;

        enum class Mode {
            /** The server waits for every client in each cycle (-S). On a loaded
            machine MIDI then comes late but never goes missing: what tests of
            the bytes need. */
            synchronous,
            /** JACK's default: a client that misses its cycle loses that cycle's
            MIDI (an xrun). */
            asynchronous
        };

        /** Starts the server and waits until a client can connect. Null with the
        reason in `error` when jackd is missing or does not come up. A server
        that says its message thread did not start in time is ended and
        another one started, up to three times. `timeout` bounds the wait for
        a client to get in: long, as jackd once took more than ten seconds
        for it while other builds filled the machine.

        `clientTimeout` (jackd -t) is how long a synchronous server waits for a
        late client before it gives the cycle up, and with it that cycle's
        MIDI; zero leaves JACK's default of two periods. */
        static std::unique_ptr<JackDummyServer> start (std::string& error,
                                                       Mode mode = Mode::synchronous,
                                                       int sampleRate = defaultSampleRate,
                                                       int periodFrames = defaultPeriodFrames,
                                                       std::chrono::milliseconds timeout = std::chrono::seconds (60),
                                                       std::chrono::milliseconds clientTimeout = std::chrono::milliseconds (0));

        /** Ends the server by its process id and forgets JACK_DEFAULT_SERVER. */
        ~JackDummyServer();

        const std::string& getName() const noexcept { return name; }
        bool isRunning() { return process.isRunning(); }
        std::string readLog() const { return process.readLog(); }
        /** Once it has ended: its exit code, or 128 + the signal that ended it. */
        int getExitStatus() const noexcept { return process.getExitStatus(); }

        /** One period in milliseconds: the least time MIDI needs to cross the server. */
        double getPeriodMilliseconds() const noexcept { return 1000.0 * periodFrames / sampleRate; }

        /** What jackd says when the thread that writes its messages did not
        start in time: it crashes once that thread runs. */
        static constexpr const char* lateMessageThread = "Cannot create message buffer";

    private:
        JackDummyServer (std::string serverName, int rate, int period);

        /** Null with the reason when no server took a client; `endedAtOnce`
            then says whether jackd ended before it did. */
        static std::unique_ptr<JackDummyServer> startOnce (std::string& error, bool& endedAtOnce, Mode mode, int sampleRate,
                                                           int periodFrames, std::chrono::milliseconds timeout,
                                                           std::chrono::milliseconds clientTimeout);

        std::string name;
        int sampleRate, periodFrames;
        ChildProcess process;
    };

} // namespace emulator::harness
