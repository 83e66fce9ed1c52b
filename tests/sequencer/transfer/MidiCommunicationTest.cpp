// The step sequencer's wire layer: its fifteen messages byte for byte, the
// reply-length helper, and opening its port pair by name.

#include "TransferFixture.h"

#include "sequencer/transfer/MidiCommunication.h"
#include "support/MessageLoop.h"

#include <atomic>
#include <thread>

namespace
{
    using namespace transfer_test;
    namespace wire = plavion_editor::q2150::midi_communication;

    /** The Init Project block: "PROJ", the name "Init Project", four 0 bytes
        and 0xFF up to 512 bytes. */
    Bytes initProjectBlock()
    {
        Bytes block (512, 0xff);
        const char text[] = "PROJInit Project\0\0\0\0";
        std::memcpy (block.data(), text, 20);
        return block;
    }

    /** The scale after a reset: the name "INIT" and all twelve notes enabled at 0. */
    Bytes initScale()
    {
        Bytes scale (36, 0);
        std::memcpy (scale.data(), "INIT", 4);
        for (int note = 0; note < 12; ++note)
            scale[static_cast<size_t> (12 + 2 * note)] = 1;
        return scale;
    }

    /** `count` groups of a header and seven bytes, each group `group`. */
    Bytes repeat (const Bytes& group, int count)
    {
        Bytes bytes;
        for (int i = 0; i < count; ++i)
            bytes.insert (bytes.end(), group.begin(), group.end());
        return bytes;
    }

