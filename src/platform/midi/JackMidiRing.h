#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::midi
{
    /**
        A single-producer, single-consumer byte ring that never locks, for
        JACK's real-time thread on one side. Records are written whole or not
        at all; a reader sees a record only once all its bytes are in.

        It depends on nothing but the standard library, so a program that
        plays a device on JACK (the emulator) can use it too. Its order comes
        from std::atomic, which ThreadSanitizer sees: JACK's own ring buffer
        orders with barriers inside an uninstrumented library, and the
        sanitizer, taking its traffic for a race, stops the real-time thread
        for as long as a report takes, which loses that period's MIDI.
    */
    class JackMidiRing
    {
    public:
        /** Capacity is rounded up to a power of two. */
        explicit JackMidiRing (std::size_t capacity)
            : buffer (std::bit_ceil (std::max<std::size_t> (capacity, 16))),
              mask (buffer.size() - 1)
        {
        }

        /** Producer: one record of a header of our own plus the payload.
            False, with nothing written, when it does not fit now. */
        bool write (const void* header, std::size_t headerSize, const void* payload, std::size_t payloadSize) noexcept
        {
            const auto position = writePosition.load (std::memory_order_relaxed);
            const auto used = position - readPosition.load (std::memory_order_acquire);
            if (headerSize + payloadSize > buffer.size() - used)
                return false;

            if (headerSize > 0)
                copyIn (position, header, headerSize);
            if (payloadSize > 0)
                copyIn (position + headerSize, payload, payloadSize);
            writePosition.store (position + headerSize + payloadSize, std::memory_order_release);
            return true;
        }

        /** Consumer. */
        std::size_t getReadSpace() const noexcept
        {
            return writePosition.load (std::memory_order_acquire) - readPosition.load (std::memory_order_acquire);
        }

        /** Consumer: copies the next `size` bytes without taking them. */
        bool peek (void* destination, std::size_t size) const noexcept
        {
            const auto position = readPosition.load (std::memory_order_relaxed);
            if (writePosition.load (std::memory_order_acquire) - position < size)
                return false;

            if (size > 0)
                copyOut (position, destination, size);
            return true;
        }

        /** Consumer: takes the next `size` bytes. */
        bool read (void* destination, std::size_t size) noexcept
        {
            if (! peek (destination, size))
                return false;

            advance (size);
            return true;
        }

        /** Consumer: drops the next `size` bytes. */
        bool skip (std::size_t size) noexcept
        {
            const auto position = readPosition.load (std::memory_order_relaxed);
            if (writePosition.load (std::memory_order_acquire) - position < size)
                return false;

            advance (size);
            return true;
        }

        std::size_t getWriteSpace() const noexcept { return buffer.size() - getReadSpace(); }
        std::size_t getCapacity() const noexcept { return buffer.size(); }

    private:
        void advance (std::size_t size) noexcept
        {
            readPosition.store (readPosition.load (std::memory_order_relaxed) + size, std::memory_order_release);
        }

        void copyIn (std::size_t position, const void* source, std::size_t size) noexcept
        {
            const auto start = position & mask;
            const auto first = std::min (size, buffer.size() - start);
            std::memcpy (buffer.data() + start, source, first);
            std::memcpy (buffer.data(), static_cast<const std::uint8_t*> (source) + first, size - first);
        }

        void copyOut (std::size_t position, void* destination, std::size_t size) const noexcept
        {
            const auto start = position & mask;
            const auto first = std::min (size, buffer.size() - start);
            std::memcpy (destination, buffer.data() + start, first);
            std::memcpy (static_cast<std::uint8_t*> (destination) + first, buffer.data(), size - first);
        }

        std::vector<std::uint8_t> buffer;
        std::size_t mask;
        std::atomic<std::size_t> readPosition { 0 }, writePosition { 0 };
    };
}
