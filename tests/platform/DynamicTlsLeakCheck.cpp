// Under AddressSanitizer: LeakSanitizer's check survives threads whose block
// of thread-local storage, from a library loaded at run time, begins 16 bytes
// into a page (see platform/SanitizerDefaults.h). Such blocks are the rule
// for the library given here. Exits 0 when the check ran and found nothing;
// 1 when no block began there (the case was not made), or a leak was found.
//   DynamicTlsLeakCheck LIBRARY

#include "platform/SanitizerDefaults.h"

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

int main (int argc, char** argv)
{
    void* library = argc == 2 ? ::dlopen (argv[1], RTLD_NOW) : nullptr;
    const auto blockOf = library == nullptr ? nullptr : reinterpret_cast<void* (*) ()> (::dlsym (library, "plavion_dynamic_tls_block"));
    if (blockOf == nullptr)
    {
        std::fprintf (stderr, "usage: DynamicTlsLeakCheck LIBRARY (with plavion_dynamic_tls_block)\n");
        return 2;
    }

    constexpr int threads = 8;
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0, blocksOnTheEdge = 0;
    bool release = false;

    // Each thread takes its block and stays until the check has run, so that
    // the check meets every block alive.
    std::vector<std::thread> all;
    for (int i = 0; i < threads; ++i)
        all.emplace_back ([&] {
            const auto block = reinterpret_cast<std::uintptr_t> (blockOf());
            std::unique_lock lock (mutex);
            ++started;
            blocksOnTheEdge += block % 4096 == 16 ? 1 : 0;
            changed.notify_all();
            changed.wait (lock, [&] { return release; });
        });

    int onTheEdge = 0;
    {
        std::unique_lock lock (mutex);
        changed.wait (lock, [&] { return started == threads; });
        onTheEdge = blocksOnTheEdge;
    }

    const int leaks = __lsan_do_recoverable_leak_check();

    {
        const std::lock_guard lock (mutex);
        release = true;
    }
    changed.notify_all();
    for (auto& thread : all)
        thread.join();

    std::printf ("%d of %d threads' blocks began 16 bytes into a page; the leak check found %s\n", onTheEdge, threads,
                 leaks == 0 ? "nothing" : "leaks");
    if (onTheEdge == 0)
    {
        std::fprintf (stderr, "no block began 16 bytes into a page: the case was not made\n");
        return 1;
    }
    return leaks == 0 ? 0 : 1;
}
