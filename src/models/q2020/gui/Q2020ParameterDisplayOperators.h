#pragma once

#include "models/kit/ReadoutDisplayOperator.h"

/** The Common box (the scene name): "---" for every parameter type. */
class Q2020CommonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2020CommonParameterDisplayOperator() noexcept;
};

/** An axis of the X-Y pad: what it sends ("CC" and its number, "Pitch")
    and its polarity; "No" "Assign" for the assign type of an axis that
    sends nothing, "---" otherwise. */
class Q2020XyPadParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2020XyPadParameterDisplayOperator() noexcept;
};

/** The X-Y pad's common settings: its channel and touch/release switch,
    and the touch/release message while it is enabled. */
class Q2020XyCommonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2020XyCommonParameterDisplayOperator() noexcept;
};

/** One trigger pad: what it sends ("Note" and the note name, "CC#" and the
    number), its channel and behaviour; "---" where the pad's assign type
    makes a parameter meaningless and for a number of 128 (not used). */
class Q2020TriggerPadsParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2020TriggerPadsParameterDisplayOperator() noexcept;
};
