#pragma once

#include <juce_core/juce_core.h>

class SceneData;
class GlobalData;

/**
    Builds one complete SysEx dump message of the model, from its 0xF0 to its
    0xF7, exactly as it would be sent to the device.
*/
class SysExGenerator
{
public:
    virtual ~SysExGenerator() = default;

    /** The scene dump; every caller passes channel 0. */
    virtual void createSceneDump (juce::MemoryBlock& out, const SceneData& data, int channel) = 0;

    /** The global dump; models without global data leave `out` empty. */
    virtual void createGlobalDump (juce::MemoryBlock& out, const GlobalData& data, int channel) = 0;

protected:
    SysExGenerator() = default;
};
