#include "JackDummyServer.h"

#include <jack/jack.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace emulator::harness
{

    namespace
    {
        std::atomic<int> serverCounter { 0 };
        std::atomic<bool> quietJack { false };

        // libjack prints every failed connection attempt; while we wait for the
        // server those are expected and only noise.
        void printJackMessage (const char* message)
        {
            if (! quietJack.load())
                std::fprintf (stderr, "%s\n", message);
        }

        bool canConnect (const std::string& serverName)
        {
            jack_status_t status {};
            auto options = static_cast<jack_options_t> (JackNoStartServer | JackServerName);
            jack_client_t* client = jack_client_open ("plavion-probe", options, &status, serverName.c_str());

            if (client == nullptr)
                return false;

            jack_client_close (client);
            return true;
        }
    } // namespace

    JackDummyServer::JackDummyServer (std::string serverName, int rate, int period)
        : name (std::move (serverName)), sampleRate (rate), periodFrames (period)
    {
    }

    std::unique_ptr<JackDummyServer> JackDummyServer::start (std::string& error, Mode mode, int sampleRate, int periodFrames,
                                                             std::chrono::milliseconds timeout,
                                                             std::chrono::milliseconds clientTimeout)
    {
        if (ChildProcess::findInPath ("jackd").empty())
        {
            error = "jackd was not found in PATH: install the JACK server (Debian package jackd2)";
            return nullptr;
        }

        // A loaded machine spoils a jackd start in two ways. jackd gives the
        // thread that writes its messages about a second to start; when it
        // has not (a thread held off the cores that long), jackd frees it,
        // says so, serves on, and crashes once the thread does run, in the
        // middle of whatever the test was doing. And a jackd that cannot
        // start a thread at all ("Cannot start thread") ends at once. Either
        // server is replaced by another one.
        constexpr int attempts = 3;
        std::string lastLog;

        for (int attempt = 1; attempt <= attempts; ++attempt)
        {
            bool endedAtOnce = false;
            auto server = startOnce (error, endedAtOnce, mode, sampleRate, periodFrames, timeout, clientTimeout);
            if (server == nullptr && ! endedAtOnce)
                return nullptr;

            if (server == nullptr)
            {
                lastLog = error;
                std::fprintf (stderr, "%s\n(a loaded machine); starting another\n", error.c_str());
                continue;
            }

            lastLog = server->readLog();
            if (lastLog.find (lateMessageThread) == std::string::npos)
            {
                ::setenv ("JACK_DEFAULT_SERVER", server->name.c_str(), 1);
                return server;
            }

            std::fprintf (stderr, "jackd said \"%s\" (a loaded machine); ending it and starting another\n", lateMessageThread);
        }

        error = "no jackd of " + std::to_string (attempts) + " started served; the last one's output:\n" + lastLog;
        return nullptr;
    }

    std::unique_ptr<JackDummyServer> JackDummyServer::startOnce (std::string& error, bool& endedAtOnce, Mode mode, int sampleRate,
                                                                 int periodFrames, std::chrono::milliseconds timeout,
                                                                 std::chrono::milliseconds clientTimeout)
    {
        endedAtOnce = false;
        // Unique per process and per start, so parallel tests never share a server.
        auto serverName = "plavion-" + std::to_string (::getpid()) + "-" + std::to_string (++serverCounter);
        std::unique_ptr<JackDummyServer> server (new JackDummyServer (serverName, sampleRate, periodFrames));

        std::vector<std::string> arguments { "-n", serverName };

        if (mode == Mode::synchronous)
            arguments.push_back ("-S");

        if (clientTimeout.count() > 0)
            arguments.insert (arguments.end(), { "-t", std::to_string (clientTimeout.count()) });

        arguments.insert (arguments.end(), { "-d", "dummy", "-r", std::to_string (sampleRate), "-p", std::to_string (periodFrames) });

        if (! server->process.start ("jackd", arguments, error))
        {
            error = "cannot start jackd: " + error;
            return nullptr;
        }

        jack_set_error_function (printJackMessage);
        jack_set_info_function (printJackMessage);
        quietJack = true;

        const auto started = std::chrono::steady_clock::now();
        const auto deadline = started + timeout;
        bool up = false;

        while (! up)
        {
            if (! server->process.isRunning())
            {
                quietJack = false;
                endedAtOnce = true;
                error = "jackd ended at once (exit status " + std::to_string (server->process.getExitStatus())
                    + "); its output:\n" + server->process.readLog();
                return nullptr;
            }

            if (std::chrono::steady_clock::now() >= deadline)
            {
                quietJack = false;
                // A probe may block past the deadline: the time given is the
                // time waited.
                const auto waited = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - started);
                error = "jackd did not accept a client within " + std::to_string (waited.count())
                    + " ms; its output:\n" + server->process.readLog();
                return nullptr; // the destructor stops it
            }

            up = canConnect (serverName);

            if (! up)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }

        quietJack = false;
        return server;
    }

    JackDummyServer::~JackDummyServer()
    {
        ::unsetenv ("JACK_DEFAULT_SERVER");
        process.stop();
    }

} // namespace emulator::harness
