#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The CONTROL page: the sixteen mapping slots, the device picture whose
    knobs, tracks and pads the user selects, and the panel that edits the
    selected items. The main component owns it and tells it when the slot,
    the knob bank or the mappings changed. Message thread only.
*/
class Q2150_ControlPage : public juce::Component
{
public:
    Q2150_ControlPage();

    /** Shows mapping slot `slot` (0-15) as the current one. */
    void selectSlot (int slot);

    /** Shows the current mapping again; writes nothing. */
    void refresh();

    int getSelectedSlot() const noexcept { return selectedSlot; }

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    void paint (juce::Graphics&) override;

    static constexpr juce::uint32 backgroundColour = 0xff646464;

private:
    int selectedSlot = 0;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ControlPage)
};
