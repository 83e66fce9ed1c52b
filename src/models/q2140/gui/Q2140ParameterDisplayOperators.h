#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/families/dunmar/DunmarReadouts.h"
#include "models/q2140/Q2140Layout.h"

/** The Common box, and every other box of a controller without the
    parameter types the boxes show: "---" for each of them. */
class Q2140CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2140CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2140::numParameterTypes) {}
};

using Q2140KeyboardParameterDisplayOperator = Q2140CommonParameterDisplayOperator;
using Q2140ArpeggiatorParameterDisplayOperator = Q2140CommonParameterDisplayOperator;
using Q2140BatteryParameterDisplayOperator = Q2140CommonParameterDisplayOperator;

// The boxes of the controls that are assigned or not: the joystick's
// directions and the buttons, the sustain button shown as the joystick's.
using Q2140JoystickUpperParameterDisplayOperator = DunmarJoystickUpperDisplayOperator;
using Q2140JoystickLowerParameterDisplayOperator = DunmarJoystickLowerDisplayOperator;
using Q2140JoystickButtonParameterDisplayOperator = DunmarButtonDisplayOperator;
using Q2140SustainButtonParameterDisplayOperator = DunmarButtonDisplayOperator;
