#pragma once

#include "core/roles/SysExGenerator.h"

/**
    The Q2010's dumps: the first protocol generation's scene-data dump of the
    256-byte image, family 0x102, sub id 0. With channel 0 the message is
    F0 42 40 00 01 02 00 7F 7F 02 02 26 40, the 293 bytes of the 7-bit packed
    image and F7: 307 bytes. The model has no global data, so its global dump
    is empty. Stateless.
*/
class Q2010SysExGenerator : public SysExGenerator
{
public:
    Q2010SysExGenerator() = default;

    static constexpr int familyId = 0x102;
    static constexpr int subId = 0;

    void createSceneDump (juce::MemoryBlock& out, const SceneData& data, int channel) override;
    void createGlobalDump (juce::MemoryBlock& out, const GlobalData& data, int channel) override;
};
