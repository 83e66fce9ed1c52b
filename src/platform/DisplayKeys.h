#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Keys as the display's keyboard gives them: events of the X server, sent
    to a window of the program and handled by the framework's own X code.

    What the framework makes of a key depends on more than the key. It
    keeps which keys are down from the server's presses and releases, and a
    button's shortcut is read from that, not from the key handed over (the
    file chooser's Cancel takes Escape only so); and the text of a key is
    what the server's keyboard map gives it with its modifiers. A key handed
    to a window's peer directly has neither: a dialog closed by a user's
    Escape stayed up.

    Message thread only.
*/
namespace platform::display_keys
{
    /** A key and the modifier keys held with it: the key's name as the X
        server names its symbol ("Escape", "Return", "comma", "a"), or one
        character; the modifiers as the framework's flags (shift, ctrl, alt). */
    struct Chord
    {
        juce::String key;
        int modifiers = 0;
    };

    /** Whether the display's keyboard has the chord's key (false without a
        display, or for a name the server does not know). */
    bool exists (const Chord& chord);

    /** The chord pressed in the window of `peer`: the modifiers' keys, then
        the key (with Shift where the keyboard gives the symbol only so).
        The framework has handled the presses when this returns, and runs
        whatever a press opens (a dialog's loop) before. False, pressing
        nothing, when the key does not exist. */
    bool press (juce::ComponentPeer& peer, const Chord& chord);

    /** Lets go of what `press` pressed: the key, then the modifiers'. */
    void release (juce::ComponentPeer& peer, const Chord& chord);
}
