#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The PROJECT page: the device picture with the 64 project slots and the
    current project's name. The main component owns it and tells it when the
    projects or the selection changed. Message thread only.
*/
class Q2150_ProjectPage : public juce::Component
{
public:
    Q2150_ProjectPage();

    /** Shows the projects and the current project's name again. */
    void refresh();

    /** After a device transfer: a successful one leaves no project selected. */
    void refreshAfterTransfer (int resultCode);

    void updateTitle();

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    void paint (juce::Graphics&) override;

    static constexpr juce::uint32 backgroundColour = 0xff646464;

private:
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ProjectPage)
};
