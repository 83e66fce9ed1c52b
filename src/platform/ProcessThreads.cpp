/*
 * Counts this process's threads from the entries of /proc/self/task, and polls that count every 2
 * ms until only the caller is left or the deadline passes.
 */
#include "platform/ProcessThreads.h"

#include <dirent.h>

#include <thread>

namespace platform
{
    int countProcessThreads()
    {
        DIR* tasks = ::opendir ("/proc/self/task");
        if (tasks == nullptr)
            return -1;

        int count = 0;
        while (const auto* entry = ::readdir (tasks))
            if (entry->d_name[0] != '.')
                ++count;

        ::closedir (tasks);
        return count;
    }

    bool waitForOtherThreadsToEnd (std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;

        for (;;)
        {
            const auto count = countProcessThreads();
            // A count of -1, when the folder could not be opened, ends the wait as a failure, and
            // a count of 1 ends it as a success.
            if (count <= 1)
                return count == 1;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }
} // namespace platform
