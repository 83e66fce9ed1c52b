#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
    // The framework's own step of its message loop (juce_events): dispatches
    // one pending message or window-system event; false when none is pending.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace test_support
{
    void pumpMessages (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);

        // On a busy machine the time can be up before what was posted in it
        // has run: go on while anything is pending.
        deliverPosted();
    }

    bool deliverPosted()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) hangMilliseconds;
        while (juce::dispatchNextMessageOnSystemQueue (true))
            if (juce::Time::getMillisecondCounter() >= deadline)
                return false;
        return true;
    }

    bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= deadline)
                return condition();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        return true;
    }
}
