#pragma once

#include "gui/panel/ParameterDisplayOperator.h"

/** One trigger pad: what it sends ("Note" and the note name, "CC#" or
    "Prog#" and the number), its channel, behaviour and arpeggiator
    switches; "---" where the pad's assign type makes a parameter
    meaningless and for a number that is off (128). */
class Q2060TriggerPadsParameterDisplayOperator : public ParameterDisplayOperator
{
public:
    void getDisplayLines (juce::StringArray& lines, int parameterType,
                          ParameterInformation* target, DeviceEnvironment* environment) override;
};
