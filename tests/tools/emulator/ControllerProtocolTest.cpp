// The controllers' side of both SysEx protocol generations, checked against
// frames written out by hand, byte by byte.

#include "ControllerMemory.h"
#include "DeviceEmulator.h"
#include "EmulatedDevices.h"
#include "FactoryImages.h"
#include "HexBytes.h"
#include "ModelFacts.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <functional>

namespace
{

    using emulator::DeviceEmulator;
    using emulator::DeviceSettings;
    using emulator::MidiMessage;
    using emulator_test::concat;
    using emulator_test::hex;
    using emulator_test::packedAllOnes;

    using emulator_test::deviceOf;

    // Each reply becomes "[hex] ", so a whole list of replies compares as one string and prints in
    // full when a check fails. An empty list gives "", which is how later checks say that no reply
    // came.
    std::string describe (const std::vector<MidiMessage>& replies)
    {
        std::string text;

        for (const auto& reply : replies)
            text += "[" + emulator::toHexString (reply) + "] ";

        return text;
    }

    /** Sends one message and expects exactly one reply. */
    MidiMessage askOnce (DeviceEmulator& device, const MidiMessage& request)
    {
        // The reply count is checked with EXPECT, not ASSERT. If no reply came, an empty message
        // is returned, and the callers' size assertions stop the test before it indexes into it.
        // If two replies came, only the first is returned.
        auto replies = device.handleMessage (request);
        EXPECT_EQ (replies.size(), 1u) << emulator::toHexString (request) << " -> " << describe (replies);
        return replies.empty() ? MidiMessage() : replies.front();
    }

