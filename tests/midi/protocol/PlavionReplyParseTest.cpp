/*
 * Drives both generations' reply parsers and the identity parser with hand-typed frames, checking
 * each reply's type, value, dump pointer and lengths. Table rows go through expectTypes, which
 * also requires every non-dump reply to carry no data. Truncation is tested with prefixesOf, which
 * feeds each strict prefix of a frame to a parser. The first generation reads a fixed header with
 * a one- or four-byte dump length. The second reads a three-byte length checked against the
 * frame's size, and both apply the same fifteen-byte identity rule.
 */
#include "ProtocolTestBytes.h"
#include "midi/protocol/PlavionSysExCodec.h"

#include <gtest/gtest.h>

using namespace plavion::sysex;
using protocol_test::Bytes;
using protocol_test::concat;
using protocol_test::examplePacked;
using protocol_test::hexBytes;
using protocol_test::q2010Family;
using protocol_test::q2110Family;

namespace
{
    // One table row: the frame, the reply type it must parse to and its expected value; value
    // defaults to 0, so rows for replies without a value leave it out.
    struct ParseCase
    {
        const char* name;
        Bytes message;
        int type;
        int value = 0;
    };

    using Parser = Reply (*) (const std::uint8_t*, std::size_t, int);

    // Parses every row with the same family id; any reply that is neither scene nor global dump
    // must also leave data null and dataLength 0, so a parser pointing into a non-dump frame fails
    // even with the right type.
    void expectTypes (Parser parse, int familyId, const std::vector<ParseCase>& cases)
    {
        for (const auto& c : cases)
        {
            const auto reply = parse (c.message.data(), c.message.size(), familyId);
            EXPECT_EQ (reply.type, c.type) << c.name;
            EXPECT_EQ (reply.value, c.value) << c.name;
            if (reply.type != sceneDataDump && reply.type != globalDataDump)
            {
                EXPECT_EQ (reply.data, nullptr) << c.name;
                EXPECT_EQ (reply.dataLength, 0) << c.name;
            }
        }
    }

    /** Every prefix of a message, shortest first: each parser must survive them all. */
    std::vector<Bytes> prefixesOf (const Bytes& message)
    {
        // n runs from 0 to size minus one, so the empty message is included and the whole one is
        // not: a three-byte message yields lengths 0, 1 and 2.
        std::vector<Bytes> prefixes;
        for (std::size_t n = 0; n < message.size(); ++n)
            prefixes.emplace_back (message.begin(), message.begin() + (std::ptrdiff_t) n);
        return prefixes;
    }
}

//==============================================================================
TEST (PlavionIdentityReply, ClassifiesByLengthAndFixedBytes)
{
    // Only exactly fifteen bytes with byte 3 equal to 06 and byte 4 equal to 02 qualify; the value
    // is the low nibble of byte 2, so 03 gives 3 and 7F gives 15. The six-byte identity request F0
    // 7E 7F 06 01 F7 fails the length rule.
    const std::vector<ParseCase> cases {
        { "Q2010 on channel 3", hexBytes ("F0 7E 03 06 02 42 02 01 05 00 01 00 00 00 F7"), identityReply, 3 },
        { "device id keeps only the channel nibble", hexBytes ("F0 7E 7F 06 02 42 02 01 05 00 01 00 00 00 F7"), identityReply, 15 },
        { "14 bytes", hexBytes ("F0 7E 03 06 02 42 02 01 05 00 01 00 00 F7"), unknownReply },
        { "16 bytes", hexBytes ("F0 7E 03 06 02 42 02 01 05 00 01 00 00 00 00 F7"), unknownReply },
        { "byte 4 is not 02", hexBytes ("F0 7E 03 06 01 42 02 01 05 00 01 00 00 00 F7"), unknownReply },
        { "byte 3 is not 06", hexBytes ("F0 7E 03 07 02 42 02 01 05 00 01 00 00 00 F7"), unknownReply },
        { "our own identity request", hexBytes ("F0 7E 7F 06 01 F7"), unknownReply },
    };
    expectTypes (gen1::parseReply, q2010Family, cases);
    expectTypes (gen2::parseReply, q2010Family, cases);
}

