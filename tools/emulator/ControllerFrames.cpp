/*
 * Takes apart and builds the controllers' manufacturer SysEx frames of both protocol generations.
 * readHead checks and reads the shared head (F0 42 4ch and the family field), and the parser then
 * reads the generation's own layout from the position it returns, cutting the body out with
 * bytesBetween. The two builders share startFrame for the head and append the length field,
 * function, body and F7. A length field that the parser reads back counts the function byte plus
 * the body.
 */
#include "ControllerFrames.h"

#include "ProtocolHandler.h"

namespace emulator
{

    namespace
    {

        constexpr std::uint8_t manufacturerId = 0x42;
        // Nine bytes reach past every position readHead indexes (up to byte 5 for a two-byte
        // family), so the head can be read without further bounds checks.
        constexpr std::size_t shortestFrame = 9;

        struct FrameHead
        {
            int channel = 0;
            int familyId = 0;
            std::size_t next = 0; // the position after the family field
        };

        // A nonzero byte 3 is a one-byte family; a zero there means the family sits in bytes 4 and
        // 5.
        std::optional<FrameHead> readHead (const MidiMessage& message)
        {
            if (message.size() < shortestFrame || ! isCompleteSysEx (message)
                || message[1] != manufacturerId || (message[2] & 0xf0) != 0x40)
                return std::nullopt;

            FrameHead head;
            head.channel = message[2] & 0x0f;

            if (message[3] != 0)
            {
                head.familyId = message[3];
                head.next = 4;
            }
            else
            {
                // For example 00 01 23 gives 1 * 256 + 35 = 291 and leaves next at 6.
                head.familyId = message[4] * 256 + message[5];
                head.next = 6;
            }

            return head;
        }

        // Returns the bytes from first up to, but not including, the closing F7; empty when first
        // is at or past it.
        std::vector<std::uint8_t> bytesBetween (const MidiMessage& message, std::size_t first)
        {
            const auto end = message.size() - 1; // the F7
            return first < end ? std::vector<std::uint8_t> (message.begin() + static_cast<std::ptrdiff_t> (first),
                                                            message.begin() + static_cast<std::ptrdiff_t> (end))
                               : std::vector<std::uint8_t>();
        }

        MidiMessage startFrame (int channel, int familyId)
        {
            MidiMessage frame { sysExStart, manufacturerId, static_cast<std::uint8_t> (0x40 | (channel & 0x0f)) };
            appendFamilyField (frame, familyId);
            return frame;
        }

    } // namespace

    std::optional<ControllerFrame> parseControllerFrame (const MidiMessage& message, ProtocolGeneration generation)
    {
        const auto head = readHead (message);

        if (! head.has_value())
            return std::nullopt;

        ControllerFrame frame;
        frame.channel = head->channel;
        frame.familyId = head->familyId;

        const auto last = message.size() - 1; // position of F7

        if (generation == ProtocolGeneration::second)
        {
            const auto c = head->next;

            // The three length bytes and the function byte must all come before F7.
            if (c + 3 >= last)
                return std::nullopt;

            // Three 7-bit parts, low first: 05 01 00 gives 5 + 1 * 128 = 133.
            const auto length = (message[c] & 0x7f) + (message[c + 1] & 0x7f) * 128 + (message[c + 2] & 0x7f) * 16384;
            frame.function = message[c + 3];
            frame.body = bytesBetween (message, c + 4);
            frame.lengthMatches = static_cast<std::size_t> (length) == frame.body.size() + 1;
            return frame;
        }

        if (generation != ProtocolGeneration::first)
            return std::nullopt;

        const auto a = head->next;

        // The sub byte, marker and the byte after it must all lie before F7.
        if (a + 2 >= last)
            return std::nullopt;

        frame.subId = message[a];
        const auto marker = message[a + 1];

        switch (marker)
        {
            case static_cast<std::uint8_t> (FrameMarker::request):
            case static_cast<std::uint8_t> (FrameMarker::shortReply):
            case static_cast<std::uint8_t> (FrameMarker::other):
                frame.marker = static_cast<FrameMarker> (marker);
                frame.function = message[a + 2];
                frame.body = bytesBetween (message, a + 3);
                return frame;

            case static_cast<std::uint8_t> (FrameMarker::dump):
            {
                frame.marker = FrameMarker::dump;
                auto length = static_cast<int> (message[a + 2]);
                auto functionPosition = a + 3;

                // A single length byte of 7F is never a length itself but announces the extended
                // form.
                if (length == 0x7f)
                {
                    // 7F 02 hi lo: the length in two 7-bit parts.
                    if (a + 6 >= last)
                        return std::nullopt;

                    // The byte after 7F (02 in the builder) is skipped without a check; for
                    // example 7F 02 01 10 gives 1 * 128 + 16 = 144.
                    length = (message[a + 4] & 0x7f) * 128 + (message[a + 5] & 0x7f);
                    functionPosition = a + 6;
                }

                // With the one-byte length the function would sit at a + 3, which may be the F7
                // itself.
                if (functionPosition >= last)
                    return std::nullopt;

                frame.function = message[functionPosition];
                frame.body = bytesBetween (message, functionPosition + 1);
                frame.lengthMatches = static_cast<std::size_t> (length) == frame.body.size() + 1;
                return frame;
            }

            default:
                return std::nullopt;
        }
    }

    MidiMessage makeFirstGenerationFrame (int channel, int familyId, int subId, FrameMarker marker,
                                          std::uint8_t function, const std::vector<std::uint8_t>& body)
    {
        auto frame = startFrame (channel, familyId);
        frame.push_back (static_cast<std::uint8_t> (subId & 0x7f));
        frame.push_back (static_cast<std::uint8_t> (marker));

        if (marker == FrameMarker::dump)
        {
            const auto length = body.size() + 1;

            // 127 would be read back as the 7F escape, so one byte holds at most 126. A 200-byte
            // body gives 201, written as 7F 02 01 49 (128 + 73).
            if (length <= 126)
                frame.push_back (static_cast<std::uint8_t> (length));
            else
                frame.insert (frame.end(), { 0x7f, 0x02, static_cast<std::uint8_t> ((length >> 7) & 0x7f), static_cast<std::uint8_t> (length & 0x7f) });
        }

        frame.push_back (function);
        frame.insert (frame.end(), body.begin(), body.end());
        frame.push_back (sysExEnd);
        return frame;
    }

    MidiMessage makeSecondGenerationFrame (int channel, int familyId, std::uint8_t function,
                                           const std::vector<std::uint8_t>& body)
    {
        auto frame = startFrame (channel, familyId);
        const auto length = body.size() + 1;

        // Low part first: a 199-byte body gives 200, written 48 01 00.
        frame.push_back (static_cast<std::uint8_t> (length & 0x7f));
        frame.push_back (static_cast<std::uint8_t> ((length >> 7) & 0x7f));
        frame.push_back (static_cast<std::uint8_t> ((length >> 14) & 0x7f));
        frame.push_back (function);
        frame.insert (frame.end(), body.begin(), body.end());
        frame.push_back (sysExEnd);
        return frame;
    }

} // namespace emulator
