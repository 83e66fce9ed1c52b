#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace bench
{
    /** One spinning thread per core while it lives: the editor's, the
        emulator's and the JACK server's threads then compete for every
        processor, as on a machine busy with a build. */
    class BusyCores
    {
    public:
        BusyCores()
        {
            const auto count = std::max (1u, std::thread::hardware_concurrency());
            for (unsigned i = 0; i < count; ++i)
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

    /** The system's load averages over 1, 5 and 15 minutes, as one text. */
    inline std::string loadAverages()
    {
        std::ifstream file ("/proc/loadavg");
        std::string one, five, fifteen;
        file >> one >> five >> fifteen;
        return one + " " + five + " " + fifteen;
    }
}
