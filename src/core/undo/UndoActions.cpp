/*
 * Implements the undoable edits of scene and global data. Each perform and undo looks up its
 * target again through the current device environment with findScene or findGlobal, and returns
 * false when something it needs is missing. Otherwise it records the modified flag, keeps what it
 * needs to go back, then changes the data, and undo copies that back and restores the flag. The
 * scene actions keep whole scene copies. The name actions keep the raw bytes of the name field and
 * fall back to the old name text when those bytes cannot be restored.
 */
#include "core/undo/UndoActions.h"

#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/SceneDataAccessor.h"

#include <cstring>

namespace
{
    // Both lookups go through whichever environment is current at call time, so an action never
    // holds on to a data centre or accessor between calls.
    DataCenter* currentDataCenter()
    {
        auto* environment = getCurrentDeviceEnvironment();
        return environment != nullptr ? environment->getDataCenter() : nullptr;
    }

    SceneDataAccessor* currentSceneAccessor()
    {
        auto* environment = getCurrentDeviceEnvironment();
        return environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    }

    /** A new scene of the open model, or null without environment or data centre. */
    std::unique_ptr<SceneData> newSceneOfOpenModel()
    {
        auto* dataCenter = currentDataCenter();
        return dataCenter != nullptr ? dataCenter->createSceneData() : nullptr;
    }

    // The flag is put back exactly: an edit performed on an unmodified document and then undone
    // calls clearModified, while one performed on an already modified document leaves it set.
    void restoreModified (DataCenter& dataCenter, bool wasModified)
    {
        if (wasModified)
            dataCenter.setModified();
        else
            dataCenter.clearModified();
    }

    /** The scene an action works on, with its data centre and accessor. */
    struct SceneTarget
    {
        DataCenter* dataCenter = nullptr;
        SceneDataAccessor* accessor = nullptr;
        SceneData* scene = nullptr;

        /** Everything found; the accessor only when asked for. */
        bool complete (bool needsAccessor) const noexcept
        {
            // complete(false) serves actions that only copy whole scenes, and complete(true)
            // serves those where the model's accessor must interpret the bytes.
            return dataCenter != nullptr && scene != nullptr && (accessor != nullptr || ! needsAccessor);
        }
    };

    // The target comes back partly filled rather than failing outright, and complete() decides
    // whether it is usable; the accessor is looked up even when there is no data centre.
    SceneTarget findScene (int sceneIndex)
    {
        // Undo actions touch the document, which belongs to the message thread.
        JUCE_ASSERT_MESSAGE_THREAD

        SceneTarget target;
        target.dataCenter = currentDataCenter();
        target.accessor = currentSceneAccessor();
        if (target.dataCenter != nullptr)
            target.scene = target.dataCenter->getSceneData (sceneIndex);
        return target;
    }

    int sizeOf (const std::unique_ptr<SceneData>& scene)
    {
        return scene != nullptr ? scene->getSize() : 0;
    }

    /** The bytes of a name field; empty where the block has no such field. */
    juce::MemoryBlock copyOfField (const Data& data, juce::Range<int> field)
    {
        // Fields outside the data are rejected: for a field 10..26 on a 20-byte block, the end 26
        // exceeds 20, so the result is an empty block, which restoreField later treats as nothing
        // kept.
        if (field.isEmpty() || field.getStart() < 0 || field.getEnd() > data.getSize() || data.getData() == nullptr)
            return {};
        return { data.getData() + field.getStart(), (size_t) field.getLength() };
    }

    /** Puts a name field back; false where there was none to keep. */
    bool restoreField (Data& data, juce::Range<int> field, const juce::MemoryBlock& bytes)
    {
        // The kept bytes must match the field's length and fit the data; on any mismatch the
        // caller falls back to setName with the old text.
        if (bytes.isEmpty() || (int) bytes.getSize() != field.getLength() || field.getEnd() > data.getSize()
            || data.getData() == nullptr)
            return false;
        std::memcpy (data.getData() + field.getStart(), bytes.getData(), bytes.getSize());
        return true;
    }
}

//==============================================================================
InitializeBlockAction::InitializeBlockAction (int sceneIndexToUse, const ParameterInformation& controllerToReset)
    : sceneIndex (sceneIndexToUse), controller (controllerToReset), snapshot (newSceneOfOpenModel())
{
}

InitializeBlockAction::~InitializeBlockAction() = default;

bool InitializeBlockAction::perform()
{
    const auto target = findScene (sceneIndex);
    if (snapshot == nullptr || ! target.complete (true))
        return false;

    // The flag is read and the scene copied before initialiseParameterBlock runs, so undo copies
    // back the whole scene, not just the controller.
    wasModified = target.dataCenter->isModified();
    // Each perform, redo included, takes a fresh copy, so the snapshot holds the scene as it was
    // just before the latest perform.
    snapshot->copyFrom (*target.scene);
    target.accessor->initialiseParameterBlock (target.scene, controller);
    target.dataCenter->setModified();
    return true;
}

