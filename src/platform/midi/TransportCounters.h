#pragma once

#include "platform/DebugCounters.h"

namespace platform::midi
{
    /**
        What the transport's input and output stages have seen, counted by
        every port of the process. In order along the input: the JACK input
        clients' process callbacks take events from the server, the ring
        carries them to our reader thread, which hands them to the port
        (where every backend counts them); the port object then joins the
        SysEx pieces (see CVWBMidi::getInputCounters()).

        A JACK client whose callback misses server cycles (CPU starvation,
        no real-time priority) loses the MIDI of those cycles: the server
        does not wait for it. jackInputCyclesMissed counts those cycles; no
        stage after it can see what they carried.
    */
    enum class TransportCounter {
        jackInputCycles, ///< process callbacks of input clients
        jackInputCyclesMissed, ///< server cycles that passed without an input client's callback
        jackInputEvents, ///< events taken from input port buffers
        jackInputEventsDropped, ///< of those, not kept: the ring was full
        jackReaderEvents, ///< events the reader took from the ring and handed to the port
        jackOutputCycles, ///< process callbacks of output clients
        jackOutputCyclesMissed, ///< server cycles that passed without an output client's callback
        jackOutputEvents, ///< events (or pieces of a long SysEx) put into output port buffers
        portMessages, ///< messages a started input port took, on any backend
        portSysExBytesDropped, ///< SysEx bytes an input port dropped (no buffer came free)
        count
    };

    platform::DebugCounters<TransportCounter>& transportCounters();

    const char* getName (TransportCounter counter) noexcept;
}
