#pragma once

#include "core/registry/ModelTraits.h"
#include "core/roles/SysExGenerator.h"

/**
    A model's dumps as its traits describe them: the protocol generation's
    dump builder (StandardPlavionSysExGenerator or its second-generation
    twin) with the model's family and sub id (see SubId.h). Only the channel's low byte goes into a frame.
    The global dump is empty for a model without global data or one whose
    traits export none; the scene dump is empty while a model that takes its
    sub id from the device has no environment open. Stateless.
*/
class TraitsSysExGenerator : public SysExGenerator
{
public:
    explicit TraitsSysExGenerator (const ModelTraits& traitsToUse) noexcept : traits (traitsToUse) {}

    void createSceneDump (juce::MemoryBlock& out, const SceneData& data, int channel) override;
    void createGlobalDump (juce::MemoryBlock& out, const GlobalData& data, int channel) override;

private:
    const ModelTraits& traits;
};
