#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/families/dunmar/DunmarReadouts.h"
#include "models/q2080/Q2080Layout.h"

/** The Common box, and every other box of a controller without the
    parameter types the boxes show: "---" for each of them. */
class Q2080CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2080CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2080::numParameterTypes) {}
};

using Q2080KeyboardParameterDisplayOperator = Q2080CommonParameterDisplayOperator;
using Q2080ArpeggiatorParameterDisplayOperator = Q2080CommonParameterDisplayOperator;

// The boxes of the controls that are assigned or not: the joystick's
// directions and the buttons, the sustain button shown as the joystick's.
using Q2080JoystickUpperParameterDisplayOperator = DunmarJoystickUpperDisplayOperator;
using Q2080JoystickLowerParameterDisplayOperator = DunmarJoystickLowerDisplayOperator;
using Q2080JoystickButtonParameterDisplayOperator = DunmarButtonDisplayOperator;
using Q2080SustainButtonParameterDisplayOperator = DunmarButtonDisplayOperator;
