#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

/**
    The controllers' SysEx frames, both generations, as plain bytes: building
    requests and dumps, and classifying what a device sent. Nothing here sends
    or owns a port; the communicators wrap these functions around a CVWBMidi.

    Depends on the standard library and the 7-bit packing only, so it can be
    built alone (the fuzz target does that).

    Every parser reads only inside [bytes, bytes + length): a frame too short
    for the byte a rule looks at is an unknown reply, never a read past its end.

    All functions are pure and thread-safe.
*/
namespace plavion::sysex
{
    using Bytes = std::vector<std::uint8_t>;

    constexpr std::uint8_t manufacturerId = 0x42;

    /** What a received message is to a communicator. The numbers are fixed:
        the device commands test for them. */
    enum ReplyType : int {
        unknownReply = 0, ///< not for this communicator, or malformed
        identityReply = 1,
        sceneDataDump = 2,
        globalDataDump = 3,
        valueReply4F = 4, ///< second generation only; no command reacts to it
        acknowledge = 5,
        negativeAcknowledge = 6,
        writeComplete = 7,
        writeError = 8,
        markerReply = 9, ///< marker 7E (first generation) or function 26 (second); no command reacts to it
        modeReply = 10
    };

    /** Function codes, the same in both generations. */
    namespace function
    {
        constexpr int globalDumpRequest = 0x0E;
        constexpr int currentSceneDumpRequest = 0x10;
        constexpr int writeSceneRequest = 0x11;
        constexpr int modeRequest = 0x12;
        constexpr int sceneChange = 0x14;
        constexpr int writeComplete = 0x21;
        constexpr int writeError = 0x22;
        constexpr int acknowledge = 0x23;
        constexpr int negativeAcknowledge = 0x24;
        constexpr int reply26 = 0x26;
        constexpr int sceneDataDump = 0x40;
        constexpr int modeReply = 0x42;
        constexpr int reply4F = 0x4F;
        constexpr int globalDataDump = 0x51;
    }

    /** The result of classifying one received message. */
    struct Reply
    {
        /** A ReplyType; unknownReply when the message failed a rule. */
        int type = unknownReply;

        /** The channel (identity reply) or the value byte (mode reply, types 4 and 9). */
        int value = 0;

        /** Identity reply: 1 when it names the communicator's family with
            manufacturer 42, else 0. */
        int familyMatch = 0;

        /** Dumps: the number of packed data bytes the frame's length field
            announces. It may be negative or larger than what arrived. */
        int dataLength = 0;

        /** Dumps: the first packed data byte, inside the parsed message (valid
            only while that message lives); null otherwise. */
        const std::uint8_t* data = nullptr;

        /** Dumps: how many bytes really follow `data` before the message's
            closing byte. */
        int dataAvailable = 0;

        /** Identity reply: the member code it carries (the communicator's new
            sub id); -1 for every other reply. */
        int memberCode = -1;

        /** True for a dump whose announced length is the packed size of
            `rawSize` bytes and whose message really holds that many data
            bytes: only then may `data` be unpacked into a block of `rawSize`. */
        bool holdsPackedData (int rawSize) const noexcept;
    };

    //==============================================================================
    // Shared by both generations.

    /** F0 7E 7F 06 01 F7: device inquiry to every device. */
    Bytes makeIdentityRequest();

    /** The identity rule: a universal identity reply of exactly 15 bytes. */
    Reply parseIdentityReply (const std::uint8_t* bytes, std::size_t length, int familyId);

    /** Appends the family field: one byte (family AND 7F) below 0x80, else
        00, (family >> 8) AND 7F, family AND 7F. */
    void appendFamilyField (Bytes& frame, int familyId);

    //==============================================================================
    /** First generation: a sub byte after the family field, then a marker
        (1F request, 7F dump, 5F short reply, 7E other). */
    namespace gen1
    {
        /** The largest LEN value (function byte plus packed data) a dump frame can carry. */
        constexpr int maxDumpLength = 0x3FFF;

        /** F0 42 4ch FAM sub 1F fn arg F7. */
        Bytes makeShortCommand (int familyId, int subId, int functionCode, int argument, int channel);

        /** F0 42 4ch FAM sub 7F LEN fn DATA F7 with a one-byte LEN up to 126,
            else 7F 02 hi lo. Empty when the block is too big for the length
            field (more than maxDumpLength - 1 packed bytes) or `raw` is null
            while rawSize is positive. */
        Bytes makeDump (int familyId, int subId, int functionCode, const std::uint8_t* raw, int rawSize, int channel);

        /** Identity replies and manufacturer frames; anything else is unknown. */
        Reply parseReply (const std::uint8_t* bytes, std::size_t length, int familyId);

        /** The frame rule for a message whose byte 1 is 42. */
        Reply parseFrame (const std::uint8_t* bytes, std::size_t length, int familyId);
    }

    //==============================================================================
    /** Second generation: no sub byte; a three-byte length (low 7 bits first)
        that counts everything between itself and the closing F7. */
    namespace gen2
    {
        /** The largest value the three-byte length can carry. */
        constexpr int maxFrameLength = 0x1FFFFF;

        /** F0 42 4ch FAM LEN21(1 + n) fn arg1 .. argn F7: a frame of a
            function and its n argument bytes, each sent AND 7F. */
        Bytes makeCommand (int familyId, int functionCode, std::initializer_list<int> arguments, int channel);

        /** F0 42 4ch FAM 01 00 00 fn F7. A device's short reply (an
            acknowledge, a refusal) has this frame too. */
        Bytes makeShortCommand (int familyId, int functionCode, int channel);

        /** F0 42 4ch FAM 02 00 00 fn arg F7. */
        Bytes makeShortCommand (int familyId, int functionCode, int argument, int channel);

        /** F0 42 4ch FAM LEN21(P + 1) fn DATA F7. Empty when the block is too
            big for the length field or `raw` is null while rawSize is positive. */
        Bytes makeDump (int familyId, int functionCode, const std::uint8_t* raw, int rawSize, int channel);

        Reply parseReply (const std::uint8_t* bytes, std::size_t length, int familyId);
        Reply parseFrame (const std::uint8_t* bytes, std::size_t length, int familyId);
    }
}
