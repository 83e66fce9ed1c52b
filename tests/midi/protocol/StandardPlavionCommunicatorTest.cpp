/*
 * Checks byte for byte the dumps built by both generations' generators, how each communicator's
 * parseReply takes the sub id from an identity reply, and the frames each communicator writes.
 * Sends go through a CVWBMidi whose output CommunicatorSendTest opens on an emulated port, and
 * sent() collects what reached it. The last test loops the output back to an input, so replies
 * parsed on the port thread must feed the sub id and channel into the next request.
 */
#include "ProtocolTestBytes.h"
#include "core/data/Data.h"
#include "midi/CVWBMidi.h"
#include "midi/protocol/StandardPlavion2GMidiCommunicator.h"
#include "midi/protocol/StandardPlavion2GSysExGenerator.h"
#include "midi/protocol/StandardPlavionMidiCommunicator.h"
#include "midi/protocol/StandardPlavionSysExGenerator.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using platform::midi::EmulatedMidiBackend;
using protocol_test::Bytes;
using protocol_test::concat;
using protocol_test::examplePacked;
using protocol_test::hexBytes;
using protocol_test::packedAll80;
using protocol_test::q2010Family;
using protocol_test::q2110Family;

namespace
{
    // Same nine bytes as the packing example, so a dump of this image must carry examplePacked.
    const juce::uint8 exampleImage[] { 0x81, 0x02, 0xFF, 0x7F, 0x80, 0x00, 0x01, 0x90, 0x55 };

    class ExampleScene : public DefaultImageData<SceneData>
    {
    public:
        ExampleScene() : DefaultImageData (exampleImage, (int) sizeof (exampleImage)) {}
    };

    class ExampleGlobal : public DefaultImageData<GlobalData>
    {
    public:
        ExampleGlobal() : DefaultImageData (exampleImage, (int) sizeof (exampleImage)) {}
    };

    /** A Q2010-sized scene whose bytes all have bit 7 set. */
    class AllHighBitScene : public DefaultImageData<SceneData>
    {
    public:
        AllHighBitScene() : DefaultImageData (image().data(), (int) image().size()) {}

    private:
        // A function-local static, so both calls in the constructor return the same vector.
        static const std::vector<juce::uint8>& image()
        {
            static const std::vector<juce::uint8> bytes (256, 0x80);
            return bytes;
        }
    };

    // Copies the block's bytes so results compare directly with hexBytes frames.
    Bytes bytesOf (const juce::MemoryBlock& block)
    {
        const auto* begin = static_cast<const std::uint8_t*> (block.getData());
        return Bytes (begin, begin + block.getSize());
    }

    CVWBMidiMessage messageOf (const Bytes& bytes)
    {
        return CVWBMidiMessage (bytes.data(), (juce::uint32) bytes.size(), nullptr);
    }

    // Identity reply on channel 2 for family 02 01 with member code 7, which becomes the sub id
    // the later first-generation frames carry.
    const Bytes q2010IdentityMember7 = hexBytes ("F0 7E 02 06 02 42 02 01 07 00 01 00 00 00 F7");

    /** A port object with its output open on an in-process port. */
    class CommunicatorSendTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (midi.Create ("test"));
            ASSERT_TRUE (midi.MidiOutOpen (output));
        }

        void TearDown() override
        {
            midi.MidiOutClose();
            midi.Destroy();
        }

        // Waits up to test_support::hangMilliseconds for count frames, records a failure on
        // timeout, then returns everything sent, so comparing against a list of count frames also
        // catches extra ones.
        std::vector<Bytes> sent (std::size_t count)
        {
            EXPECT_TRUE (backend->waitForSentMessages (output, count, test_support::hangMilliseconds));
            return backend->getSentMessages (output);
        }

        // Members initialise in declaration order: the backend exists before ScopedBackend
        // receives it and before the output is added, and the port object comes last.
        std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend scopedBackend { backend };
        const int output = backend->addOutput ("Tolvin2 MIDI 1");
        CVWBMidi midi;
    };
}

