/*
 * Static helpers that let subclasses reach scene data. They return null instead of failing when
 * the environment is missing, or, for the scene, when the data centre is missing.
 */
#include "gui/panel/ParameterDisplayOperator.h"

#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"

SceneData* ParameterDisplayOperator::getCurrentSceneData (DeviceEnvironment* environment)
{
    if (environment == nullptr)
        return nullptr;

    auto* dataCenter = environment->getDataCenter();
    return dataCenter != nullptr ? dataCenter->getCurrentSceneData() : nullptr;
}

SceneDataAccessor* ParameterDisplayOperator::getSceneDataAccessor (DeviceEnvironment* environment)
{
    return environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
}
