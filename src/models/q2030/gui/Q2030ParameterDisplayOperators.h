#pragma once

#include "models/kit/ReadoutDisplayOperator.h"

class StringTable;

/*
    The Q2030's boxes. Each shows the parameter that the parameter type
    finds on its controller, "---" where the controller has none or where
    its assign type or enable makes the parameter meaningless.
*/

/** The Common box: the scene MIDI channel as "1" to "16". */
class Q2030CommonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2030CommonParameterDisplayOperator() noexcept;
};

/** A group's channel: "1" to "16" or "Scene". */
class Q2030BlockCommonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2030BlockCommonParameterDisplayOperator() noexcept;
};

/** The transport buttons' channel, shown as a group's. */
class Q2030TransportCommonParameterDisplayOperator : public Q2030BlockCommonParameterDisplayOperator
{
};

/** A knob or slider: enabled or not, and while enabled its CC number and
    its two end values ("Left"/"Right" on a knob, "Lower"/"Upper" on a
    slider). */
class Q2030KnobSliderParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2030KnobSliderParameterDisplayOperator() noexcept;
};

/** A button: what it sends ("CC#" and the number, "Note" and the note
    name), its behaviour, and its values and times while it sends control
    changes; a note's velocity of 0 shows as 1, the least it plays. */
class Q2030SWParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2030SWParameterDisplayOperator() noexcept;
};

/** A transport button: its CC number and behaviour, or "MMC" and the
    command's short name. Keeps the model's string table (not owned). */
class Q2030TransportParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    explicit Q2030TransportParameterDisplayOperator (const StringTable* stringsToUse) noexcept;
};
