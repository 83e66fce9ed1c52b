#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The window that had the keyboard focus as a dialog (or a run of them)
    opened; the focus goes back to it, to the component that had it there,
    once the last has closed.

    Without a window manager nobody does that: the X server hands the focus
    of a closed window to the root window. And the framework's window learns
    that it lost the focus only after the dialog has taken the component
    focus, so it never notes which of its components had it. The first
    click into a text field afterwards then gives the field the focus, and
    the window's focus-in that the click brings takes it away again, to the
    window itself: typed keys went nowhere. A window manager that makes the
    window active again does it when it likes, and the framework's window
    may then have no component with the focus. Noted here before the dialog
    opens, and the window made active again at once as it closes (the
    display's focus set on it, which a window manager follows), the focus-in
    comes before anything the user does next and restores what it should.

    Nothing is given back when none of the program's windows had the focus:
    the user was elsewhere. Message thread.
*/
class FocusReturn
{
public:
    /** Notes where the focus is now; make it before the dialog opens. */
    FocusReturn();

    /** The focus back where it was, unless that window has gone or is
        behind a modal component now. */
    void giveBack();

    FocusReturn (const FocusReturn&) = delete;
    FocusReturn& operator= (const FocusReturn&) = delete;

private:
    juce::Component::SafePointer<juce::Component> window, component;
};
