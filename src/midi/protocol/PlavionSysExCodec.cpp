/*
 * Builds and parses the SysEx frames of two protocol generations and sorts each received message
 * into a Reply. Both generations start their frames with the start byte, manufacturer id, a
 * channel byte and a one- or three-byte family field; the first generation then adds a sub byte
 * and a marker, the second a 21-bit length. Received messages pass through dispatchReply, which
 * sends identity replies to one shared parser and everything else to the generation's own frame
 * parser. Dump payloads are packed and unpacked with the 7-bit helpers, and setDump records both
 * the announced and the arrived data length so holdsPackedData can check a dump before it is
 * unpacked.
 */
#include "midi/protocol/PlavionSysExCodec.h"

#include "midi/SysEx7Bit.h"

#include <algorithm>
#include <limits>

namespace plavion::sysex
{
    namespace
    {
        constexpr std::uint8_t sysExStart = 0xF0;
        constexpr std::uint8_t sysExEnd = 0xF7;
        constexpr std::uint8_t universalNonRealTime = 0x7E;

        // Only a message of exactly this length counts as an identity reply. Manufacturer frames
        // shorter than the minimum are rejected, which also keeps the family field at bytes 3 to 5
        // inside the buffer.
        constexpr std::size_t identityReplyLength = 15;
        constexpr std::size_t minimumFrameLength = 9;

        // Clears bit 7 so the value stays a SysEx data byte; for example 0x1234 gives 0x34.
        std::uint8_t dataByte (int value) noexcept { return std::uint8_t (value & 0x7F); }
        // Keeps the channel's low four bits under the fixed high nibble 0x40, which
        // isManufacturerFrameOf checks on receipt: channel 3 gives 0x43, and channel 17 wraps to
        // 0x41.
        std::uint8_t channelByte (int channel) noexcept { return std::uint8_t (0x40 | (channel & 0x0F)); }

        /** How many bytes from `index` on come before the message's last byte. */
        int bytesBeforeLast (std::size_t length, std::size_t index) noexcept
        {
            // For a 20-byte message whose data starts at index 10 this gives 9, the indices 10 to
            // 18, which leaves out the closing F7 at 19. An index at or past the last byte gives
            // 0, and the count is clamped to int.
            if (index + 1 >= length)
                return 0;
            return (int) std::min<std::size_t> (length - 1 - index, (std::size_t) std::numeric_limits<int>::max());
        }

        Bytes startFrame (int familyId, int channel)
        {
            Bytes frame { sysExStart, manufacturerId, channelByte (channel) };
            appendFamilyField (frame, familyId);
            return frame;
        }

        void appendPacked (Bytes& frame, const std::uint8_t* raw, int rawSize)
        {
            // The packed bytes are written in place after the frame's current end, so callers
            // append the header first and the end byte afterwards.
            const auto start = frame.size();
            frame.resize (start + (std::size_t) packedSysExLength (rawSize));
            if (rawSize > 0)
                packSysEx7Bit (frame.data() + start, raw, rawSize);
        }

        /** Where the family field ends: the family it names and the index of
            the byte after it. The caller has checked the minimum frame length. */
        struct FamilyField
        {
            int family;
            std::size_t next;
        };

        FamilyField readFamilyField (const std::uint8_t* bytes)
        {
            // A nonzero byte 3 is a one-byte family, and the next field starts at 4. A zero there
            // starts the three-byte form, high byte first, so 00 12 34 gives family 0x1234 with
            // next at 6.
            if (bytes[3] != 0)
                return { bytes[3], 4 };
            return { bytes[4] * 256 + bytes[5], 6 };
        }

        bool isManufacturerFrameOf (const std::uint8_t* bytes, std::size_t length, int familyId, std::size_t& next)
        {
            if (bytes == nullptr || length < minimumFrameLength || (bytes[2] & 0xF0) != 0x40)
                return false;

            const auto field = readFamilyField (bytes);
            // next is set even when the family differs, but callers read it only when the result
            // is true.
            next = field.next;
            return field.family == familyId;
        }

        void setDump (Reply& reply, int type, int announcedLength, const std::uint8_t* bytes, std::size_t length, std::size_t dataIndex)
        {
            reply.type = type;
            // The announced length counts the function code before the data, so the data length is
            // one less. dataAvailable is what actually arrived before the final byte, and it can
            // differ from dataLength when a frame was cut or padded.
            reply.dataLength = announcedLength - 1;
            reply.data = bytes + dataIndex;
            reply.dataAvailable = bytesBeforeLast (length, dataIndex);
        }
    }

