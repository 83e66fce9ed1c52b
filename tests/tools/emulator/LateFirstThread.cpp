// Preloaded (LD_PRELOAD) into jackd by JackDummyServerTest: the first thread
// the first such process starts is held until the FIFO named by
// PLAVION_LATE_THREAD_RELEASE is opened to write, as a loaded machine
// holds a new thread off its cores. The first process is the one that
// creates the file PLAVION_LATE_THREAD_CLAIM names; the others start their
// threads as usual.

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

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
        // Opening a FIFO to read blocks until someone opens it to write: the
        // test, or nobody if the process ends first.
        if (const char* release = std::getenv ("PLAVION_LATE_THREAD_RELEASE"))
        {
            const int fifo = ::open (release, O_RDONLY);
            if (fifo >= 0)
                ::close (fifo);
        }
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
