#pragma once

#include "core/data/Data.h"

#include <juce_core/juce_core.h>

#include <memory>

/**
    The open document of one device: its scene set, its global data (for the
    models that have one), the scene being edited, the two modified flags and
    the scene-set file last opened or saved.

    A model's data centre creates its scene set (and global data) in its
    constructor; the base leaves both empty. Message thread only, except that a
    receive command writes into the blocks while the message thread waits.
*/
class DataCenter
{
public:
    virtual ~DataCenter();

    /** A new scene of the model holding the default image. */
    virtual std::unique_ptr<SceneData> createSceneData() const = 0;

    /** A new scene set of the model with all its default scenes. */
    virtual std::unique_ptr<SceneSet> createSceneSet() const = 0;

    SceneSet* getSceneSet() const noexcept { return sceneSet.get(); }

    /** Scene i of the set; null without a set or for an index out of range. */
    SceneData* getSceneData (int index) const noexcept;

    /** Null for models without global data. */
    GlobalData* getGlobalData() const noexcept { return globalData.get(); }

    int getCurrentScene() const noexcept { return currentScene; }

    /** Stores the index only; callers keep it inside the scene range. */
    void setCurrentScene (int index) noexcept { currentScene = index; }

    SceneData* getCurrentSceneData() const noexcept { return getSceneData (currentScene); }

    bool isModified() const noexcept { return modified; }
    void setModified() noexcept { modified = true; }
    void clearModified() noexcept { modified = false; }

    const juce::File& getFile() const noexcept { return savedFile; }
    void setFile (const juce::File& file) { savedFile = file; }

    /** File > New: factory data in every scene and the global data, both flags
        cleared, no file. The current scene index is kept. */
    void reset();

    /** The global data differ from the last load, save or discard. Global
        edits, received global data, the device-name action, the file commands
        and the discard question read and write it directly. */
    bool globalModified = false;

protected:
    DataCenter() = default;

    std::unique_ptr<SceneSet> sceneSet;
    std::unique_ptr<GlobalData> globalData;

private:
    int currentScene = 0;
    bool modified = false;
    juce::File savedFile;

    JUCE_DECLARE_NON_COPYABLE (DataCenter)
};