    bool Reply::holdsPackedData (int rawSize) const noexcept
    {
        // A dump is ready to unpack only when its data length equals the packed size of the
        // expected block and every announced byte arrived.
        return (type == sceneDataDump || type == globalDataDump)
            && data != nullptr
            && dataLength == packedSysExLength (rawSize)
            && dataAvailable >= dataLength;
    }

    //==============================================================================
    Bytes makeIdentityRequest()
    {
        return { sysExStart, universalNonRealTime, 0x7F, 0x06, 0x01, sysExEnd };
    }

    Reply parseIdentityReply (const std::uint8_t* bytes, std::size_t length, int familyId)
    {
        Reply reply;
        // Anything other than a 15-byte universal non-real-time message with 06 02 at bytes 3 and
        // 4 returns the default Reply.
        if (bytes == nullptr || length != identityReplyLength
            || bytes[1] != universalNonRealTime || bytes[3] != 0x06 || bytes[4] != 0x02)
            return reply;

        // The codes are taken as the bytes stand, without 7-bit masking.
        const int family = bytes[6] + bytes[7] * 256;
        reply.type = identityReply;
        reply.value = bytes[2] & 0x0F;
        // familyMatch needs both the manufacturer id at byte 5 and the family at bytes 6 and 7,
        // low byte first, so 12 01 gives 0x0112. This is the reverse of the high-byte-first family
        // field in the manufacturer frames.
        reply.familyMatch = (bytes[5] == manufacturerId && family == familyId) ? 1 : 0;
        // The member code is read low byte first in the same way, and it is set even when
        // familyMatch is 0, so remember() takes it from an identity reply of any family.
        reply.memberCode = bytes[8] + bytes[9] * 256;
        return reply;
    }

    void appendFamilyField (Bytes& frame, int familyId)
    {
        // Families below 0x80 fit in one data byte, so 0x25 gives 25. Larger ones become 00
        // followed by the high and low bytes, each masked to seven bits: 0x1234 gives 00 12 34,
        // the form readFamilyField reads back.
        if (familyId < 0x80)
        {
            frame.push_back (dataByte (familyId));
            return;
        }

        frame.push_back (0x00);
        frame.push_back (dataByte (familyId >> 8));
        frame.push_back (dataByte (familyId));
    }

    //==============================================================================
    namespace
    {
        // Both generations share the identity reply; only their own frames differ.
        Reply dispatchReply (const std::uint8_t* bytes, std::size_t length, int familyId,
                             Reply (*parseOwnFrame) (const std::uint8_t*, std::size_t, int))
        {
            // Byte 1 picks the parser: universal non-real-time goes to the shared identity parser,
            // and the manufacturer id goes to the generation's frame parser. Any other message, or
            // one of fewer than two bytes, yields the default Reply.
            if (bytes == nullptr || length < 2)
                return {};
            if (bytes[1] == universalNonRealTime)
                return parseIdentityReply (bytes, length, familyId);
            if (bytes[1] == manufacturerId)
                return parseOwnFrame (bytes, length, familyId);
            return {};
        }
    }

    namespace gen1
    {
        namespace
        {
            constexpr std::uint8_t requestMarker = 0x1F;
            constexpr std::uint8_t shortReplyMarker = 0x5F;
            constexpr std::uint8_t otherMarker = 0x7E;
            constexpr std::uint8_t dumpMarker = 0x7F;
            // 0x7F marks the long length form, so 126 is the largest length written in a single
            // byte.
            constexpr int longestOneByteLength = 126;

            Bytes startFrame (int familyId, int subId, int channel)
            {
                auto frame = sysex::startFrame (familyId, channel);
                // A data byte with bit 7 set would end the SysEx at the device.
                frame.push_back (dataByte (subId));
                return frame;
            }
        }

        Bytes makeShortCommand (int familyId, int subId, int functionCode, int argument, int channel)
        {
            auto frame = startFrame (familyId, subId, channel);
            // After the sub byte a short request holds the request marker, the function code, one
            // argument and the end byte.
            frame.insert (frame.end(), { requestMarker, dataByte (functionCode), dataByte (argument), sysExEnd });
            return frame;
        }

