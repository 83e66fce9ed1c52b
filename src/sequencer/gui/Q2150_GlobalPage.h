#pragma once

#include "sequencer/gui/Q2150LookAndFeel.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Q2150_GlobalComponent;

/**
    The GLOBAL page of the step-sequencer editor: the grid of the global
    parameters in a vertically scrolling viewport, and above it one row of
    section buttons (GENERAL, TRACK A-D, D1-D16, CONTROL). A section button
    scrolls its section to the top; the button of the section at the top of
    the view is lit while the user scrolls. The main component owns the page
    and tells it when the global parameters changed. Message thread only.
*/
class Q2150_GlobalPage : public juce::Component,
                         public juce::ChangeListener,
                         public juce::Button::Listener
{
public:
    Q2150_GlobalPage();
    ~Q2150_GlobalPage() override;

    /** Shows the data again; writes nothing. */
    void refresh();

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;

    /** The section at the top of a view scrolled to y: the last section
        whose first row is at or above it. */
    static int sectionAt (int y) noexcept;

    Q2150_SlotButton& getSectionButton (int section) const { return *sectionButtons[(size_t) section]; }
    Q2150_GlobalComponent& getGrid() const noexcept { return *grid; }
    Q2150_Viewport& getViewport() const noexcept { return *viewport; }

    static constexpr int numSections = 22;
    static constexpr int viewTop = 55;
    static constexpr juce::uint32 backgroundColour = 0xff646464;

private:
    GlobalComponentViewPortLookAndFeel lookAndFeel;
    std::array<std::unique_ptr<Q2150_SlotButton>, numSections> sectionButtons;
    std::unique_ptr<Q2150_Viewport> viewport;
    std::unique_ptr<Q2150_GlobalComponent> grid;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_GlobalPage)
};
