#include "sequencer/gui/Q2150_GlobalComponent.h"

Q2150_GlobalComponent::Q2150_GlobalComponent() = default;

void Q2150_GlobalComponent::refresh()
{
    repaint();
}

bool Q2150_GlobalComponent::isOverComboBox (juce::Point<int> point) const
{
    for (auto* child : getChildren())
        if (dynamic_cast<const juce::ComboBox*> (child) != nullptr && child->isVisible() && child->getBounds().contains (point))
            return true;
    return false;
}
