#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the X server shows in an area of the screen, windows of other
    processes included (the web view's page is drawn by its own process, so
    no snapshot of our components holds it). Invalid without a display. */
juce::Image grabScreen (juce::Rectangle<int> area);
