/*
 * Checks the Plavion SysEx frame builders byte for byte against written-out frames: the identity
 * request and the short commands and dumps of both generations. A dump carries P packed bytes, 8
 * for every 7 raw bytes plus the remainder plus one when there is a remainder, and a length of P +
 * 1 that counts the function byte. Gen1 writes that length as one byte up to 7E, and above that as
 * 7F 02 followed by two 7-bit bytes, high first. Gen2 writes its length as three 7-bit bytes, low
 * first, also in short commands, where it counts the function and its arguments. Input no frame
 * can hold gives an empty vector.
 */
#include "ProtocolTestBytes.h"
#include "midi/protocol/PlavionSysExCodec.h"

#include <gtest/gtest.h>

using namespace plavion::sysex;
using protocol_test::Bytes;
using protocol_test::concat;
using protocol_test::examplePacked;
using protocol_test::exampleRaw;
using protocol_test::hexBytes;
using protocol_test::packedAll80;
using protocol_test::q2010Family;
using protocol_test::q2050Family;
using protocol_test::q2110Family;
using protocol_test::q2120Family;

namespace
{
    // One expected frame; the name is streamed into the failure message so a mismatch says which
    // case it was.
    struct RequestCase
    {
        const char* name;
        Bytes built;
        Bytes expected;
    };

    void expectFrames (const std::vector<RequestCase>& cases)
    {
        for (const auto& c : cases)
            EXPECT_EQ (c.built, c.expected) << c.name;
    }
}

TEST (PlavionIdentityRequest, IsTheUniversalDeviceInquiry)
{
    EXPECT_EQ (makeIdentityRequest(), hexBytes ("F0 7E 7F 06 01 F7"));
}

TEST (PlavionGen1Requests, MatchTheFrameTable)
{
    using gen1::makeShortCommand;
    // The channel sits in the low four bits of the third byte, 40 plus channel AND 0F, so 0x13
    // gives 43, and scene arguments keep 7 bits, so 200 (C8) becomes 48. A family of 80 or more
    // takes 00 and its two bytes (0x102 gives 00 01 02), so the one-byte family frame is two bytes
    // shorter.
    expectFrames ({
        { "scene change to 3", makeShortCommand (q2010Family, 0, 0x14, 3, 0), hexBytes ("F0 42 40 00 01 02 00 1F 14 03 F7") },
        { "global dump request, channel 5", makeShortCommand (q2010Family, 0, 0x0E, 0, 5), hexBytes ("F0 42 45 00 01 02 00 1F 0E 00 F7") },
        { "current scene dump request", makeShortCommand (q2010Family, 0, 0x10, 0, 0), hexBytes ("F0 42 40 00 01 02 00 1F 10 00 F7") },
        { "mode request, channel 15", makeShortCommand (q2010Family, 0, 0x12, 0, 15), hexBytes ("F0 42 4F 00 01 02 00 1F 12 00 F7") },
        { "write to scene 200 sends 200 AND 7F", makeShortCommand (q2010Family, 0, 0x11, 200, 0), hexBytes ("F0 42 40 00 01 02 00 1F 11 48 F7") },
        { "channel taken AND 0F", makeShortCommand (q2010Family, 0, 0x14, 1, 0x13), hexBytes ("F0 42 43 00 01 02 00 1F 14 01 F7") },
        { "sub is the sub id's low byte", makeShortCommand (q2050Family, 0x0123, 0x14, 0, 0), hexBytes ("F0 42 40 00 01 11 23 1F 14 00 F7") },
        { "family below 80 is one byte", makeShortCommand (0x05, 0x01, 0x10, 0, 2), hexBytes ("F0 42 42 05 01 1F 10 00 F7") },
    });
}

TEST (PlavionGen1Dumps, ShortBlockHasOneByteLength)
{
    // P = 11, LEN = P + 1 = 0C; P + 11 bytes in all.
    const auto frame = gen1::makeDump (q2050Family, 0, 0x40, exampleRaw.data(), (int) exampleRaw.size(), 0);
    EXPECT_EQ (frame, concat ({ hexBytes ("F0 42 40 00 01 11 00 7F 0C 40"), examplePacked, hexBytes ("F7") }));

    // Channel 9 appears only in the third byte as 49, and function 51 follows the length as 40
    // did.
    const auto global = gen1::makeDump (q2050Family, 0, 0x51, exampleRaw.data(), (int) exampleRaw.size(), 9);
    EXPECT_EQ (global, concat ({ hexBytes ("F0 42 49 00 01 11 00 7F 0C 51"), examplePacked, hexBytes ("F7") }));
}

