#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace platform
{
    class LocalRequestServer;
}

/**
    The way in for the tests that work the whole program as a user does. It
    is off unless the environment sets PLAVION_TEST_HOOK=1; then the editor
    serves requests of one line each on a Unix socket, test-hook.sock in its
    private runtime folder (0600, in a folder of 0700), and answers only the
    process that started it.

    It is built into every editor, the optimised one users run and the
    package included, on purpose. Unasked it costs a look at one variable:
    no socket, no thread, nothing read. Asked, it gives its one peer (the
    user's own uid and the very process that started the editor, which also
    chose its environment) nothing that peer lacks: any program of the user
    on the same X display can already send the editor's windows input and
    read their pixels through the X server, and can write the files a
    snapshot writes. Left in, the by-hand tests can drive the very program
    users get, not only the sanitizer build's; compiled out, the shipped
    program would differ from the tested one by a build switch and could
    never be driven by them.

    A request is words separated by tabs; its answer is one line, "ok",
    "idle" or "busy" followed by tab-separated fields, "none" when a
    selector finds nothing, or "error" and the reason. Everything runs on the
    message thread; input goes through the windows' peers as the windowing
    system's events do (a key through the X server itself), so modal loops,
    focus and key mappings act on it as on a user's.

        idle                 "idle" once two trips through the message queue
                             find no message of the program's own waiting
                             (nor an open request waiting to ask again), no
                             dialog that has closed still returning, no
                             event of the X server read and not handled, and
                             nothing changed between them (the modal
                             components, the focus, the windows); else "busy"
                             (at once while X events wait: the framework
                             handles them between requests).
                             Both carry modal=, focus= and windows=.
        find SELECTOR        what the component shows: path=, kind=,
                             showing=, enabled=, focused=, active= (its
                             window has the display's focus), text= (the
                             title of one that paints its own text),
                             bounds= (on the screen), and rows=,
                             selected=, toggled=, value= where they apply;
                             a list's or tree's names= (what a screen
                             reader reads for each row it shows, "|"
                             between them, a "|" inside a name as "/").
        click SELECTOR [X Y] a press and release of the left button in its
                             middle (or at X, Y of its own), both at one
                             time and never within a double click's time of
                             the last: neither a long press nor a double
                             click can come of it. Refused when a user could
                             not click there (hidden, disabled, covered,
                             behind a modal component, or the display's
                             pointer over the window).
        double-click SELECTOR
                             two clicks in its middle as `click` gives one,
                             the second 120 ms after the first by their
                             times but sent at once after it: nothing of the
                             program runs between them but what the first
                             click does, as when the second click of a
                             user's double click comes before the program
                             has heard back from a device. Refused as
                             `click` is, looked at before the first.
        double-click SELECTOR MS
                             the same two clicks, the second MS ms after the
                             first by the clock too, the program running
                             between them (a device's answer to the first
                             may come and show); the second lands where the
                             first did, whatever is there then. Answered
                             once the second has gone.
        click-holding KEYS SELECTOR
                             `click` with the modifier keys KEYS
                             ("ctrl+shift") held from before the press until
                             the program waits for input again.
        press SELECTOR       its accessible press action (a popup menu's
                             item, whose mouse handling runs on timers).
        wheel SELECTOR N     N steps of the mouse wheel over it, as the X
                             server's wheel buttons give them (down when
                             N > 0).
        key CHORD            a key ("Return", "ctrl+shift+s", "comma": the
                             key as the X server names it) to where the
                             keyboard's next key goes: the top modal
                             component, else the focused one, else the
                             front window. It goes through the X server as
                             the keyboard's does, so the framework holds it
                             down as it holds a user's (a button's shortcut
                             reads that); it and its modifiers are let go
                             of as soon as the program waits for input
                             again. Refused for a key the display's
                             keyboard does not have.
        type TEXT            the characters of TEXT as key presses, likewise,
                             but handed to the window straight (text needs
                             no key of the keyboard).
        snapshot SELECTOR FILE
                             a picture of the component as it paints
                             itself, written to FILE (a full path) as PNG.

    A SELECTOR is steps separated by "/": a name (a component's name or its
    ID: the first showing one, depth first, among the windows front to
    back, then below the step before), "modal" (first step only: the top
    modal component), "#N" (the step before's child N), "row:N" (the
    component under the middle of row N of the list box before), ":Kind" or ":Kind#N" (the first, or
    Nth, showing descendant of a kind: Button, TextButton, ToggleButton,
    TextEditor, Label, ComboBox, ListBox, Slider, AlertWindow,
    FileChooserDialogBox, DocumentWindow, MenuBar: its children are its
    titles, in order).
*/
class TestHook
{
public:
    static constexpr const char* environmentVariable = "PLAVION_TEST_HOOK";
    static constexpr const char* socketName = "test-hook.sock";

    /** Serving in `folder` when the environment asks for it; null otherwise
        (and, with a line in the log, when it cannot be served). */
    static std::unique_ptr<TestHook> startIfAsked (const juce::File& folder);

    ~TestHook();

    using Reply = std::function<void (const juce::String&)>;

    /** Answers one request (message thread); `reply` may be called later,
        from the message thread, once. */
    static void answer (const juce::String& request, Reply reply);

private:
    TestHook();

    std::unique_ptr<platform::LocalRequestServer> server;

    JUCE_DECLARE_NON_COPYABLE (TestHook)
};
