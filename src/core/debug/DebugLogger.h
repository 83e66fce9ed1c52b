#pragma once

#include "core/CVWBSingleton.h"

/** Collects log lines for the debug window's log page. The core creates it but
    never installs it as the framework's logger, so the page stays empty unless
    somebody writes to it directly. */
class DebugLogger : public juce::Logger,
                    public CVWBSingleton<DebugLogger>
{
public:
    void logMessage (const juce::String& message) override
    {
        const juce::ScopedLock sl (lock);
        lines.add (message);
    }

    juce::StringArray getLines() const
    {
        const juce::ScopedLock sl (lock);
        return lines;
    }

    void clear()
    {
        const juce::ScopedLock sl (lock);
        lines.clear();
    }

private:
    juce::CriticalSection lock;
    juce::StringArray lines;
};
