/*
 * Tests EmulatedMidiBackend and its ports, which report to their owner by posting ThreadMessages
 * to a shared ThreadMessageQueue. An input port uses buffers: the owner prepares MidiHeaders, adds
 * them and starts the port. SysEx bytes fill the queued buffers in order, and each buffer comes
 * back with inputLongData once it holds an F7, fills, or the port stops or resets; short messages
 * arrive as inputData. Bytes with no free buffer wait up to maxHeldBytes, and past that they are
 * dropped and counted. Output ports hand long messages back with outputDone in the order sent, and
 * the backend lists devices and can be made to fail chosen calls.
 */
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

using namespace platform::midi;
using platform::ThreadMessage;
using platform::ThreadMessageTarget;
using Bytes = std::vector<std::uint8_t>;

namespace
{
    /** An open emulated input with a few small buffers queued. */
    class InputLayerTest : public ::testing::Test
    {
    protected:
        // Opens the input, prepares and adds three 4-byte buffers and starts it, so each test
        // begins with all three buffers held by the port.
        void SetUp() override
        {
            MidiResult result = MidiResult::error;
            port = backend.openInput (index, queue, result);
            ASSERT_EQ (result, MidiResult::noError);
            ASSERT_NE (port, nullptr);
            for (size_t i = 0; i < headers.size(); ++i)
            {
                blocks[i].resize (4);
                headers[i].data = blocks[i].data();
                headers[i].bufferLength = 4;
                ASSERT_EQ (port->prepareHeader (headers[i]), MidiResult::noError);
                ASSERT_EQ (port->addBuffer (headers[i]), MidiResult::noError);
            }
            ASSERT_EQ (port->start(), MidiResult::noError);
        }

        /** The next notification, checked to be a returned buffer. */
        Bytes nextBuffer()
        {
            // Waits on the queue with a timeout of 1000. A missing message or one of another kind
            // returns { 0xDE, 0xAD }, so the caller's comparison fails with a visible value.
            ThreadMessage message;
            if (! queue->get (message, 1000) || message.message != Notification::inputLongData)
                return { 0xDE, 0xAD };
            auto* header = static_cast<MidiHeader*> (message.pointer);
            // wParam carries the port's handle id; a returned buffer has done set and inQueue
            // cleared.
            EXPECT_EQ (message.wParam, port->getHandleId());
            EXPECT_NE (header->flags & HeaderFlags::done, 0u);
            EXPECT_EQ (header->flags & HeaderFlags::inQueue, 0u);
            // Only bytesRecorded bytes count, not the whole buffer length.
            return { header->data, header->data + header->bytesRecorded };
        }

        EmulatedMidiBackend backend;
        const int index = backend.addInput ("In");
        ThreadMessageTarget queue = std::make_shared<platform::ThreadMessageQueue>();
        std::array<MidiHeader, 3> headers {};
        std::array<Bytes, 3> blocks;
        std::unique_ptr<MidiInPort> port;
    };
}

TEST_F (InputLayerTest, BuffersReturnAtF7WhenFullAndOnStop)
{
    // An F7 returns the buffer after three bytes, with room left for a fourth.
    ASSERT_TRUE (backend.injectMessage (index, { 0xF0, 0x01, 0xF7 }));
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x01, 0xF7 }));

    // The first four bytes fill a buffer, which comes back full; 0x04 starts the next buffer,
    // which stays with the port for lack of an F7.
    ASSERT_TRUE (backend.injectMessage (index, { 0xF0, 0x01, 0x02, 0x03, 0x04 })); // a piece only
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x01, 0x02, 0x03 }));
    EXPECT_EQ (queue->size(), 0u);

    // Stopping returns the partly filled buffer with its single byte.
    EXPECT_EQ (port->stop(), MidiResult::noError);
    EXPECT_EQ (nextBuffer(), (Bytes { 0x04 }));
    EXPECT_FALSE (backend.injectMessage (index, { 0x90, 0x40, 0x7F })) << "stopped";

    // Nothing queued any more: the message waits for the next buffer.
    ASSERT_EQ (port->start(), MidiResult::noError);
    EXPECT_TRUE (backend.injectMessage (index, { 0xF0, 0x05, 0xF7 }));
    EXPECT_EQ (queue->size(), 0u);
    // Adding a buffer again delivers the held message.
    ASSERT_EQ (port->addBuffer (headers[0]), MidiResult::noError);
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x05, 0xF7 }));
}

