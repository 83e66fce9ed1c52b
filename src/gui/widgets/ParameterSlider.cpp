#include "gui/widgets/ParameterSlider.h"

#include <cmath>

ParameterSlider::ParameterSlider (const juce::String& nameToUse)
    : juce::Slider (nameToUse)
{
    setIncDecButtonsMode (juce::Slider::incDecButtonsDraggable_Vertical);
}

ParameterSlider::~ParameterSlider() = default;

void ParameterSlider::setValueTextVisible (bool shouldBeVisible)
{
    valueTextVisible = shouldBeVisible;
    updateText();
}

juce::String ParameterSlider::getTextFromValue (double value)
{
    if (! valueTextVisible)
        return {};

    return juce::Slider::getTextFromValue (value);
}

void ParameterSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled() || event.eventComponent != this)
        return;

    const auto value = getValue();
    const auto minimum = getMinimum();
    const auto maximum = getMaximum();
    const auto interval = getInterval();

    if (wheel.deltaY > 0.0f)
    {
        // The slider snaps the new value to its interval itself.
        if (maximum > value)
            setValue (value + 1.0, juce::sendNotificationAsync);
    }
    else if (wheel.deltaY < 0.0f)
    {
        if (value > minimum)
        {
            // Snap to the nearest step with ties going down, so that a step
            // down from a value on the interval lands on the step below
            // rather than back on the same value.
            auto newValue = value - 1.0;

            if (interval > 0.0)
                newValue = minimum + interval * std::ceil ((newValue - minimum) / interval - 0.5);

            if (newValue <= minimum || maximum <= minimum)
                newValue = minimum;
            else if (newValue >= maximum)
                newValue = maximum;

            setValue (newValue, juce::sendNotificationAsync);
        }
    }
}