TEST (PlavionIdentityReply, FamilyMatchAndMemberCode)
{
    struct Case
    {
        const char* name;
        Bytes message;
        int familyMatch;
        int memberCode;
    };
    // Family is bytes 6 and 7 low byte first, so 02 01 is 0x102 and matches while 03 01 is 0x103;
    // member code is bytes 8 and 9 the same way, 34 12 giving 0x1234, and FF is kept whole rather
    // than cut to seven bits. A manufacturer byte of 43 clears familyMatch, yet the reply stays an
    // identity reply.
    const std::vector<Case> cases {
        { "matching family", hexBytes ("F0 7E 00 06 02 42 02 01 05 00 01 00 00 00 F7"), 1, 0x0005 },
        { "another family", hexBytes ("F0 7E 00 06 02 42 03 01 34 12 01 00 00 00 F7"), 0, 0x1234 },
        { "another manufacturer", hexBytes ("F0 7E 00 06 02 43 02 01 00 01 01 00 00 00 F7"), 0, 0x0100 },
        { "codes are not masked", hexBytes ("F0 7E 00 06 02 42 02 01 FF 00 01 00 00 00 F7"), 1, 0x00FF },
    };
    for (const auto& c : cases)
    {
        const auto reply = parseIdentityReply (c.message.data(), c.message.size(), q2010Family);
        EXPECT_EQ (reply.type, identityReply) << c.name;
        EXPECT_EQ (reply.familyMatch, c.familyMatch) << c.name;
        EXPECT_EQ (reply.memberCode, c.memberCode) << c.name;
    }

    // familyMatch compares against the family passed in: the same Q2010 frame parsed for 0x103
    // does not match.
    const auto reply = gen1::parseReply (cases[0].message.data(), cases[0].message.size(), 0x103);
    EXPECT_EQ (reply.familyMatch, 0);
}

