#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace emulator::harness
{

    /** A program started for a test or a benchmark, with its standard output and
    error going to a log file. It is ended by its process id when the object
    goes (SIGTERM, then SIGKILL after a grace time), and it also receives
    SIGTERM should our process die first, so no server outlives a crashed test.

    Not thread-safe; start and stop it from one thread. */
    class ChildProcess
    {
    public:
        ChildProcess() = default;
        ~ChildProcess();

        ChildProcess (const ChildProcess&) = delete;
        ChildProcess& operator= (const ChildProcess&) = delete;

        /** Starts `executable` (a path, or a name looked up in PATH) with the given
        arguments. Returns false with the reason in `error`. */
        bool start (const std::string& executable, const std::vector<std::string>& arguments, std::string& error);

        /** True while the process has not exited (reaps it when it has). */
        bool isRunning();

        /** Exit status once it has ended: the code, or 128 + signal. -1 while running. */
        int getExitStatus() const noexcept { return exitStatus; }

        /** Ends the process: SIGTERM, and SIGKILL when it is still there after
        `grace`. Returns true when it ended on SIGTERM or by itself. The
        grace is long: a program under the sanitizers that closes its JACK
        client and checks for leaks as it ends took over three seconds on a
        busy two-processor machine, and once more than ten while other
        machines' builds filled the rest of it. */
        bool stop (std::chrono::milliseconds grace = std::chrono::seconds (30));

        /** Waits until the process exits on its own; false on time-out. */
        bool waitForExit (std::chrono::milliseconds timeout);

        /** Everything the process wrote so far. */
        std::string readLog() const;

        /** Waits until the log contains `text`; false when the time runs out or
        the process ends first. */
        bool waitForLogText (const std::string& text, std::chrono::milliseconds timeout);

        pid_t getPid() const noexcept { return pid; }

        /** The full path of an executable found in PATH, or empty. */
        static std::string findInPath (const std::string& name);

    private:
        bool reap (bool wait);

        pid_t pid = -1;
        int exitStatus = -1;
        std::string logPath;
    };

} // namespace emulator::harness
