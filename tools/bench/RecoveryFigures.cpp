/*
 * Copies the transfer layers' debug counters into the bench's plain figures. One reader maps
 * either protocol's reply counters, the step sequencer's or the controllers', onto a
 * RecoveryFigures, and missedCycles reads the transport's two JACK counters. The values are totals
 * since the program started, so callers subtract one snapshot from another.
 */
#include "RecoveryFigures.h"

#include "midi/ReplyCounters.h"
#include "platform/midi/TransportCounters.h"
#include "sequencer/transfer/DeviceCommunicator.h"

namespace bench
{
    namespace
    {
        RecoveryFigures read (const platform::DebugCounters<ReplyCounter>& counters)
        {
            // The braces fill the fields in declaration order: resent, probes, duplicates,
            // damaged, timeOuts.
            return { counters.get (ReplyCounter::resent), counters.get (ReplyCounter::probes),
                     counters.get (ReplyCounter::duplicatesDropped), counters.get (ReplyCounter::damagedRepliesDropped),
                     counters.get (ReplyCounter::timeOuts) };
        }
    }

    RecoveryFigures stepSequencerRecovery()
    {
        return read (plavion_editor::q2150::device_communicator::getReplyCounters());
    }

    RecoveryFigures controllerRecovery()
    {
        return read (controllerReplyCounters());
    }

    MissedCycles missedCycles()
    {
        using platform::midi::TransportCounter;
        const auto& counters = platform::midi::transportCounters();
        return { counters.get (TransportCounter::jackInputCyclesMissed), counters.get (TransportCounter::jackOutputCyclesMissed) };
    }
}
