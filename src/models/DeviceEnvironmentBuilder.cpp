#include "models/DeviceEnvironmentBuilder.h"

#include "models/ModelEnvironmentAssembly.h"

std::unique_ptr<DeviceEnvironment> DeviceEnvironmentBuilder::build (const DeviceId& deviceId)
{
    const int modelId = deviceId.getModelId();

    // The step sequencer runs its own editor on its own data.
    if (modelId == 0)
        return std::make_unique<DeviceEnvironment> (deviceId);

    if (modelId < 1 || modelId > 14)
        return nullptr;

    // Each model's builder (assembleModelEnvironment with its classes) is
    // called here once its support is part of the program; until then the
    // environment knows the device and nothing of its data.
    return std::make_unique<DeviceEnvironment> (deviceId);
}
