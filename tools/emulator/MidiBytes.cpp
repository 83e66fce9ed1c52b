/*
 * Byte helpers for the replies: a test for a whole SysEx frame, the identity fields the replies
 * carry, and hex text for logs.
 */
#include "MidiBytes.h"

#include <cstdio>
#include <initializer_list>

namespace emulator
{

    bool isCompleteSysEx (const MidiMessage& message)
    {
        // Only the frame is checked, so F0 F7 with nothing between passes.
        return message.size() >= 2 && message.front() == sysExStart && message.back() == sysExEnd;
    }

    void appendDeviceIdentity (MidiMessage& reply, int familyId, int memberCode, int minorVersion, int majorVersion)
    {
        for (const int value : { familyId, memberCode, minorVersion, majorVersion })
        {
            reply.push_back (static_cast<std::uint8_t> (value & 0x7f));
            // Bit 7 of each part is dropped: 0x136 gives 36 01, and 0x80 gives 00 00.
            reply.push_back (static_cast<std::uint8_t> ((value >> 8) & 0x7f));
        }
    }

    std::string toHexString (const MidiMessage& message)
    {
        std::string text;
        text.reserve (message.size() * 3);

        for (auto byte : message)
        {
            char digits[4];
            // Four chars hold two hex digits and the terminator. An empty message gives an empty
            // string.
            std::snprintf (digits, sizeof (digits), "%02X", static_cast<unsigned> (byte));

            if (! text.empty())
                text += ' ';

            text += digits;
        }

        return text;
    }

} // namespace emulator
