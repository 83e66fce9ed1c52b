#include "models/q2010/Q2010SysExGenerator.h"

#include "midi/protocol/StandardPlavionSysExGenerator.h"

void Q2010SysExGenerator::createSceneDump (juce::MemoryBlock& out, const SceneData& data, int channel)
{
    // Only the channel's low byte goes into the frame.
    StandardPlavionSysExGenerator (familyId, subId).createSceneDataDump (out, &data, channel & 0xff);
}

void Q2010SysExGenerator::createGlobalDump (juce::MemoryBlock& out, const GlobalData&, int)
{
    out.reset();
}
