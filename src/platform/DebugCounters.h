#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform
{
    /**
        Counts what passes each stage of a pipeline, so a test or a benchmark
        can see where something went missing: what one stage hands on and
        the next one takes should agree. Counter is an enum whose last
        enumerator is `count`.

        Lock-free and cheap (relaxed atomics), so JACK's real-time thread may
        count too. The values are only debug figures: stages count on their
        own threads, so a reading taken while something moves may be off by
        what is in flight.
    */
    template <typename Counter>
    class DebugCounters
    {
    public:
        static constexpr std::size_t size = static_cast<std::size_t> (Counter::count);

        void add (Counter counter, std::uint64_t amount = 1) noexcept
        {
            values[index (counter)].fetch_add (amount, std::memory_order_relaxed);
        }

        std::uint64_t get (Counter counter) const noexcept
        {
            return values[index (counter)].load (std::memory_order_relaxed);
        }

        void reset() noexcept
        {
            for (auto& value : values)
                value.store (0, std::memory_order_relaxed);
        }

    private:
        static constexpr std::size_t index (Counter counter) noexcept { return static_cast<std::size_t> (counter); }

        std::array<std::atomic<std::uint64_t>, size> values {};
    };
}
