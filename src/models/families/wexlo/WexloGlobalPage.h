#pragma once

#include "gui/edit/LabelledRowsEditPage.h"

/*
    What every page of the global windows of the keyboards with pads is made
    of. Nominal size 540 x 300 unless a page says otherwise; fixed English
    texts shown as they stand in every language. A change is written at once
    (no undo), marks the global data modified and posts message 1, on which
    every page shows the data again. Combo boxes store their item's position;
    a value without an item shows nothing.
*/

/** The global pages' labels: white, height 15; group captions left. */
class WexloGlobalPage : public LabelledGlobalRowsPage
{
protected:
    explicit WexloGlobalPage (ParameterInformation* target);

    /** A combo box whose item n stands for value n, with a separator after
        its last item where asked. */
    WheelSupportedComboBox& addChoice (const char* name, const juce::StringArray& items, int parameterId, const char* label,
                                       juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds, bool separatorAfter = false);

    /** A group's caption, left-justified. */
    void addCaption (const char* text, juce::Rectangle<int> bounds);

    /** The label of the row that holds `control` is left-justified. */
    void justifyLabelLeft (const juce::Component& control);

    /** "1", "2" ... up to `count`. */
    static juce::StringArray numbersFromOne (int count);

    /** Shows the data and takes the nominal size (the Q2100's own pages are
        larger than the pages both keyboards share). */
    void finish (int nominalWidth = 540, int nominalHeight = 300);
};
