#pragma once

#include "gui/lookandfeel/ColorTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The connection dialog's progress bar: a slider the user can't move. The
    dialog sets its range and value.

    As a bar the slider draws only its filled part, straight on the dialog's
    dark ground; the framework's dark-theme fill is darker still, so a
    finished transfer would look empty. It fills in the theme's highlight
    colour instead. */
class ProgressBarComponent : public juce::Slider
{
public:
    explicit ProgressBarComponent (const juce::String& name) : juce::Slider (name)
    {
        setColour (juce::Slider::trackColourId, (*ColorTable::getInstance())[ColorTable::highlight]);
    }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
};
