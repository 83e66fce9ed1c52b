#pragma once

#include "models/families/dunmar/DunmarControls.h"
#include "models/kit/ReadoutDisplayOperator.h"

/*
    The boxes of the controls the Dunmar keyboards share, read from the box's
    own controller whatever type number the model gives it.
*/

/** The modulation wheel, by its four parameter types (its parameters):
    "Enable" or "Disable", then, while enabled, the CC number and the
    lower and upper values with their captions; "---" for those while
    the wheel is disabled; nothing for a type past the four. */
class DunmarModWheelDisplayOperator : public ReadoutDisplayOperator
{
public:
    DunmarModWheelDisplayOperator() noexcept;
};

/*
    The controls that are assigned or not (the joystick's directions,
    the buttons), by the five joystick parameter types. The assign type
    shows "CC" while the control sends control changes, else "No"
    "Assign"; every other type shows its readout while it does, and "---"
    while it does not, where the control has no such parameter, or for a
    type past the five.
*/

/** The joystick's upper direction: CC number, centre and top value. */
class DunmarJoystickUpperDisplayOperator : public ReadoutDisplayOperator
{
public:
    DunmarJoystickUpperDisplayOperator() noexcept;
};

/** The joystick's lower direction: CC number, centre and bottom value. */
class DunmarJoystickLowerDisplayOperator : public ReadoutDisplayOperator
{
public:
    DunmarJoystickLowerDisplayOperator() noexcept;
};

/** A button (the joystick's or the sustain button): CC number,
    behaviour, off and on value. */
class DunmarButtonDisplayOperator : public ReadoutDisplayOperator
{
public:
    DunmarButtonDisplayOperator() noexcept;
};
