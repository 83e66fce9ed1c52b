#pragma once

#include "core/roles/FileAccessor.h"

/**
    Q2010 files are scene-set files only: an outer chunk "2010ScnS" holding
    the one 256-byte scene as a chunk "2010ScnD". The single-scene and
    global-data slots do nothing. Stateless.
*/
class Q2010FileAccessor : public FileAccessor
{
public:
    Q2010FileAccessor() = default;

    static constexpr const char* sceneChunkId = "2010ScnD";
    static constexpr const char* sceneSetChunkId = "2010ScnS";

    void readSceneData (SceneData& data, juce::InputStream& input) override;
    void writeSceneData (const SceneData& data, juce::OutputStream& output) override;
    void readSceneSet (SceneSet& set, juce::InputStream& input) override;
    void writeSceneSet (const SceneSet& set, juce::OutputStream& output) override;
    void readGlobalData (GlobalData& data, juce::InputStream& input) override;
    void writeGlobalData (const GlobalData& data, juce::OutputStream& output) override;
    bool isSceneDataFile (juce::InputStream& input) override;
    bool isSceneSetFile (juce::InputStream& input) override;
    bool isGlobalDataFile (juce::InputStream& input) override;
};