bool InitializeBlockAction::undo()
{
    const auto target = findScene (sceneIndex);
    if (snapshot == nullptr || ! target.complete (true))
        return false;

    // Copying the whole scene back restores every byte, whatever the reset changed.
    target.scene->copyFrom (*snapshot);
    restoreModified (*target.dataCenter, wasModified);
    return true;
}

int InitializeBlockAction::getSizeInUnits() { return sizeOf (snapshot); }

//==============================================================================
InitializeSceneDataAction::InitializeSceneDataAction (int sceneIndexToUse)
    : sceneIndex (sceneIndexToUse), snapshot (newSceneOfOpenModel())
{
}

InitializeSceneDataAction::~InitializeSceneDataAction() = default;

bool InitializeSceneDataAction::perform()
{
    const auto target = findScene (sceneIndex);
    // complete(false) is used because initialising a whole scene needs no accessor.
    if (snapshot == nullptr || ! target.complete (false))
        return false;

    // The order matches InitializeBlockAction: flag, snapshot, initialise(), then mark the
    // document modified.
    wasModified = target.dataCenter->isModified();
    snapshot->copyFrom (*target.scene);
    target.scene->initialise();
    target.dataCenter->setModified();
    return true;
}

bool InitializeSceneDataAction::undo()
{
    const auto target = findScene (sceneIndex);
    if (snapshot == nullptr || ! target.complete (false))
        return false;

    target.scene->copyFrom (*snapshot);
    restoreModified (*target.dataCenter, wasModified);
    return true;
}

int InitializeSceneDataAction::getSizeInUnits() { return sizeOf (snapshot); }

//==============================================================================
SetBlockDataAction::SetBlockDataAction (int sceneIndexToUse, const ParameterBlockData& blockToWrite,
                                        const ParameterInformation& targetController)
    : sceneIndex (sceneIndexToUse), block (blockToWrite), target (targetController), snapshot (newSceneOfOpenModel())
{
}

SetBlockDataAction::~SetBlockDataAction() = default;

bool SetBlockDataAction::perform()
{
    const auto found = findScene (sceneIndex);
    if (snapshot == nullptr || ! found.complete (true))
        return false;

    wasModified = found.dataCenter->isModified();
    snapshot->copyFrom (*found.scene);
    // The snapshot is taken before setParameterBlock whatever that call writes, so undo is a plain
    // copy back.
    found.accessor->setParameterBlock (found.scene, target, block);
    found.dataCenter->setModified();
    return true;
}

bool SetBlockDataAction::undo()
{
    const auto found = findScene (sceneIndex);
    if (snapshot == nullptr || ! found.complete (true))
        return false;

    found.scene->copyFrom (*snapshot);
    restoreModified (*found.dataCenter, wasModified);
    return true;
}

int SetBlockDataAction::getSizeInUnits() { return sizeOf (snapshot); }

//==============================================================================
SetParameterAction::SetParameterAction (int sceneIndexToUse, int controllerTypeToUse, int controllerIndexToUse,
                                        int parameterIdToUse, int valueToSet)
    : sceneIndex (sceneIndexToUse), controllerType (controllerTypeToUse), controllerIndex (controllerIndexToUse),
      parameterId (parameterIdToUse), value (valueToSet)
{
}

SetParameterAction::~SetParameterAction() = default;

bool SetParameterAction::perform()
{
    const auto target = findScene (sceneIndex);
    if (! target.complete (true))
        return false;

    // Unlike in the other actions, the snapshot is created on the first perform from the data
    // centre found then, and later performs reuse it.
    if (snapshot == nullptr)
        snapshot = target.dataCenter->createSceneData();
    if (snapshot == nullptr)
        return false;

    wasModified = target.dataCenter->isModified();
    snapshot->copyFrom (*target.scene);
    target.accessor->setValue (target.scene, controllerType, controllerIndex, parameterId, value);
    target.dataCenter->setModified();
    return true;
}

bool SetParameterAction::undo()
{
    const auto target = findScene (sceneIndex);
    // Undo needs the data centre and accessor but tolerates a missing scene or snapshot; the
    // modified flag is restored either way, and the result reports whether the bytes were.
    if (target.dataCenter == nullptr || target.accessor == nullptr)
        return false;

    const bool restored = target.scene != nullptr && snapshot != nullptr;
    if (restored)
        target.scene->copyFrom (*snapshot);
    restoreModified (*target.dataCenter, wasModified);
    return restored;
}

int SetParameterAction::getSizeInUnits() { return baseUnits + sizeOf (snapshot); }

//==============================================================================
SetSceneDataAction::SetSceneDataAction (int sceneIndexToUse, const SceneData& newScene, Modified modifiedToUse)
    : sceneIndex (sceneIndexToUse), newCopy (newSceneOfOpenModel()), oldCopy (newSceneOfOpenModel()),
      modified (modifiedToUse)
{
    // Without a data centre at construction, newCopy stays null and every perform and undo returns
    // false.
    if (newCopy != nullptr)
        newCopy->copyFrom (newScene);
}

SetSceneDataAction::~SetSceneDataAction() = default;

