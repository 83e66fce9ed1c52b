#pragma once

#include "models/kit/ReadoutDisplayOperator.h"

/** One trigger pad: what it sends ("Note" and the note name, "CC#" or
    "Prog#" and the number), its channel, behaviour and arpeggiator
    switches; "---" where the pad's assign type makes a parameter
    meaningless and for a number that is off (128). */
class Q2060TriggerPadsParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2060TriggerPadsParameterDisplayOperator() noexcept;
};
