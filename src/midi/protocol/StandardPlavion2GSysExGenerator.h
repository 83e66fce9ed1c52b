#pragma once

#include <juce_core/juce_core.h>

class Data;
class SceneData;
class GlobalData;

/**
    The second generation's twin of StandardPlavionSysExGenerator: the same
    dumps in frames with a three-byte length and no sub byte. The sub id is
    kept for symmetry; no second-generation frame carries it.
*/
class StandardPlavion2GSysExGenerator
{
public:
    StandardPlavion2GSysExGenerator (int familyIdToUse, int subIdToUse) noexcept
        : familyId (familyIdToUse), subId (subIdToUse) {}

    virtual ~StandardPlavion2GSysExGenerator() = default;

    /** Replaces `out` with the scene data dump (function 40). Without data, or
        with a block too big for the length field, `out` is left empty and the
        result is false. */
    bool createSceneDataDump (juce::MemoryBlock& out, const SceneData* data, int channel) const;

    /** The same with the global data dump (function 51). */
    bool createGlobalDataDump (juce::MemoryBlock& out, const GlobalData* data, int channel) const;

    int getSubId() const noexcept { return subId; }

private:
    bool createDump (juce::MemoryBlock& out, int functionCode, const Data* data, int channel) const;

    int familyId;
    int subId;
};
