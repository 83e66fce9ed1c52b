/*
 * Builds scene and global dumps by choosing the first- or second-generation builder from the
 * traits. The builder is given the model's family id and the sub id found for it. When a dump
 * cannot be made, the output block is reset to empty instead.
 */
#include "models/kit/TraitsSysExGenerator.h"

#include "midi/protocol/StandardPlavion2GSysExGenerator.h"
#include "midi/protocol/StandardPlavionSysExGenerator.h"
#include "models/kit/SubId.h"

void TraitsSysExGenerator::createSceneDump (juce::MemoryBlock& out, const SceneData& data, int channel)
{
    // The sub id is looked up on each call. Without one, the dump is emptied rather than built.
    const auto subId = findCurrentSubId (traits);
    if (! subId.has_value())
        out.reset();
    else if (traits.generation == ProtocolGeneration::second)
        StandardPlavion2GSysExGenerator (traits.familyId, *subId).createSceneDataDump (out, &data, channel & 0xff);
    else
        StandardPlavionSysExGenerator (traits.familyId, *subId).createSceneDataDump (out, &data, channel & 0xff);
}

void TraitsSysExGenerator::createGlobalDump (juce::MemoryBlock& out, const GlobalData& data, int channel)
{
    const auto subId = findCurrentSubId (traits);
    // Any one of the three conditions empties the block. For example, a model whose traits export
    // no global dump gets an empty block even when a sub id is found.
    if (! traits.hasGlobalData() || ! traits.exportsGlobalDump || ! subId.has_value())
        out.reset();
    else if (traits.generation == ProtocolGeneration::second)
        StandardPlavion2GSysExGenerator (traits.familyId, *subId).createGlobalDataDump (out, &data, channel & 0xff);
    else
        StandardPlavionSysExGenerator (traits.familyId, *subId).createGlobalDataDump (out, &data, channel & 0xff);
}
