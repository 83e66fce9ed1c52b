#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text button's text in the given font and the colour already set,
    placed as the framework places it: indented from the edges and the
    corners, at most two lines, centred; nothing when no width is left. */
void drawTextButtonText (juce::Graphics&, juce::TextButton&, const juce::Font&);
