// Preloaded (LD_PRELOAD) into jackd by JackDummyServerTest: the first thread
// the first such process starts is held until the file named by
// PLAVION_LATE_THREAD_RELEASE exists (at most a minute), as a loaded machine
// holds a new thread off its cores. The first process is the one that
// creates the file PLAVION_LATE_THREAD_CLAIM names; the others start their
// threads as usual.

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
    using Create = int (*) (pthread_t*, const pthread_attr_t*, void* (*) (void*), void*);

    struct Start
    {
        void* (*routine) (void*);
        void* argument;
    };

    Start held;

    void* startLate (void*)
    {
        const char* release = std::getenv ("PLAVION_LATE_THREAD_RELEASE");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
        while (release != nullptr && ::access (release, F_OK) != 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return held.routine (held.argument);
    }

    bool claimFirst()
    {
        const char* claim = std::getenv ("PLAVION_LATE_THREAD_CLAIM");
        if (claim == nullptr)
            return false;
        const int file = ::open (claim, O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (file < 0)
            return false;
        ::close (file);
        return true;
    }
}

extern "C" int pthread_create (pthread_t* thread, const pthread_attr_t* attributes, void* (*routine) (void*), void* argument)
{
    static const auto create = reinterpret_cast<Create> (::dlsym (RTLD_NEXT, "pthread_create"));
    static std::atomic<bool> first { true };

    if (first.exchange (false) && claimFirst())
    {
        held = { routine, argument };
        return create (thread, attributes, &startLate, nullptr);
    }
    return create (thread, attributes, routine, argument);
}
