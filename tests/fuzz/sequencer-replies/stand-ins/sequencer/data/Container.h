#pragma once

// Stand-in for the data container: the records in plain arrays (defined by
// the fuzz target), without the framework's shutdown machinery.
#include "sequencer/data/Records.h"

namespace plavion_editor::q2150::data
{
    ProjectRecord* getProjects();
    ControlMappingRecord* getControlMappings();
    ScaleRecord* getScales();
    DeviceControlMapping* getDeviceControlMappings();
    GlobalParameterSet* getGlobalParameters();
    DeviceGlobalBlock* getDeviceGlobalBlock();
}
