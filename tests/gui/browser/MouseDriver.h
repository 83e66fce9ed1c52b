#pragma once

// Drives a window with mouse events handed to its peer, as the window system
// would deliver them: the framework's own click, double-click and drag
// handling (and drag-and-drop) run as they do for a user.

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace browser_test
{
    class MouseDriver
    {
    public:
        /** `anyComponent` must be on a window (a desktop component's child). */
        explicit MouseDriver (juce::Component& anyComponent) : peer (*anyComponent.getPeer()) {}

        void move (juce::Component& c, juce::Point<int> p) { send (c, p, {}); }
        void down (juce::Component& c, juce::Point<int> p) { send (c, p, juce::ModifierKeys::leftButtonModifier); }
        void drag (juce::Component& c, juce::Point<int> p) { send (c, p, juce::ModifierKeys::leftButtonModifier); }
        void up (juce::Component& c, juce::Point<int> p) { send (c, p, {}); }

        void click (juce::Component& c, juce::Point<int> p)
        {
            down (c, p);
            up (c, p);
        }

        void doubleClick (juce::Component& c, juce::Point<int> p)
        {
            click (c, p);
            click (c, p);
        }

        /** Presses at `from`, moves in steps to `to` (in `target`'s
            coordinates) and lets go there. */
        void dragAndDrop (juce::Component& source, juce::Point<int> from, juce::Component& target, juce::Point<int> to)
        {
            move (source, from);
            down (source, from);

            const auto start = source.localPointToGlobal (from);
            const auto end = target.localPointToGlobal (to);
            constexpr int steps = 12;

            for (int i = 1; i <= steps; ++i)
            {
                const auto p = start + (end - start) * i / steps;
                drag (source, source.getLocalPoint (nullptr, p));
                test_support::pumpMessages (10);
            }

            up (target, to);
            test_support::pumpMessages (50);
        }

    private:
        void send (juce::Component& c, juce::Point<int> p, juce::ModifierKeys mods)
        {
            time += 20;
            const auto inPeer = peer.globalToLocal (c.localPointToGlobal (p).toFloat());
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        }

        juce::ComponentPeer& peer;
        juce::int64 time = juce::Time::currentTimeMillis();
    };
}
