#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/kit/ReadoutDisplayOperator.h"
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

/*
    The boxes of the controls that are assigned or not (the joystick's
    directions, the buttons). The assign type shows "CC" while the control
    sends control changes, else "No" "Assign"; every other parameter type
    shows its readout while it does and "---" while it does not, where the
    control has no such parameter, or for a type past the five.
*/

/** The joystick's upper direction: CC number, centre and top value. */
class Q2080JoystickUpperParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2080JoystickUpperParameterDisplayOperator() noexcept;
};

/** The joystick's lower direction: CC number, centre and bottom value. */
class Q2080JoystickLowerParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2080JoystickLowerParameterDisplayOperator() noexcept;
};

/** The joystick button: CC number, behaviour, off and on value. */
class Q2080JoystickButtonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2080JoystickButtonParameterDisplayOperator() noexcept;
};

/** The sustain button, shown as the joystick button. */
class Q2080SustainButtonParameterDisplayOperator : public Q2080JoystickButtonParameterDisplayOperator
{
};
