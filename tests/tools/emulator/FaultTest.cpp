/*
 * Drives DeviceEmulator directly and checks how each FaultSettings field changes its replies to
 * SysEx frames. withFaults builds a model's default settings with the given faults. Each test
 * builds a device, feeds frames to handleMessage, and compares the returned list of reply messages
 * with golden frames. An empty list means silence. Comparisons go through toHexString so that
 * failures print readable bytes. Some tests also check state the device keeps between calls: the
 * recognised request count, presence, whether ports should close, and stored memory blocks.
 */
#include "DeviceEmulator.h"
#include "EmulatedDevices.h"
#include "HexBytes.h"
#include "StepSequencerMemory.h"

#include <gtest/gtest.h>

namespace
{

    using emulator::DeviceEmulator;
    using emulator::DeviceSettings;
    using emulator::MidiMessage;

    // The request sent in most tests; Q2010 answers it with normalReply when no fault is set.
    const MidiMessage scanRequest { 0xf0, 0x42, 0x50, 0x00, 0x01, 0xf7 };

    // Q2010 with default settings answers the scan request above with this frame.
    const MidiMessage normalReply { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x01, 0x02, 0x01,
                                    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xf7 };

    // deviceOf throws std::invalid_argument for an unknown code. The lambda captures faults by
    // reference, which is enough because deviceOf calls it before returning.
    DeviceSettings withFaults (const char* code, emulator::FaultSettings faults)
    {
        return emulator_test::deviceOf (code, [&] (DeviceSettings& settings) { settings.faults = faults; });
    }

    TEST (Faults, SilenceAnswersNothingButStillCountsTheRequest)
    {
        emulator::FaultSettings faults;
        faults.silence = true;
        DeviceEmulator device (withFaults ("Q2010", faults));

        // Silence differs from a disconnect: the request still counts and the device stays
        // present.
        EXPECT_TRUE (device.handleMessage (scanRequest).empty());
        EXPECT_EQ (device.getRecognisedRequestCount(), 1);
        EXPECT_TRUE (device.isPresent());
    }

    TEST (Faults, NegativeAcknowledgeTakesTheFormOfEachProtocol)
    {
        emulator::FaultSettings faults;
        faults.negativeAcknowledge = true;

        // First generation: F0 42 4ch 00 hi lo sub 5F 24 F7.
        // Second generation: F0 42 4ch 00 01 36 01 00 00 24 F7.
        const std::pair<DeviceSettings, MidiMessage> cases[] = {
            { withFaults ("Q2010", faults), { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x5f, 0x24, 0xf7 } },
            { withFaults ("Q2110", faults), { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x24, 0xf7 } },
        };

        // The same fault gives a refusal frame in the layout of each model's protocol generation.
        for (const auto& [settings, expected] : cases)
        {
            DeviceEmulator device (settings);
            auto replies = device.handleMessage (scanRequest);
            ASSERT_EQ (replies.size(), 1u);
            EXPECT_EQ (emulator::toHexString (replies[0]), emulator::toHexString (expected));
        }

        // The member code stands in the sub byte, the channel in the 4ch byte.
        auto q2040 = withFaults ("Q2040", faults);
        // The settings channel counts from 0, so channel 9 gives 0x40 | 9 = 0x49 in the reply.
        q2040.memberCode = 0x05;
        q2040.channel = 9;
        auto replies = DeviceEmulator (q2040).handleMessage (scanRequest);
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (emulator::toHexString (replies[0]), "F0 42 49 00 01 0A 05 5F 24 F7");

        // The step sequencer has no refusal frame: it stays silent.
        EXPECT_TRUE (DeviceEmulator (withFaults ("Q2150", faults)).handleMessage (scanRequest).empty());
    }

