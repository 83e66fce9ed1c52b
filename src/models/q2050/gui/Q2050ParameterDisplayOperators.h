#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/kit/ReadoutDisplayOperator.h"
#include "models/q2050/Q2050Layout.h"

/** The Common box, and every other box of a controller without the
    parameter types the boxes show: "---" for each of them. */
class Q2050CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2050CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2050::numParameterTypes) {}
};

using Q2050KeyboardParameterDisplayOperator = Q2050CommonParameterDisplayOperator;

/** The Pitch Button box: its pitch-bend response named as a switch speed
    for that parameter type, "---" for the others. */
class Q2050PitchParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2050PitchParameterDisplayOperator() noexcept;
};

/** The Mod and Sustain Button boxes: "Enable" or "Disable", then, while
    enabled, the behaviour, CC number, on and off values and switch speed;
    "---" for those while the button is disabled. */
class Q2050CcKeysParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2050CcKeysParameterDisplayOperator() noexcept;
};
