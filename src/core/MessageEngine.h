#pragma once

#include "core/CVWBSingleton.h"
#include "core/Message4Param.h"

#include <vector>

/**
    The program-wide message bus. Listeners register in their constructors and
    unregister in their destructors; a broadcast reaches them in registration
    order on the message thread.

    post() and postMessage() may be called from any thread; everything else is
    for the message thread only.
*/
class MessageEngine : public juce::MessageListener,
                      public CVWBSingleton<MessageEngine>
{
public:
    MessageEngine();
    ~MessageEngine() override;

    void addListener (juce::MessageListener* listener);
    bool removeListener (juce::MessageListener* listener);

    /** Asynchronous broadcast; every listener (the sender too) gets it. Takes
        ownership of the message. */
    void post (Message4Param* message, const void* sender);

    /** Synchronous broadcast: returns after every listener handled it; the
        message is deleted before it returns. */
    void sendNow (Message4Param* message, const void* sender);

    /** Asynchronous delivery to one listener. */
    void postTo (juce::MessageListener* target, Message4Param* message);

    int getNumListeners() const noexcept { return (int) listeners.size(); }

    /** Carries one payload through the framework queue. */
    class InternalMessage : public juce::Message
    {
    public:
        enum Kind { broadcast = 0,
                    directed = 1 };

        InternalMessage (int kindIn, juce::MessageListener* targetIn, Message4Param* payloadIn)
            : kind (kindIn), target (targetIn), payload (payloadIn) {}

        const int kind;
        juce::MessageListener* const target;
        juce::ReferenceCountedObjectPtr<Message4Param> payload;
    };

    void handleMessage (const juce::Message& message) override;

private:
    void deliverToAll (const Message4Param& message);

    std::vector<juce::MessageListener*> listeners;

    // Delivery walks the list by index; a removal during a pass must not let
    // the walk skip the listener that moved into the removed slot, nor reach
    // the removed one. Each pass records where it stands here.
    std::vector<size_t*> activeCursors;

    // Every post makes a weak reference to this listener, and the framework
    // creates the shared part of those on first use without a lock. Creating
    // it here, before any thread can post, keeps posts from several threads safe.
    const juce::WeakReference<juce::MessageListener> selfReference { this };

    JUCE_DECLARE_NON_COPYABLE (MessageEngine)
};

/** Posts through the engine when there is one; drops the message otherwise.
    Inside a juce::MessageListener, juce::MessageListener::postMessage hides
    this function: call it as ::postMessage. */
void postMessage (Message4Param* message, const void* sender = nullptr);