TEST (PlavionGen1Dumps, Q2050SceneOf64Bytes)
{
    const Bytes raw (64, 0x80);
    const auto frame = gen1::makeDump (q2050Family, 0, 0x40, raw.data(), (int) raw.size(), 0);
    // 64 raw bytes are 9 groups of 7 packing to 72, and the remaining 1 packs to 2, so P = 74, LEN
    // = 75 = 4B and the frame is 10 + 74 + 1 = 85.
    ASSERT_EQ (frame.size(), 85u);
    EXPECT_EQ (frame, concat ({ hexBytes ("F0 42 40 00 01 11 00 7F 4B 40"), packedAll80 (64), hexBytes ("F7") }));
}

TEST (PlavionGen1Dumps, Q2010SceneOf256BytesHasFourByteLength)
{
    // The ".syx" export of a Q2010 scene: 307 bytes, P = 293, LEN = 7F 02 02 26.
    const Bytes raw (256, 0x80);
    // 256 = 36 × 7 + 4, so P = 288 + 5 = 293; LEN 294 = 2 × 128 + 38 is written 02 26, and 13
    // header bytes + 293 + F7 make 307.
    const auto frame = gen1::makeDump (q2010Family, 0, 0x40, raw.data(), (int) raw.size(), 0);
    ASSERT_EQ (frame.size(), 307u);
    EXPECT_EQ (frame, concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40"), packedAll80 (256), hexBytes ("F7") }));
}

TEST (PlavionGen1Dumps, LengthFormSwitchesAbove126)
{
    struct Case
    {
        int rawSize;
        Bytes head;
        std::size_t frameSize;
    };
    // 109 raw bytes pack to 15 × 8 + 5 = 125, so LEN 126 = 7E still fits one byte. 110 pack to
    // 126, and a one-byte LEN 127 would be the 7F that opens the long form, so 7F 02 00 7F is
    // written and the frame grows by three. With 0 raw bytes LEN is 01 for the function alone.
    const std::vector<Case> cases {
        { 104, hexBytes ("F0 42 40 00 01 02 00 7F 78 40"), 119 + 11 }, // P + 1 = 120
        { 128, hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 01 14 40"), 147 + 14 }, // P + 1 = 148
        { 109, hexBytes ("F0 42 40 00 01 02 00 7F 7E 40"), 125 + 11 }, // P + 1 = 126, the last one-byte length
        { 110, hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 00 7F 40"), 126 + 14 }, // P + 1 = 127
        { 0, hexBytes ("F0 42 40 00 01 02 00 7F 01 40 F7"), 11 },
    };
    for (const auto& c : cases)
    {
        // 0x80 in every byte sets each high bit, so every one of them has to go through the
        // packing.
        const Bytes raw ((std::size_t) c.rawSize, 0x80);
        const auto frame = gen1::makeDump (q2010Family, 0, 0x40, raw.data(), c.rawSize, 0);
        ASSERT_EQ (frame.size(), c.frameSize) << c.rawSize;
        // Only the head is compared; the body's length is already fixed by the frameSize check.
        EXPECT_EQ (Bytes (frame.begin(), frame.begin() + (std::ptrdiff_t) c.head.size()), c.head) << c.rawSize;
        EXPECT_EQ (frame.back(), 0xF7) << c.rawSize;
    }
}

TEST (PlavionGen1Dumps, OneByteFamilyIsTwoBytesShorter)
{
    const auto frame = gen1::makeDump (0x05, 0x02, 0x40, exampleRaw.data(), (int) exampleRaw.size(), 1);
    // Family 05 and sub 02 take one byte each, so the header is F0 42 41 05 02, two bytes shorter
    // than with a family of 80 or more; channel 1 gives 41.
    EXPECT_EQ (frame, concat ({ hexBytes ("F0 42 41 05 02 7F 0C 40"), examplePacked, hexBytes ("F7") }));
}

TEST (PlavionGen1Dumps, ImpossibleInputGivesNoFrame)
{
    // Null data with a non-zero size gives an empty frame.
    EXPECT_TRUE (gen1::makeDump (q2010Family, 0, 0x40, nullptr, 10, 0).empty());

    // The length field holds at most 3FFF (function byte plus packed data).
    const Bytes big (14336, 0); // P = 16384
    EXPECT_TRUE (gen1::makeDump (q2010Family, 0, 0x40, big.data(), (int) big.size(), 0).empty());
}

//==============================================================================
TEST (PlavionGen2Requests, MatchTheFrameTable)
{
    using gen2::makeShortCommand;
    // The three length bytes count the function plus its arguments: 02 00 00 for one argument, 01
    // 00 00 for none. Channel 1A keeps 0A, giving 4A, and argument 130 keeps 130 AND 7F = 02.
    expectFrames ({
        { "scene change to 2", makeShortCommand (q2110Family, 0x14, 2, 0), hexBytes ("F0 42 40 00 01 36 02 00 00 14 02 F7") },
        { "global dump request", makeShortCommand (q2110Family, 0x0E, 0), hexBytes ("F0 42 40 00 01 36 01 00 00 0E F7") },
        { "current scene dump request, channel 3", makeShortCommand (q2120Family, 0x10, 3), hexBytes ("F0 42 43 00 01 37 01 00 00 10 F7") },
        { "mode request", makeShortCommand (q2110Family, 0x12, 0), hexBytes ("F0 42 40 00 01 36 01 00 00 12 F7") },
        { "write to scene 130 sends 130 AND 7F", makeShortCommand (q2110Family, 0x11, 130, 0x1A), hexBytes ("F0 42 4A 00 01 36 02 00 00 11 02 F7") },
        // Any number of arguments: the length counts the function and each of them.
        { "touch-pad calibration step 2, channel 3", gen2::makeCommand (q2110Family, 0x1D, { 0x01, 0x02 }, 3),
          hexBytes ("F0 42 43 00 01 36 03 00 00 1D 01 02 F7") },
        { "arguments sent AND 7F", gen2::makeCommand (q2120Family, 0x1D, { 0x81, 0x90 }, 0), hexBytes ("F0 42 40 00 01 37 03 00 00 1D 01 10 F7") },
        { "no argument", gen2::makeCommand (q2110Family, 0x23, {}, 0), hexBytes ("F0 42 40 00 01 36 01 00 00 23 F7") },
    });
}

TEST (PlavionGen2Dumps, MatchTheWorkedExamples)
{
    struct Case
    {
        const char* name;
        int family;
        int function;
        int rawSize;
        Bytes head;
        std::size_t frameSize;
    };
    // 240 raw bytes pack to 34 × 8 + 3 = 275, so LEN 276 = 14 + 2 × 128 is written 14 02 00 and
    // the frame is 10 + 275 + 1 = 286. 128 give 147 and LEN 148 = 14 01 00; 560 = 80 × 7 give 640
    // and LEN 641 = 01 05 00.
    const std::vector<Case> cases {
        { "Q2110 scene", q2110Family, 0x40, 240, hexBytes ("F0 42 40 00 01 36 14 02 00 40"), 286 },
        { "global data", q2110Family, 0x51, 128, hexBytes ("F0 42 40 00 01 36 14 01 00 51"), 158 },
        { "Q2120 scene", q2120Family, 0x40, 560, hexBytes ("F0 42 40 00 01 37 01 05 00 40"), 651 },
    };
    for (const auto& c : cases)
    {
        const Bytes raw ((std::size_t) c.rawSize, 0x80);
        const auto frame = gen2::makeDump (c.family, c.function, raw.data(), c.rawSize, 0);
        EXPECT_EQ (frame.size(), c.frameSize) << c.name;
        EXPECT_EQ (frame, concat ({ c.head, packedAll80 (c.rawSize), hexBytes ("F7") })) << c.name;
    }
}

TEST (PlavionGen2Dumps, CarriesThePackedBytesAndTheChannel)
{
    // Channel 2E is cut to 0E, giving 4E, and the 11 packed example bytes give LEN 12, written 0C
    // 00 00.
    const auto frame = gen2::makeDump (q2110Family, 0x40, exampleRaw.data(), (int) exampleRaw.size(), 0x2E);
    EXPECT_EQ (frame, concat ({ hexBytes ("F0 42 4E 00 01 36 0C 00 00 40"), examplePacked, hexBytes ("F7") }));
}

TEST (PlavionGen2Dumps, OneByteFamilyGivesAConsistentFrame)
{
    // Not used by any model: the frame just gets two bytes shorter instead of
    // carrying stray bytes after its end.
    const auto frame = gen2::makeDump (0x05, 0x40, exampleRaw.data(), (int) exampleRaw.size(), 0);
    // Family 05 takes one byte where 00 01 36 took three, so the header is 8 bytes instead of 10.
    EXPECT_EQ (frame, concat ({ hexBytes ("F0 42 40 05 0C 00 00 40"), examplePacked, hexBytes ("F7") }));
}

TEST (PlavionGen2Dumps, ImpossibleInputGivesNoFrame)
{
    // Null data with size 1 gives no frame.
    EXPECT_TRUE (gen2::makeDump (q2110Family, 0x40, nullptr, 1, 0).empty());
}
