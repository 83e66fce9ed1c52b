/*
 * Builds the second generation's scene and global dumps. Both public calls pass their function
 * code to createDump. createDump clears `out` first and copies in the codec's frame only on
 * success, so a failed build leaves `out` empty.
 */
#include "midi/protocol/StandardPlavion2GSysExGenerator.h"

#include "core/data/Data.h"
#include "midi/protocol/PlavionSysExCodec.h"

bool StandardPlavion2GSysExGenerator::createSceneDataDump (juce::MemoryBlock& out, const SceneData* data, int channel) const
{
    return createDump (out, plavion::sysex::function::sceneDataDump, data, channel);
}

bool StandardPlavion2GSysExGenerator::createGlobalDataDump (juce::MemoryBlock& out, const GlobalData* data, int channel) const
{
    return createDump (out, plavion::sysex::function::globalDataDump, data, channel);
}

bool StandardPlavion2GSysExGenerator::createDump (juce::MemoryBlock& out, int functionCode, const Data* data, int channel) const
{
    out.reset();
    // `out` was already reset, so the caller gets an empty block along with false.
    if (data == nullptr)
        return false;

    const auto frame = plavion::sysex::gen2::makeDump (familyId, functionCode, data->getData(), data->getSize(), channel);
    // Empty means the packed block overflows the three-byte length field.
    if (frame.empty())
        return false;

    out.append (frame.data(), frame.size());
    return true;
}