//==============================================================================
TEST (PlavionGen1Parse, ClassifiesEveryReplyType)
{
    // Layout: F0 42, a 4x channel byte, 00, family 01 02, a sub byte, then a marker at byte 7. 5F
    // with 21 to 24 gives the four status replies and 5F 42 a mode reply valued by byte 9; 7E
    // takes byte 9 as value; 7F starts a dump with length at byte 8 and 40 (scene) or 51 (global)
    // at byte 9.
    expectTypes (gen1::parseReply, q2010Family, {
                                                    { "write complete", hexBytes ("F0 42 40 00 01 02 00 5F 21 F7"), writeComplete },
                                                    { "write error", hexBytes ("F0 42 40 00 01 02 00 5F 22 F7"), writeError },
                                                    { "acknowledge", hexBytes ("F0 42 40 00 01 02 00 5F 23 F7"), acknowledge },
                                                    { "negative acknowledge", hexBytes ("F0 42 40 00 01 02 00 5F 24 F7"), negativeAcknowledge },
                                                    { "mode reply", hexBytes ("F0 42 40 00 01 02 00 5F 42 01 F7"), modeReply, 1 },
                                                    { "marker 7E", hexBytes ("F0 42 40 00 01 02 00 7E 33 44 F7"), markerReply, 0x44 },
                                                    { "scene dump", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 0C 40"), examplePacked, hexBytes ("F7") }), sceneDataDump },
                                                    { "global dump", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 0C 51"), examplePacked, hexBytes ("F7") }), globalDataDump },
                                                    { "sub byte is not examined", hexBytes ("F0 42 40 00 01 02 7F 5F 23 F7"), acknowledge },
                                                    { "channel nibble is not compared", hexBytes ("F0 42 4B 00 01 02 00 5F 23 F7"), acknowledge },
                                                });
}

TEST (PlavionGen1Parse, RefusesWhatIsNotForIt)
{
    // Any mismatch in a fixed byte refuses the frame: family 01 03, a 3x channel byte,
    // manufacturer 41, status 25, request marker 1F, dump function 41, or a second-generation
    // frame with 00 at byte 7; so do the non-SysEx, empty, lone F0 and eight-byte inputs.
    expectTypes (gen1::parseReply, q2010Family, {
                                                    { "another family", hexBytes ("F0 42 40 00 01 03 00 5F 23 F7"), unknownReply },
                                                    { "step-sequencer frame (30)", hexBytes ("F0 42 30 00 01 02 00 5F 23 F7"), unknownReply },
                                                    { "another manufacturer", hexBytes ("F0 41 40 00 01 02 00 5F 23 F7"), unknownReply },
                                                    { "unknown short reply", hexBytes ("F0 42 40 00 01 02 00 5F 25 F7"), unknownReply },
                                                    { "request marker", hexBytes ("F0 42 40 00 01 02 00 1F 14 03 F7"), unknownReply },
                                                    { "dump of another function", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 0C 41"), examplePacked, hexBytes ("F7") }), unknownReply },
                                                    { "second-generation frame", hexBytes ("F0 42 40 00 01 02 01 00 00 23 F7"), unknownReply },
                                                    { "note on", hexBytes ("90 40 7F"), unknownReply },
                                                    { "empty", {}, unknownReply },
                                                    { "F0 alone", hexBytes ("F0"), unknownReply },
                                                    { "eight bytes", hexBytes ("F0 42 40 00 01 02 00 F7"), unknownReply },
                                                });
}

TEST (PlavionGen1Parse, TruncatedFramesAreUnknown)
{
    // Each is cut just before the byte the rule would read next.
    expectTypes (gen1::parseReply, q2010Family, {
                                                    { "dump without function byte", hexBytes ("F0 42 40 00 01 02 00 7F 0C"), unknownReply },
                                                    { "long length cut", hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 02 26"), unknownReply },
                                                    { "mode reply without value", hexBytes ("F0 42 40 00 01 02 00 5F 42"), unknownReply },
                                                    { "marker 7E without value", hexBytes ("F0 42 40 00 01 02 00 7E 33"), unknownReply },
                                                });

    // Here byte 8 is 7F, so the length sits in bytes 9 to 11 and the function byte moves to index
    // 12; prefixes up to twelve bytes lack it and must be unknown. Longer ones may parse as a dump
    // but never hold nine raw bytes, including the prefix that has all eleven data bytes but no
    // closing F7.
    const auto full = concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 00 0C 40"), examplePacked, hexBytes ("F7") });
    for (const auto& prefix : prefixesOf (full))
    {
        const auto reply = gen1::parseReply (prefix.data(), prefix.size(), q2010Family);
        if (prefix.size() <= 12)
            EXPECT_EQ (reply.type, unknownReply) << prefix.size();
        else
            EXPECT_FALSE (reply.holdsPackedData (9)) << prefix.size();
    }
}

TEST (PlavionGen1Parse, OneByteFamilyField)
{
    // With a family id below 0x100 the family field is the single byte 05, moving sub, marker and
    // code two places left. Nine bytes stay the minimum, so the eight-byte acknowledge is refused
    // while the same frame padded with a second F7 is accepted.
    expectTypes (gen1::parseReply, 0x05, {
                                             { "mode reply", hexBytes ("F0 42 40 05 00 5F 42 02 F7"), modeReply, 2 },
                                             { "acknowledge padded to nine bytes", hexBytes ("F0 42 40 05 00 5F 23 F7 F7"), acknowledge },
                                             { "eight bytes are too short", hexBytes ("F0 42 40 05 00 5F 23 F7"), unknownReply },
                                         });
}

TEST (PlavionGen1Parse, DumpLengthsAndData)
{
    struct Case
    {
        const char* name;
        Bytes message;
        int type;
        int dataLength;
        std::size_t dataIndex;
        int available;
        bool holds9;
    };
    // Short form: byte 8, 0C = 12, less one for the function byte gives 11 with data at index 10.
    // Long form: bytes 10 and 11 as a 14-bit value, 02 26 = 2 × 128 + 38 = 294, so 293; byte 9 is
    // not read. Bit 13 acts as a sign, 40 00 giving −8192 then −8193, and zero gives −1.
    // dataAvailable is size less data index less one: 22 − 10 − 1 = 11.
    const std::vector<Case> cases {
        { "one-byte length", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 0C 40"), examplePacked, hexBytes ("F7") }), sceneDataDump, 11, 10, 11, true },
        { "four-byte length", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 00 0C 51"), examplePacked, hexBytes ("F7") }), globalDataDump, 11, 13, 11, true },
        { "third byte of long length is not examined", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 7F 55 00 0C 40"), examplePacked, hexBytes ("F7") }), sceneDataDump, 11, 13, 11, true },
        { "one data byte missing", hexBytes ("F0 42 40 00 01 02 00 7F 0C 40 15 01 02 7F 7F 00 00 01 01 10 F7"), sceneDataDump, 11, 10, 10, false },
        { "announced one short", concat ({ hexBytes ("F0 42 40 00 01 02 00 7F 0B 40"), examplePacked, hexBytes ("F7") }), sceneDataDump, 10, 10, 11, false },
        { "Q2010 scene length", hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40 F7"), sceneDataDump, 293, 13, 0, false },
        { "bit 13 set reads negative", hexBytes ("F0 42 40 00 01 02 00 7F 7F 02 40 00 40 F7"), sceneDataDump, -8193, 13, 0, false },
        { "zero length", hexBytes ("F0 42 40 00 01 02 00 7F 00 40 F7"), sceneDataDump, -1, 10, 0, false },
    };
    for (const auto& c : cases)
    {
        const auto reply = gen1::parseReply (c.message.data(), c.message.size(), q2010Family);
        EXPECT_EQ (reply.type, c.type) << c.name;
        EXPECT_EQ (reply.dataLength, c.dataLength) << c.name;
        EXPECT_EQ (reply.data, c.message.data() + c.dataIndex) << c.name;
        EXPECT_EQ (reply.dataAvailable, c.available) << c.name;
        // Nine raw bytes pack to eleven (a group of 7 as 8 bytes, a group of 2 as 3);
        // holdsPackedData (9) fails when the length announces ten or only ten bytes are present.
        EXPECT_EQ (reply.holdsPackedData (9), c.holds9) << c.name;
        // memberCode stays −1 on these dump replies.
        EXPECT_EQ (reply.memberCode, -1) << c.name;
    }
}

TEST (PlavionGen1Parse, ParseFrameAloneAppliesTheFrameRule)
{
    const auto ack = hexBytes ("F0 42 40 00 01 02 00 5F 23 F7");
    // parseFrame classifies by the frame rule alone, and a null pointer with zero length returns
    // unknown.
    EXPECT_EQ (gen1::parseFrame (ack.data(), ack.size(), q2010Family).type, acknowledge);
    EXPECT_EQ (gen1::parseFrame (nullptr, 0, q2010Family).type, unknownReply);
}

//==============================================================================
TEST (PlavionGen2Parse, ClassifiesEveryReplyType)
{
    // Family sits at bytes 4 and 5 (01 36), then a three-byte length, low seven bits first,
    // counting the function byte at 9 and what follows. 01 00 00 covers a bare function: 21 to 24
    // for the status replies and 26 for a valueless marker; 02 00 00 adds the value byte read for
    // 42 and 4F; a dump announces 0C.
    expectTypes (gen2::parseReply, q2110Family, {
                                                    { "write complete", hexBytes ("F0 42 40 00 01 36 01 00 00 21 F7"), writeComplete },
                                                    { "write error", hexBytes ("F0 42 40 00 01 36 01 00 00 22 F7"), writeError },
                                                    { "acknowledge", hexBytes ("F0 42 40 00 01 36 01 00 00 23 F7"), acknowledge },
                                                    { "negative acknowledge", hexBytes ("F0 42 40 00 01 36 01 00 00 24 F7"), negativeAcknowledge },
                                                    { "function 26", hexBytes ("F0 42 40 00 01 36 01 00 00 26 F7"), markerReply },
                                                    { "mode reply", hexBytes ("F0 42 40 00 01 36 02 00 00 42 01 F7"), modeReply, 1 },
                                                    { "function 4F", hexBytes ("F0 42 40 00 01 36 02 00 00 4F 5A F7"), valueReply4F, 0x5A },
                                                    { "scene dump", concat ({ hexBytes ("F0 42 40 00 01 36 0C 00 00 40"), examplePacked, hexBytes ("F7") }), sceneDataDump },
                                                    { "global dump", concat ({ hexBytes ("F0 42 40 00 01 36 0C 00 00 51"), examplePacked, hexBytes ("F7") }), globalDataDump },
                                                    { "channel nibble is not compared", hexBytes ("F0 42 47 00 01 36 01 00 00 23 F7"), acknowledge },
                                                });
}

TEST (PlavionGen2Parse, RefusesWhatIsNotForIt)
{
    // For these replies the stated length must match: 02 on a bare acknowledge and 01 on a mode
    // reply with its value are both refused, as are family 0x137, function 27, a 3x channel byte,
    // length 7F 7F 7F and first-generation frames.
    expectTypes (gen2::parseReply, q2110Family, {
                                                    { "the other second-generation family", hexBytes ("F0 42 40 00 01 37 01 00 00 23 F7"), unknownReply },
                                                    { "stated length one too big", hexBytes ("F0 42 40 00 01 36 02 00 00 23 F7"), unknownReply },
                                                    { "stated length one too small", hexBytes ("F0 42 40 00 01 36 01 00 00 42 01 F7"), unknownReply },
                                                    { "first-generation acknowledge", hexBytes ("F0 42 40 00 01 36 00 5F 23 F7"), unknownReply },
                                                    { "first-generation dump", concat ({ hexBytes ("F0 42 40 00 01 36 00 7F 0C 40"), examplePacked, hexBytes ("F7") }), unknownReply },
                                                    { "unknown function", hexBytes ("F0 42 40 00 01 36 01 00 00 27 F7"), unknownReply },
                                                    { "step-sequencer frame (30)", hexBytes ("F0 42 30 00 01 36 01 00 00 23 F7"), unknownReply },
                                                    { "huge stated length", hexBytes ("F0 42 40 00 01 36 7F 7F 7F 23 F7"), unknownReply },
                                                    { "eight bytes", hexBytes ("F0 42 40 00 01 36 01 00"), unknownReply },
                                                    { "empty", {}, unknownReply },
                                                    { "garbage", hexBytes ("12 34 56 78 9A BC DE F0 11 22"), unknownReply },
                                                });
}

TEST (PlavionGen2Parse, DumpLengthsAndData)
{
    // Eight raw bytes pack to ten (a group of 7 as 8, a group of 1 as 2), so holdsPackedData (8)
    // fails on this eleven-byte dump: the packed size must match, not merely fit.
    const auto dump = concat ({ hexBytes ("F0 42 40 00 01 36 0C 00 00 40"), examplePacked, hexBytes ("F7") });
    const auto reply = gen2::parseReply (dump.data(), dump.size(), q2110Family);
    EXPECT_EQ (reply.type, sceneDataDump);
    EXPECT_EQ (reply.dataLength, 11);
    EXPECT_EQ (reply.data, dump.data() + 10);
    EXPECT_EQ (reply.dataAvailable, 11);
    EXPECT_TRUE (reply.holdsPackedData (9));
    EXPECT_FALSE (reply.holdsPackedData (8));

    // A 240-byte scene announces 276 = 14 02 00.
    auto scene = concat ({ hexBytes ("F0 42 40 00 01 36 14 02 00 40"), Bytes (275, 0), hexBytes ("F7") });
    const auto sceneReply = gen2::parseReply (scene.data(), scene.size(), q2110Family);
    EXPECT_EQ (sceneReply.type, sceneDataDump);
    // 34 full groups take 238 raw bytes as 272 and the last 2 take 3, making 275; the function
    // byte brings the announced length to 276.
    EXPECT_EQ (sceneReply.dataLength, 275);
    EXPECT_TRUE (sceneReply.holdsPackedData (240));

    // Unlike the first generation, no strict prefix of a second-generation dump is a dump, not
    // even the one lacking only F7.
    for (const auto& prefix : prefixesOf (dump))
        EXPECT_EQ (gen2::parseReply (prefix.data(), prefix.size(), q2110Family).type, unknownReply) << prefix.size();

    // Whole dumps whose length field disagrees with their size: still the
    // dump, so a command can call it broken, but holding no data.
    struct Case
    {
        const char* what;
        Bytes frame;
    };
    // 14 02 00 wants 275 data bytes, so 259 is sixteen short and 276 one over; 14 01 00 is 20 +
    // 128 = 148, i.e. 147 packed bytes for 128 raw, so 146 is one short.
    const Case disagreeing[] {
        { "cut by sixteen bytes", concat ({ hexBytes ("F0 42 40 00 01 36 14 02 00 40"), Bytes (259, 0), hexBytes ("F7") }) },
        { "one byte long", concat ({ hexBytes ("F0 42 40 00 01 36 14 02 00 40"), Bytes (276, 0), hexBytes ("F7") }) },
        { "global, one byte short", concat ({ hexBytes ("F0 42 40 00 01 36 14 01 00 51"), Bytes (146, 0), hexBytes ("F7") }) },
    };
    for (const auto& c : disagreeing)
    {
        const auto broken = gen2::parseReply (c.frame.data(), c.frame.size(), q2110Family);
        EXPECT_NE (broken.type, unknownReply) << c.what;
        EXPECT_FALSE (broken.holdsPackedData (240)) << c.what;
        EXPECT_FALSE (broken.holdsPackedData (128)) << c.what;
        // Ten header bytes and the F7 cap what any of these frames can report as available.
        EXPECT_LE (broken.dataAvailable, (int) c.frame.size() - 11) << c.what;
    }
}