    Bytes join (std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const auto& part : parts)
            all.insert (all.end(), part.begin(), part.end());
        return all;
    }

    TEST (StepSequencerMessages, AllFifteenByteForByte)
    {
        const Bytes zeros3104 (3104, 0), ones6176 (6176, 0xff), zeros2048 (2048, 0), global (512, 0x80);

        struct Case
        {
            const char* what;
            wire::Message built;
            Bytes expected;
        };

        // The packed bodies below follow the packing rule by hand: each group
        // of seven bytes is led by the group's top bits, a short last group
        // has as many bytes as are left.
        const Case cases[] = {
            { "project request 63", wire::makeProjectRequest (63), frame ("1D 3F F7") },
            { "melody request track 2 pattern 15", wire::makeMelodyPatternRequest (2, 15), frame ("18 2F F7") },
            { "rhythm request 15", wire::makeRhythmPatternRequest (15), frame ("19 0F F7") },
            { "mapping request 15", wire::makeControlMappingRequest (15), hex ("F0 42 30 00 01 60 15 0F F7") },
            { "scale request 5", wire::makeScaleRequest (5), frame ("17 05 F7") },
            { "global request", wire::makeGlobalRequest(), hex ("F0 42 30 00 01 60 0E F7") },
            { "finalize", wire::makeFinalize(), hex ("F0 42 30 00 01 60 70 F7") },
            { "Init Project dump of project 3", wire::makeProjectDump (3, initProjectBlock().data()),
              join ({ frame ("4D 03"),
                      hex ("00 50 52 4F 4A 49 6E 69  00 74 20 50 72 6F 6A 65  40 63 74 00 00 00 00 7F"),
                      repeat (hex ("7F 7F 7F 7F 7F 7F 7F 7F"), 70), hex ("01 7F F7") }) },
            { "melody dump track 1 pattern 4, zeros", wire::makeMelodyPatternDump (1, 4, zeros3104.data()),
              join ({ frame ("48 14"), Bytes (443 * 8 + 4, 0), hex ("F7") }) },
            { "rhythm dump 15, all FF", wire::makeRhythmPatternDump (15, ones6176.data()),
              join ({ frame ("49 0F"), repeat (hex ("7F 7F 7F 7F 7F 7F 7F 7F"), 882), hex ("03 7F 7F F7") }) },
            { "mapping dump 7, zeros", wire::makeControlMappingDump (7, zeros2048.data()),
              join ({ frame ("45 07"), Bytes (292 * 8 + 5, 0), hex ("F7") }) },
            { "INIT scale dump of scale 2", wire::makeScaleDump (2, initScale().data()),
              frame ("47 02  00 49 4E 49 54 00 00 00  00 00 00 00 00 00 01 00  00 01 00 01 00 01 00 01"
                     "  00 00 01 00 01 00 01 00  00 01 00 01 00 01 00 01  00 00 F7") },
            { "global dump, all 80", wire::makeGlobalDump (global.data()),
              join ({ frame ("50"), repeat (hex ("7F 00 00 00 00 00 00 00"), 73), hex ("01 00 F7") }) },
            { "delete project 63", wire::makeDeleteProject (63), hex ("F0 42 30 00 01 60 4E 3F F7") },
            { "delete scale 5", wire::makeDeleteScale (5), frame ("4F 05 F7") },
        };

        for (const auto& [what, built, expected] : cases)
            EXPECT_EQ (hexOf (built), hexOf (expected)) << what;

        // The total lengths of the protocol's table.
        EXPECT_EQ (wire::makeProjectDump (0, initProjectBlock().data()).size(), 595u);
        EXPECT_EQ (wire::makeMelodyPatternDump (0, 0, zeros3104.data()).size(), 3557u);
        EXPECT_EQ (wire::makeRhythmPatternDump (0, ones6176.data()).size(), 7068u);
        EXPECT_EQ (wire::makeControlMappingDump (0, zeros2048.data()).size(), 2350u);
        EXPECT_EQ (wire::makeScaleDump (0, initScale().data()).size(), 51u);
        EXPECT_EQ (wire::makeGlobalDump (global.data()).size(), 594u);
    }

    TEST (StepSequencerMessages, IndexBytesAreMaskedWhereTheProtocolSaysSo)
    {
        const Bytes block (512, 0);
        EXPECT_EQ (wire::makeProjectDump (64 + 5, block.data())[7], 0x05); // n AND 0x3F
        EXPECT_EQ (hexOf (wire::makeRhythmPatternRequest (17)), hexOf (frame ("19 01 F7"))); // n AND 0x0F
        EXPECT_EQ (hexOf (wire::makeMelodyPatternRequest (1, 17)), hexOf (frame ("18 11 F7"))); // pattern AND 0x0F
        EXPECT_EQ (hexOf (wire::makeProjectRequest (0x1ff)), hexOf (frame ("1D FF F7"))); // low eight bits
    }

    TEST (StepSequencerMessages, ReplyLengthHelper)
    {
        struct Case
        {
            int replyLength;
            bool hasIndex;
            int blockLength;
        };

        const Case cases[] = {
            { 595, true, 512 },
            { 3557, true, 3104 },
            { 7068, true, 6176 },
            { 2350, true, 2048 },
            { 51, true, 36 },
            { 594, false, 512 },
            // Short replies stand for no block at all.
            { 8, true, -1 },
            { 9, true, -1 },
            // Other lengths give sizes that fit no record; a dump is only
            // taken at the exact length (dumpMessageLength).
            { 594, true, 511 },
            { 596, true, 513 },
            { 7069, true, 6177 },
        };

        for (const auto& c : cases)
            EXPECT_EQ (wire::replyBlockLength (c.replyLength, c.hasIndex), c.blockLength) << c.replyLength;

        EXPECT_EQ (wire::dumpMessageLength (512, true), 595);
        EXPECT_EQ (wire::dumpMessageLength (512, false), 594);
        EXPECT_EQ (wire::dumpMessageLength (6176, true), 7068);
    }

    //==============================================================================
    class StepSequencerPorts : public TransferTest
    {
    protected:
        void SetUp() override
        {
            TransferTest::SetUp();
            wire::closePorts();
        }

        bool anyPortOpen() const
        {
            return backend->isInputOpen (device->getEditorInputIndex()) || backend->isOutputOpen (device->getEditorOutputIndex());
        }
    };

    TEST_F (StepSequencerPorts, OpenByTheManualNamesOrTellWhichIsMissing)
    {
        struct Case
        {
            const char* what;
            juce::String input, output;
            int result;
            bool open;
        };

        const auto in = device->getEditorInputName(), out = device->getEditorOutputName();
        const Case cases[] = {
            { "both names of the device", in, out, wire::opened, true },
            { "no input name", {}, out, wire::noInputName, false },
            { "no output name", in, {}, wire::noOutputName, false },
            { "no input device of that name", "Nothing Out", out, wire::openFailed, false },
            { "no output device of that name: the input is closed again", in, "Nothing In", wire::openFailed, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            preferences->setMidiInPortName (c.input);
            preferences->setMidiOutPortName (c.output);

            EXPECT_EQ (wire::openPorts(), c.result);
            EXPECT_EQ (anyPortOpen(), c.open);
            EXPECT_EQ (wire::arePortsOpen(), c.open);
            wire::closePorts();
            EXPECT_FALSE (anyPortOpen());
        }
    }

    TEST_F (StepSequencerPorts, WithoutTheManualSettingAndWithoutADeviceNothingIsNamed)
    {
        preferences->setMidiPortManualSetting (false);
        EXPECT_EQ (wire::openPorts(), wire::noInputName);
        EXPECT_FALSE (anyPortOpen());
    }

    TEST_F (StepSequencerPorts, EverySessionTalksOnTheSamePortObject)
    {
        // Sessions end while the device still answers and buffers are handed
        // back; the next session's thread must hear the device all the same.
        const auto* first = wire::getPortObject();
        ASSERT_NE (first, nullptr);

        for (int session = 0; session < 3; ++session)
        {
            SCOPED_TRACE (session);
            ASSERT_EQ (communicator::receiveScale (session), communicator::started);
            EXPECT_EQ (nextCompletion(), communicator::success);
            handleCompletion (communicator::success);

            ASSERT_EQ (wire::openPorts(), wire::opened);
            communicator::shutdown();
            EXPECT_FALSE (anyPortOpen());

            communicator::initialise();
            communicator::setFinishedCallback ([queue = completions] (int code) { queue->push (code); });
            EXPECT_EQ (wire::getPortObject(), first);
        }
    }

    // A handler that installs its successor while it runs, as every reply
    // handler does: the successor takes the next message, the first is not
    // called again.
    std::atomic<int> firstCalls { 0 }, secondCalls { 0 };
    void secondHandler (const CVWBMidiMessage&) { ++secondCalls; }
    void firstHandler (const CVWBMidiMessage&)
    {
        ++firstCalls;
        wire::setSysExHandler (secondHandler);
    }

    TEST_F (StepSequencerPorts, AHandlerReplacesItselfWhileItRuns)
    {
        // This test drives the slots alone: no transfer is running.
        firstCalls = 0;
        secondCalls = 0;
        ASSERT_EQ (wire::openPorts(), wire::opened);
        wire::setSysExHandler (firstHandler);

        const auto input = device->getEditorInputIndex();
        ASSERT_TRUE (backend->injectMessage (input, frame ("23 F7")));
        ASSERT_TRUE (backend->injectMessage (input, frame ("23 F7")));

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (test_support::hangMilliseconds);
        while (firstCalls + secondCalls < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));

        EXPECT_EQ (firstCalls.load(), 1);
        EXPECT_EQ (secondCalls.load(), 1);

        wire::clearReplyHandlers();
        EXPECT_EQ (wire::getSysExHandler(), nullptr);
    }
}
