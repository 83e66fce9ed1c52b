#include "core/MessageEngine.h"

#include <algorithm>

MessageEngine::MessageEngine() = default;

MessageEngine::~MessageEngine()
{
    listeners.clear();
}

void MessageEngine::addListener (juce::MessageListener* listener)
{
    if (listener != nullptr)
        listeners.push_back (listener);
}

bool MessageEngine::removeListener (juce::MessageListener* listener)
{
    auto it = std::find (listeners.begin(), listeners.end(), listener);
    if (it == listeners.end())
        return false;

    const auto index = (size_t) std::distance (listeners.begin(), it);
    listeners.erase (it);

    // A pass standing beyond the removed slot moves back with the list.
    for (auto* cursor : activeCursors)
        if (*cursor > index)
            --*cursor;

    return true;
}

void MessageEngine::post (Message4Param* message, const void*)
{
    if (message == nullptr)
        return;
    // The framework's queue is thread-safe; delivery happens on the message thread.
    juce::MessageListener::postMessage (new InternalMessage (InternalMessage::broadcast, nullptr, message, waiting));
}

void MessageEngine::sendNow (Message4Param* message, const void*)
{
    if (message == nullptr)
        return;
    juce::ReferenceCountedObjectPtr<Message4Param> owner (message);
    deliverToAll (*message);
}

void MessageEngine::postTo (juce::MessageListener* target, Message4Param* message)
{
    if (message == nullptr)
        return;
    juce::MessageListener::postMessage (new InternalMessage (InternalMessage::directed, target, message, waiting));
}

void MessageEngine::deliverToAll (const Message4Param& message)
{
    size_t next = 0;
    activeCursors.push_back (&next);

    // `next` is the index of the listener to call next; removeListener keeps it
    // pointing at the same listener when earlier entries go away.
    while (next < listeners.size())
    {
        auto* listener = listeners[next];
        ++next;
        listener->handleMessage (message);
    }

    activeCursors.erase (std::find (activeCursors.begin(), activeCursors.end(), &next));
}

void MessageEngine::handleMessage (const juce::Message& message)
{
    const auto* internal = dynamic_cast<const InternalMessage*> (&message);
    if (internal == nullptr)
        return;
    internal->taken();
    if (internal->payload == nullptr)
        return;

    if (internal->kind == InternalMessage::broadcast)
        deliverToAll (*internal->payload);
    else if (internal->kind == InternalMessage::directed)
    {
        // The target may have gone since the post; deliver only to a listener
        // that is still registered.
        if (std::find (listeners.begin(), listeners.end(), internal->target) != listeners.end())
            internal->target->handleMessage (*internal->payload);
    }
}

void postMessage (Message4Param* message, const void* sender)
{
    if (auto* engine = MessageEngine::peek())
        engine->post (message, sender);
    else
        juce::ReferenceCountedObjectPtr<Message4Param> dropped (message);
}
