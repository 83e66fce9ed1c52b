#pragma once

#include "sequencer/data/Records.h"

/*
    Storing what the device sent. The transfer's reply handlers call these
    on the MIDI port thread while the editor waits for the transfer; each
    marks the data as changed since the last save (the host's changed flag),
    so the title and the save questions know.
*/
namespace plavion_editor::q2150::data
{
    /** Scale n (0-5) becomes the received record, or zero bytes when the
        device answered that it has no data for it. */
    void storeReceivedScale (int n, const ScaleRecord* received);
}
