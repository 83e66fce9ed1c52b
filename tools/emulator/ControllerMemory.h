#pragma once

#include "DeviceMemory.h"
#include "ModelCatalogue.h"

#include <string>

namespace emulator
{

    /** How a controller's memory is laid out in DeviceMemory blocks:
    "scene 0" ... "scene N-1" (the stored scenes), "edit buffer" (the scene
    being played, which dumps read and write) and "global" (only for models
    with global data). */
    namespace controllerBlocks
    {
        std::string scene (int index);
        inline const std::string editBuffer = "edit buffer";
        inline const std::string global = "global";
        inline const std::string calibrationSteps = "calibration steps"; // the Q2110's, in the order received
    }

    /** The image a scene has when the device leaves the factory: the real
    one (every scene alike) for each model this file types it for; for any
    other model a pattern that depends on the model and the scene (so a
    mix-up of scenes shows) and has bytes on both sides of 0x80 (so the
    7-bit packing is put to work). Empty for a model without scenes. */
    DeviceMemory::Block makeFactorySceneImage (const ModelInfo& model, int scene);

    /** The global data as it leaves the factory: the real one where this
    file types it, a pattern as above for the others; empty for a model
    without global data. */
    DeviceMemory::Block makeFactoryGlobalImage (const ModelInfo& model);

    /** Replaces the memory's contents with the model's factory state: every
    scene, the global data, scene 0 current and in the edit buffer. */
    void resetControllerMemory (DeviceMemory& memory, const ModelInfo& model);

} // namespace emulator
