#pragma once

#include <cstdint>

namespace bench
{
    /** What the transfer layer did to get replies the transport lost: the
        counters of one protocol, summed since the program started. */
    struct RecoveryFigures
    {
        std::uint64_t resent = 0; ///< requests sent again after a silence
        std::uint64_t probes = 0; ///< harmless reads asking whether a delete or finalize acted
        std::uint64_t duplicates = 0; ///< replies to an earlier copy, recognised and dropped
        std::uint64_t damaged = 0; ///< replies answering nothing awaited (pieces lost on the way), dropped
        std::uint64_t timeOuts = 0; ///< waits that ended with the protocol's time-out

        RecoveryFigures operator- (const RecoveryFigures& other) const noexcept
        {
            return { resent - other.resent, probes - other.probes, duplicates - other.duplicates, damaged - other.damaged,
                     timeOuts - other.timeOuts };
        }

        RecoveryFigures& operator+= (const RecoveryFigures& other) noexcept
        {
            resent += other.resent;
            probes += other.probes;
            duplicates += other.duplicates;
            damaged += other.damaged;
            timeOuts += other.timeOuts;
            return *this;
        }
    };

    RecoveryFigures stepSequencerRecovery();
    RecoveryFigures controllerRecovery();

    /** Server cycles that our JACK clients' callbacks missed, input and output. */
    struct MissedCycles
    {
        std::uint64_t input = 0, output = 0;
    };

    MissedCycles missedCycles();
}
