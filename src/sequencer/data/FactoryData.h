#pragma once

#include "sequencer/data/Records.h"

/*
    The step sequencer's factory data, embedded in the program: the device
    forms of the sixteen mapping slots and of the global data. They are made
    at build time by tools/sequencer-factory-data.
*/
namespace plavion_editor::q2150::data
{
    /** The factory device-form mapping of slot n; null unless 0 <= n <= 15. */
    const DeviceControlMapping* getFactoryControlMapping (int n);

    /** The factory device global block. */
    const DeviceGlobalBlock* getFactoryGlobalBlock();
}