TEST_F (InputLayerTest, SysExWithoutAFreeBufferWaitsAndKeepsItsOrder)
{
    // Three 4-byte buffers: the first message takes two, the second one, and
    // the third and the start of the fourth wait for the owner.
    for (const Bytes& message : { Bytes { 0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0xF7 }, Bytes { 0xF0, 0x11, 0xF7 },
                                  Bytes { 0xF0, 0x21, 0x22, 0xF7 }, Bytes { 0xF0, 0x31, 0x32 }, Bytes { 0x33, 0x34, 0xF7 } })
        ASSERT_TRUE (backend.injectMessage (index, message));

    // Two buffers for the seven-byte message and one for the second; the rest waits.
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x01, 0x02, 0x03 }));
    EXPECT_EQ (nextBuffer(), (Bytes { 0x04, 0x05, 0xF7 }));
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x11, 0xF7 }));

    // A short message is not held back behind waiting SysEx.
    ASSERT_TRUE (backend.injectMessage (index, { 0x90, 0x40, 0x7F }));
    ThreadMessage message;
    ASSERT_TRUE (queue->get (message, 1000));
    EXPECT_EQ (message.message, Notification::inputData);

    // Buffers handed back one by one take the waiting bytes in order.
    ASSERT_EQ (port->addBuffer (headers[0]), MidiResult::noError);
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x21, 0x22, 0xF7 }));
    ASSERT_EQ (port->addBuffer (headers[1]), MidiResult::noError);
    // The held start of the fourth message and the 0x33 injected after it fill one buffer
    // together.
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x31, 0x32, 0x33 }));
    // The buffer that was full came back and nothing else is queued; 0x34 and F7 still wait.
    EXPECT_EQ (queue->size(), 0u);
    ASSERT_EQ (port->addBuffer (headers[2]), MidiResult::noError);
    EXPECT_EQ (nextBuffer(), (Bytes { 0x34, 0xF7 }));
    // Every waiting byte fit under the holding limit, so nothing was dropped.
    EXPECT_EQ (port->getDroppedByteCount(), 0u);
}

TEST_F (InputLayerTest, PastTheHoldingLimitTheMessageInProgressIsCutAtItsEnd)
{
    ASSERT_EQ (port->reset(), MidiResult::noError); // every buffer back with the owner
    for (int i = 0; i < 3; ++i)
        nextBuffer();
    ASSERT_EQ (port->start(), MidiResult::noError);

    // Eight bytes more than may wait: those and the F7 go; so does a whole
    // message that comes while the port is full.
    Bytes tooLong (MidiInPort::maxHeldBytes + 9, 0x11);
    tooLong.front() = 0xF0;
    tooLong.back() = 0xF7;
    ASSERT_TRUE (backend.injectMessage (index, tooLong));
    ASSERT_TRUE (backend.injectMessage (index, { 0xF0, 0x22, 0xF7 }));
    // 9 + 3 = 12: the eight bytes past the limit and the F7, then the whole three-byte message
    // that came while the port was full.
    EXPECT_EQ (port->getDroppedByteCount(), 9u + 3u);

    // The owner gets the start without an F7, then the next message whole.
    Bytes large (MidiInPort::maxHeldBytes + 16);
    // One buffer large enough for everything held and one more message.
    MidiHeader header { large.data(), (std::uint32_t) large.size(), 0, 0 };
    ASSERT_EQ (port->prepareHeader (header), MidiResult::noError);
    ASSERT_EQ (port->addBuffer (header), MidiResult::noError);
    ASSERT_TRUE (backend.injectMessage (index, { 0xF0, 0x33, 0xF7 }));

    auto received = nextBuffer();
    // maxHeldBytes held bytes, then the new three-byte message; its F7 returns the buffer.
    ASSERT_EQ (received.size(), MidiInPort::maxHeldBytes + 3);
    EXPECT_TRUE (std::equal (received.begin(), received.begin() + MidiInPort::maxHeldBytes, tooLong.begin()));
    EXPECT_EQ (Bytes (received.end() - 3, received.end()), (Bytes { 0xF0, 0x33, 0xF7 }));

    EXPECT_EQ (port->reset(), MidiResult::noError);
}

TEST_F (InputLayerTest, ShortMessagesBecomeDataNotifications)
{
    ASSERT_TRUE (backend.injectMessage (index, { 0xC5, 0x10 }));
    ThreadMessage message;
    ASSERT_TRUE (queue->get (message, 1000));
    EXPECT_EQ (message.message, Notification::inputData);
    // The status byte 0xC5 lands in the low byte of lParam and the data byte 0x10 above it.
    EXPECT_EQ (message.lParam, 0x10C5);
}

