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

/** "F0 42 50 00 01 F7": for logs and test failure messages. */
std::string toHexString (const MidiMessage& message);

} // namespace emulator
