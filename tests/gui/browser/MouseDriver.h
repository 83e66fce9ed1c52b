#pragma once

// Drives a window with mouse events handed to its peer, as the window system
// would deliver them: the framework's own click, double-click and drag
// handling (and drag-and-drop) run as they do for a user.

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace browser_test
{
    /** The container a drag from `c` runs in: `c` itself or its nearest parent that is one. */
    inline juce::DragAndDropContainer* dragContainerOf (juce::Component* c)
    {
        if (auto* own = dynamic_cast<juce::DragAndDropContainer*> (c))
            return own;
        return juce::DragAndDropContainer::findParentDragContainerFor (c);
    }

    /** Runs the message loop until the drag of `container` (null: none) has
        ended and its picture has gone. The drop happens at the release; the
        picture fades out and goes by the framework's timers, and a drag
        begun before it has gone would find the last one still running. */
    inline bool waitForTheDragToEnd (juce::DragAndDropContainer* container)
    {
        return test_support::pumpUntil ([container] {
            return (container == nullptr || ! container->isDragAndDropActive())
                && ! juce::Desktop::getInstance().getAnimator().isAnimating();
        });
    }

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
            coordinates) and lets go there; returns once the drag's picture
            has gone. */
        void dragAndDrop (juce::Component& source, juce::Point<int> from, juce::Component& target, juce::Point<int> to)
        {
            auto* container = dragContainerOf (&source);
            move (source, from);
            down (source, from);

            const auto start = source.localPointToGlobal (from);
            const auto end = target.localPointToGlobal (to);
            constexpr int steps = 12;

            for (int i = 1; i <= steps; ++i)
            {
                const auto p = start + (end - start) * i / steps;
                drag (source, source.getLocalPoint (nullptr, p));
                test_support::deliverPosted();
            }

            up (target, to);
            waitForTheDragToEnd (container);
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
