#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace emulator
{

    /** One complete MIDI message as it travels on a port: a short message of one
    to three bytes, or a whole system-exclusive message from F0 to F7. */
    using MidiMessage = std::vector<std::uint8_t>;

    constexpr std::uint8_t sysExStart = 0xf0;
    constexpr std::uint8_t sysExEnd = 0xf7;

    /** True for a message that starts with F0 and ends with F7. */
    bool isCompleteSysEx (const MidiMessage& message);

    /** Appends what the identity reply and the search reply both carry after
    their header: family, member code, minor and major version, each as two
    bytes (the low seven bits first, then the part from bit 8 up). */
    void appendDeviceIdentity (MidiMessage& reply, int familyId, int memberCode, int minorVersion, int majorVersion);

    /** "F0 42 50 00 01 F7": for logs and test failure messages. */
    std::string toHexString (const MidiMessage& message);

} // namespace emulator
