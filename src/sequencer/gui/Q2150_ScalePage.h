#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The SCALE page of the step-sequencer editor. The main component owns it
    and tells it when its data changed. Message thread only.
*/
class Q2150_ScalePage : public juce::Component
{
public:
    Q2150_ScalePage();

    /** Shows the data again; writes nothing. */
    void refresh();

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    void paint (juce::Graphics&) override;

    static constexpr juce::uint32 backgroundColour = 0xff646464;

private:
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ScalePage)
};
