/*
 * Routes each file slot to StandardPlavionFileAccessor under the chunk ids taken from the model's
 * traits. The scene-data and global-data slots are first checked against the traits, so a model
 * that lacks that file kind leaves both the data and the stream untouched. A new format object is
 * made on each call, so the only thing shared between calls is the traits reference.
 */
#include "models/kit/TraitsFileAccessor.h"

#include "core/data/Data.h"
#include "core/files/StandardPlavionFileAccessor.h"

namespace
{
    // Every write passes this version number; the read calls take no version argument.
    constexpr juce::int16 versionWritten = 0;
}

void TraitsFileAccessor::readSceneData (SceneData& data, juce::InputStream& input)
{
    // If the model does not read single scene files, this returns without consuming any input, and
    // the scene keeps its current contents.
    if (hasSingleSceneFiles())
        StandardPlavionFileAccessor().readData (data, input, traits.sceneData.chunkId);
}

void TraitsFileAccessor::writeSceneData (const SceneData& data, juce::OutputStream& output)
{
    if (hasSingleSceneFiles())
        StandardPlavionFileAccessor().writeData (data, output, traits.sceneData.chunkId, versionWritten);
}

void TraitsFileAccessor::readSceneSet (SceneSet& set, juce::InputStream& input)
{
    // Scene sets are not gated by the traits. The set's id names the outer chunk, and the
    // scene-data id names the scenes inside it.
    StandardPlavionFileAccessor().readSceneSet (set, input, traits.sceneData.chunkId, traits.sceneSet.chunkId);
}

void TraitsFileAccessor::writeSceneSet (const SceneSet& set, juce::OutputStream& output)
{
    StandardPlavionFileAccessor().writeSceneSet (set, output, traits.sceneData.chunkId, traits.sceneSet.chunkId, versionWritten);
}

void TraitsFileAccessor::readGlobalData (GlobalData& data, juce::InputStream& input)
{
    if (hasGlobalFiles())
        StandardPlavionFileAccessor().readGlobalData (data, input, traits.globalData.chunkId);
}

void TraitsFileAccessor::writeGlobalData (const GlobalData& data, juce::OutputStream& output)
{
    if (hasGlobalFiles())
        StandardPlavionFileAccessor().writeGlobalData (data, output, traits.globalData.chunkId, versionWritten);
}

bool TraitsFileAccessor::isSceneDataFile (juce::InputStream& input)
{
    // The && short-circuits, so the stream is never probed for a model without single scene files.
    return hasSingleSceneFiles() && StandardPlavionFileAccessor().isSceneDataFile (input, traits.sceneData.chunkId);
}

bool TraitsFileAccessor::isSceneSetFile (juce::InputStream& input)
{
    return StandardPlavionFileAccessor().isSceneSetFile (input, traits.sceneSet.chunkId);
}

bool TraitsFileAccessor::isGlobalDataFile (juce::InputStream& input)
{
    // hasGlobalFiles also requires a non-null chunk id, so a model with global data but no id
    // never reaches the format.
    return hasGlobalFiles() && StandardPlavionFileAccessor().isGlobalDataFile (input, traits.globalData.chunkId);
}