    //==============================================================================
    TEST (ControllerProtocol, IdentityReply)
    {
        struct Case
        {
            const char* what;
            DeviceSettings settings;
            const char* request;
            const char* reply;
        };
        // A request is F0 7E ch 06 01 F7, where ch is 7F or the device's own channel. A reply
        // carries the device's channel in byte 2, then 06 02 42, the family's low and high bytes
        // (02 01 for the default case), two member-code bytes, two minor-version bytes and two
        // major-version bytes. The member code 0x0105 goes out as 05 01. A reply text of "" means
        // no reply at all.
        const Case cases[] = {
            { "first generation, defaults", deviceOf ("Q2010"),
              "F0 7E 7F 06 01 F7", "F0 7E 00 06 02 42 02 01 00 00 00 00 01 00 F7" },
            { "second generation, own channel asked",
              deviceOf ("Q2110", [] (auto& s) { s.channel = 5; s.memberCode = 3; s.minorVersion = 7; s.majorVersion = 2; }),
              "F0 7E 05 06 01 F7", "F0 7E 05 06 02 42 36 01 03 00 07 00 02 00 F7" },
            { "member code above 7 bits goes into the second byte",
              deviceOf ("Q2040", [] (auto& s) { s.memberCode = 0x0105; }),
              "F0 7E 7F 06 01 F7", "F0 7E 00 06 02 42 0A 01 05 01 00 00 01 00 F7" },
            { "wrong family fault names the other family",
              deviceOf ("Q2020", [] (auto& s) { s.faults.wrongFamilyId = 0x105; }),
              "F0 7E 7F 06 01 F7", "F0 7E 00 06 02 42 05 01 00 00 00 00 01 00 F7" },
            { "NAK fault leaves the identity answered",
              deviceOf ("Q2120", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 7E 7F 06 01 F7", "F0 7E 00 06 02 42 37 01 00 00 00 00 01 00 F7" },
            { "another device's channel", deviceOf ("Q2010", [] (auto& s) { s.channel = 5; }),
              "F0 7E 03 06 01 F7", "" },
            { "one byte too many", deviceOf ("Q2010"), "F0 7E 7F 06 01 00 F7", "" },
            { "an identity reply is no request", deviceOf ("Q2010"),
              "F0 7E 00 06 02 42 02 01 00 00 00 00 01 00 F7", "" },
            { "the step sequencer plays no controller protocol", deviceOf ("Q2150"), "F0 7E 7F 06 01 F7", "" },
        };

        // A fresh device per case, so faults and counts never carry over between cases.
        for (const auto& [what, settings, request, reply] : cases)
        {
            DeviceEmulator device (settings);
            const auto replies = device.handleMessage (hex (request));
            const auto expected = hex (reply);

            // An empty hex string marks a case that wants silence. Otherwise the whole list of
            // replies is compared, so a second reply fails the case as well.
            if (expected.empty())
                EXPECT_TRUE (replies.empty()) << what << ": " << describe (replies);
            else
                EXPECT_EQ (describe (replies), describe ({ expected })) << what;
        }
    }

    TEST (ControllerProtocol, ShortRequestsAndTheirReplies)
    {
        struct Case
        {
            const char* what;
            DeviceSettings settings;
            const char* request;
            const char* reply;
        };
        // Every short reply ends with its function byte just before F7: 23 acknowledges a scene
        // change, 24 refuses, 21 and 22 report that a write succeeded or failed, and 42 carries
        // the mode. For example, Q2030 has four scenes numbered 0-3, so a change to 03 is
        // acknowledged and a change to 04 is refused. On a one-scene model, even 03 is refused.
        const Case cases[] = {
            // First generation: F0 42 4ch 00 hi lo sub 1F fn arg F7 -> F0 42 4ch 00 hi lo sub 5F fn [value] F7.
            { "scene change", deviceOf ("Q2030"),
              "F0 42 40 00 01 04 00 1F 14 03 F7", "F0 42 40 00 01 04 00 5F 23 F7" },
            { "scene change beyond the last scene", deviceOf ("Q2030"),
              "F0 42 40 00 01 04 00 1F 14 04 F7", "F0 42 40 00 01 04 00 5F 24 F7" },
            { "scene change on a one-scene model", deviceOf ("Q2010"),
              "F0 42 40 00 01 02 00 1F 14 03 F7", "F0 42 40 00 01 02 00 5F 24 F7" },
            { "mode", deviceOf ("Q2030"),
              "F0 42 40 00 01 04 00 1F 12 00 F7", "F0 42 40 00 01 04 00 5F 42 00 F7" },
            { "native mode", deviceOf ("Q2010", [] (auto& s) { s.mode = 1; }),
              "F0 42 40 00 01 02 00 1F 12 00 F7", "F0 42 40 00 01 02 00 5F 42 01 F7" },
            { "write", deviceOf ("Q2030"),
              "F0 42 40 00 01 04 00 1F 11 02 F7", "F0 42 40 00 01 04 00 5F 21 F7" },
            { "write beyond the last scene", deviceOf ("Q2030"),
              "F0 42 40 00 01 04 00 1F 11 04 F7", "F0 42 40 00 01 04 00 5F 22 F7" },
            { "write error fault", deviceOf ("Q2030", [] (auto& s) { s.faults.writeError = true; }),
              "F0 42 40 00 01 04 00 1F 11 02 F7", "F0 42 40 00 01 04 00 5F 22 F7" },
            { "global dump of a model without global data", deviceOf ("Q2030"),
              "F0 42 40 00 01 04 00 1F 0E 00 F7", "F0 42 40 00 01 04 00 5F 24 F7" },
            { "channel and member code in the reply", deviceOf ("Q2030", [] (auto& s) { s.channel = 9; s.memberCode = 5; }),
              "F0 42 49 00 01 04 00 1F 12 00 F7", "F0 42 49 00 01 04 05 5F 42 00 F7" },
            { "the sub byte of a request is not examined", deviceOf ("Q2040"),
              "F0 42 40 00 01 0A 33 1F 12 00 F7", "F0 42 40 00 01 0A 00 5F 42 00 F7" },

            // Second generation: F0 42 4ch 00 01 36 LEN21 fn [arg] F7.
            { "2G scene change", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 02 00 00 14 02 F7", "F0 42 40 00 01 36 01 00 00 23 F7" },
            { "2G scene change beyond the last scene", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 02 00 00 14 08 F7", "F0 42 40 00 01 36 01 00 00 24 F7" },
            { "2G mode", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 01 00 00 12 F7", "F0 42 40 00 01 36 02 00 00 42 00 F7" },
            { "2G native mode", deviceOf ("Q2120", [] (auto& s) { s.mode = 1; s.channel = 15; }),
              "F0 42 4F 00 01 37 01 00 00 12 F7", "F0 42 4F 00 01 37 02 00 00 42 01 F7" },
            { "2G write", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 02 00 00 11 07 F7", "F0 42 40 00 01 36 01 00 00 21 F7" },
            { "2G write beyond the last scene", deviceOf ("Q2120"),
              "F0 42 40 00 01 37 02 00 00 11 05 F7", "F0 42 40 00 01 37 01 00 00 22 F7" },
            { "2G write error fault", deviceOf ("Q2110", [] (auto& s) { s.faults.writeError = true; }),
              "F0 42 40 00 01 36 02 00 00 11 00 F7", "F0 42 40 00 01 36 01 00 00 22 F7" },
            { "2G length field that disagrees with the frame", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 02 00 00 12 F7", "F0 42 40 00 01 36 01 00 00 24 F7" },

            // NAK fault: every request of the frame protocol is refused.
            { "NAK fault, scene change", deviceOf ("Q2030", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 42 40 00 01 04 00 1F 14 01 F7", "F0 42 40 00 01 04 00 5F 24 F7" },
            { "NAK fault, dump request", deviceOf ("Q2010", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 42 40 00 01 02 00 1F 10 00 F7", "F0 42 40 00 01 02 00 5F 24 F7" },
            { "NAK fault, mode", deviceOf ("Q2010", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 42 40 00 01 02 00 1F 12 00 F7", "F0 42 40 00 01 02 00 5F 24 F7" },
            { "NAK fault, write", deviceOf ("Q2010", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 42 40 00 01 02 00 1F 11 00 F7", "F0 42 40 00 01 02 00 5F 24 F7" },
            { "NAK fault, 2G global dump request", deviceOf ("Q2110", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 42 40 00 01 36 01 00 00 0E F7", "F0 42 40 00 01 36 01 00 00 24 F7" },
            { "NAK fault, 2G scene change", deviceOf ("Q2120", [] (auto& s) { s.faults.negativeAcknowledge = true; }),
              "F0 42 40 00 01 37 02 00 00 14 00 F7", "F0 42 40 00 01 37 01 00 00 24 F7" },

            // Wrong family: requests to the real family are answered in the name of the other.
            { "wrong family fault", deviceOf ("Q2010", [] (auto& s) { s.faults.wrongFamilyId = 0x105; }),
              "F0 42 40 00 01 02 00 1F 14 00 F7", "F0 42 40 00 01 05 00 5F 23 F7" },
            { "2G wrong family fault", deviceOf ("Q2110", [] (auto& s) { s.faults.wrongFamilyId = 0x137; }),
              "F0 42 40 00 01 36 02 00 00 14 00 F7", "F0 42 40 00 01 37 01 00 00 23 F7" },
        };

        // Every frame here counts as one recognised request, including refusals, NAK replies and a
        // 2G frame whose length field disagrees. The frames of the next test count zero.
        for (const auto& [what, settings, request, reply] : cases)
        {
            DeviceEmulator device (settings);
            // The empty-reply case does not arise here: each case expects exactly the one reply
            // frame.
            EXPECT_EQ (describe (device.handleMessage (hex (request))), describe ({ hex (reply) })) << what;
            EXPECT_EQ (device.getRecognisedRequestCount(), 1) << what;
        }
    }

    TEST (ControllerProtocol, FramesForSomebodyElseAreNotRecognised)
    {
        struct Case
        {
            const char* what;
            DeviceSettings settings;
            const char* message;
        };
        // None of these may be answered or counted: a wrong family, channel, high nibble or
        // manufacturer, a reply's own form, an unknown function or marker, a frame of the other
        // protocol generation, and frames cut before the function or left without F7.
        const Case cases[] = {
            { "another family", deviceOf ("Q2010"), "F0 42 40 00 01 04 00 1F 12 00 F7" },
            { "another channel", deviceOf ("Q2010", [] (auto& s) { s.channel = 5; }), "F0 42 40 00 01 02 00 1F 12 00 F7" },
            { "the step sequencer's high nibble", deviceOf ("Q2010"), "F0 42 30 00 01 02 00 1F 12 00 F7" },
            { "another manufacturer", deviceOf ("Q2010"), "F0 43 40 00 01 02 00 1F 12 00 F7" },
            { "a device's own short reply", deviceOf ("Q2010"), "F0 42 40 00 01 02 00 5F 23 F7" },
            { "a marker-7E frame", deviceOf ("Q2010"), "F0 42 40 00 01 02 00 7E 12 00 F7" },
            { "an unknown function", deviceOf ("Q2010"), "F0 42 40 00 01 02 00 1F 15 00 F7" },
            { "a request in the dump form", deviceOf ("Q2010"), "F0 42 40 00 01 02 00 7F 02 12 00 F7" },
            { "a first-generation frame to a second-generation device", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 00 1F 14 02 F7" },
            { "a second-generation frame to a first-generation device", deviceOf ("Q2010"),
              "F0 42 40 00 01 02 01 00 00 12 F7" },
            { "2G: a device's own acknowledge", deviceOf ("Q2110"), "F0 42 40 00 01 36 01 00 00 23 F7" },
            { "cut before the function", deviceOf ("Q2010"), "F0 42 40 00 01 02 00 1F F7" },
            { "no closing F7", deviceOf ("Q2010"), "F0 42 40 00 01 02 00 1F 12 00" },
        };

        for (const auto& [what, settings, message] : cases)
        {
            DeviceEmulator device (settings);
            // Silence alone is not enough, because a fault could also suppress a reply; the count
            // of zero shows the frame was not taken as a request.
            EXPECT_TRUE (device.handleMessage (hex (message)).empty()) << what;
            EXPECT_EQ (device.getRecognisedRequestCount(), 0) << what;
        }
    }

    //==============================================================================
    /** F0 42 40 00 hi lo 00 1F fn arg F7 */
    MidiMessage firstGenerationRequest (int family, int function, int argument = 0)
    {
        // The channel byte is fixed at 40 (channel 0) and the sub byte at 00. hi is family >> 8
        // and lo is family & 0x7f, so family 0x104 gives 01 04. The argument byte is always
        // present; it is 0 when the function takes none.
        return { 0xf0, 0x42, 0x40, 0x00, static_cast<std::uint8_t> (family >> 8), static_cast<std::uint8_t> (family & 0x7f),
                 0x00, 0x1f, static_cast<std::uint8_t> (function), static_cast<std::uint8_t> (argument), 0xf7 };
    }

    /** F0 42 40 00 hi lo 01 00 00 fn F7, or with an argument 02 00 00 fn arg F7. */
    MidiMessage secondGenerationRequest (int family, int function, int argument = -1)
    {
        // The length byte counts the function byte and the argument byte: 01 without an argument,
        // 02 with one. For example, family 0x136, function 0x14 and argument 2 give F0 42 40 00 01
        // 36 02 00 00 14 02 F7.
        MidiMessage request { 0xf0, 0x42, 0x40, 0x00, static_cast<std::uint8_t> (family >> 8),
                              static_cast<std::uint8_t> (family & 0x7f), argument < 0 ? std::uint8_t (1) : std::uint8_t (2),
                              0x00, 0x00, static_cast<std::uint8_t> (function) };

        if (argument >= 0)
            request.push_back (static_cast<std::uint8_t> (argument));

        request.push_back (0xf7);
        return request;
    }

    MidiMessage request (const emulator::ModelInfo& model, int function, int argument)
    {
        // Only write (0x11) and scene change (0x14) carry the argument. Any other function goes
        // out with a 0 argument in the first generation, or with no argument byte in the second.
        const bool withArgument = function == 0x11 || function == 0x14;

        if (model.generation == emulator::ProtocolGeneration::second)
            return secondGenerationRequest (model.familyId, function, withArgument ? argument : -1);

        return firstGenerationRequest (model.familyId, function, withArgument ? argument : 0);
    }

    TEST (ControllerProtocol, EveryControllerKeepsItsScenesAndGlobalData)
    {
        // Frame sizes from the packed sizes: P + 11 with the one-byte length,
        // P + 14 with the four-byte one (first generation), P + 11 (second).
        struct Case
        {
            const char* code;
            int scenes;
            std::size_t sceneDump;
            std::size_t globalDump;
        };
        // Sizes traced through the packing. Q2010's 256-byte scene is 36 full groups of seven plus
        // a group of four, packing to 36 x 8 + 5 = 293 bytes, plus 14 frame bytes = 307. Q2110's
        // 240 bytes pack to 34 x 8 + 3 = 275, plus 11 = 286. A global size of 0 means the global
        // request must be refused.
        const Case cases[] = {
            { "Q2010", 1, 307, 0 },
            { "Q2020", 4, 289, 85 },
            { "Q2030", 4, 307, 0 },
            { "Q2040", 1, 307, 0 },
            { "Q2050", 1, 85, 0 },
            { "Q2060", 4, 122, 65 },
            { "Q2070", 1, 402, 0 },
            { "Q2080", 1, 307, 0 },
            { "Q2090", 16, 746, 112 },
            { "Q2100", 16, 746, 130 },
            { "Q2110", 8, 286, 158 },
            { "Q2120", 5, 651, 158 },
            { "Q2130", 1, 307, 0 },
            { "Q2140", 1, 307, 0 },
        };

        for (const auto& [code, scenes, sceneDump, globalDump] : cases)
        {
            const auto settings = deviceOf (code);
            const auto& model = settings.model;
            DeviceEmulator device (settings);

            // Scenes are numbered from 0, so scenes - 1 is the last one that exists and scenes is
            // one past it. Both requests go to the same device before any assertion.
            auto acknowledge = askOnce (device, request (model, 0x14, scenes - 1));
            auto refusal = askOnce (device, request (model, 0x14, scenes));
            ASSERT_GE (acknowledge.size(), 3u);
            ASSERT_GE (refusal.size(), 3u);
            // The function byte sits just before F7, hence size() - 2. The size assertions above
            // guarantee that index exists.
            EXPECT_EQ (acknowledge[acknowledge.size() - 2], 0x23) << code << " has scene " << scenes - 1;
            EXPECT_EQ (refusal[refusal.size() - 2], 0x24) << code << " has no scene " << scenes;

            // A scene dump is asked with argument 0, so the request helper sends it as 1F 10 00
            // (first generation) or 01 00 00 10 (second).
            EXPECT_EQ (askOnce (device, request (model, 0x10, 0)).size(), sceneDump) << code;

            const auto global = askOnce (device, request (model, 0x0e, 0));

            // A model without global data answers the global request with a 24 refusal rather than
            // staying silent.
            if (globalDump == 0)
            {
                ASSERT_GE (global.size(), 3u);
                EXPECT_EQ (global[global.size() - 2], 0x24) << code << " has no global data";
            }
            else
            {
                EXPECT_EQ (global.size(), globalDump) << code;
            }
        }
    }

    TEST (ControllerProtocol, DumpFramesOfBothGenerationsAndBothLengthForms)
    {
        struct Case
        {
            const char* what;
            DeviceSettings settings;
            const char* request;
            std::size_t size;
            const char* head;
        };
        // Two length forms. After the 7F marker, the four-byte form 7F 02 02 26 reads as 2 x 128 +
        // 38 = 294: 293 packed bytes plus the function byte 40. The one-byte form 4B is 75:
        // Q2050's 74 packed bytes plus the function byte. Second generation puts a three-byte
        // length, low byte first, right after the family: 14 02 00 is 20 + 2 x 128 = 276. 40 marks
        // a scene dump and 51 a global dump.
        const Case cases[] = {
            { "four-byte length", deviceOf ("Q2010"),
              "F0 42 40 00 01 02 00 1F 10 00 F7", 307, "F0 42 40 00 01 02 00 7F 7F 02 02 26 40" },
            { "one-byte length", deviceOf ("Q2050", [] (auto& s) { s.memberCode = 1; }),
              "F0 42 40 00 01 11 01 1F 10 00 F7", 85, "F0 42 40 00 01 11 01 7F 4B 40" },
            { "one-byte length, global", deviceOf ("Q2060"),
              "F0 42 40 00 01 12 00 1F 0E 00 F7", 65, "F0 42 40 00 01 12 00 7F 37 51" },
            { "one-byte length, 97-byte scene", deviceOf ("Q2060"),
              "F0 42 40 00 01 12 00 1F 10 00 F7", 122, "F0 42 40 00 01 12 00 7F 70 40" },
            { "four-byte length, 640-byte scene", deviceOf ("Q2090"),
              "F0 42 40 00 01 1C 00 1F 10 00 F7", 746, "F0 42 40 00 01 1C 00 7F 7F 02 05 5D 40" },
            { "channel in byte 2", deviceOf ("Q2020", [] (auto& s) { s.channel = 3; }),
              "F0 42 43 00 01 03 00 1F 0E 00 F7", 85, "F0 42 43 00 01 03 00 7F 4B 51" },
            { "2G scene", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 01 00 00 10 F7", 286, "F0 42 40 00 01 36 14 02 00 40" },
            { "2G global", deviceOf ("Q2110"),
              "F0 42 40 00 01 36 01 00 00 0E F7", 158, "F0 42 40 00 01 36 14 01 00 51" },
            { "2G 560-byte scene", deviceOf ("Q2120"),
              "F0 42 40 00 01 37 01 00 00 10 F7", 651, "F0 42 40 00 01 37 01 05 00 40" },
        };

        for (const auto& [what, settings, requestText, size, head] : cases)
        {
            DeviceEmulator device (settings);
            // askOnce sends the hex request and returns the device's single reply for the size,
            // head and F7 checks below.
            const auto dump = askOnce (device, hex (requestText));
            const auto expectedHead = hex (head);

            // The size is asserted, not expected, because the head comparison below reads
            // expectedHead.size() bytes from the start of the dump.
            ASSERT_EQ (dump.size(), size) << what;
            EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + static_cast<std::ptrdiff_t> (expectedHead.size()))),
                       emulator::toHexString (expectedHead))
                << what;
            EXPECT_EQ (dump.back(), 0xf7) << what;
        }
    }

    TEST (ControllerProtocol, Q2010DumpCarriesTheFactoryImage)
    {
        // Factory image: channels 0, pitch-bend speed 2, transpose 64, curve 1,
        // constant velocity 100; the Mod key block 1 1 0 0 127 at 16; key k at
        // 24 + 8k with 1 n 0 0 127, n = 14 + k for keys 0-17, then 80 81 82 83 85
        // 86 87; all else 0.
        std::vector<std::uint8_t> image (256, 0);
        image[2] = 2;
        image[8] = 64;
        image[9] = 1;
        image[10] = 100;
        const int numbers[] = { 1, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                80, 81, 82, 83, 85, 86, 87 };

        // Block 0 is the Mod key at offset 16. Block b from 1 on sits at 24 + 8(b - 1), so block
        // 25 starts at 216 and the blocks end at 224. numbers[0] is the Mod key's 1, followed by
        // 14-31 for keys 0-17 and then the seven higher numbers, 26 entries in all.
        for (int block = 0; block < 26; ++block)
        {
            const auto offset = static_cast<std::size_t> (block == 0 ? 16 : 24 + 8 * (block - 1));
            image[offset] = 1;
            image[offset + 1] = static_cast<std::uint8_t> (numbers[block]);
            image[offset + 4] = 127;
        }

        DeviceEmulator device (deviceOf ("Q2010"));
        EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::scene (0)), image);

        // No byte of the image has bit 7 set, so every packed group is a zero
        // header and seven image bytes.
        const auto dump = askOnce (device, hex ("F0 42 40 00 01 02 00 1F 10 00 F7"));
        ASSERT_EQ (dump.size(), 307u);
        // Packed data starts after the 13-byte head (F0 through the function byte 40) and stops
        // before F7, which leaves 293 bytes.
        const MidiMessage data (dump.begin() + 13, dump.end() - 1);

        for (std::size_t i = 0; i < image.size(); ++i)
        {
            // Group g of seven image bytes takes data[8g] for its header and data[8g + 1 .. 8g +
            // 7] for its bytes. For example, image byte 10 is group 1, position 3, so it is
            // data[12]. The last group holds only bytes 252-255, at data[289..292].
            EXPECT_EQ (data[(i / 7) * 8], 0) << "header of group " << i / 7;
            EXPECT_EQ (data[(i / 7) * 8 + 1 + i % 7], image[i]) << "image byte " << i;
        }
    }

    TEST (ControllerProtocol, Q2080StartsErasedBesidesItsSettingsAndAnswersWithItsMemberCode)
    {
        // The factory scene as the model tests type it out: FF but for the
        // settings.
        const auto& image = model_fixture::factoryScene ("Q2080");
        ASSERT_EQ (image.size(), 256u);

        DeviceEmulator dunmar (deviceOf ("Q2080", [] (auto& s) { s.memberCode = 2; }));
        // The member code changes only the replies, not the factory memory compared here.
        EXPECT_EQ (*dunmar.getMemory().findBlock (emulator::controllerBlocks::scene (0)), image);

        // Asked with its member code 2 as sub byte, it answers with it; the
        // first groups pack 00 FF FF FF FF FF FF and FF 40 03 64 FF FF FF.
        const auto dump = askOnce (dunmar, hex ("F0 42 40 00 01 0B 02 1F 10 00 F7"));
        ASSERT_EQ (dump.size(), 307u);
        // In a group header, bit n says that byte n of the group had bit 7 set and is sent as its
        // low seven bits. The group 00 FF FF FF FF FF FF gets header 7E (bits 1-6) followed by 00
        // and six 7F. The group FF 40 03 64 FF FF FF gets header 71 (bits 0, 4, 5, 6). The 29
        // bytes are the 13-byte head and those two 8-byte groups.
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + 29)),
                   "F0 42 40 00 01 0B 02 7F 7F 02 02 26 40 7E 00 7F 7F 7F 7F 7F 7F 71 7F 40 03 64 7F 7F 7F");
    }

    TEST (ControllerProtocol, TheWirelessKeyboardsPlayTheirFactorySceneUnderTheirMemberCode)
    {
        struct Case
        {
            const char* code;
            int channel; // 0-15
            const char* request;
            std::size_t group; // a group of seven bytes and its packed form
            const char* packed;
        };
        // Q2130 member 0x0102: the first groups pack 00 FF x 6 and FF 40 03
        // 64 FF FF FF. Q2140 member 0x0105 on channel 3 (nibble 2): bytes 133-139
        // (FF FF FF 00 B0 04 FF, the clock and the tempo) pack to 57 7F 7F 7F
        // 00 30 04 7F.
        const Case cases[] {
            { "Q2130", 0, "F0 42 40 00 01 38 02 1F 10 00 F7", 0, "7E 00 7F 7F 7F 7F 7F 7F 71 7F 40 03 64 7F 7F 7F" },
            { "Q2140", 2, "F0 42 42 00 01 39 05 1F 10 00 F7", 19, "57 7F 7F 7F 00 30 04 7F" },
        };
        // Group 19 covers image bytes 133-139 (19 x 7 = 133) and starts at 13 + 8 x 19 = 165 in
        // the dump. Its header 57 sets bits 0, 1, 2, 4 and 6, for the three FF bytes, the B0 and
        // the last FF.
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.code);
            const auto& image = model_fixture::factoryScene (c.code);
            ASSERT_EQ (image.size(), 256u);

            DeviceEmulator device (deviceOf (c.code, [&c] (auto& s) {
                // The member codes 0x0102 and 0x0105 put 02 and 05 in the sub byte. Channel 2
                // makes byte 2 of both frames 42.
                s.memberCode = std::string (c.code) == "Q2130" ? 0x0102 : 0x0105;
                s.channel = c.channel;
            }));
            EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::scene (0)), image);

            const auto dump = askOnce (device, hex (c.request));
            ASSERT_EQ (dump.size(), 307u);
            // The sub byte is the member code's low byte, the channel's nibble in byte 2.
            auto header = hex (c.request);
            // The first seven bytes of the reply must match the request's: F0 42, the same channel
            // nibble, 00, the family and the member code in the sub byte.
            EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + 7)),
                       emulator::toHexString (MidiMessage (header.begin(), header.begin() + 7)));
            const auto packed = hex (c.packed);
            const auto from = dump.begin() + 13 + (std::ptrdiff_t) (8 * c.group);
            EXPECT_EQ (emulator::toHexString (MidiMessage (from, from + (std::ptrdiff_t) packed.size())), c.packed);
        }
    }

    TEST (ControllerProtocol, Q2070PlaysItsDefaultSceneAndAnswersTheModeRequest)
    {
        const auto& image = model_fixture::factoryScene ("Q2070");
        ASSERT_EQ (image.size(), 339u);

        DeviceEmulator sarnek2 (deviceOf ("Q2070"));
        EXPECT_EQ (*sarnek2.getMemory().findBlock (emulator::controllerBlocks::scene (0)), image);

        // Mode 0: the editor may go on.
        EXPECT_EQ (emulator::toHexString (MidiMessage (askOnce (sarnek2, hex ("F0 42 40 00 01 13 00 1F 12 00 F7")))),
                   "F0 42 40 00 01 13 00 5F 42 00 F7");

        // 402 bytes: family 00 01 13, sub 00, long length 7F 02 03 05 (388
        // packed bytes and the function byte), function 40; the first groups
        // 00 00 00 10 01 00 00 and 00 7F 00 01 00 10 00 below 80 (header 00);
        // bytes 315-321 (00 7F 00 7F 7F 7F 7F) at 13 + 45 x 8; the last group
        // of three zeros and F7.
        const auto dump = askOnce (sarnek2, hex ("F0 42 40 00 01 13 00 1F 10 00 F7"));
        // 339 bytes are 48 groups of seven plus three bytes, so they pack to 48 x 8 + 4 = 388, and
        // 13 + 388 + F7 = 402. Image bytes 315-321 are group 45, which starts at 13 + 45 x 8 =
        // 373. The last group, a header and three zeros, sits before F7, hence end() - 5.
        ASSERT_EQ (dump.size(), 402u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + 29)),
                   "F0 42 40 00 01 13 00 7F 7F 02 03 05 40 00 00 00 00 10 01 00 00 00 00 7F 00 01 00 10 00");
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin() + 373, dump.begin() + 381)), "00 00 7F 00 7F 7F 7F 7F");
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.end() - 5, dump.end())), "00 00 00 00 F7");
    }

    TEST (ControllerProtocol, Q2030ScenesLeaveTheFactoryAlike)
    {
        // The factory scene as the model tests type it out; no byte of it
        // reaches 0x80, so each packed group is a zero byte and seven bytes
        // as they are: the name's blanks, channel 0, three reserved zeros,
        // then group 1's channel 16 ("Scene") and its slider 1, CC 2, 0, 127.
        const auto& image = model_fixture::factoryScene ("Q2030");
        ASSERT_EQ (image.size(), 256u);

        DeviceEmulator sarnek (deviceOf ("Q2030"));
        // All four scenes start as copies of the same factory image.
        for (int scene = 0; scene < 4; ++scene)
            EXPECT_EQ (*sarnek.getMemory().findBlock (emulator::controllerBlocks::scene (scene)), image) << "scene " << scene;

        const auto dump = askOnce (sarnek, hex ("F0 42 40 00 01 04 00 1F 10 00 F7"));
        ASSERT_EQ (dump.size(), 307u);
        // 37 bytes: the 13-byte head and the first three packed groups, each with a zero header.
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + 37)),
                   "F0 42 40 00 01 04 00 7F 7F 02 02 26 40 "
                   "00 20 20 20 20 20 20 20 00 20 20 20 20 20 00 00 00 00 00 10 01 02 00 7F");
    }

    TEST (ControllerProtocol, Q2040AndQ2050StartErasedBesidesTheirSettings)
    {
        // Q2040: the factory scene as the model tests type it out, FF but
        // for the settings and the wheel.
        const auto& q2040 = model_fixture::factoryScene ("Q2040");
        ASSERT_EQ (q2040.size(), 256u);

        DeviceEmulator dunmar (deviceOf ("Q2040"));
        EXPECT_EQ (*dunmar.getMemory().findBlock (emulator::controllerBlocks::scene (0)), q2040);

        // Q2050's 64 bytes go out whole, packed by hand: channel 0, bend
        // response 2, transpose 64, curve 1, constant velocity 127, the Mod
        // button 1 1 0 0 127 2 at 16 and the Sustain button 1 64 0 0 127 0
        // at 24, FF elsewhere.
        DeviceEmulator brasko2 (deviceOf ("Q2050", [] (auto& s) { s.memberCode = 1; }));
        // 64 bytes are nine groups of seven plus one byte, packing to 9 x 8 + 2 = 74. The length
        // 4B = 75 adds the function byte, and 10 + 74 + F7 = 85 bytes in all. The sub byte 01 is
        // the member code set above.
        const auto dump = askOnce (brasko2, hex ("F0 42 40 00 01 11 01 1F 10 00 F7"));
        EXPECT_EQ (emulator::toHexString (dump),
                   "F0 42 40 00 01 11 01 7F 4B 40 "
                   "7A 00 7F 02 7F 7F 7F 7F 71 7F 40 01 7F 7F 7F 7F 03 7F 7F 01 01 00 00 7F "
                   "06 02 7F 7F 01 40 00 00 7C 7F 00 7F 7F 7F 7F 7F "
                   "7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F "
                   "01 7F F7");
    }

    TEST (ControllerProtocol, Q2020GlobalDumpCarriesTheFactoryGlobalData)
    {
        // 0, 1, 127 and 61 zeros: one packed group 00 00 01 7F 00 00 00 00, then
        // eight groups of a zero header and seven zeros, then 00 00.
        DeviceEmulator device (deviceOf ("Q2020"));
        const auto dump = askOnce (device, hex ("F0 42 40 00 01 03 00 1F 0E 00 F7"));

        auto expected = hex ("F0 42 40 00 01 03 00 7F 4B 51 00 00 01 7F 00 00 00 00");
        // After the first group, the remaining 61 zeros are eight groups of a zero header and
        // seven zeros (64 bytes), then a last group of a header and one zero (2 bytes). Adding the
        // 10-byte head, the first 8-byte group and F7 gives 85.
        expected.insert (expected.end(), 8 * 8 + 2, 0x00);
        expected.push_back (0xf7);
        EXPECT_EQ (emulator::toHexString (dump), emulator::toHexString (expected));
    }

    TEST (ControllerProtocol, Q2020ScenesLeaveTheFactoryAlike)
    {
        // Twelve blanks, four zeros; the X-Y pad: channel 16 (global), X pitch
        // bend (2) with CC 0 normal, Y CC (1) with CC 1 normal, touch off with
        // CC 16, off 0, on 127, attack and release 0; three zeros; then pad p
        // at 32 + 16p: 16, 2 (note), its note, seven times 128, momentary,
        // off 0, on 127, roll/flam 1, two zeros; sixteen zeros at the end.
        auto image = hex ("20 20 20 20 20 20 20 20 20 20 20 20 00 00 00 00 "
                          "10 02 00 00 01 01 00 00 10 00 7F 00 00 00 00 00");
        // Each pad adds 16 bytes. The 32 head bytes, twelve pads (192 bytes) and the 16 closing
        // zeros make 240. The 80 bytes have bit 7 set, unlike any byte of Q2030's image.
        for (const char* note : { "27", "30", "2D", "2B", "33", "31", "24", "26", "28", "2A", "2C", "2E" })
            image = concat ({ image, hex (std::string ("10 02 ") + note + " 80 80 80 80 80 80 80 00 00 7F 01 00 00") });
        image = concat ({ image, MidiMessage (16, 0) });
        ASSERT_EQ (image.size(), 240u);

        DeviceEmulator device (deviceOf ("Q2020"));
        for (int scene = 0; scene < 4; ++scene)
            EXPECT_EQ (emulator::toHexString (*device.getMemory().findBlock (emulator::controllerBlocks::scene (scene))),
                       emulator::toHexString (image))
                << "scene " << scene;
        // The edit buffer also starts as a copy of the factory scene, not just the four stored
        // scenes.
        EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::editBuffer), image);
    }

    TEST (ControllerProtocol, Q2060LeavesTheFactoryWithItsPadsAndGlobalData)
    {
        // The global image: 00 01 64 04 B0 00 00 | 01 01 00 FF 01 02 00 |
        // 10 01 10 00 7F FF FF | 64 01 02 00 10 FF 02 | FF FF 0C 00 01 02 03 |
        // 04 .. 0A | 0B FF FF FF FF, each group after its bit-7 byte; 54
        // packed bytes, LEN 55 = 37.
        DeviceEmulator tolvin (deviceOf ("Q2060"));
        // In the first group, the header 10 sets only bit 4, for the B0 byte, which goes out as
        // 30. The length 37 = 55 counts 54 packed bytes plus the function byte 51.
        EXPECT_EQ (emulator::toHexString (askOnce (tolvin, hex ("F0 42 40 00 01 12 00 1F 0E 00 F7"))),
                   "F0 42 40 00 01 12 00 7F 37 51 "
                   "10 00 01 64 04 30 00 00 08 01 01 00 7F 01 02 00 60 10 01 10 00 7F 7F 7F "
                   "20 64 01 02 00 10 7F 02 03 7F 7F 0C 00 01 02 03 00 04 05 06 07 08 09 0A "
                   "1E 0B 7F 7F 7F 7F F7");

        // Pad p: 48, its note (37 + 2p in the upper row, 36 + 2(p - 8) in the
        // lower one), 80 80 80, 10; byte 96 is 0. Every scene alike.
        auto image = hex ("");
        // Pad 0 gets note 37 (25 hex), pad 7 gets 51, pad 8 gets 36 and pad 15 gets 50. Sixteen
        // pads of six bytes plus the closing 0 make 97.
        for (int pad = 0; pad < 16; ++pad)
            image = concat ({ image, MidiMessage { 0x48, static_cast<std::uint8_t> (pad < 8 ? 37 + 2 * pad : 36 + 2 * (pad - 8)), 0x80, 0x80, 0x80, 0x10 } });
        image.push_back (0);
        ASSERT_EQ (image.size(), 97u);
        for (int scene = 0; scene < 4; ++scene)
            EXPECT_EQ (*tolvin.getMemory().findBlock (emulator::controllerBlocks::scene (scene)), image) << "scene " << scene;

        // 97 bytes pack to 13 x 8 + 7 = 111, LEN 112 = 70; the first groups
        // are 48 25 80 80 80 10 48 and 27 80 80 80 10 48 29.
        const auto dump = askOnce (tolvin, hex ("F0 42 40 00 01 12 00 1F 10 00 F7"));
        ASSERT_EQ (dump.size(), 122u);
        // The header 1C sets bits 2, 3 and 4, the three 80 bytes of the first pad, which go out as
        // 00.
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + 26)),
                   "F0 42 40 00 01 12 00 7F 70 40 1C 48 25 00 00 00 10 48 0E 27 00 00 00 10 48 29");
    }

    TEST (ControllerProtocol, Q2090LeavesTheFactoryWithSixteenEqualScenesAndItsGlobalData)
    {
        DeviceEmulator wexlo (deviceOf ("Q2090"));

        // 88 global bytes pack to 12 x 8 + 5 = 101, LEN 102 = 66; the first
        // groups are 00 FF FF FF FF FF FF and FF 03 64 01 64 64 FF.
        const auto global = askOnce (wexlo, hex ("F0 42 40 00 01 1C 00 1F 0E 00 F7"));
        // 10-byte head + 101 packed bytes + F7 = 112.
        ASSERT_EQ (global.size(), 112u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (global.begin(), global.begin() + 26)),
                   "F0 42 40 00 01 1C 00 7F 66 51 7E 00 7F 7F 7F 7F 7F 7F 41 7F 03 64 01 64 64 7F");
        EXPECT_EQ (global.back(), 0xf7);

        // The scene starts with the name (12 x 00), the target DAW 00, FF FF
        // FF, the keys 10 01, FF FF, the wheel 01 01 00 7F and pad 1 of bank
        // A 10 01 25 FF FF FF 00 01; 640 bytes pack to 732, LEN 733 = 7F 02
        // 05 5D. Every scene alike.
        const auto scene = askOnce (wexlo, hex ("F0 42 40 00 01 1C 00 1F 10 00 F7"));
        ASSERT_EQ (scene.size(), 746u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (scene.begin(), scene.begin() + 37)),
                   "F0 42 40 00 01 1C 00 7F 7F 02 05 5D 40 "
                   "00 00 00 00 00 00 00 00 40 00 00 00 00 00 00 7F 33 7F 7F 10 01 7F 7F 01");
        const auto* first = wexlo.getMemory().findBlock (emulator::controllerBlocks::scene (0));
        ASSERT_NE (first, nullptr);
        // Every later scene is compared with scene 0 as it stands, rather than with a typed-out
        // image.
        for (int index = 1; index < 16; ++index)
            EXPECT_EQ (*wexlo.getMemory().findBlock (emulator::controllerBlocks::scene (index)), *first) << "scene " << index;
    }

    TEST (ControllerProtocol, Q2110LeavesTheFactoryWithItsScenesAndGlobalData)
    {
        // The scene: eleven blanks and 00, FF FF FF FF, the keyboard on the
        // global channel (10), ...; 240 bytes pack to 275, LEN 276 = 14 02 00.
        // Its first groups: 00 | 20 x 7, 60 | 20 20 20 20 00 7F 7F.
        DeviceEmulator studio (deviceOf ("Q2110"));
        const auto scene = askOnce (studio, hex ("F0 42 40 00 01 36 01 00 00 10 F7"));
        // 10-byte head + 275 packed bytes + F7 = 286.
        ASSERT_EQ (scene.size(), 286u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (scene.begin(), scene.begin() + 26)),
                   "F0 42 40 00 01 36 14 02 00 40 00 20 20 20 20 20 20 20 60 20 20 20 20 00 7F 7F");
        EXPECT_EQ (scene.back(), 0xf7);

        const auto* image = studio.getMemory().findBlock (emulator::controllerBlocks::scene (0));
        ASSERT_NE (image, nullptr);
        ASSERT_EQ (image->size(), 240u);
        // Reads image bytes [from, from + count) as hex text. The ASSERT on the size above keeps
        // every range here inside the 240 bytes.
        const auto bytesAt = [image] (std::size_t from, std::size_t count) {
            return emulator::toHexString (MidiMessage (image->begin() + (std::ptrdiff_t) from, image->begin() + (std::ptrdiff_t) (from + count)));
        };
        EXPECT_EQ (bytesAt (12, 5), "FF FF FF FF 10");
        EXPECT_EQ (bytesAt (32, 16), "10 00 2B FF FF FF 00 FF 10 00 30 FF FF FF 00 FF");
        EXPECT_EQ (bytesAt (104, 8), "10 00 14 00 7F FF FF FF");
        EXPECT_EQ (bytesAt (168, 13), "10 01 12 00 7F 00 10 00 7F 00 11 00 7F");
        EXPECT_EQ (bytesAt (184, 4), "00 01 00 7F");
        EXPECT_EQ (bytesAt (192, 5), "10 00 13 00 7F");
        EXPECT_EQ (bytesAt (200, 6), "10 00 40 00 7F 00");
        // Everything from byte 206 to the end is FF.
        EXPECT_TRUE (std::all_of (image->begin() + 206, image->end(), [] (auto byte) { return byte == 0xff; }));

        // The global data: 128 bytes pack to 147, LEN 148 = 14 01 00; its
        // first groups 7C | 00 00 7F 7F 7F 7F 7F and 01 | 7F "Brasko".
        const auto global = askOnce (studio, hex ("F0 42 40 00 01 36 01 00 00 0E F7"));
        // 128 bytes are 18 groups of seven plus two bytes, packing to 18 x 8 + 3 = 147. 10 + 147 +
        // F7 = 158.
        ASSERT_EQ (global.size(), 158u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (global.begin(), global.begin() + 26)),
                   "F0 42 40 00 01 36 14 01 00 51 7C 00 00 7F 7F 7F 7F 7F 01 7F 42 72 61 73 6B 6F");
    }

    TEST (ControllerProtocol, Q2120PlaysItsFactoryScenesAndGlobalData)
    {
        // Only the first 16 hex digits of the SHA-256 are compared. They still pin the whole 651-
        // or 158-byte frame without typing it out.
        const auto sha256 = [] (const MidiMessage& bytes) {
            return juce::SHA256 (bytes.data(), bytes.size()).toHexString().toStdString();
        };

        // The images as the model tests type them out; five scenes alike.
        DeviceEmulator sarnek (deviceOf ("Q2120"));
        const auto& memory = sarnek.getMemory();
        for (int scene = 0; scene < 5; ++scene)
            EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::scene (scene)), model_fixture::factoryScene ("Q2120")) << "scene " << scene;
        // The global block, like the five scenes, must equal the fixture's typed image.
        EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::global), model_fixture::factoryGlobal ("Q2120"));

        // 560 bytes pack to 640, LEN 641 = 01 05 00; the first groups are
        // eleven blanks, 00, LED mode 00 and FF FF FF.
        const auto scene = askOnce (sarnek, hex ("F0 42 40 00 01 37 01 00 00 10 F7"));
        // 560 bytes are exactly 80 groups, which pack to 640. The length 641 is 01 05 00 (1 + 5 x
        // 128), and 10 + 640 + F7 = 651.
        ASSERT_EQ (scene.size(), 651u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (scene.begin(), scene.begin() + 26)),
                   "F0 42 40 00 01 37 01 05 00 40 00 20 20 20 20 20 20 20 40 20 20 20 20 00 00 7F");
        EXPECT_EQ (sha256 (scene).substr (0, 16), "4684916b5773f879");

        // 128 bytes pack to 147, LEN 148 = 14 01 00; channel, mode, battery,
        // scrub, FF x 4, then the name.
        const auto global = askOnce (sarnek, hex ("F0 42 40 00 01 37 01 00 00 0E F7"));
        ASSERT_EQ (global.size(), 158u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (global.begin(), global.begin() + 26)),
                   "F0 42 40 00 01 37 14 01 00 51 70 00 00 00 00 7F 7F 7F 01 7F 53 61 72 6E 65 6B");
        EXPECT_EQ (sha256 (global).substr (0, 16), "e56c2c2340a5d68e");

        // On channel 6 the device asks and answers with nibble 5; scene 4
        // (the fifth) is the last it writes.
        DeviceEmulator onSix (deviceOf ("Q2120", [] (auto& s) { s.channel = 5; }));
        // Channel 5 makes byte 2 45 in both the request and the reply. A write to scene 4 succeeds
        // (21) and a write to scene 5 fails (22), because the five scenes are numbered 0-4.
        EXPECT_EQ (emulator::toHexString (askOnce (onSix, hex ("F0 42 45 00 01 37 02 00 00 11 04 F7"))),
                   "F0 42 45 00 01 37 01 00 00 21 F7");
        EXPECT_EQ (emulator::toHexString (askOnce (onSix, hex ("F0 42 45 00 01 37 02 00 00 11 05 F7"))),
                   "F0 42 45 00 01 37 01 00 00 22 F7");
        EXPECT_EQ (askOnce (onSix, hex ("F0 42 45 00 01 37 01 00 00 0E F7")).size(), 158u);
    }

    TEST (ControllerProtocol, CutDumpsKeepTheirLengthFieldAndEnd)
    {
        // The global dump of 85 bytes loses 16 bytes before its F7; short
        // replies stay whole.
        DeviceEmulator device (deviceOf ("Q2020", [] (DeviceSettings& s) { s.faults.dumpBytesDropped = 16; }));
        const auto dump = askOnce (device, hex ("F0 42 40 00 01 03 00 1F 0E 00 F7"));
        // 85 - 16 = 69 bytes. The drop removes data bytes only: the 10-byte head and the closing
        // F7 are kept, so the length field no longer agrees with the data.
        ASSERT_EQ (dump.size(), 85u - 16u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (dump.begin(), dump.begin() + 10)), "F0 42 40 00 01 03 00 7F 4B 51");
        EXPECT_EQ (dump.back(), 0xf7);

        // A short reply loses nothing under the same fault.
        EXPECT_EQ (emulator::toHexString (askOnce (device, hex ("F0 42 40 00 01 03 00 1F 14 01 F7"))),
                   "F0 42 40 00 01 03 00 5F 23 F7");
    }

    TEST (ControllerProtocol, Q2100PlaysItsFactoryScenesAndGlobalData)
    {
        const auto sha256 = [] (const MidiMessage& bytes) {
            return juce::SHA256 (bytes.data(), bytes.size()).toHexString().toStdString();
        };

        DeviceEmulator qnWexlo (deviceOf ("Q2100"));
        const auto& memory = qnWexlo.getMemory();
        for (int scene = 0; scene < 16; ++scene)
            EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::scene (scene)), model_fixture::factoryScene ("Q2100")) << "scene " << scene;
        // Like Q2020, the edit buffer also holds the factory scene.
        EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::editBuffer), model_fixture::factoryScene ("Q2100"));
        EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::global), model_fixture::factoryGlobal ("Q2100"));

        // The Q2090's head with family 27 01; 640 bytes pack to 732, LEN 733.
        const auto scene = askOnce (qnWexlo, hex ("F0 42 40 00 01 27 00 1F 10 00 F7"));
        ASSERT_EQ (scene.size(), 746u);
        // Same head as Q2090's apart from the family: length 7F 02 05 5D = 5 x 128 + 93 = 733.
        EXPECT_EQ (emulator::toHexString (MidiMessage (scene.begin(), scene.begin() + 13)), "F0 42 40 00 01 27 00 7F 7F 02 05 5D 40");
        EXPECT_EQ (sha256 (scene).substr (0, 16), "ca6e2f43f0d2a266");

        // 104 global bytes pack to 14 x 8 + 7 = 119, LEN 120 = 78; the first
        // groups are 00 FF FF FF FF FF FF and FF 03 64 01 64 64 FF.
        const auto global = askOnce (qnWexlo, hex ("F0 42 40 00 01 27 00 1F 0E 00 F7"));
        // 104 bytes are 14 groups of seven plus six bytes, packing to 14 x 8 + 7 = 119. The length
        // 78 = 120 adds the function byte, and 10 + 119 + F7 = 130.
        ASSERT_EQ (global.size(), 130u);
        EXPECT_EQ (emulator::toHexString (MidiMessage (global.begin(), global.begin() + 26)),
                   "F0 42 40 00 01 27 00 7F 78 51 7E 00 7F 7F 7F 7F 7F 7F 41 7F 03 64 01 64 64 7F");
        EXPECT_EQ (global.back(), 0xf7);
    }

    TEST (ControllerProtocol, EveryModelPlaysTheFactoryImagesOfTheFactTable)
    {
        // The emulator's images and the fact table's are typed apart: a
        // model the emulator has no real image for would play a pattern.
        for (const auto& facts : model_fixture::allModelFacts())
        {
            // Names the model in every failure of this iteration.
            SCOPED_TRACE (facts.code);
            const auto model = emulator::findModelByCode (facts.code);
            ASSERT_TRUE (model.has_value()) << "no row in tools/emulator/ModelCatalogue.cpp";
            // Each scene index the fact table lists must build the same image, so a model whose
            // scenes differ from one another would fail here.
            for (int scene = 0; scene < facts.numScenes; ++scene)
                EXPECT_EQ (emulator::makeFactorySceneImage (*model, scene), model_fixture::factoryScene (facts.code))
                    << "scene " << scene << ": tools/emulator/ControllerMemory.cpp against tests/models/fixture/FactoryImages.cpp";
            EXPECT_EQ (emulator::makeFactoryGlobalImage (*model), model_fixture::factoryGlobal (facts.code))
                << "tools/emulator/ControllerMemory.cpp against tests/models/fixture/FactoryImages.cpp";
        }
    }

    TEST (ControllerProtocol, AModelWithoutARealImageStartsWithDistinctScenesThatUseBit7)
    {
        // A stand-in model: every built model plays its real images.
        emulator::ModelInfo standIn { "Q2999", 99, 0x1ff, "Stand-in", emulator::ProtocolGeneration::first, 4, 128, 16 };
        const auto first = emulator::makeFactorySceneImage (standIn, 0);
        const auto second = emulator::makeFactorySceneImage (standIn, 1);
        ASSERT_EQ (first.size(), 128u);
        // Scenes 0 and 1 must differ, and scene 0 must hold at least one byte of 0x80 or above, so
        // that header bits get set when it is packed.
        EXPECT_NE (first, second);
        EXPECT_TRUE (std::any_of (first.begin(), first.end(), [] (auto byte) { return byte >= 0x80; }));
        EXPECT_EQ (emulator::makeFactoryGlobalImage (standIn).size(), 16u);
    }

    //==============================================================================
    TEST (ControllerProtocol, SceneDumpIntoTheEditBufferThenWrite)
    {
        struct Case
        {
            const char* code;
            int scene; // the scene to write
            MidiMessage dump; // 256 or 240 bytes of FF
            const char* acknowledge;
            MidiMessage write, writeComplete, changeToOther, changeToScene, dumpRequest;
        };

        // Each case sends a scene dump whose data decodes to all FF (as the edit-buffer check
        // shows), writes it to c.scene, changes to scene 0, changes back to c.scene and asks for
        // the dump again. The frames use the same heads and length fields as the factory dumps.
        const Case cases[] = {
            { "Q2030", 2,
              concat ({ hex ("F0 42 40 00 01 04 00 7F 7F 02 02 26 40"), packedAllOnes (256), hex ("F7") }),
              "F0 42 40 00 01 04 00 5F 23 F7",
              hex ("F0 42 40 00 01 04 00 1F 11 02 F7"), hex ("F0 42 40 00 01 04 00 5F 21 F7"),
              hex ("F0 42 40 00 01 04 00 1F 14 00 F7"), hex ("F0 42 40 00 01 04 00 1F 14 02 F7"),
              hex ("F0 42 40 00 01 04 00 1F 10 00 F7") },
            { "Q2110", 5,
              concat ({ hex ("F0 42 40 00 01 36 14 02 00 40"), packedAllOnes (240), hex ("F7") }),
              "F0 42 40 00 01 36 01 00 00 23 F7",
              hex ("F0 42 40 00 01 36 02 00 00 11 05 F7"), hex ("F0 42 40 00 01 36 01 00 00 21 F7"),
              hex ("F0 42 40 00 01 36 02 00 00 14 00 F7"), hex ("F0 42 40 00 01 36 02 00 00 14 05 F7"),
              hex ("F0 42 40 00 01 36 01 00 00 10 F7") },
        };

        for (const auto& c : cases)
        {
            DeviceEmulator device (deviceOf (c.code));
            // sceneSize is 256 for Q2030 and 240 for Q2110, matching the dumps' data.
            const auto size = static_cast<std::size_t> (device.getSettings().model.sceneSize);
            const std::vector<std::uint8_t> allOnes (size, 0xff);
            auto& memory = device.getMemory();
            // The stored scene is copied before the dump, so that the check below can show the
            // dump alone changed nothing there.
            const auto storedBefore = *memory.findBlock (emulator::controllerBlocks::scene (c.scene));

            // The dump is acknowledged with the scene-change acknowledge 23, and it lands in the
            // edit buffer.
            EXPECT_EQ (askOnce (device, c.dump), hex (c.acknowledge)) << c.code;
            EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::editBuffer), allOnes) << c.code;
            EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::scene (c.scene)), storedBefore)
                << c.code << ": a dump alone stores nothing";

            // The write function 11 stores the edit buffer into the scene named by its argument
            // and answers 21.
            EXPECT_EQ (askOnce (device, c.write), c.writeComplete) << c.code;
            EXPECT_EQ (*memory.findBlock (emulator::controllerBlocks::scene (c.scene)), allOnes) << c.code;

            // Another scene replaces the edit buffer; coming back loads what was written.
            EXPECT_EQ (askOnce (device, c.changeToOther), hex (c.acknowledge)) << c.code;
            // Scene 0's factory image is not all FF, so the edit buffer must differ once scene 0
            // has loaded.
            EXPECT_NE (*memory.findBlock (emulator::controllerBlocks::editBuffer), allOnes) << c.code;
            EXPECT_EQ (askOnce (device, c.changeToScene), hex (c.acknowledge)) << c.code;
            EXPECT_EQ (memory.getCurrentScene(), c.scene) << c.code;
            // The dump requested after the change equals, byte for byte, the frame sent in, so
            // storing, reloading and packing give back exactly what came in.
            EXPECT_EQ (askOnce (device, c.dumpRequest), c.dump) << c.code;
        }
    }

    TEST (ControllerProtocol, GlobalDumpIsStored)
    {
        struct Case
        {
            const char* code;
            MidiMessage dump;
            const char* acknowledge;
            MidiMessage request;
        };
        // Global dumps are stored straight away and acknowledged with 23; no write step follows.
        // Q2060's 47 bytes pack to 6 x 8 + 6 = 54, so the length 37 = 55.
        const Case cases[] = {
            { "Q2060", concat ({ hex ("F0 42 40 00 01 12 00 7F 37 51"), packedAllOnes (47), hex ("F7") }),
              "F0 42 40 00 01 12 00 5F 23 F7", hex ("F0 42 40 00 01 12 00 1F 0E 00 F7") },
            { "Q2120", concat ({ hex ("F0 42 40 00 01 37 14 01 00 51"), packedAllOnes (128), hex ("F7") }),
              "F0 42 40 00 01 37 01 00 00 23 F7", hex ("F0 42 40 00 01 37 01 00 00 0E F7") },
        };

        for (const auto& [code, dump, acknowledge, globalRequest] : cases)
        {
            DeviceEmulator device (deviceOf (code));
            // After the acknowledge, the global block holds globalSize bytes of FF, and the global
            // request returns the same frame that was sent in.
            EXPECT_EQ (askOnce (device, dump), hex (acknowledge)) << code;

            const auto size = static_cast<std::size_t> (device.getSettings().model.globalSize);
            EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::global), std::vector<std::uint8_t> (size, 0xff));
            EXPECT_EQ (askOnce (device, globalRequest), dump) << code;
        }
    }

    TEST (ControllerProtocol, BrokenDumpsAreRefusedAndChangeNothing)
    {
        // Dropping the last packed byte leaves 292 bytes instead of 293, and 274 instead of 275.
        // The first case's length 02 25 = 293 counts exactly what is sent, yet 292 packed bytes no
        // longer make a 256-byte scene. 13 02 00 = 275 does the same for 2G.
        auto shorter = packedAllOnes (256);
        shorter.pop_back();
        auto shorter2G = packedAllOnes (240);
        shorter2G.pop_back();

        struct Case
        {
            const char* what;
            const char* code;
            MidiMessage dump;
            const char* refusal;
        };
        const Case cases[] = {
            { "one packed byte short, length field agreeing", "Q2010",
              concat ({ hex ("F0 42 40 00 01 02 00 7F 7F 02 02 25 40"), shorter, hex ("F7") }),
              "F0 42 40 00 01 02 00 5F 24 F7" },
            { "length field counting one byte more than sent", "Q2010",
              concat ({ hex ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40"), shorter, hex ("F7") }),
              "F0 42 40 00 01 02 00 5F 24 F7" },
            { "the one-byte form for a 256-byte scene, length disagreeing", "Q2010",
              concat ({ hex ("F0 42 40 00 01 02 00 7F 26 40"), packedAllOnes (256), hex ("F7") }),
              "F0 42 40 00 01 02 00 5F 24 F7" },
            { "global dump to a model without global data", "Q2010",
              concat ({ hex ("F0 42 40 00 01 02 00 7F 37 51"), packedAllOnes (47), hex ("F7") }),
              "F0 42 40 00 01 02 00 5F 24 F7" },
            { "a scene of another model's size", "Q2020",
              concat ({ hex ("F0 42 40 00 01 03 00 7F 7F 02 02 26 40"), packedAllOnes (256), hex ("F7") }),
              "F0 42 40 00 01 03 00 5F 24 F7" },
            { "2G length field disagreeing", "Q2110",
              concat ({ hex ("F0 42 40 00 01 36 14 02 00 40"), shorter2G, hex ("F7") }),
              "F0 42 40 00 01 36 01 00 00 24 F7" },
            { "2G one byte short, length agreeing", "Q2110",
              concat ({ hex ("F0 42 40 00 01 36 13 02 00 40"), shorter2G, hex ("F7") }),
              "F0 42 40 00 01 36 01 00 00 24 F7" },
        };

        for (const auto& [what, code, dump, refusal] : cases)
        {
            DeviceEmulator device (deviceOf (code));
            // A refused dump must leave the edit buffer unchanged and must not create a block, so
            // the block names are compared as well.
            const auto blocksBefore = device.getMemory().getBlockNames();
            const auto editBefore = *device.getMemory().findBlock (emulator::controllerBlocks::editBuffer);

            // Every broken dump is refused with 24 rather than ignored.
            EXPECT_EQ (emulator::toHexString (askOnce (device, dump)), emulator::toHexString (hex (refusal))) << what;
            EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::editBuffer), editBefore) << what;
            EXPECT_EQ (device.getMemory().getBlockNames(), blocksBefore) << what;
        }
    }

    TEST (ControllerProtocol, NakFaultRefusesDumpsWithoutStoringThem)
    {
        DeviceEmulator device (deviceOf ("Q2030", [] (auto& s) { s.faults.negativeAcknowledge = true; }));
        const auto editBefore = *device.getMemory().findBlock (emulator::controllerBlocks::editBuffer);

        EXPECT_EQ (askOnce (device, concat ({ hex ("F0 42 40 00 01 04 00 7F 7F 02 02 26 40"), packedAllOnes (256), hex ("F7") })),
                   hex ("F0 42 40 00 01 04 00 5F 24 F7"));
        // The NAK refusal comes before any data is taken into the edit buffer.
        EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::editBuffer), editBefore);
    }

    TEST (ControllerProtocol, Q2110CalibrationStepsAreAcknowledgedAndKeptUnlessAFaultStopsOne)
    {
        // Channel 4 (nibble 3): F0 42 43 00 01 36 03 00 00 1D 01 s F7, answered
        // F0 42 43 00 01 36 01 00 00 fn F7.
        const auto stepMessage = [] (int s) { return concat ({ hex ("F0 42 43 00 01 36 03 00 00 1D 01"), MidiMessage { (std::uint8_t) s }, hex ("F7") }); };
        const auto acknowledge = hex ("F0 42 43 00 01 36 01 00 00 23 F7");
        const auto refusal = hex ("F0 42 43 00 01 36 01 00 00 24 F7");

        struct Case
        {
            const char* what;
            std::function<void (emulator::FaultSettings&)> fault;
            std::vector<MidiMessage> replies; ///< to steps 1, 2, 3, 4 and 16
            std::vector<std::uint8_t> kept;
        };
        // kept lists the steps that were stored, in order. A refused step (24) and an unanswered
        // one are left out, and the NAK fault stores none.
        const Case cases[] = {
            { "no fault", [] (auto&) {}, { acknowledge, acknowledge, acknowledge, acknowledge, acknowledge }, { 1, 2, 3, 4, 16 } },
            { "the top-left corner refused", [] (auto& f) { f.calibrationRefusedStep = 2; }, { acknowledge, refusal, acknowledge, acknowledge, acknowledge }, { 1, 3, 4, 16 } },
            { "the bottom-right corner unanswered", [] (auto& f) { f.calibrationUnansweredStep = 3; }, { acknowledge, acknowledge, {}, acknowledge, acknowledge }, { 1, 2, 4, 16 } },
            { "every request refused", [] (auto& f) { f.negativeAcknowledge = true; }, { refusal, refusal, refusal, refusal, refusal }, {} },
        };

        for (const auto& [what, fault, replies, kept] : cases)
        {
            SCOPED_TRACE (what);
            DeviceEmulator device (deviceOf ("Q2110", [&] (auto& s) {
                s.channel = 3;
                fault (s.faults);
            }));
            const int steps[] { 1, 2, 3, 4, 16 };
            for (std::size_t i = 0; i < std::size (steps); ++i)
            {
                const auto answer = device.handleMessage (stepMessage (steps[i]));
                // An unanswered step is written as an empty message in replies, and it must
                // produce an empty reply list.
                EXPECT_EQ (describe (answer), replies[i].empty() ? std::string() : describe ({ replies[i] })) << steps[i];
            }
            // All five steps count as recognised, including those that were refused or left
            // unanswered.
            EXPECT_EQ (device.getRecognisedRequestCount(), 5);

            const auto* block = device.getMemory().findBlock (emulator::controllerBlocks::calibrationSteps);
            // A missing block is compared as an empty block, so the NAK case accepts either no
            // block or an empty one.
            EXPECT_EQ (block != nullptr ? *block : emulator::DeviceMemory::Block {}, kept);
        }

        // Another model does not know the step.
        DeviceEmulator q2120 (deviceOf ("Q2120", [] (auto& s) { s.channel = 3; }));
        // Q2120 does not know function 1D at all: no reply and no count, as for any frame meant
        // for another device.
        EXPECT_TRUE (q2120.handleMessage (hex ("F0 42 43 00 01 37 03 00 00 1D 01 02 F7")).empty());
        EXPECT_EQ (q2120.getRecognisedRequestCount(), 0);
    }

    //==============================================================================
    TEST (ControllerProtocol, TransportFaultsSpoilTheControllerRepliesToo)
    {
        const auto sceneChange = hex ("F0 42 40 00 01 02 00 1F 14 00 F7");
        const auto acknowledge = hex ("F0 42 40 00 01 02 00 5F 23 F7");
        const auto sceneChange2G = hex ("F0 42 40 00 01 36 02 00 00 14 00 F7");
        const auto acknowledge2G = hex ("F0 42 40 00 01 36 01 00 00 23 F7");

        struct Case
        {
            const char* what;
            std::function<void (emulator::FaultSettings&)> fault;
            std::vector<MidiMessage> replies, replies2G;
        };
        // lengthDelta -1 drops the byte before F7, which is the function byte 23. +2 inserts two
        // zeros before F7. disconnectAfter 0 answers nothing at all. Each fault spoils both
        // generations the same way.
        const Case cases[] = {
            { "silence", [] (auto& f) { f.silence = true; }, {}, {} },
            { "duplicate", [] (auto& f) { f.duplicateReplies = true; }, { acknowledge, acknowledge }, { acknowledge2G, acknowledge2G } },
            { "one byte short", [] (auto& f) { f.lengthDelta = -1; }, { hex ("F0 42 40 00 01 02 00 5F F7") }, { hex ("F0 42 40 00 01 36 01 00 00 F7") } },
            { "two bytes long", [] (auto& f) { f.lengthDelta = 2; }, { hex ("F0 42 40 00 01 02 00 5F 23 00 00 F7") }, { hex ("F0 42 40 00 01 36 01 00 00 23 00 00 F7") } },
            { "disconnected at once", [] (auto& f) { f.disconnectAfter = 0; }, {}, {} },
        };

        for (const auto& [what, fault, replies, replies2G] : cases)
        {
            DeviceEmulator first (deviceOf ("Q2010", [&] (auto& s) { fault (s.faults); }));
            DeviceEmulator second (deviceOf ("Q2110", [&] (auto& s) { fault (s.faults); }));
            EXPECT_EQ (describe (first.handleMessage (sceneChange)), describe (replies)) << what;
            EXPECT_EQ (describe (second.handleMessage (sceneChange2G)), describe (replies2G)) << what;
        }

        // Garbage keeps the frame and the size but not the content.
        DeviceEmulator garbled (deviceOf ("Q2010", [] (auto& s) { s.faults.garbage = true; }));
        const auto dump = askOnce (garbled, hex ("F0 42 40 00 01 02 00 1F 10 00 F7"));
        ASSERT_EQ (dump.size(), 307u);
        EXPECT_EQ (dump.front(), 0xf0);
        EXPECT_EQ (dump.back(), 0xf7);
        // Only the 13-byte head is compared, so the garbage fault must change at least one of
        // those bytes while keeping F0, F7 and the 307-byte size.
        EXPECT_NE (MidiMessage (dump.begin(), dump.begin() + 13), hex ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40"));
    }

    TEST (ControllerProtocol, DisconnectAfterAFewRequestsOfAWholeExchange)
    {
        // Identity, scene change, identity answered; the dump request finds the device gone.
        DeviceEmulator device (deviceOf ("Q2030", [] (auto& s) { s.faults.disconnectAfter = 3; }));

        // Identity requests count towards disconnectAfter just as protocol requests do. The third
        // answer is the last one, and isPresent turns false right after it.
        EXPECT_EQ (device.handleMessage (hex ("F0 7E 7F 06 01 F7")).size(), 1u);
        EXPECT_EQ (device.handleMessage (hex ("F0 42 40 00 01 04 00 1F 14 01 F7")).size(), 1u);
        EXPECT_EQ (device.handleMessage (hex ("F0 7E 7F 06 01 F7")).size(), 1u);
        EXPECT_FALSE (device.isPresent());
        EXPECT_TRUE (device.handleMessage (hex ("F0 42 40 00 01 04 00 1F 10 00 F7")).empty());
    }

    TEST (ControllerProtocol, ChangedSettingsKeepTheMemoryOfTheSameModel)
    {
        DeviceEmulator device (deviceOf ("Q2030"));
        // Scene 1 is overwritten with FF, so the check below can tell whether changeSettings kept
        // the memory.
        device.getMemory().setBlock (emulator::controllerBlocks::scene (1), std::vector<std::uint8_t> (256, 0xff));

        auto settings = device.getSettings();
        settings.faults.writeError = true;
        settings.mode = 1;
        device.changeSettings (settings);

        // The new fault and mode take effect at once: the write fails with 22 and the mode reply
        // carries 01.
        EXPECT_EQ (askOnce (device, hex ("F0 42 40 00 01 04 00 1F 11 01 F7")), hex ("F0 42 40 00 01 04 00 5F 22 F7"));
        EXPECT_EQ (askOnce (device, hex ("F0 42 40 00 01 04 00 1F 12 00 F7")), hex ("F0 42 40 00 01 04 00 5F 42 01 F7"));
        EXPECT_EQ (*device.getMemory().findBlock (emulator::controllerBlocks::scene (1)), std::vector<std::uint8_t> (256, 0xff));

        // Another model is another device, fresh from the factory.
        device.changeSettings (deviceOf ("Q2110"));
        // A different model rebuilds the memory, with 240-byte scenes. deviceOf's defaults also
        // bring the mode back to 00.
        EXPECT_EQ (device.getMemory().findBlock (emulator::controllerBlocks::scene (1))->size(), 240u);
        EXPECT_EQ (askOnce (device, hex ("F0 42 40 00 01 36 01 00 00 12 F7")), hex ("F0 42 40 00 01 36 02 00 00 42 00 F7"));
    }

} // namespace
