#pragma once

#include <juce_core/juce_core.h>

namespace test_support
{
    /** Keeps every line logged while it is the current logger. */
    struct CapturingLogger : juce::Logger
    {
        void logMessage (const juce::String& message) override { lines.add (message); }

        bool contains (const juce::String& text) const { return lines.joinIntoString ("\n").contains (text); }

        juce::StringArray lines;
    };
}
