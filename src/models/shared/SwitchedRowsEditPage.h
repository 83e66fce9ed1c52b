#pragma once

#include "gui/edit/LabelledRowsEditPage.h"

/** "1" to "16": the MIDI channels 0-15 as the first family's pages name them. */
juce::StringArray midiChannelItems();

/** The items, each through the framework's translation. */
juce::StringArray translatedItems (std::initializer_list<const char*> texts);

/**
    A page of a controller that one parameter switches on (a key's or
    button's assign type, a wheel's enable): its other rows mean something
    only while the switch is on.
*/
class SwitchedRowsEditPage : public LabelledRowsEditPage
{
protected:
    using LabelledRowsEditPage::LabelledRowsEditPage;

    /** The switched controls are editable only while the switch shown is not 0;
        targets that disagree on it count as 0. */
    void enableWhileSwitchedOn (std::initializer_list<juce::Component*> switchedControls, int switchParameterId);
};
