#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/families/dunmar/DunmarReadouts.h"
#include "models/q2040/Q2040Layout.h"

/** The Common box, and every other box of a controller without the
    parameter types the boxes show: "---" for each of them. */
class Q2040CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2040CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2040::numParameterTypes) {}
};

using Q2040KeyboardParameterDisplayOperator = Q2040CommonParameterDisplayOperator;

/** The Mod Wheel box: "Enable" or "Disable", then, while enabled, the CC
    number and the lower and upper values with their captions; "---" for
    those while the wheel is disabled. */
using Q2040ModWheelParameterDisplayOperator = DunmarModWheelDisplayOperator;
