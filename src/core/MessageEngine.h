#pragma once

#include "core/CVWBSingleton.h"
#include "core/Message4Param.h"

#include <atomic>
#include <memory>
#include <utility>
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

    /** Messages posted and not yet taken from the framework's queue (any
        thread). A message whose delivery has begun is no longer waiting,
        though a modal loop inside its delivery may still be running. */
    int getNumWaiting() const noexcept { return waiting->load(); }

    /** Carries one payload through the framework queue. */
    class InternalMessage : public juce::Message
    {
    public:
        enum Kind { broadcast = 0,
                    directed = 1 };

        /** `waitingCount` (shared: a message may outlive the engine) counts
            it until it is taken. */
        InternalMessage (int kindIn, juce::MessageListener* targetIn, Message4Param* payloadIn,
                         std::shared_ptr<std::atomic<int>> waitingCount = {})
            : kind (kindIn), target (targetIn), payload (payloadIn), waiting (std::move (waitingCount))
        {
            if (waiting != nullptr)
                ++*waiting;
        }

        ~InternalMessage() override { taken(); }

        /** No longer waiting in the queue: being delivered, or dropped. */
        void taken() const
        {
            if (const auto count = std::exchange (waiting, nullptr))
                --*count;
        }

        const int kind;
        juce::MessageListener* const target;
        juce::ReferenceCountedObjectPtr<Message4Param> payload;

    private:
        mutable std::shared_ptr<std::atomic<int>> waiting;
    };

    void handleMessage (const juce::Message& message) override;

private:
    void deliverToAll (const Message4Param& message);

    std::vector<juce::MessageListener*> listeners;
    const std::shared_ptr<std::atomic<int>> waiting = std::make_shared<std::atomic<int>> (0);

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
