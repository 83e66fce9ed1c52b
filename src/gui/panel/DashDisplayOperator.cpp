/*
 * Gives a box one "---" line when the asked type is in range, or for any type in catch-all mode.
 */
#include "gui/panel/DashDisplayOperator.h"

void DashDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType, ParameterInformation*, DeviceEnvironment*)
{
    if (numParameterTypes == anyParameterType || (parameterType >= 0 && parameterType < numParameterTypes))
        lines.add ("---");
}