bool SetSceneDataAction::perform()
{
    const auto target = findScene (sceneIndex);
    if (newCopy == nullptr || oldCopy == nullptr || ! target.complete (false))
        return false;

    wasModified = target.dataCenter->isModified();
    // oldCopy is refreshed on every perform, so a redo after an undo keeps the scene that was
    // there just before it.
    oldCopy->copyFrom (*target.scene);
    target.scene->copyFrom (*newCopy);
    // With Modified::keep the flag is left alone on perform, but undo still writes back the value
    // recorded here.
    if (modified == Modified::mark)
        target.dataCenter->setModified();
    return true;
}

bool SetSceneDataAction::undo()
{
    const auto target = findScene (sceneIndex);
    if (newCopy == nullptr || oldCopy == nullptr || ! target.complete (false))
        return false;

    target.scene->copyFrom (*oldCopy);
    restoreModified (*target.dataCenter, wasModified);
    return true;
}

// Two scene copies are held, so the size counts both of them.
int SetSceneDataAction::getSizeInUnits() { return sizeOf (newCopy) + sizeOf (oldCopy); }

//==============================================================================
SetSceneNameAction::SetSceneNameAction (int sceneIndexToUse, const juce::String& nameToSet,
                                        const ParameterInformation& controllerToKeep)
    : sceneIndex (sceneIndexToUse), newName (nameToSet), controller (controllerToKeep),
      bound (currentDataCenter() != nullptr)
{
}

SetSceneNameAction::~SetSceneNameAction() = default;

bool SetSceneNameAction::perform()
{
    const auto target = findScene (sceneIndex);
    // bound records whether a data centre existed at construction; an action made without one
    // fails every perform and undo, even if a data centre appears later.
    if (! bound || ! target.complete (true))
        return false;

    wasModified = target.dataCenter->isModified();
    oldName = target.accessor->getName (*target.scene);
    // Both the text and the raw bytes are kept; an accessor whose name field is empty yields an
    // empty oldField, so undo falls back to the text.
    oldField = copyOfField (*target.scene, target.accessor->getNameField());
    target.accessor->setName (*target.scene, newName);
    target.dataCenter->setModified();
    return true;
}

bool SetSceneNameAction::undo()
{
    const auto target = findScene (sceneIndex);
    if (! bound || ! target.complete (true))
        return false;

    // The kept bytes, not the kept text: the text lost the padding (spaces
    // or zero bytes) and any byte the name setter would refuse.
    if (! restoreField (*target.scene, target.accessor->getNameField(), oldField))
        target.accessor->setName (*target.scene, oldName);
    restoreModified (*target.dataCenter, wasModified);
    return true;
}

// The size counts characters, not bytes, because no scene copy is held.
int SetSceneNameAction::getSizeInUnits() { return oldName.length() + newName.length(); }

//==============================================================================
SetDeviceNameAction::SetDeviceNameAction (const juce::String& nameToSet, const ParameterInformation& controllerToKeep)
    : newName (nameToSet), controller (controllerToKeep), bound (currentDataCenter() != nullptr)
{
}

SetDeviceNameAction::~SetDeviceNameAction() = default;

namespace
{
    struct GlobalTarget
    {
        DataCenter* dataCenter = nullptr;
        GlobalParameterDataAccessor* accessor = nullptr;
        GlobalData* global = nullptr;
    };

    // Returns true only when the data centre, the global accessor and the global data are all
    // found; on false the target may be partly filled.
    bool findGlobal (GlobalTarget& target)
    {
        JUCE_ASSERT_MESSAGE_THREAD

        auto* environment = getCurrentDeviceEnvironment();
        if (environment == nullptr)
            return false;
        target.dataCenter = environment->getDataCenter();
        target.accessor = environment->getGlobalParameterDataAccessor();
        target.global = target.dataCenter != nullptr ? target.dataCenter->getGlobalData() : nullptr;
        return target.dataCenter != nullptr && target.accessor != nullptr && target.global != nullptr;
    }
}

bool SetDeviceNameAction::perform()
{
    GlobalTarget target;
    if (! bound || ! findGlobal (target))
        return false;

    // This action uses the data centre's separate global flag, read before the rename so that undo
    // writes back its exact earlier value.
    wasGlobalModified = target.dataCenter->globalModified;
    oldName = target.accessor->getName (*target.global);
    oldField = copyOfField (*target.global, target.accessor->getNameField());
    target.accessor->setName (*target.global, newName);
    // Only the global flag is set here; setModified and the scene flag are left untouched.
    target.dataCenter->globalModified = true;
    return true;
}

bool SetDeviceNameAction::undo()
{
    GlobalTarget target;
    if (! bound || ! findGlobal (target))
        return false;

    // The restore works bytes first, as in the scene rename, using the global accessor's name
    // field.
    if (! restoreField (*target.global, target.accessor->getNameField(), oldField))
        target.accessor->setName (*target.global, oldName);
    target.dataCenter->globalModified = wasGlobalModified;
    return true;
}

int SetDeviceNameAction::getSizeInUnits() { return oldName.length() + newName.length(); }
