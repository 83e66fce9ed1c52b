#include "models/DeviceEnvironmentBuilder.h"

#include "core/registry/ModelTraits.h"
#include "models/ModelSupports.h"

std::unique_ptr<DeviceEnvironment> DeviceEnvironmentBuilder::build (const DeviceId& deviceId)
{
    const auto* traits = findModelTraits (deviceId.getModelId());
    if (traits == nullptr)
        return nullptr;

    // The step sequencer runs its own editor on its own data; a controller
    // whose support is not built yet gets an environment that knows the
    // device and nothing of its data.
    if (const auto* support = findBuiltModelSupport (traits->modelId); support != nullptr && traits->isController())
        return support->assemble (deviceId);

    return std::make_unique<DeviceEnvironment> (deviceId);
}
