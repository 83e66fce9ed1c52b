#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The grid of the global parameters on the GLOBAL page, shown in the page's
    viewport. Its rows come with the global page; the viewport already asks
    it where its combo boxes are. Message thread only.
*/
class Q2150_GlobalComponent : public juce::Component
{
public:
    Q2150_GlobalComponent();

    /** Shows the global parameters again; writes nothing. */
    void refresh();

    /** True when the point (grid coordinates) lies on one of the grid's
        combo boxes. */
    bool isOverComboBox (juce::Point<int> point) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_GlobalComponent)
};
