#pragma once

#include "core/CVWBSingleton.h"

/**
    Collects log lines for the debug window's log page. The core creates it but
    never installs it as the framework's logger, so the page stays empty unless
    somebody writes to it directly.

    Only the newest maxLines lines are kept: a logger left installed by a
    developer must not grow without end in a program that runs for days.
    Lines may be added from any thread; the log page reads them on the message
    thread.
*/
class DebugLogger : public juce::Logger,
                    public CVWBSingleton<DebugLogger>
{
public:
    static constexpr int maxLines = 2000;

    void logMessage (const juce::String& message) override;

    int getNumLines() const;

    /** Line i, oldest first; empty for an index out of range (the list may
        have shrunk since the number was read). */
    juce::String getLine (int index) const;

    void clear();

private:
    juce::CriticalSection lock;
    juce::StringArray lines;
};
