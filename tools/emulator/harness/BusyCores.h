#pragma once

#include <sched.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace emulator::harness
{

    /** Keeps every core this process may run on spinning while it lives: the
    editor's, the emulator's and the JACK server's threads then compete for
    every processor, as on a machine busy with a build. */
    class BusyCores
    {
    public:
        BusyCores()
        {
            cpu_set_t cores;
            CPU_ZERO (&cores);
            const int count = ::sched_getaffinity (0, sizeof (cores), &cores) == 0 ? CPU_COUNT (&cores) : 2;

            for (int i = 0; i < count; ++i)
                threads.emplace_back ([this] {
                    std::uint64_t spins = 0;
                    while (! stopping.load (std::memory_order_relaxed))
                        ++spins;
                    total += spins;
                });
        }

        ~BusyCores()
        {
            stopping = true;
            for (auto& thread : threads)
                thread.join();
        }

        BusyCores (const BusyCores&) = delete;
        BusyCores& operator= (const BusyCores&) = delete;

        int getCount() const noexcept { return (int) threads.size(); }

    private:
        std::atomic<bool> stopping { false };
        std::atomic<std::uint64_t> total { 0 };
        std::vector<std::thread> threads;
    };

} // namespace emulator::harness
