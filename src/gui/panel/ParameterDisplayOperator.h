#pragma once

#include <juce_core/juce_core.h>

class DeviceEnvironment;
class ParameterInformation;
class SceneData;
class SceneDataAccessor;

/**
    Produces the text lines of one panel box for the parameter type shown in
    the boxes. Each model has one subclass per kind of controller; every box
    owns its operator. Called at every paint, on the message thread.
*/
class ParameterDisplayOperator
{
public:
    virtual ~ParameterDisplayOperator() = default;

    /** Appends the box's lines (normally one or two; none for a parameter
        type the controller does not have). */
    virtual void getDisplayLines (juce::StringArray& lines, int parameterType,
                                  ParameterInformation* target, DeviceEnvironment* environment) = 0;

    /** The environment's current scene, or null without environment or data centre. */
    static SceneData* getCurrentSceneData (DeviceEnvironment* environment);

    /** The environment's scene accessor, or null. */
    static SceneDataAccessor* getSceneDataAccessor (DeviceEnvironment* environment);

protected:
    ParameterDisplayOperator() = default;
};
