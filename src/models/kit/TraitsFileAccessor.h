#pragma once

#include "core/registry/ModelTraits.h"
#include "core/roles/FileAccessor.h"

/**
    A model's files as its traits describe them: the chunked format of
    StandardPlavionFileAccessor (which this only calls) under the chunk ids
    of the traits: scene-set files always, single scene-data files where the
    traits say the model reads them, global-data files where the model has
    global data. The slots of a file kind the model lacks neither touch the
    data nor throw.
    Stateless; file errors are the format's FileExceptions.
*/
class TraitsFileAccessor : public FileAccessor
{
public:
    explicit TraitsFileAccessor (const ModelTraits& traitsToUse) noexcept : traits (traitsToUse) {}

    void readSceneData (SceneData& data, juce::InputStream& input) override;
    void writeSceneData (const SceneData& data, juce::OutputStream& output) override;
    void readSceneSet (SceneSet& set, juce::InputStream& input) override;
    void writeSceneSet (const SceneSet& set, juce::OutputStream& output) override;
    void readGlobalData (GlobalData& data, juce::InputStream& input) override;
    void writeGlobalData (const GlobalData& data, juce::OutputStream& output) override;

    /** The format's probes for the kinds the model has (false for every real
        file); false for the others. */
    bool isSceneDataFile (juce::InputStream& input) override;
    bool isSceneSetFile (juce::InputStream& input) override;
    bool isGlobalDataFile (juce::InputStream& input) override;

    const ModelTraits& getTraits() const noexcept { return traits; }

private:
    bool hasSingleSceneFiles() const noexcept { return traits.readsSingleSceneFiles; }
    bool hasGlobalFiles() const noexcept { return traits.hasGlobalData() && traits.globalData.chunkId != nullptr; }

    const ModelTraits& traits;
};
