#pragma once

#include "models/kit/ReadoutDisplayOperator.h"

/*
    What the Q2070's boxes show for the parameter type selected. A
    parameter type the controller lacks shows "---"; a box whose switch (an
    enable or assign type) holds a value the controller does not know shows
    nothing for the switch and for the texts that depend on it.
*/

/** The common box: the scene channel ("1" to "16") and the control mode
    ("CC", "Cubase", "DP", "Live", "PT", "SONAR"). */
class Q2070CommonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2070CommonParameterDisplayOperator() noexcept;
};

/** A group's or the transport's channel: "1" to "16" or "Global". Also the
    transport common box's operator. */
class Q2070BlockCommonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2070BlockCommonParameterDisplayOperator() noexcept;
};

using Q2070TransportCommonParameterDisplayOperator = Q2070BlockCommonParameterDisplayOperator;

/** A knob or slider: enabled or not, its CC number and its two values
    ("Left"/"Right" on a knob, "Lower"/"Upper" on a slider). */
class Q2070KnobSliderParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2070KnobSliderParameterDisplayOperator() noexcept;
};

/** A solo, mute or rec button: its assign type, behaviour, CC number or
    note (as a note name) and its off and on values. */
class Q2070SWParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2070SWParameterDisplayOperator() noexcept;
};

/** A transport button: "---" in every DAW mode (its function then belongs
    to the DAW); in CC mode as a solo button, but a note assign reads
    "NOTE" and the number "---" for an unknown assign type. */
class Q2070TransportParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2070TransportParameterDisplayOperator() noexcept;
};
