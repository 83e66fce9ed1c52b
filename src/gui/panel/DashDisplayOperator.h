#pragma once

#include "gui/panel/ParameterDisplayOperator.h"

/**
    The box of a controller that has none of the parameter types the boxes
    show: one line "---" for each of the model's parameter types (every type
    with anyParameterType), nothing for a type outside them.
*/
class DashDisplayOperator : public ParameterDisplayOperator
{
public:
    static constexpr int anyParameterType = -1;

    /** `numParameterTypes`: the model's parameter types are 0 .. n - 1. */
    explicit DashDisplayOperator (int numParameterTypesToUse) noexcept : numParameterTypes (numParameterTypesToUse) {}

    void getDisplayLines (juce::StringArray& lines, int parameterType,
                          ParameterInformation* target, DeviceEnvironment* environment) override;

private:
    int numParameterTypes;
};
