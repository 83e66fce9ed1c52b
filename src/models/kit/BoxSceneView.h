#pragma once

#include "core/data/Data.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"
#include "gui/panel/ParameterDisplayOperator.h"

#include <optional>

/**
    What a panel box's operator reads of its controller: the current scene,
    the scene accessor and the target, with the controller's values, value
    texts and the parameter a parameter type shows. Valid only when all
    three exist; operators add no line otherwise. Lives for one paint.
*/
struct BoxSceneView
{
    BoxSceneView (DeviceEnvironment* environment, const ParameterInformation* controller)
        : scene (ParameterDisplayOperator::getCurrentSceneData (environment)),
          accessor (ParameterDisplayOperator::getSceneDataAccessor (environment)),
          target (controller)
    {
    }

    bool isValid() const noexcept { return scene != nullptr && accessor != nullptr && target != nullptr; }

    int value (int parameterId) const
    {
        return accessor->getValue (scene, target->controllerType, target->controllerIndex, parameterId);
    }

    juce::String valueText (int parameterId) const
    {
        return accessor->getCurrentValueText (scene, target->controllerType, target->controllerIndex, parameterId);
    }

    juce::String textOfValue (int parameterId, int shownValue) const
    {
        return accessor->getValueText (scene, target->controllerType, target->controllerIndex, parameterId, shownValue);
    }

    /** The parameter the box shows for the type; nothing when it shows none. */
    std::optional<int> parameterOf (int parameterType) const
    {
        int id = -1;
        if (! accessor->findParameterOfType (id, scene, target->controllerType, target->controllerIndex, parameterType))
            return std::nullopt;
        return id;
    }

    const SceneData* scene;
    const SceneDataAccessor* accessor;
    const ParameterInformation* target;
};
