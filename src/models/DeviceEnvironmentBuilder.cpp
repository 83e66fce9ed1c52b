#include "models/DeviceEnvironmentBuilder.h"

#include "models/ModelEnvironmentAssembly.h"
#include "models/q2010/Q2010ConnectionManager.h"
#include "models/q2010/Q2010DataCenter.h"
#include "models/q2010/Q2010FileAccessor.h"
#include "models/q2010/Q2010SceneDataAccessor.h"
#include "models/q2010/Q2010SysExGenerator.h"
#include "models/q2010/gui/Q2010GuiController.h"

std::unique_ptr<DeviceEnvironment> DeviceEnvironmentBuilder::build (const DeviceId& deviceId)
{
    const int modelId = deviceId.getModelId();

    // The step sequencer runs its own editor on its own data.
    if (modelId == 0)
        return std::make_unique<DeviceEnvironment> (deviceId);

    if (modelId < 1 || modelId > 14)
        return nullptr;

    // A role the model does not have (NoModelObject) stays null.
    if (modelId == 12)
        return assembleModelEnvironment<Q2010DataCenter, Q2010SceneDataAccessor, NoModelObject, Q2010FileAccessor,
                                        Q2010GuiController, Q2010ConnectionManager, Q2010SysExGenerator> (deviceId, "Q2010ParameterStrings");

    // Each model's builder (assembleModelEnvironment with its classes) is
    // called here once its support is part of the program; until then the
    // environment knows the device and nothing of its data.
    return std::make_unique<DeviceEnvironment> (deviceId);
}
