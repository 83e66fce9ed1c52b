#pragma once

#include <juce_core/juce_core.h>

class SceneData;
class SceneSet;
class GlobalData;

/**
    Reads and writes a model's three file kinds (scene, scene set, global
    data). Every failure is thrown as a FileException carrying a localisation
    key. A model without a file kind implements its two slots as bodies that
    neither touch the data nor throw.
*/
class FileAccessor
{
public:
    virtual ~FileAccessor() = default;

    virtual void readSceneData (SceneData& data, juce::InputStream& input) = 0;
    virtual void writeSceneData (const SceneData& data, juce::OutputStream& output) = 0;
    virtual void readSceneSet (SceneSet& set, juce::InputStream& input) = 0;
    virtual void writeSceneSet (const SceneSet& set, juce::OutputStream& output) = 0;
    virtual void readGlobalData (GlobalData& data, juce::InputStream& input) = 0;
    virtual void writeGlobalData (const GlobalData& data, juce::OutputStream& output) = 0;

    /** Content probes; nothing relies on them and every model answers false. */
    virtual bool isSceneDataFile (juce::InputStream& input) = 0;
    virtual bool isSceneSetFile (juce::InputStream& input) = 0;
    virtual bool isGlobalDataFile (juce::InputStream& input) = 0;

protected:
    FileAccessor() = default;
};
