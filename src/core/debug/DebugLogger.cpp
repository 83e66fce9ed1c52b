/*
 * Every member takes the one lock, so writers on any thread and the log page never overlap.
 */
#include "core/debug/DebugLogger.h"

void DebugLogger::logMessage (const juce::String& message)
{
    const juce::ScopedLock sl (lock);
    lines.add (message);

    // Trimming from the front keeps the newest lines: at 2001 lines the excess is 1.
    if (const int excess = lines.size() - maxLines; excess > 0)
        lines.removeRange (0, excess);
}

int DebugLogger::getNumLines() const
{
    const juce::ScopedLock sl (lock);
    return lines.size();
}

juce::String DebugLogger::getLine (int index) const
{
    const juce::ScopedLock sl (lock);
    return lines[index];
}

void DebugLogger::clear()
{
    const juce::ScopedLock sl (lock);
    lines.clear();
}
