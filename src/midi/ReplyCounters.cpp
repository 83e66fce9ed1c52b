/*
 * Gives each reply counter its display name and holds the single counter set that every controller
 * device command adds to.
 */
#include "midi/ReplyCounters.h"

const char* getName (ReplyCounter counter) noexcept
{
    switch (counter)
    {
        case ReplyCounter::requests: return "requests";
        case ReplyCounter::repliesTaken: return "replies taken";
        case ReplyCounter::silences: return "silences";
        case ReplyCounter::resent: return "requests re-sent";
        case ReplyCounter::probes: return "probes";
        case ReplyCounter::duplicatesDropped: return "duplicates dropped";
        case ReplyCounter::damagedRepliesDropped: return "damaged replies dropped";
        case ReplyCounter::timeOuts: return "time-outs";
        // count is not a counter, so it falls through to the empty name, as does any value outside
        // the enumeration.
        case ReplyCounter::count: break;
    }
    return "";
}

platform::DebugCounters<ReplyCounter>& controllerReplyCounters()
{
    static platform::DebugCounters<ReplyCounter> counters;
    return counters;
}
