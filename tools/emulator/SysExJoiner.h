#pragma once

#include "MidiBytes.h"

#include <vector>

namespace emulator
{

    /** Turns the pieces a MIDI system delivers into whole messages: a SysEx that
    arrives in several pieces is joined up to its F7; real-time bytes (F8-FF)
    may arrive in between and pass straight through; any other status byte
    abandons an unfinished SysEx, as on a MIDI cable.

    Not thread-safe: one joiner per input, fed from one thread. */
    class SysExJoiner
    {
    public:
        /** The whole messages this piece completes (none, one or, with a real-time
        byte, the real-time message). */
        std::vector<MidiMessage> add (const MidiMessage& piece);

    private:
        MidiMessage sysEx;
    };

} // namespace emulator
