#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A combo box whose items can be stepped with the mouse wheel: wheel down
    moves to the next item, wheel up to the previous one, each event one step
    with an (asynchronous) change notification, as if chosen from the list.

    Keys are never reported as used, so they travel on to the parents and the
    command key mappings even when the combo box handled them. Message thread
    only.
*/
class WheelSupportedComboBox : public juce::ComboBox
{
public:
    explicit WheelSupportedComboBox (const juce::String& nameToUse);
    ~WheelSupportedComboBox() override;

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelSupportedComboBox)
};
