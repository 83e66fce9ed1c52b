#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/kit/ReadoutDisplayOperator.h"

/*
    The Q2110's boxes. Each shows, for the parameter type chosen, the
    controller's parameter of that type as its assign value makes it mean
    something: the channel as it stands, the assign type in words, the
    number after "Note" (as a note name), "CC#" or "PC#", the end values after
    "Min" and "Max" ("Off" and "On" on the X-Y pad and the sustain button);
    "---" where the controller has no such parameter or it means nothing,
    and no line for an assign value the model does not know.
*/

/** The Common box: "---" for every parameter type. */
class Q2110CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2110CommonParameterDisplayOperator() noexcept : DashDisplayOperator (anyParameterType) {}
};

/** The keyboard's box: only its channel. */
class Q2110KeyboardParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2110KeyboardParameterDisplayOperator() noexcept;
};

/** The chord pad's box, as the keyboard's. */
class Q2110ChordScaleParameterDisplayOperator : public Q2110KeyboardParameterDisplayOperator
{
};

/** A trigger pad: note, CC, program change or nothing. */
class Q2110TriggerPadsParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2110TriggerPadsParameterDisplayOperator() noexcept;
};

/** A knob, enabled (control change) or not. */
class Q2110KnobsParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2110KnobsParameterDisplayOperator() noexcept;
};

/** The touch scale's Y axis, as a knob. */
class Q2110TouchPadTouchScaleParameterDisplayOperator : public Q2110KnobsParameterDisplayOperator
{
};

/** The X-Y pad's touch: its off and on values. */
class Q2110TouchPadMIDIParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2110TouchPadMIDIParameterDisplayOperator() noexcept;
};

/** The modulation of the pitch/mod pad, which has no channel of its own. */
class Q2110TouchPadPitchModParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2110TouchPadPitchModParameterDisplayOperator() noexcept;
};

/** The sustain button: control change, note or nothing. */
class Q2110ButtonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2110ButtonParameterDisplayOperator() noexcept;
};
