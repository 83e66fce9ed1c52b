/*
 * Helpers for pages whose rows depend on one switch parameter: item lists for the combo boxes, and
 * a rule that enables the switched controls only while the switch is on.
 */
#include "models/shared/SwitchedRowsEditPage.h"

juce::StringArray midiChannelItems()
{
    juce::StringArray items;
    // Channels 0 to 15 show as "1" to "16", so item n names channel n.
    for (int channel = 1; channel <= 16; ++channel)
        items.add (juce::String (channel));
    return items;
}

juce::StringArray translatedItems (std::initializer_list<const char*> texts)
{
    juce::StringArray items;
    for (const auto* text : texts)
        items.add (TRANS (text));
    return items;
}

void SwitchedRowsEditPage::enableWhileSwitchedOn (std::initializer_list<juce::Component*> switchedControls, int switchParameterId)
{
    for (auto* control : switchedControls)
        setEnableRule (*control, [this, switchParameterId] {
            // isParameterSame is tested first, so targets that disagree on the switch count as
            // off.
            return isParameterSame (switchParameterId) && getParameter (switchParameterId) != 0;
        });
}
