#pragma once

#include <juce_core/juce_core.h>

class Data;
class SceneData;
class GlobalData;

/**
    Builds the first generation's scene and global data dumps of one family
    and member into a byte block: for sending them, and for the ".syx" export.
    Cheap to make; build one on the stack for each dump.
*/
class StandardPlavionSysExGenerator
{
public:
    StandardPlavionSysExGenerator (int familyIdToUse, int subIdToUse) noexcept
        : familyId (familyIdToUse), subId (subIdToUse) {}

    virtual ~StandardPlavionSysExGenerator() = default;

    /** Replaces `out` with the scene data dump (function 40). Without data, or
        with a block too big for the frame's length field, `out` is left empty
        and the result is false. */
    bool createSceneDataDump (juce::MemoryBlock& out, const SceneData* data, int channel) const;

    /** The same with the global data dump (function 51). */
    bool createGlobalDataDump (juce::MemoryBlock& out, const GlobalData* data, int channel) const;

private:
    bool createDump (juce::MemoryBlock& out, int functionCode, const Data* data, int channel) const;

    int familyId;
    int subId;
};