//==============================================================================
TEST (StandardPlavionSysExGenerator, BuildsBothDumps)
{
    // Family 0x111 becomes 01 11 and sub 03 lands at byte 6; the channel argument fills the low
    // nibble of byte 2, 0 giving 40 and 2 giving 42. 0C is eleven packed bytes plus the function
    // byte.
    const StandardPlavionSysExGenerator generator (0x111, 0x03);
    const ExampleScene scene;
    const ExampleGlobal global;

    juce::MemoryBlock out;
    ASSERT_TRUE (generator.createSceneDataDump (out, &scene, 0));
    EXPECT_EQ (bytesOf (out), concat ({ hexBytes ("F0 42 40 00 01 11 03 7F 0C 40"), examplePacked, hexBytes ("F7") }));

    ASSERT_TRUE (generator.createGlobalDataDump (out, &global, 2));
    EXPECT_EQ (bytesOf (out), concat ({ hexBytes ("F0 42 42 00 01 11 03 7F 0C 51"), examplePacked, hexBytes ("F7") }));
}

TEST (StandardPlavionSysExGenerator, Q2010SceneExportHeader)
{
    const AllHighBitScene scene;
    juce::MemoryBlock out;
    // 256 raw bytes pack to 293 (36 groups as 288, then 4 as 5); with the function byte that is
    // 294 = 2 × 128 + 0x26, written in the 7F long form, and 13 header bytes + 293 + F7 = 307.
    ASSERT_TRUE (StandardPlavionSysExGenerator (q2010Family, 0).createSceneDataDump (out, &scene, 0));
    ASSERT_EQ (out.getSize(), 307u);
    EXPECT_EQ (bytesOf (out), concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40"), packedAll80 (256), hexBytes ("F7") }));
}

TEST (StandardPlavionSysExGenerator, NoDataLeavesTheBlockEmpty)
{
    // The block starts non-empty so the test proves a refused dump empties it.
    juce::MemoryBlock out ("old", 3);
    EXPECT_FALSE (StandardPlavionSysExGenerator (q2010Family, 0).createSceneDataDump (out, nullptr, 0));
    EXPECT_EQ (out.getSize(), 0u);

    out.append ("old", 3);
    EXPECT_FALSE (StandardPlavion2GSysExGenerator (q2110Family, 0).createGlobalDataDump (out, nullptr, 0));
    EXPECT_EQ (out.getSize(), 0u);
}

TEST (StandardPlavion2GSysExGenerator, BuildsBothDumps)
{
    // Bytes 6 to 8 carry the length 0C 00 00, so the sub 03 appears nowhere in the frame; channel
    // 1 gives 41.
    const StandardPlavion2GSysExGenerator generator (q2110Family, 0x03);
    const ExampleScene scene;
    const ExampleGlobal global;

    juce::MemoryBlock out;
    ASSERT_TRUE (generator.createSceneDataDump (out, &scene, 1));
    EXPECT_EQ (bytesOf (out), concat ({ hexBytes ("F0 42 41 00 01 36 0C 00 00 40"), examplePacked, hexBytes ("F7") }));

    ASSERT_TRUE (generator.createGlobalDataDump (out, &global, 0));
    EXPECT_EQ (bytesOf (out), concat ({ hexBytes ("F0 42 40 00 01 36 0C 00 00 51"), examplePacked, hexBytes ("F7") }));
}

//==============================================================================
TEST (StandardPlavionMidiCommunicator, IdentityReplyReplacesTheSubIdWhateverTheFamily)
{
    // Family 0x103 does not match the Q2010 reply, yet its member code 7 still replaces the sub id
    // 1; value is the reply's channel.
    StandardPlavionMidiCommunicator communicator (nullptr, 0x103, 0x01);

    const auto reply = communicator.parseReply (messageOf (q2010IdentityMember7));
    EXPECT_EQ (reply.type, 1);
    EXPECT_EQ (reply.familyMatch, 0);
    EXPECT_EQ (reply.value, 2);
    EXPECT_EQ (communicator.getSubId(), 7);

    // Other replies leave it alone.
    communicator.parseReply (messageOf (hexBytes ("F0 42 40 00 01 03 00 5F 23 F7")));
    communicator.parseReply (CVWBMidiMessage());
    EXPECT_EQ (communicator.getSubId(), 7);
}

TEST (StandardPlavion2GMidiCommunicator, IdentityReplyReplacesTheSubId)
{
    StandardPlavion2GMidiCommunicator communicator (nullptr, q2110Family, 0);
    const auto reply = communicator.parseReply (messageOf (hexBytes ("F0 7E 00 06 02 42 36 01 09 00 01 00 00 00 F7")));
    EXPECT_EQ (reply.type, 1);
    EXPECT_EQ (reply.familyMatch, 1);
    EXPECT_EQ (communicator.getSubId(), 9);

    EXPECT_EQ (communicator.parseReply (messageOf (hexBytes ("F0 42 40 00 01 36 01 00 00 23 F7"))).type, 5);
    EXPECT_EQ (communicator.parseFrame (messageOf (hexBytes ("F0 42 40 00 01 36 01 00 00 21 F7"))).type, 7);
    EXPECT_EQ (communicator.parseFrame (CVWBMidiMessage()).type, 0);
}

TEST (StandardPlavionMidiCommunicator, SendsFailWithoutAnOpenOutput)
{
    const ExampleScene scene;
    CVWBMidi closedPort;

    // A null port and a CVWBMidi never created nor opened must both make every send fail, for both
    // generations.
    for (auto* port : { static_cast<CVWBMidi*> (nullptr), &closedPort })
    {
        StandardPlavionMidiCommunicator first (port, q2010Family, 0);
        EXPECT_FALSE (first.sendIdentityRequest());
        EXPECT_FALSE (first.sendSceneChange (1, 0));
        EXPECT_FALSE (first.sendSceneDataDump (&scene, 0));
        EXPECT_FALSE (first.sendMessage (messageOf (hexBytes ("F0 7E 7F 06 01 F7"))));

        StandardPlavion2GMidiCommunicator second (port, q2110Family, 0);
        EXPECT_FALSE (second.sendIdentityRequest());
        EXPECT_FALSE (second.sendModeRequest (0));
        EXPECT_FALSE (second.sendGlobalDataDump (nullptr, 0));
    }
}

//==============================================================================
TEST_F (CommunicatorSendTest, FirstGenerationSendsTheFramesWithTheLearnedSubId)
{
    // The identity request goes out before any reply; the parsed reply then puts 07 at byte 6 of
    // every later frame. Write-scene 131 = 0x83 is sent as its low seven bits, 03, and the exact
    // eight-frame list shows the refused null dump sent nothing.
    StandardPlavionMidiCommunicator communicator (&midi, q2010Family, 0);
    const ExampleScene scene;
    const ExampleGlobal global;

    EXPECT_TRUE (communicator.sendIdentityRequest());
    communicator.parseReply (messageOf (q2010IdentityMember7));
    EXPECT_TRUE (communicator.sendGlobalDumpRequest (2));
    EXPECT_TRUE (communicator.sendCurrentSceneDumpRequest (2));
    EXPECT_TRUE (communicator.sendWriteSceneRequest (131, 2));
    EXPECT_TRUE (communicator.sendModeRequest (2));
    EXPECT_TRUE (communicator.sendSceneChange (3, 2));
    EXPECT_TRUE (communicator.sendSceneDataDump (&scene, 2));
    EXPECT_TRUE (communicator.sendGlobalDataDump (&global, 2));
    EXPECT_FALSE (communicator.sendSceneDataDump (nullptr, 2));

    EXPECT_EQ (sent (8), (std::vector<Bytes> {
                             hexBytes ("F0 7E 7F 06 01 F7"),
                             hexBytes ("F0 42 42 00 01 02 07 1F 0E 00 F7"),
                             hexBytes ("F0 42 42 00 01 02 07 1F 10 00 F7"),
                             hexBytes ("F0 42 42 00 01 02 07 1F 11 03 F7"),
                             hexBytes ("F0 42 42 00 01 02 07 1F 12 00 F7"),
                             hexBytes ("F0 42 42 00 01 02 07 1F 14 03 F7"),
                             concat ({ hexBytes ("F0 42 42 00 01 02 07 7F 0C 40"), examplePacked, hexBytes ("F7") }),
                             concat ({ hexBytes ("F0 42 42 00 01 02 07 7F 0C 51"), examplePacked, hexBytes ("F7") }),
                         }));
}

TEST_F (CommunicatorSendTest, SecondGenerationSendsItsFrames)
{
    // Each request frame states its own length, so write 129 (sent as 01) and scene 2 grow to 02
    // 00 00 with a value byte; sendMessage passes its frame through unchanged.
    StandardPlavion2GMidiCommunicator communicator (&midi, q2110Family, 0x05);
    const ExampleScene scene;
    const ExampleGlobal global;

    EXPECT_TRUE (communicator.sendIdentityRequest());
    EXPECT_TRUE (communicator.sendGlobalDumpRequest (0));
    EXPECT_TRUE (communicator.sendCurrentSceneDumpRequest (0));
    EXPECT_TRUE (communicator.sendWriteSceneRequest (129, 0));
    EXPECT_TRUE (communicator.sendModeRequest (0));
    EXPECT_TRUE (communicator.sendSceneChange (2, 0));
    EXPECT_TRUE (communicator.sendSceneDataDump (&scene, 0));
    EXPECT_TRUE (communicator.sendGlobalDataDump (&global, 0));
    EXPECT_TRUE (communicator.sendMessage (messageOf (hexBytes ("F0 42 40 00 01 36 01 00 00 23 F7"))));

    EXPECT_EQ (sent (9), (std::vector<Bytes> {
                             hexBytes ("F0 7E 7F 06 01 F7"),
                             hexBytes ("F0 42 40 00 01 36 01 00 00 0E F7"),
                             hexBytes ("F0 42 40 00 01 36 01 00 00 10 F7"),
                             hexBytes ("F0 42 40 00 01 36 02 00 00 11 01 F7"),
                             hexBytes ("F0 42 40 00 01 36 01 00 00 12 F7"),
                             hexBytes ("F0 42 40 00 01 36 02 00 00 14 02 F7"),
                             concat ({ hexBytes ("F0 42 40 00 01 36 0C 00 00 40"), examplePacked, hexBytes ("F7") }),
                             concat ({ hexBytes ("F0 42 40 00 01 36 0C 00 00 51"), examplePacked, hexBytes ("F7") }),
                             hexBytes ("F0 42 40 00 01 36 01 00 00 23 F7"),
                         }));
}

TEST_F (CommunicatorSendTest, RepliesParsedOnThePortThreadReachTheNextRequest)
{
    // A device that answers the identity request with member code 7 and
    // acknowledges every scene change, as a command's exchange goes.
    const int input = backend->addInput ("Tolvin2 MIDI 1");
    // Answers only the identity request and eleven-byte frames whose byte 8 is 14, the code
    // sendSceneChange writes; all else gets no reply.
    backend->connect (output, input, [] (const Bytes& request) -> std::vector<Bytes> {
        if (request == hexBytes ("F0 7E 7F 06 01 F7"))
            return { q2010IdentityMember7 };
        if (request.size() == 11 && request[8] == 0x14)
            return { hexBytes ("F0 42 42 00 01 02 07 5F 23 F7") };
        return {};
    });

    StandardPlavionMidiCommunicator communicator (&midi, q2010Family, 0);

    struct Handler : public CVWBMidiListener
    {
        explicit Handler (StandardPlavionMidiCommunicator& c) : communicator (c) {}

        // Runs on the port thread: parseReply updates the sub id there, and recording then
        // notifying under the mutex makes that update visible to the test thread once its wait
        // returns.
        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            const auto reply = communicator.parseReply (message);
            const std::lock_guard<std::mutex> lock (mutex);
            types.push_back (reply.type);
            if (reply.type == 1)
                channel = reply.value;
            changed.notify_all();
        }

        // False if count replies have not arrived within test_support::hangMilliseconds.
        bool waitForReplies (std::size_t count)
        {
            std::unique_lock<std::mutex> lock (mutex);
            return changed.wait_for (lock, std::chrono::milliseconds (test_support::hangMilliseconds), [&] { return types.size() >= count; });
        }

        StandardPlavionMidiCommunicator& communicator;
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<int> types;
        int channel = -1;
    } handler (communicator);

    midi.AddListener (&handler);
    ASSERT_TRUE (midi.MidiInOpen (input));

    ASSERT_TRUE (communicator.sendIdentityRequest());
    ASSERT_TRUE (handler.waitForReplies (1));
    // Sent only after the identity reply is handled, so it carries sub 07 and the reply's channel
    // 2 as 42.
    ASSERT_TRUE (communicator.sendSceneChange (5, handler.channel));
    ASSERT_TRUE (handler.waitForReplies (2));

    // Input closes and the listener goes before handler, a local, leaves scope.
    midi.MidiInClose();
    midi.RemoveListener (&handler);

    EXPECT_EQ (handler.types, (std::vector<int> { 1, 5 }));
    // Only the two requests appear on the output; the emulated device's replies go to the input.
    EXPECT_EQ (sent (2), (std::vector<Bytes> { hexBytes ("F0 7E 7F 06 01 F7"), hexBytes ("F0 42 42 00 01 02 07 1F 14 05 F7") }));
}
