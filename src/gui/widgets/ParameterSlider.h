#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The number field with increment/decrement buttons that edit pages use for
    numeric parameters. One wheel event steps the value by one; the value text
    can be hidden while the edited controllers disagree, without touching the
    value itself.

    Subclasses that override getTextFromValue must return an empty string
    while isValueTextVisible() is false. Message thread only.
*/
class ParameterSlider : public juce::Slider
{
public:
    explicit ParameterSlider (const juce::String& nameToUse);
    ~ParameterSlider() override;

    /** Hides or shows the value text at once. */
    void setValueTextVisible (bool shouldBeVisible);
    bool isValueTextVisible() const noexcept { return valueTextVisible; }

    juce::String getTextFromValue (double value) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    bool valueTextVisible = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterSlider)
};