TEST_F (InputLayerTest, ResetReturnsEveryBufferAndCloseWaitsForThat)
{
    // While the header is still queued, both unpreparing it and closing the port give
    // stillPlaying.
    EXPECT_EQ (port->unprepareHeader (headers[0]), MidiResult::stillPlaying);
    EXPECT_EQ (port->close(), MidiResult::stillPlaying);

    ASSERT_TRUE (backend.injectMessage (index, { 0xF0, 0x01 }));
    // Reset hands back all three buffers: the partial SysEx in the first and two empty ones.
    EXPECT_EQ (port->reset(), MidiResult::noError);
    EXPECT_EQ (nextBuffer(), (Bytes { 0xF0, 0x01 }));
    EXPECT_EQ (nextBuffer(), Bytes {});
    EXPECT_EQ (nextBuffer(), Bytes {});

    for (auto& header : headers)
        EXPECT_EQ (port->unprepareHeader (header), MidiResult::noError);
    // An unprepared header is refused with unprepared.
    EXPECT_EQ (port->addBuffer (headers[0]), MidiResult::unprepared);
    EXPECT_EQ (port->close(), MidiResult::noError);
    // After close the input is no longer open and injection fails.
    EXPECT_FALSE (backend.isInputOpen (index));
    EXPECT_FALSE (backend.injectMessage (index, { 0xF0, 0x01, 0xF7 }));
}

TEST (OutputLayer, LongMessagesComeBackDoneInOrder)
{
    EmulatedMidiBackend backend;
    const int index = backend.addOutput ("Out");
    auto queue = std::make_shared<platform::ThreadMessageQueue>();
    MidiResult result = MidiResult::error;
    auto port = backend.openOutput (index, queue, result);
    ASSERT_NE (port, nullptr);

    Bytes first { 0xF0, 0x01, 0xF7 }, second { 0xF0, 0x02, 0x03, 0xF7 };
    MidiHeader a { first.data(), 3, 0, 0 }, b { second.data(), 4, 0, 0 };
    // A long message needs a prepared header.
    EXPECT_EQ (port->sendLongMessage (a), MidiResult::unprepared);
    ASSERT_EQ (port->prepareHeader (a), MidiResult::noError);
    ASSERT_EQ (port->prepareHeader (b), MidiResult::noError);
    EXPECT_EQ (port->sendLongMessage (a), MidiResult::noError);
    // The short message gets no outputDone, but getSentMessages lists all three sends in order.
    EXPECT_EQ (port->sendShortMessage (packShortMessage (0x90, 0x40, 0x7F)), MidiResult::noError);
    EXPECT_EQ (port->sendLongMessage (b), MidiResult::noError);

    for (auto* expected : { &a, &b })
    {
        ThreadMessage message;
        ASSERT_TRUE (queue->get (message, 1000));
        EXPECT_EQ (message.message, Notification::outputDone);
        EXPECT_EQ (message.pointer, expected);
    }
    EXPECT_EQ (backend.getSentMessages (index), (std::vector<Bytes> { first, { 0x90, 0x40, 0x7F }, second }));

    EXPECT_EQ (port->close(), MidiResult::noError);
    // Any send after close gives invalidHandle.
    EXPECT_EQ (port->sendShortMessage (0xF8), MidiResult::invalidHandle);
}

TEST (EmulatedBackend, PortsCanBeListedAndMadeToFail)
{
    EmulatedMidiBackend backend;
    EXPECT_EQ (backend.getNumInputDevices(), 0);
    backend.addInput ("A");
    backend.addOutput ("B");
    juce::String name;
    EXPECT_TRUE (backend.getInputDeviceName (0, name));
    EXPECT_EQ (name, "A");
    EXPECT_FALSE (backend.getInputDeviceName (1, name));
    // A failed name lookup also clears the output argument.
    EXPECT_TRUE (name.isEmpty());

    // Names are bytes, as a system's are, and read as the system backends
    // read them.
    for (const auto& c : test_support::outsideBytesCases())
    {
        // addOutput returns the new port's index, used to look up its name.
        const auto output = backend.addOutput (c.bytes);
        EXPECT_TRUE (backend.getOutputDeviceName (output, name)) << c.what;
        EXPECT_EQ (name, test_support::textOf (c.shown)) << c.what;
    }

    auto queue = std::make_shared<platform::ThreadMessageQueue>();
    MidiResult result = MidiResult::noError;
    // Only one input exists, so index 3 gives badDeviceId and no port.
    EXPECT_EQ (backend.openInput (3, queue, result), nullptr);
    EXPECT_EQ (result, MidiResult::badDeviceId);

    // A count of 2 makes the next two openOutput calls fail and the third succeed.
    backend.failCall (EmulatedMidiBackend::Call::openOutput, 2);
    EXPECT_EQ (backend.openOutput (0, queue, result), nullptr);
    EXPECT_EQ (backend.openOutput (0, queue, result), nullptr);
    EXPECT_NE (backend.openOutput (0, queue, result), nullptr);

    // A count of -1 makes every startInput fail until clearFailures.
    backend.failCall (EmulatedMidiBackend::Call::startInput, -1);
    auto input = backend.openInput (0, queue, result);
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (input->start(), MidiResult::error);
    EXPECT_EQ (input->start(), MidiResult::error);
    backend.clearFailures();
    EXPECT_EQ (input->start(), MidiResult::noError);
}
