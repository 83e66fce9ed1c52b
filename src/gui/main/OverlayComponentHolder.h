#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A layer over the whole main view that dims it and shows one page centred
    on it. Clicks on the dimmed area only beep: the page is the one thing to
    answer while it is shown.

    The page is not owned: the main view deletes it after the holder, and the
    holder's destructor takes it off without deleting it (a page deleted
    first simply is no longer there). Message thread only.
*/
class OverlayComponentHolder : public juce::Component
{
public:
    OverlayComponentHolder (juce::Component& owner, juce::Component& page, juce::Colour fillColour);
    ~OverlayComponentHolder() override;

    /** Null once the page was deleted. */
    juce::Component* getPage() const noexcept { return page.getComponent(); }
    juce::Colour getFillColour() const noexcept { return fillColour; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    juce::Component::SafePointer<juce::Component> page;
    juce::Colour fillColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlayComponentHolder)
};
