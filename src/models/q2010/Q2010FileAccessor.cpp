/*
 * Handles Q2010 files with the shared chunked format under fixed ids, always writing version 0.
 * Only scene-set files exist for this model. The single-scene and global slots therefore do
 * nothing, and their probes answer false without reading the stream.
 */
#include "models/q2010/Q2010FileAccessor.h"

#include "core/files/StandardPlavionFileAccessor.h"

void Q2010FileAccessor::readSceneData (SceneData&, juce::InputStream&) {}
void Q2010FileAccessor::writeSceneData (const SceneData&, juce::OutputStream&) {}

void Q2010FileAccessor::readSceneSet (SceneSet& set, juce::InputStream& input)
{
    // Reads the outer set chunk and the scene inside it, identified by the two ids.
    StandardPlavionFileAccessor().readSceneSet (set, input, sceneChunkId, sceneSetChunkId);
}

void Q2010FileAccessor::writeSceneSet (const SceneSet& set, juce::OutputStream& output)
{
    StandardPlavionFileAccessor().writeSceneSet (set, output, sceneChunkId, sceneSetChunkId, 0);
}

void Q2010FileAccessor::readGlobalData (GlobalData&, juce::InputStream&) {}
void Q2010FileAccessor::writeGlobalData (const GlobalData&, juce::OutputStream&) {}

bool Q2010FileAccessor::isSceneDataFile (juce::InputStream&)
{
    return false;
}

bool Q2010FileAccessor::isSceneSetFile (juce::InputStream& input)
{
    return StandardPlavionFileAccessor().isSceneSetFile (input, sceneSetChunkId);
}

bool Q2010FileAccessor::isGlobalDataFile (juce::InputStream&)
{
    return false;
}
