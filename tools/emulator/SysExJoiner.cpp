/*
 * Collects SysEx pieces in the sysEx buffer from an F0 until a piece ends in F7, then returns the
 * whole frame. Pieces starting with other bytes pass through unchanged, and non-real-time ones
 * drop an unfinished frame.
 */
#include "SysExJoiner.h"

namespace emulator
{

    std::vector<MidiMessage> SysExJoiner::add (const MidiMessage& piece)
    {
        if (piece.empty())
            return {};

        const auto first = piece.front();
        const bool isStatus = (first & 0x80) != 0;
        const bool isRealTime = first >= 0xf8;
        const bool continuesSysEx = ! isStatus && ! sysEx.empty();

        if (first == sysExStart)
        {
            sysEx.clear();
        }
        else if (! continuesSysEx)
        {
            if (! isRealTime)
                sysEx.clear();

            return { piece };
        }

        sysEx.insert (sysEx.end(), piece.begin(), piece.end());

        if (sysEx.back() != sysExEnd)
            return {};

        std::vector<MidiMessage> complete { std::move (sysEx) };
        sysEx.clear();
        return complete;
    }

} // namespace emulator
