#pragma once

#include "core/Message4Param.h"
#include "core/MessageEngine.h"

#include <algorithm>
#include <map>
#include <vector>

namespace test_support
{
    /** Records the type of every program-wide message for as long as it
        lives. Needs the MessageEngine for its whole life. */
    struct MessageTypeRecorder : juce::MessageListener
    {
        MessageTypeRecorder() { MessageEngine::peek()->addListener (this); }
        ~MessageTypeRecorder() override { MessageEngine::peek()->removeListener (this); }

        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const Message4Param*> (&message))
                types.push_back (m->type);
        }

        int countOf (int type) const { return (int) std::ranges::count (types, type); }

        std::vector<int> types;
    };

    /** Counts program-wide messages by type; its owner adds it to the
        MessageEngine and removes it. */
    struct MessageTypeCounter : juce::MessageListener
    {
        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const Message4Param*> (&message))
                ++counts[m->type];
        }

        std::map<int, int> counts;
    };
}
