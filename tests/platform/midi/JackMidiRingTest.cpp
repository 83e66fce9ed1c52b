/*
 * Tests JackMidiRing, a byte ring whose write stores a header and a payload as one record or not
 * at all, while peek and read take an exact number of bytes from the front or fail. The capacity
 * rounds up, so 100 becomes 128. The tests cover refusal when the ring lacks room, records that
 * wrap past the end, and one producer thread and one consumer thread sharing a ring.
 */
#include "platform/midi/JackMidiBackend.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

using platform::midi::JackMidiRing;

namespace
{
    // Consecutive byte values from first, wrapping past 255, so misplaced or reordered bytes show.
    std::vector<std::uint8_t> makeBytes (std::size_t size, std::uint8_t first)
    {
        std::vector<std::uint8_t> bytes (size);
        std::iota (bytes.begin(), bytes.end(), first);
        return bytes;
    }
}

TEST (JackMidiRing, RecordsGoInWholeOrNotAtAll)
{
    JackMidiRing ring (100);
    ASSERT_EQ (ring.getCapacity(), 128u);

    const std::uint32_t header = 0xA1B2C3D4;
    const auto payload = makeBytes (100, 1);
    ASSERT_TRUE (ring.write (&header, sizeof (header), payload.data(), payload.size()));
    // 4 header bytes plus 100 payload bytes.
    EXPECT_EQ (ring.getReadSpace(), 104u);

    // 24 bytes free: a 25-byte record is refused and leaves nothing behind.
    const auto tooLarge = makeBytes (21, 50);
    // 4 + 21 = 25 bytes against 128 - 104 = 24 free, so the whole write is refused.
    EXPECT_FALSE (ring.write (&header, sizeof (header), tooLarge.data(), tooLarge.size()));
    EXPECT_EQ (ring.getReadSpace(), 104u);
    EXPECT_EQ (ring.getWriteSpace(), 24u);

    std::uint32_t readHeader = 0;
    ASSERT_TRUE (ring.peek (&readHeader, sizeof (readHeader)));
    EXPECT_EQ (readHeader, header);
    EXPECT_EQ (ring.getReadSpace(), 104u) << "peeking consumes nothing";

    std::vector<std::uint8_t> readPayload (100);
    ASSERT_TRUE (ring.read (&readHeader, sizeof (readHeader)));
    ASSERT_TRUE (ring.read (readPayload.data(), readPayload.size()));
    EXPECT_EQ (readPayload, payload);
    // Reads are all or nothing: even one byte fails on an empty ring.
    EXPECT_FALSE (ring.read (&readHeader, 1)) << "nothing left";
}

TEST (JackMidiRing, RecordsCrossingTheEndComeBackIntact)
{
    JackMidiRing ring (64);

    // Sizes chosen so the records start at every offset and wrap often.
    for (std::size_t round = 0; round < 200; ++round)
    {
        // Sizes run from 1 to 50; since 7 and 50 share no factor, each size appears, and records
        // of 2 to 51 bytes in a 64-byte ring shift their start every round.
        const auto size = 1 + (round * 7) % 50;
        const auto bytes = makeBytes (size, std::uint8_t (round));
        // A one-byte length serves as the record's header.
        const auto length = std::uint8_t (size);
        ASSERT_TRUE (ring.write (&length, 1, bytes.data(), bytes.size())) << round;

        std::uint8_t readLength = 0;
        ASSERT_TRUE (ring.read (&readLength, 1));
        std::vector<std::uint8_t> readBytes (readLength);
        ASSERT_TRUE (ring.read (readBytes.data(), readBytes.size()));
        ASSERT_EQ (readBytes, bytes) << round;
    }
    EXPECT_EQ (ring.getReadSpace(), 0u);
}

TEST (JackMidiRing, AProducerAndAConsumerThreadSeeEveryRecordInOrder)
{
    JackMidiRing ring (256);
    constexpr std::uint32_t count = 20000;

    std::thread producer ([&ring] {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const auto payload = makeBytes (1 + i % 40, std::uint8_t (i));
            // The producer yields and retries until a whole record fits.
            while (! ring.write (&i, sizeof (i), payload.data(), payload.size()))
                std::this_thread::yield();
        }
    });

    std::uint32_t expected = 0;
    while (expected < count)
    {
        std::uint32_t index = 0;
        // No header yet means no record yet; the consumer yields and tries again.
        if (! ring.read (&index, sizeof (index)))
        {
            std::this_thread::yield();
            continue;
        }

        // The payload size is derived from the index, just as the producer derived it.
        std::vector<std::uint8_t> payload (1 + index % 40);
        // Once the header can be read, the payload must be there too, because a record is written
        // whole.
        ASSERT_TRUE (ring.read (payload.data(), payload.size())) << "a record was visible before all its bytes";
        ASSERT_EQ (index, expected);
        ASSERT_EQ (payload, makeBytes (payload.size(), std::uint8_t (index)));
        ++expected;
    }

    producer.join();
}
