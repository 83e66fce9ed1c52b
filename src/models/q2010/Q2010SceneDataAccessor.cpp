#include "models/q2010/Q2010SceneDataAccessor.h"

#include <span>

namespace
{
    // Parameter ids of each edit page in the order their blocks keep them.
    constexpr int commonOrder[] { 0, 1, 2 };
    constexpr int keyboardOrder[] { 0, 1, 2 };
    constexpr int keyOrder[] { 0, 1, 3, 4, 2 };

    std::span<const int> blockOrder (int editType) noexcept
    {
        switch (editType)
        {
            case 1: return commonOrder;
            case 2: return keyboardOrder;
            case 3: return keyOrder;
            default: return {};
        }
    }

    // Parameter ids within their controller types.
    constexpr int velocityCurveId = 1;
    constexpr int constVelocityId = 2;
    constexpr int assignTypeId = 0;
    constexpr int velocityCurveConst = 3;
    constexpr int assignControlChange = 1;

    bool isKeyType (int controllerType) noexcept
    {
        return controllerType == Q2010::modKey || controllerType == Q2010::key;
    }
}

Q2010SceneDataAccessor::Q2010SceneDataAccessor (const StringTable* strings)
    : access (table, Q2010::modelId, strings)
{
}

juce::String Q2010SceneDataAccessor::getName (const Data&) const
{
    return {}; // a Q2010 scene has no name
}

void Q2010SceneDataAccessor::setName (Data&, const juce::String&) const
{
}

juce::String Q2010SceneDataAccessor::getControllerName (const Data*, int controllerType) const
{
    return access.getControllerName (controllerType);
}

juce::String Q2010SceneDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    return controllerType == Q2010::key ? juce::String (controllerIndex + 1) : juce::String();
}

ParameterBlockData Q2010SceneDataAccessor::getParameterBlock (const Data* data, const ParameterInformation& target) const
{
    return access.getParameterBlock (data, target, blockOrder (target.editType));
}

void Q2010SceneDataAccessor::setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const
{
    access.setParameterBlock (data, target, block);
}

void Q2010SceneDataAccessor::initialiseParameterBlock (Data* data, const ParameterInformation& target) const
{
    access.initialiseParameterBlock (data, target, defaults, blockOrder (target.editType));
}

juce::String Q2010SceneDataAccessor::getParameterName (const Data*, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getParameterName (controllerType, controllerIndex, parameterId);
}

int Q2010SceneDataAccessor::getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    return getRawValue (data, controllerType, controllerIndex, parameterId);
}

void Q2010SceneDataAccessor::setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    setRawValue (data, controllerType, controllerIndex, parameterId, value);
}

int Q2010SceneDataAccessor::getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getRawValue (data, controllerType, controllerIndex, parameterId);
}

void Q2010SceneDataAccessor::setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    access.setRawValue (data, controllerType, controllerIndex, parameterId, value);
}

int Q2010SceneDataAccessor::getMinValue (const Data*, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getMinValue (controllerType, controllerIndex, parameterId);
}

int Q2010SceneDataAccessor::getMaxValue (const Data*, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getMaxValue (controllerType, controllerIndex, parameterId);
}

bool Q2010SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    if (controllerType == Q2010::keyboard && parameterId == constVelocityId)
        return getRawValue (data, controllerType, controllerIndex, velocityCurveId) == velocityCurveConst;

    if (isKeyType (controllerType) && parameterId >= 1 && parameterId <= 4)
        return getValue (data, controllerType, controllerIndex, assignTypeId) == assignControlChange;

    return true;
}

juce::String Q2010SceneDataAccessor::getValueText (const Data*, int controllerType, int controllerIndex, int parameterId, int value) const
{
    return access.getValueText (controllerType, controllerIndex, parameterId, value);
}

juce::String Q2010SceneDataAccessor::getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    return getValueText (data, controllerType, controllerIndex, parameterId,
                         getValue (data, controllerType, controllerIndex, parameterId));
}

bool Q2010SceneDataAccessor::findParameterOfType (int& parameterId, const Data*, int controllerType, int, int parameterType) const
{
    // On the keys the five parameter types are the five parameters, in order;
    // the Common and Keyboard boxes have nothing the wheel could step.
    if (! isKeyType (controllerType) || parameterType < 0 || parameterType >= table.getNumParameters (controllerType))
        return false;

    parameterId = parameterType;
    return true;
}