        Bytes makeDump (int familyId, int subId, int functionCode, const std::uint8_t* raw, int rawSize, int channel)
        {
            const int packedSize = packedSysExLength (rawSize);
            // The announced length counts the function code plus the packed data. Null data with a
            // positive size, or a length over maxDumpLength, gives empty Bytes.
            const int length = packedSize + 1;
            if ((rawSize > 0 && raw == nullptr) || length > maxDumpLength)
                return {};

            auto frame = startFrame (familyId, subId, channel);
            frame.push_back (dumpMarker);

            // In the long form a length of 300 is written 7F 02 02 2C: the seven-bit high part 2,
            // then the low part 0x2C. parseFrame reads the last two bytes back as 300 and skips
            // the 02 after the escape.
            if (length <= longestOneByteLength)
                frame.push_back (std::uint8_t (length));
            else
                frame.insert (frame.end(), { 0x7F, 0x02, dataByte (length >> 7), dataByte (length) });

            frame.push_back (dataByte (functionCode));
            appendPacked (frame, raw, rawSize);
            frame.push_back (sysExEnd);
            return frame;
        }

        Reply parseReply (const std::uint8_t* bytes, std::size_t length, int familyId)
        {
            return dispatchReply (bytes, length, familyId, &parseFrame);
        }

        Reply parseFrame (const std::uint8_t* bytes, std::size_t length, int familyId)
        {
            Reply reply;
            std::size_t a = 0; // the sub byte; it is not examined
            if (! isManufacturerFrameOf (bytes, length, familyId, a))
                return reply;

            // Every index read below is checked with has(), so a frame cut short returns the
            // default Reply rather than reading past its end.
            const auto has = [length] (std::size_t index) { return index < length; };
            if (! has (a + 1))
                return reply;

            switch (bytes[a + 1])
            {
                case dumpMarker:
                {
                    if (! has (a + 2))
                        return reply;

                    // In the short form byte a+2 is the announced length, and the function code
                    // follows it directly.
                    int announced = bytes[a + 2];
                    std::size_t functionIndex = a + 3;
                    if (announced == 0x7F)
                    {
                        if (! has (a + 6))
                            return reply;

                        // A signed 14-bit number: with bit 13 set it is negative
                        // and matches no block size.
                        announced = ((bytes[a + 4] & 0x7F) << 7) | (bytes[a + 5] & 0x7F);
                        // For example, the length bytes 40 00 give 0x2000, which is read as -8192.
                        if ((announced & 0x2000) != 0)
                            announced -= 0x4000;
                        functionIndex = a + 6;
                    }

                    if (! has (functionIndex))
                        return reply;

                    // A dump with any other function code returns the default Reply.
                    if (bytes[functionIndex] == function::sceneDataDump)
                        setDump (reply, sceneDataDump, announced, bytes, length, functionIndex + 1);
                    else if (bytes[functionIndex] == function::globalDataDump)
                        setDump (reply, globalDataDump, announced, bytes, length, functionIndex + 1);
                    return reply;
                }

                case shortReplyMarker:
                {
                    if (! has (a + 2))
                        return reply;

                    // The function code follows the reply marker directly. Only the mode reply
                    // carries a value byte, and without that byte the reply stays unclassified.
                    switch (bytes[a + 2])
                    {
                        case function::writeComplete: reply.type = writeComplete; break;
                        case function::writeError: reply.type = writeError; break;
                        case function::acknowledge: reply.type = acknowledge; break;
                        case function::negativeAcknowledge: reply.type = negativeAcknowledge; break;
                        case function::modeReply:
                            if (has (a + 3))
                            {
                                reply.type = modeReply;
                                reply.value = bytes[a + 3];
                            }
                            break;
                        default: break;
                    }
                    return reply;
                }

                case otherMarker:
                    // For this marker the byte at a+2 is skipped, and the value is taken from a+3.
                    if (has (a + 3))
                    {
                        reply.type = markerReply;
                        reply.value = bytes[a + 3];
                    }
                    return reply;

                default:
                    return reply;
            }
        }
    }

    //==============================================================================
    namespace gen2
    {
        namespace
        {
            void appendLength21 (Bytes& frame, int length)
            {
                // Writes three seven-bit groups, lowest first, so 300 becomes 2C 02 00; the field
                // holds 21 bits in all.
                frame.insert (frame.end(), { dataByte (length), dataByte (length >> 7), dataByte (length >> 14) });
            }
        }

        Bytes makeCommand (int familyId, int functionCode, std::initializer_list<int> arguments, int channel)
        {
            auto frame = startFrame (familyId, channel);
            // The length counts the function code plus each argument, so a short command with one
            // argument announces 2.
            appendLength21 (frame, 1 + (int) arguments.size());
            frame.push_back (dataByte (functionCode));
            for (const auto argument : arguments)
                frame.push_back (dataByte (argument));
            frame.push_back (sysExEnd);
            return frame;
        }