    TEST (Faults, WrongLengthShortensOrPadsBeforeTheEnd)
    {
        struct Case
        {
            int delta;
            MidiMessage expected;
        };
        // -1 drops the last byte before F7. +2 inserts two zero bytes before F7. -100 shortens the
        // frame only down to F0 F7 and no further.
        const Case cases[] = {
            { -1, { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0xf7 } },
            { 2, { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xf7 } },
            { -100, { 0xf0, 0xf7 } },
        };

        for (const auto& [delta, expected] : cases)
        {
            emulator::FaultSettings faults;
            faults.lengthDelta = delta;
            auto replies = DeviceEmulator (withFaults ("Q2010", faults)).handleMessage (scanRequest);
            ASSERT_EQ (replies.size(), 1u);
            EXPECT_EQ (emulator::toHexString (replies[0]), emulator::toHexString (expected)) << "delta " << delta;
        }

        // Short messages have no length to spoil.
        emulator::FaultSettings faults;
        // A loopback device echoes a three-byte note-on, and lengthDelta leaves it untouched
        // because it is not a SysEx frame.
        faults.lengthDelta = -1;
        auto settings = withFaults ("Q2010", faults);
        settings.loopback = true;
        const MidiMessage note { 0x90, 0x40, 0x7f };
        EXPECT_EQ (DeviceEmulator (settings).handleMessage (note).at (0), note);
    }

    TEST (Faults, GarbageIsFramedNonsenseRepeatableBySeed)
    {
        auto garbageFor = [] (std::uint32_t seed) {
            emulator::FaultSettings faults;
            faults.garbage = true;
            faults.garbageSeed = seed;
            DeviceEmulator device (withFaults ("Q2010", faults));
            // Two replies from one device, to check that the generator moves on between replies.
            auto first = device.handleMessage (scanRequest);
            auto second = device.handleMessage (scanRequest);
            return std::make_pair (first.at (0), second.at (0));
        };

        auto [first, second] = garbageFor (7);

        EXPECT_EQ (first.size(), normalReply.size());
        EXPECT_EQ (first.front(), 0xf0);
        EXPECT_EQ (first.back(), 0xf7);

        // Every byte between F0 and F7 must stay below 0x80, so the frame remains valid SysEx.
        for (std::size_t i = 1; i + 1 < first.size(); ++i)
            EXPECT_LT (first[i], 0x80) << "byte " << i;

        EXPECT_NE (first, normalReply);
        EXPECT_NE (first, second);
        // A fresh device with the same seed repeats the first reply; another seed gives a
        // different one.
        EXPECT_EQ (garbageFor (7).first, first);
        EXPECT_NE (garbageFor (8).first, first);
    }

    TEST (Faults, DuplicateSendsEveryReplyTwice)
    {
        emulator::FaultSettings faults;
        faults.duplicateReplies = true;
        auto replies = DeviceEmulator (withFaults ("Q2010", faults)).handleMessage (scanRequest);

        ASSERT_EQ (replies.size(), 2u);
        // The copies are both the normal reply, unchanged by the duplication.
        EXPECT_EQ (replies[0], normalReply);
        EXPECT_EQ (replies[1], normalReply);
    }

    TEST (Faults, WrongFamilyChangesOnlyTheFamilyField)
    {
        emulator::FaultSettings faults;
        faults.wrongFamilyId = 0x105;
        auto replies = DeviceEmulator (withFaults ("Q2010", faults)).handleMessage (scanRequest);

        auto expected = normalReply;
        // The expected frame differs from normalReply only in byte 6.
        expected[6] = 0x05;
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (emulator::toHexString (replies[0]), emulator::toHexString (expected));
    }

    TEST (Faults, DisconnectAnswersTheGivenNumberOfRequestsThenGoesQuiet)
    {
        for (auto kind : { emulator::DisconnectKind::stopAnswering, emulator::DisconnectKind::portGone })
        {
            emulator::FaultSettings faults;
            faults.disconnectAfter = 2;
            faults.disconnectKind = kind;
            DeviceEmulator device (withFaults ("Q2020", faults));

            const MidiMessage note { 0x90, 0x40, 0x7f };
            // A note-on gets no answer and uses up none of the two answered requests.
            EXPECT_TRUE (device.handleMessage (note).empty()) << "what the device ignores does not count";
            EXPECT_EQ (device.handleMessage (scanRequest).size(), 1u);
            EXPECT_TRUE (device.isPresent());
            EXPECT_EQ (device.handleMessage (scanRequest).size(), 1u);
            // Presence is lost right after the second answered request, before any further request
            // arrives.
            EXPECT_FALSE (device.isPresent());
            EXPECT_TRUE (device.handleMessage (scanRequest).empty());
            // Only portGone asks for the ports to close; stopAnswering just goes quiet.
            EXPECT_EQ (device.shouldClosePorts(), kind == emulator::DisconnectKind::portGone);
        }

        emulator::FaultSettings faults;
        // With a count of 0 the device is absent from its construction onward.
        faults.disconnectAfter = 0;
        faults.disconnectKind = emulator::DisconnectKind::portGone;
        DeviceEmulator goneFromTheStart (withFaults ("Q2020", faults));
        EXPECT_FALSE (goneFromTheStart.isPresent());
        EXPECT_TRUE (goneFromTheStart.shouldClosePorts());
        EXPECT_TRUE (goneFromTheStart.handleMessage (scanRequest).empty());
    }

