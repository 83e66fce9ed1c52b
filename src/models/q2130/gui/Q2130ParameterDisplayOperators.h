#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/families/dunmar/DunmarReadouts.h"
#include "models/q2130/Q2130Layout.h"

/** The Common box, and every other box of a controller without the
    parameter types the boxes show: "---" for each of them. */
class Q2130CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2130CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2130::numParameterTypes) {}
};

using Q2130KeyboardParameterDisplayOperator = Q2130CommonParameterDisplayOperator;
using Q2130BatteryParameterDisplayOperator = Q2130CommonParameterDisplayOperator;

/** The Mod Wheel box: "Enable" or "Disable", then, while enabled, the CC
    number and the lower and upper values with their captions; "---" for
    those while the wheel is disabled. */
using Q2130ModWheelParameterDisplayOperator = DunmarModWheelDisplayOperator;

/** The Assignable Switch box: "CC" and its number for the CC number's type,
    "---" for the wheel's other three. */
class Q2130PedalParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2130PedalParameterDisplayOperator() noexcept;
};
