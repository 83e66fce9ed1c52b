#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The connection dialog's progress bar: a slider the user can't move. The
    dialog sets its range and value. */
class ProgressBarComponent : public juce::Slider
{
public:
    explicit ProgressBarComponent (const juce::String& name) : juce::Slider (name) {}

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
};
