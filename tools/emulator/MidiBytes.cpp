#include "MidiBytes.h"

#include <cstdio>

namespace emulator
{

bool isCompleteSysEx (const MidiMessage& message)
{
    return message.size() >= 2 && message.front() == sysExStart && message.back() == sysExEnd;
}

std::string toHexString (const MidiMessage& message)
{
    std::string text;
    text.reserve (message.size() * 3);

    for (auto byte : message)
    {
        char digits[4];
        std::snprintf (digits, sizeof (digits), "%02X", static_cast<unsigned> (byte));

        if (! text.empty())
            text += ' ';

        text += digits;
    }

    return text;
}

} // namespace emulator
