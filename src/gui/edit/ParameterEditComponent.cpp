/*
 * Reads and writes the parameters of a set of edited targets in the device environment's current
 * scene. Writes go through the current undo manager: every value is applied to each non-null
 * target, and all of them are grouped under one transaction name. Reads go through SceneReader,
 * which takes the scene accessor and the current scene data once per call. The component registers
 * with the message engine at construction, deregisters at destruction, and hands each message it
 * receives to routeMessageToEditPage.
 */
#include "gui/edit/ParameterEditComponent.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/undo/UndoActions.h"
#include "gui/edit/EditPageMessages.h"

ParameterEditComponent::ParameterEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : targets (targetsToEdit)
{
    setWantsKeyboardFocus (true);

    // The engine may not exist yet; the destructor checks for it the same way, so registration and
    // removal always pair up.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

ParameterEditComponent::~ParameterEditComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

void ParameterEditComponent::refreshFromData (const Message4Param&) {}

bool ParameterEditComponent::handleOtherMessage (const Message4Param&) { return false; }

void ParameterEditComponent::handleMessage (const juce::Message& message)
{
    routeMessageToEditPage (*this, message);
}

void ParameterEditComponent::setParameter (int parameterId, int value)
{
    // A single change goes through the same path, so it becomes one transaction of its own.
    setParameters ({ { parameterId, value } });
}

void ParameterEditComponent::setParameters (std::initializer_list<ParameterValue> values)
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();

    if (environment == nullptr || undoManager == nullptr)
        return;

    // The scene is read once, before the loop, so every action in the transaction names the same
    // scene.
    const auto scene = environment->getCurrentScene();
    // Each perform below joins this transaction, so one undo reverts all of them: 2 values on 3
    // targets give 6 actions under one step.
    undoManager->beginNewTransaction (transactionName);

    for (const auto& change : values)
        for (auto* target : targets)
            if (target != nullptr)
                undoManager->perform (new SetParameterAction (scene, target->controllerType, target->controllerIndex,
                                                              change.parameterId, change.value),
                                      transactionName);
}

namespace
{
    struct SceneReader
    {
        const SceneDataAccessor* accessor = nullptr;
        const SceneData* scene = nullptr;

        // Without an environment, both pointers stay null and isValid reports false, so read is
        // never reached.
        SceneReader()
        {
            if (auto* environment = getCurrentDeviceEnvironment())
            {
                accessor = environment->getSceneDataAccessor();
                scene = environment->getCurrentSceneData();
            }
        }

        bool isValid() const noexcept { return accessor != nullptr && scene != nullptr; }

        int read (const ParameterInformation& target, int parameterId) const
        {
            return accessor->getValue (scene, target.controllerType, target.controllerIndex, parameterId);
        }
    };
}

int ParameterEditComponent::getParameter (int parameterId) const
{
    const SceneReader reader;
    // getFirst gives null for an empty target list, which is treated like a missing scene.
    auto* first = targets.getFirst();

    if (! reader.isValid() || first == nullptr)
        return 0;

    return reader.read (*first, parameterId);
}

bool ParameterEditComponent::isParameterSame (int parameterId) const
{
    const SceneReader reader;
    auto* first = targets.getFirst();

    // With nothing to compare, the values count as the same.
    if (! reader.isValid() || first == nullptr)
        return true;

    const auto reference = reader.read (*first, parameterId);

    // The first target is compared with itself; null entries are skipped rather than counted as
    // different.
    for (auto* target : targets)
        if (target != nullptr && reader.read (*target, parameterId) != reference)
            return false;

    return true;
}
