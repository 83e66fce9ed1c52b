#pragma once

#include "core/data/ParameterBlock.h"
#include "core/roles/ParameterInformation.h"

#include <juce_core/juce_core.h>

class Data;

/**
    The scene accessor's contract applied to a model's global data (see
    SceneDataAccessor for each slot). The base has no name: getName answers
    empty and setName does nothing; models that keep a device name in their
    global data override both.
*/
class GlobalParameterDataAccessor
{
public:
    virtual ~GlobalParameterDataAccessor() = default;

    virtual juce::String getName (const Data& data) const;
    virtual void setName (Data& data, const juce::String& name) const;

    /** The bytes the device name takes in the global data; empty here. */
    virtual juce::Range<int> getNameField() const { return {}; }

    virtual juce::String getControllerName (const Data* data, int controllerType) const = 0;
    virtual juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const = 0;
    virtual ParameterBlockData getParameterBlock (const Data* data, const ParameterInformation& target) const = 0;
    virtual void setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const = 0;
    virtual void initialiseParameterBlock (Data* data, const ParameterInformation& target) const = 0;
    virtual juce::String getParameterName (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual int getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual void setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const = 0;
    virtual int getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual void setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const = 0;
    virtual int getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual int getMaxValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual juce::String getValueText (const Data* data, int controllerType, int controllerIndex, int parameterId, int value) const = 0;
    virtual juce::String getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;
    virtual bool findParameterOfType (int& parameterId, const Data* data, int controllerType, int controllerIndex, int parameterType) const = 0;

protected:
    GlobalParameterDataAccessor() = default;
};
