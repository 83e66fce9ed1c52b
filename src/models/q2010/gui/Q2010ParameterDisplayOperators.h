#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/q2010/Q2010Layout.h"

/** The Common box: "---" for every parameter type, as it has none of them. */
class Q2010CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2010CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2010::numParameterTypes) {}
};

/** The Keyboard box: "---" for every parameter type. */
class Q2010KeyboardParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2010KeyboardParameterDisplayOperator() noexcept : DashDisplayOperator (q2010::numParameterTypes) {}
};

/** The Mod key and the keys: what the key sends, from the current scene.
    A key that is not assigned shows "No" "Assign" for the assign type and
    "---" for the others. */
class Q2010CcKeysParameterDisplayOperator : public ParameterDisplayOperator
{
public:
    void getDisplayLines (juce::StringArray& lines, int parameterType,
                          ParameterInformation* target, DeviceEnvironment* environment) override;
};
