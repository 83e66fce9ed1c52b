#pragma once

#include <chrono>

namespace platform
{
    /** How many threads this process has, the caller's among them. */
    int countProcessThreads();

    /**
        Waits until the caller is the process's only thread, or until the
        time is up; true when it is. The framework's threads are detached:
        stopping one returns once its loop has ended, while the thread itself
        may still be on its way out (its thread-local objects, the sanitizer's
        and the C library's bookkeeping). A process that ends meanwhile has
        LeakSanitizer's check at exit stop a thread that is vanishing under
        it, which may hang that check (a program that had passed its tests
        hung at exit on a loaded machine).
    */
    bool waitForOtherThreadsToEnd (std::chrono::milliseconds timeout);
} // namespace platform
