#pragma once

#include "platform/DebugCounters.h"

/**
    The last stage of the input path: what the transfer layer did with the
    replies it waited for (the stages before it are counted by
    platform::midi::TransportCounter and CVWBMidi::InputCounter). A reply
    the transport lost shows as a silence; the request then goes out again
    where that is harmless, and a reply to an earlier copy that still comes
    is dropped. One set of counters per protocol: the controllers' device
    commands and the step sequencer's communicator.
*/
enum class ReplyCounter {
    requests, ///< requests sent that wait for a reply (first copies only)
    repliesTaken, ///< replies taken as the answer awaited
    silences, ///< waits whose short silence passed without a reply
    resent, ///< requests sent again after a silence
    probes, ///< harmless reads sent to learn whether a delete or finalize acted
    duplicatesDropped, ///< replies to an earlier copy (or a probe) recognised and dropped
    damagedRepliesDropped, ///< replies answering nothing awaited (pieces of a long dump lost on the way), dropped
    timeOuts, ///< waits that ended with the protocol's own time-out
    count
};

const char* getName (ReplyCounter counter) noexcept;

/** The controllers' device commands, all of them. */
platform::DebugCounters<ReplyCounter>& controllerReplyCounters();
