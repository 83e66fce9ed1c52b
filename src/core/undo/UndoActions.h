#pragma once

#include "core/data/ParameterBlock.h"
#include "core/roles/ParameterInformation.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

class SceneData;

/*
    The undoable edits of controller data. Each one finds its data through the
    current device environment when it runs, addresses the scene by the index
    it was given, keeps what it needs to go back (a copy of the whole scene, or
    the old name) and the modified flag from before, so that undoing back to a
    saved state leaves the document unmodified again.

    Scene snapshots are scenes of the open model, made when the action is
    constructed; an action constructed without an environment and data centre
    fails every perform and undo. The undo history is cleared whenever the
    environment is replaced, so an action never meets another model's data.

    Message thread only: callers on other threads hand their work over with
    callOnMessageThreadAndWait.
*/

/** Resets one controller of a scene to the model's defaults. */
class InitializeBlockAction : public juce::UndoableAction
{
public:
    InitializeBlockAction (int sceneIndex, const ParameterInformation& controller);
    ~InitializeBlockAction() override;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    const int sceneIndex;
    const ParameterInformation controller;
    std::unique_ptr<SceneData> snapshot;
    bool wasModified = false;
};

/** Resets a whole scene to the model's defaults. */
class InitializeSceneDataAction : public juce::UndoableAction
{
public:
    explicit InitializeSceneDataAction (int sceneIndex);
    ~InitializeSceneDataAction() override;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    const int sceneIndex;
    std::unique_ptr<SceneData> snapshot;
    bool wasModified = false;
};

/** Writes a parameter block onto one controller (paste, drag copies). */
class SetBlockDataAction : public juce::UndoableAction
{
public:
    SetBlockDataAction (int sceneIndex, const ParameterBlockData& block, const ParameterInformation& target);
    ~SetBlockDataAction() override;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    const int sceneIndex;
    const ParameterBlockData block;
    const ParameterInformation target;
    std::unique_ptr<SceneData> snapshot;
    bool wasModified = false;
};

/** Sets one parameter value; the scene snapshot is taken on the first perform. */
class SetParameterAction : public juce::UndoableAction
{
public:
    SetParameterAction (int sceneIndex, int controllerType, int controllerIndex, int parameterId, int value);
    ~SetParameterAction() override;

    bool perform() override;
    bool undo() override;

    /** 16, plus the snapshot's size once there is one. */
    int getSizeInUnits() override;

    static constexpr int baseUnits = 16;

private:
    const int sceneIndex;
    const int controllerType;
    const int controllerIndex;
    const int parameterId;
    const int value;
    std::unique_ptr<SceneData> snapshot;
    bool wasModified = false;
};

/** Replaces a whole scene (device receives, file drops, paste, drags). */
class SetSceneDataAction : public juce::UndoableAction
{
public:
    /** Whether performing the action marks the scene data modified. A scene
        loaded from a file keeps the flag as it was: its data is in a file. */
    enum class Modified { mark,
                          keep };

    /** The new scene is copied; a scene of another size changes nothing. Undo
        gives back the old scene and the flag as it was before. */
    SetSceneDataAction (int sceneIndex, const SceneData& newScene, Modified modified = Modified::mark);
    ~SetSceneDataAction() override;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    const int sceneIndex;
    std::unique_ptr<SceneData> newCopy;
    std::unique_ptr<SceneData> oldCopy;
    const Modified modified;
    bool wasModified = false;
};

/** Renames a scene; undo puts back the bytes of the name field as they were
    (the model's accessor says where the field lies). */
class SetSceneNameAction : public juce::UndoableAction
{
public:
    SetSceneNameAction (int sceneIndex, const juce::String& newName, const ParameterInformation& controller);
    ~SetSceneNameAction() override;

    bool perform() override;
    bool undo() override;

    /** Characters of the old and the new name. */
    int getSizeInUnits() override;

private:
    const int sceneIndex;
    const juce::String newName;
    const ParameterInformation controller; // kept for the caller's sake; the name belongs to the scene
    juce::String oldName;
    juce::MemoryBlock oldField;
    bool wasModified = false;
    const bool bound;
};

/** Renames the device, a name kept in the global data; sets and restores the
    global-data modified flag, never the scene flag. Undo puts back the bytes
    of the name field as they were. */
class SetDeviceNameAction : public juce::UndoableAction
{
public:
    SetDeviceNameAction (const juce::String& newName, const ParameterInformation& controller);
    ~SetDeviceNameAction() override;

    bool perform() override;
    bool undo() override;

    /** Characters of the old and the new name. */
    int getSizeInUnits() override;

private:
    const juce::String newName;
    const ParameterInformation controller; // kept for the caller's sake
    juce::String oldName;
    juce::MemoryBlock oldField;
    bool wasGlobalModified = false;
    const bool bound;
};