        Bytes makeShortCommand (int familyId, int functionCode, int channel)
        {
            return makeCommand (familyId, functionCode, {}, channel);
        }

        Bytes makeShortCommand (int familyId, int functionCode, int argument, int channel)
        {
            return makeCommand (familyId, functionCode, { argument }, channel);
        }

        Bytes makeDump (int familyId, int functionCode, const std::uint8_t* raw, int rawSize, int channel)
        {
            const int length = packedSysExLength (rawSize) + 1;
            // Null data with a positive size, or a length over maxFrameLength, gives empty Bytes,
            // which the communicator's sendBytes reports as a failed send.
            if ((rawSize > 0 && raw == nullptr) || length > maxFrameLength)
                return {};

            // Built by appending, so a one-byte family field gives a frame two
            // bytes shorter rather than one with stray bytes after its F7.
            auto frame = startFrame (familyId, channel);
            appendLength21 (frame, length);
            frame.push_back (dataByte (functionCode));
            appendPacked (frame, raw, rawSize);
            frame.push_back (sysExEnd);
            return frame;
        }

        Reply parseReply (const std::uint8_t* bytes, std::size_t length, int familyId)
        {
            return dispatchReply (bytes, length, familyId, &parseFrame);
        }

        Reply parseFrame (const std::uint8_t* bytes, std::size_t length, int familyId)
        {
            Reply reply;
            std::size_t c = 0; // the length field
            if (! isManufacturerFrameOf (bytes, length, familyId, c))
                return reply;

            const auto has = [length] (std::size_t index) { return index < length; };
            if (! has (c + 3))
                return reply;

            // Rebuilds the 21-bit length lowest group first, so 2C 02 00 gives 300.
            const std::size_t announced = std::size_t (bytes[c] & 0x7F)
                + std::size_t (bytes[c + 1] & 0x7F) * 128
                + std::size_t (bytes[c + 2] & 0x7F) * 16384;
            const std::size_t valueIndex = c + 4;
            // A frame counts as well formed only when its total size is the announced count plus
            // ten; a frame announcing 1, a function code alone, must be 11 bytes long.
            if (length != announced + 10)
            {
                // A whole dump (its F7 in place, a length a device's dump can
                // have) whose length field disagrees with its size was cut or
                // padded on the way: it is still the dump the command waits
                // for, so the command can call it broken, but one that holds
                // no data. Anything else is not a reply at all.
                const bool dump = bytes[c + 3] == function::sceneDataDump || bytes[c + 3] == function::globalDataDump;
                // Requiring the high length group to be zero limits this case to announced lengths
                // under 16384.
                if (dump && bytes[length - 1] == sysExEnd && bytes[c + 2] == 0)
                {
                    setDump (reply, bytes[c + 3] == function::sceneDataDump ? sceneDataDump : globalDataDump, (int) announced,
                             bytes, length, valueIndex);
                    // Capping dataAvailable below dataLength makes holdsPackedData fail. A dump
                    // announcing 101 bytes has dataLength 100 and at most 99 available, whatever
                    // actually arrived.
                    reply.dataAvailable = std::min (reply.dataAvailable, std::max (0, reply.dataLength - 1));
                }
                return reply;
            }

            switch (bytes[c + 3])
            {
                case function::writeComplete: reply.type = writeComplete; break;
                case function::writeError: reply.type = writeError; break;
                case function::acknowledge: reply.type = acknowledge; break;
                case function::negativeAcknowledge: reply.type = negativeAcknowledge; break;
                // This code and the first generation's other-marker reply both become markerReply,
                // so callers see one type for either generation.
                case function::reply26: reply.type = markerReply; break;
                case function::sceneDataDump: setDump (reply, sceneDataDump, (int) announced, bytes, length, valueIndex); break;
                case function::globalDataDump: setDump (reply, globalDataDump, (int) announced, bytes, length, valueIndex); break;
                case function::modeReply:
                case function::reply4F:
                    // The mode reply and reply4F carry their value in the byte after the function
                    // code; without that byte the type stays unset.
                    if (has (valueIndex))
                    {
                        reply.type = bytes[c + 3] == function::modeReply ? modeReply : valueReply4F;
                        reply.value = bytes[valueIndex];
                    }
                    break;
                default: break;
            }
            return reply;
        }
    }
}
