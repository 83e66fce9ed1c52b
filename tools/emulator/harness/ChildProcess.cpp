/*
 * Runs a helper program as a child process and tracks it by pid. start finds the program through
 * findInPath, creates a temporary log with mkstemp and forks; the child reads /dev/null and writes
 * its output and errors to the log. reap alone collects the exit status: isRunning polls through
 * it, waitForExit and stop build on isRunning, and stop escalates from SIGTERM to SIGKILL. The
 * destructor stops the child and deletes the log.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace emulator::harness
{

    namespace
    {
        bool isExecutableFile (const std::string& path)
        {
            struct stat info
            {};
            // Requires a regular file this process may execute, so a directory with its search bit
            // set fails.
            return ::stat (path.c_str(), &info) == 0 && S_ISREG (info.st_mode) && ::access (path.c_str(), X_OK) == 0;
        }
    } // namespace

    ChildProcess::~ChildProcess()
    {
        stop();

        if (! logPath.empty())
            ::unlink (logPath.c_str());
    }

    std::string ChildProcess::findInPath (const std::string& name)
    {
        // A name containing a slash is treated as a path and checked directly, not searched.
        if (name.find ('/') != std::string::npos)
            return isExecutableFile (name) ? name : std::string();

        const char* path = std::getenv ("PATH");
        std::stringstream folders (path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
        std::string folder;

        while (std::getline (folders, folder, ':'))
        {
            auto candidate = (folder.empty() ? std::string (".") : folder) + "/" + name;

            if (isExecutableFile (candidate))
                return candidate;
        }

        return {};
    }

    bool ChildProcess::start (const std::string& executable, const std::vector<std::string>& arguments,
                              std::string& error)
    {
        // A second start is refused until reap has cleared pid after the first child ended.
        if (pid > 0)
        {
            error = "already started";
            return false;
        }

        const auto path = findInPath (executable);

        if (path.empty())
        {
            error = "\"" + executable + "\" was not found";
            return false;
        }

        // mkstemp fills in the XXXXXX in place, so the template must be a writable array; logPath
        // then keeps the created name.
        char logTemplate[] = "/tmp/plavion-child-XXXXXX";
        const int logFile = ::mkstemp (logTemplate);

        if (logFile < 0)
        {
            error = std::string ("cannot create a log file: ") + std::strerror (errno);
            return false;
        }

        logPath = logTemplate;

        // Everything the child needs is prepared before fork(): between fork and
        // exec only async-signal-safe calls are allowed in a threaded program.
        std::vector<std::string> argumentCopies;
        argumentCopies.push_back (path);
        argumentCopies.insert (argumentCopies.end(), arguments.begin(), arguments.end());

        // argv points into argumentCopies, which stay alive through fork and execv; argv[0] is the
        // resolved path.
        std::vector<char*> argv;
        for (auto& argument : argumentCopies)
            argv.push_back (argument.data());
        argv.push_back (nullptr);

        const pid_t parent = ::getpid();
        const pid_t child = ::fork();

        if (child < 0)
        {
            error = std::string ("fork failed: ") + std::strerror (errno);
            ::close (logFile);
            return false;
        }

        if (child == 0)
        {
            ::prctl (PR_SET_PDEATHSIG, SIGTERM);

            // Compared with the pid taken before fork: a parent that died before prctl ran will
            // send no death signal, so the child gives up.
            if (::getppid() != parent)
                ::_exit (127);

            // The signal mask passes through fork and exec; emptying it lets the program receive
            // signals that a parent thread blocked. Exit code 127 marks a failed execv.
            sigset_t none;
            sigemptyset (&none);
            ::sigprocmask (SIG_SETMASK, &none, nullptr);

            const int nullInput = ::open ("/dev/null", O_RDONLY);
            ::dup2 (nullInput, STDIN_FILENO);
            ::dup2 (logFile, STDOUT_FILENO);
            ::dup2 (logFile, STDERR_FILENO);
            ::execv (path.c_str(), argv.data());
            ::_exit (127);
        }

        ::close (logFile);
        // The parent closed its copy of the log descriptor just above; the child writes through
        // its own duplicates.
        pid = child;
        exitStatus = -1;
        return true;
    }

    bool ChildProcess::reap (bool wait)
    {
        if (pid <= 0)
            return true;

        int status = 0;
        pid_t result;

        // Retried on EINTR. With WNOHANG a still-running child gives 0, the only case that returns
        // false.
        do
            result = ::waitpid (pid, &status, wait ? 0 : WNOHANG);
        while (result < 0 && errno == EINTR);

        if (result == 0)
            return false;

        // A child ended by SIGKILL (9) gives 137. An error result, such as no such child, leaves
        // exitStatus at -1 but still clears pid.
        if (result == pid)
            exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);

        pid = -1;
        return true;
    }

    bool ChildProcess::isRunning()
    {
        return ! reap (false);
    }

    bool ChildProcess::waitForExit (std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;

        while (isRunning())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;

            // Polls every 10 ms, so a zero timeout checks only once.
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        return true;
    }

    bool ChildProcess::stop (std::chrono::milliseconds grace)
    {
        if (! isRunning())
            return true;

        ::kill (pid, SIGTERM);

        if (waitForExit (grace))
            return true;

        ::kill (pid, SIGKILL);
        // Blocks until the killed child is collected; false reports that SIGTERM was not enough.
        reap (true);
        return false;
    }

    std::string ChildProcess::readLog() const
    {
        if (logPath.empty())
            return {};

        // Reads the whole file on each call, so callers see everything written so far.
        std::ifstream file (logPath, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool ChildProcess::waitForLogText (const std::string& text, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;

        for (;;)
        {
            // Whether it runs is asked before reading, so text written just before
            // the end is still found.
            const bool running = isRunning();

            if (readLog().find (text) != std::string::npos)
                return true;

            if (! running || std::chrono::steady_clock::now() >= deadline)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    }

} // namespace emulator::harness