    TEST (Faults, TransportLossesTakeOneMessageEach)
    {
        // An empty step sequencer given a request for scale 0, the dump of
        // scale 1 (36 zero bytes pack to 42) and a request for scale 2.
        using emulator_test::hex;
        const auto head = std::string ("F0 42 30 00 01 60 ");
        std::string zeros;
        // 36 zero bytes pack into 5 full groups of 8 bytes, plus a last group of 1 byte with its
        // header, so 40 + 2 = 42 bytes.
        for (int i = 0; i < 42; ++i)
            zeros += "00 ";
        const MidiMessage messages[] = { hex (head + "17 00 F7"), hex (head + "47 01 " + zeros + "F7"), hex (head + "17 02 F7") };
        const auto noData = head + "30 F7";
        const auto acknowledge = head + "23 F7";

        struct Case
        {
            const char* what;
            // A pointer to an int member, so each case names the loss field it sets.
            int emulator::FaultSettings::*fault;
            std::vector<std::vector<std::string>> replies; // to each message in turn
            bool scaleStored;
        };
        // Each loss hits message 2, the dump. Messages 1 and 3 get the no-data answer for their
        // empty scales.
        const Case cases[] = {
            { "the dump never arrives", &emulator::FaultSettings::loseRequestAt, { { noData }, {}, { noData } }, false },
            { "the dump is stored, its acknowledgement lost", &emulator::FaultSettings::dropReplyAt, { { noData }, {}, { noData } }, true },
            { "the acknowledgement comes with the next reply", &emulator::FaultSettings::lateReplyAt, { { noData }, {}, { acknowledge, noData } }, true },
            // F0 42 30 00 | 01 60 23 F7: the middle half of the eight bytes gone.
            { "the acknowledgement loses its middle", &emulator::FaultSettings::cutReplyAt, { { noData }, { "F0 42 23 F7" }, { noData } }, true },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            emulator::FaultSettings faults;
            // 2 aims the loss at the second message handed to this device.
            faults.*c.fault = 2;
            DeviceEmulator device (withFaults ("Q2150", faults));

            for (std::size_t i = 0; i < 3; ++i)
            {
                std::vector<std::string> replies;
                for (const auto& reply : device.handleMessage (messages[i]))
                    replies.push_back (emulator::toHexString (reply));
                EXPECT_EQ (replies, c.replies[i]) << "message " << i + 1;
            }

            // The lost request never reaches memory; in the other cases the dump is stored even
            // though its reply is changed.
            EXPECT_EQ (device.getMemory().findBlock (emulator::stepSequencer::scaleBlock (1)) != nullptr, c.scaleStored);
            // The dump is sent again, and this time it gets a plain acknowledgement: each loss
            // applies to a single message.
            EXPECT_EQ (device.handleMessage (messages[1]), std::vector<MidiMessage> { hex (acknowledge) }) << "once only";
        }
    }

    TEST (Faults, CombineGarbageLengthAndDuplicates)
    {
        emulator::FaultSettings faults;
        faults.garbage = true;
        faults.lengthDelta = -3;
        faults.duplicateReplies = true;
        auto replies = DeviceEmulator (withFaults ("Q2010", faults)).handleMessage (scanRequest);

        ASSERT_EQ (replies.size(), 2u);
        // Both copies are identical, so the garbage is generated once per reply before it is
        // duplicated.
        EXPECT_EQ (replies[0], replies[1]);
        // The shortening applies to the garbage frame too, and F7 still ends it.
        EXPECT_EQ (replies[0].size(), normalReply.size() - 3);
        EXPECT_EQ (replies[0].back(), 0xf7);
    }

} // namespace
