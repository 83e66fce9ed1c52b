#include "models/DeviceEnvironmentBuilder.h"

#include "core/registry/ModelTraits.h"
#include "models/ModelSupports.h"

std::unique_ptr<DeviceEnvironment> DeviceEnvironmentBuilder::build (const DeviceId& deviceId)
{
    const auto* traits = findModelTraits (deviceId.getModelId());
    if (traits == nullptr)
        return nullptr;

    // The step sequencer runs its own editor on its own data: its
    // environment knows the device and nothing of a controller's roles.
    if (! traits->isController())
        return std::make_unique<DeviceEnvironment> (deviceId);

    const auto* support = findBuiltModelSupport (traits->modelId);
    return support != nullptr ? support->assemble (deviceId) : nullptr;
}
