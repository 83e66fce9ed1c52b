#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/kit/ReadoutDisplayOperator.h"

/** The Common box: "---" for every parameter type, with or without a scene. */
class Q2120CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2120CommonParameterDisplayOperator() noexcept : DashDisplayOperator (anyParameterType) {}
};

/** A knob or slider: its channel, "CC" and the CC number after "CC#", its
    two ends after "Min" and "Max"; a disabled one shows "No" "Assign" for
    its assign type and "---" for the number and both ends. */
class Q2120KnobSliderParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2120KnobSliderParameterDisplayOperator() noexcept;
};

/** A track or transport button: its channel, what it sends ("CC" and the
    number after "CC#", "Note" and the note name), its behaviour ("Momt",
    "Tgl") and its two values after "Off" and "On"; a button that sends
    nothing shows "No" "Assign" for its assign type and "---" for the rest. */
class Q2120ButtonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2120ButtonParameterDisplayOperator() noexcept;
};

/** The jog wheel: "---" for every parameter type. */
class Q2120JogDialParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2120JogDialParameterDisplayOperator() noexcept;
};
