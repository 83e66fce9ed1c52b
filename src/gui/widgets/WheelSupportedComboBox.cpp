/*
 * Steps the selection one item per wheel event and reports keys as unused even after handling
 * them.
 */
#include "gui/widgets/WheelSupportedComboBox.h"

WheelSupportedComboBox::WheelSupportedComboBox (const juce::String& nameToUse)
    : juce::ComboBox (nameToUse)
{
}

WheelSupportedComboBox::~WheelSupportedComboBox() = default;

void WheelSupportedComboBox::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled() || event.eventComponent != this)
        return;

    auto index = getSelectedItemIndex();

    // Wheel down (negative deltaY) selects the next item. With nothing selected the index is -1,
    // so wheel down picks item 0 and wheel up does nothing. At either end of the list the event is
    // ignored.
    if (wheel.deltaY < 0.0f && index < getNumItems() - 1)
        ++index;
    else if (wheel.deltaY > 0.0f && index > 0)
        --index;
    else
        return;

    setSelectedItemIndex (index, juce::sendNotificationAsync);
}

bool WheelSupportedComboBox::keyPressed (const juce::KeyPress& key)
{
    // When the box is disabled, the key is not given to the base class at all.
    if (isEnabled())
        juce::ComboBox::keyPressed (key);

    // Never claim the key: the parents and the command key mappings see it too.
    return false;
}
