#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Runs the program's dialogs that have the system's title bar (the
    preferences dialog). Message thread only. */
struct NativeTitleDialogWindow
{
    /** Runs content (not owned: the caller deletes it afterwards) in a modal
        dialog window centred over parent, and returns the modal result. */
    static int showModalDialog (const juce::String& title, juce::Component* content, juce::Component* parent,
                                juce::Colour backgroundColour, bool escapeKeyTriggersCloseButton,
                                bool resizable, bool useBottomRightCornerResizer);
};
