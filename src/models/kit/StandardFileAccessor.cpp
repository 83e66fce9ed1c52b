/*
 * Reads and writes a model's files by forwarding to StandardPlavionFileAccessor with the chunk ids
 * from the traits. Single-scene and global files are handled only when the model has them; in any
 * other case, reads and writes do nothing and the type checks return false. Scene sets are always
 * handled. Every block written carries version 0.
 */
#include "models/kit/StandardFileAccessor.h"

#include "core/data/Data.h"
#include "core/files/StandardPlavionFileAccessor.h"

namespace
{
    // The version stamped on every scene, set and global block written here.
    constexpr juce::int16 versionWritten = 0;
}

void StandardFileAccessor::readSceneData (SceneData& data, juce::InputStream& input)
{
    // When hasSingleSceneFiles is false, the data is left untouched and nothing is read.
    if (hasSingleSceneFiles())
        StandardPlavionFileAccessor().readData (data, input, traits.sceneData.chunkId);
}

void StandardFileAccessor::writeSceneData (const SceneData& data, juce::OutputStream& output)
{
    if (hasSingleSceneFiles())
        StandardPlavionFileAccessor().writeData (data, output, traits.sceneData.chunkId, versionWritten);
}

void StandardFileAccessor::readSceneSet (SceneSet& set, juce::InputStream& input)
{
    // A set file needs both chunk ids: the set's own and the one for each scene inside it.
    StandardPlavionFileAccessor().readSceneSet (set, input, traits.sceneData.chunkId, traits.sceneSet.chunkId);
}

void StandardFileAccessor::writeSceneSet (const SceneSet& set, juce::OutputStream& output)
{
    StandardPlavionFileAccessor().writeSceneSet (set, output, traits.sceneData.chunkId, traits.sceneSet.chunkId, versionWritten);
}

void StandardFileAccessor::readGlobalData (GlobalData& data, juce::InputStream& input)
{
    if (hasGlobalFiles())
        StandardPlavionFileAccessor().readGlobalData (data, input, traits.globalData.chunkId);
}

void StandardFileAccessor::writeGlobalData (const GlobalData& data, juce::OutputStream& output)
{
    if (hasGlobalFiles())
        StandardPlavionFileAccessor().writeGlobalData (data, output, traits.globalData.chunkId, versionWritten);
}

bool StandardFileAccessor::isSceneDataFile (juce::InputStream& input)
{
    return hasSingleSceneFiles() && StandardPlavionFileAccessor().isSceneDataFile (input, traits.sceneData.chunkId);
}

bool StandardFileAccessor::isSceneSetFile (juce::InputStream& input)
{
    // Unlike the single-scene and global checks, this one does not depend on any trait.
    return StandardPlavionFileAccessor().isSceneSetFile (input, traits.sceneSet.chunkId);
}

bool StandardFileAccessor::isGlobalDataFile (juce::InputStream& input)
{
    return hasGlobalFiles() && StandardPlavionFileAccessor().isGlobalDataFile (input, traits.globalData.chunkId);
}
