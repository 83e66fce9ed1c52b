// Compiled on its own (JUCE_GUI_BASICS_INCLUDE_XHEADERS): the framework's X
// window system, which holds its connection, is declared only with Xlib's
// headers.
#include "platform/DisplayKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <algorithm>
#include <vector>

namespace platform::display_keys
{
    namespace
    {
        ::Display* frameworkDisplay()
        {
            auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
            return windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
        }

        // X's KeyPress: the framework's headers take the name back for a
        // class of their own.
        constexpr int keyPressEvent = 2;

        struct Modifier
        {
            int flag;
            KeySym key;
            unsigned int mask;
        };

        // In the order a hand presses them.
        const Modifier modifierKeys[] {
            { juce::ModifierKeys::ctrlModifier, XK_Control_L, ControlMask },
            { juce::ModifierKeys::altModifier, XK_Alt_L, Mod1Mask },
            { juce::ModifierKeys::shiftModifier, XK_Shift_L, ShiftMask },
        };

        KeySym symbolOf (const juce::String& name)
        {
            if (name.length() == 1)
            {
                // Latin-1 symbols are their characters; the rest of Unicode
                // lies above this offset.
                const auto c = (KeySym) name[0];
                return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff) ? c : 0x01000000 | c;
            }
            return XStringToKeysym (name.toRawUTF8());
        }

        /** One key of the display's keyboard, and whether the symbol is on
            its shifted level. */
        struct KeyOnBoard
        {
            KeyCode code = 0;
            bool shifted = false;
        };

        KeyOnBoard find (::Display* display, KeySym symbol)
        {
            KeyOnBoard found;
            if (symbol == NoSymbol)
                return found;
            found.code = XKeysymToKeycode (display, symbol);
            found.shifted = found.code != 0 && XkbKeycodeToKeysym (display, found.code, 0, 0) != symbol
                && XkbKeycodeToKeysym (display, found.code, 0, 1) == symbol;
            return found;
        }

        /** The keys of a chord in the order they go down: the modifiers'
            first, each with the state the server gives its event (the
            modifiers down before it). */
        struct Stroke
        {
            KeyCode code;
            unsigned int stateBefore;
            unsigned int stateAfter;
        };

        std::vector<Stroke> strokesOf (::Display* display, const Chord& chord)
        {
            const auto key = find (display, symbolOf (chord.key));
            if (key.code == 0)
                return {};

            const int modifiers = chord.modifiers | (key.shifted ? juce::ModifierKeys::shiftModifier : 0);
            std::vector<Stroke> strokes;
            unsigned int state = 0;
            for (const auto& modifier : modifierKeys)
            {
                if ((modifiers & modifier.flag) == 0)
                    continue;
                strokes.push_back ({ XKeysymToKeycode (display, modifier.key), state, state | modifier.mask });
                state |= modifier.mask;
            }
            strokes.push_back ({ key.code, state, state });
            return strokes;
        }

        /** Times that only go forward: the framework takes a release
            followed by a press of the same key at the same time for the
            keyboard's repeat. */
        ::Time nextTime()
        {
            static ::Time last = 0;
            last = std::max<::Time> (last + 1, (::Time) juce::Time::getMillisecondCounter());
            return last;
        }

        /** Sends the events to the window of `peer` through the server, then
            has the framework handle what its connection holds. */
        void deliver (juce::ComponentPeer& peer, ::Display* display, const std::vector<Stroke>& strokes, bool press)
        {
            {
                const juce::XWindowSystemUtilities::ScopedXLock lock;
                const auto window = (::Window) peer.getNativeHandle();
                for (const auto& stroke : strokes)
                {
                    XEvent event {};
                    auto& key = event.xkey;
                    key.type = press ? keyPressEvent : KeyRelease;
                    key.display = display;
                    key.window = window;
                    key.root = DefaultRootWindow (display);
                    key.time = nextTime();
                    key.state = press ? stroke.stateBefore : stroke.stateAfter;
                    key.keycode = stroke.code;
                    key.same_screen = True;
                    XSendEvent (display, window, False, NoEventMask, &event);
                }
                // Back from the server, the events wait in Xlib's queue.
                XSync (display, False);
            }
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));
        }
    }

    bool exists (const Chord& chord)
    {
        auto* display = frameworkDisplay();
        if (display == nullptr)
            return false;
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        return find (display, symbolOf (chord.key)).code != 0;
    }

    bool press (juce::ComponentPeer& peer, const Chord& chord)
    {
        auto* display = frameworkDisplay();
        if (display == nullptr)
            return false;
        std::vector<Stroke> strokes;
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            strokes = strokesOf (display, chord);
        }
        if (strokes.empty())
            return false;
        deliver (peer, display, strokes, true);
        return true;
    }

    void release (juce::ComponentPeer& peer, const Chord& chord)
    {
        auto* display = frameworkDisplay();
        if (display == nullptr)
            return;
        std::vector<Stroke> strokes;
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            strokes = strokesOf (display, chord);
        }
        std::reverse (strokes.begin(), strokes.end());
        deliver (peer, display, strokes, false);
    }
}
