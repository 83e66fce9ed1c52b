#pragma once

// Stand-in: ports set by hand, no warning before writing.
#include <juce_core/juce_core.h>

class PreferencesData
{
public:
    static PreferencesData* peek()
    {
        static PreferencesData instance;
        return &instance;
    }

    bool getMidiPortManualSetting() const { return true; }
    bool getWarningBeforeWriting() const { return false; }
    juce::String getMidiInPortName() const { return "in"; }
    juce::String getMidiOutPortName() const { return "out"; }
};
