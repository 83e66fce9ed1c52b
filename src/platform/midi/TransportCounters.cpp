/*
 * Keeps one counter set for the whole process and gives each counter a readable name for display.
 * transportCounters creates the set on its first call as a function-local static, so every caller
 * gets the same object and its construction is thread-safe.
 */
#include "platform/midi/TransportCounters.h"

namespace platform::midi
{
    platform::DebugCounters<TransportCounter>& transportCounters()
    {
        static platform::DebugCounters<TransportCounter> counters;
        return counters;
    }

    const char* getName (TransportCounter counter) noexcept
    {
        switch (counter)
        {
            case TransportCounter::jackInputCycles: return "JACK input cycles";
            case TransportCounter::jackInputCyclesMissed: return "JACK input cycles missed";
            case TransportCounter::jackInputEvents: return "JACK input events";
            case TransportCounter::jackInputEventsDropped: return "JACK input events dropped (ring full)";
            case TransportCounter::jackReaderEvents: return "JACK reader events";
            case TransportCounter::jackOutputCycles: return "JACK output cycles";
            case TransportCounter::jackOutputCyclesMissed: return "JACK output cycles missed";
            case TransportCounter::jackOutputEvents: return "JACK output events";
            case TransportCounter::portMessages: return "input port messages";
            case TransportCounter::portSysExBytesDropped: return "input port SysEx bytes dropped";
            // count only marks how many counters there are. It, and any value outside the enum,
            // gets an empty name.
            case TransportCounter::count: break;
        }
        return "";
    }
}
