/*
 * Creates the Q2010's device commands using its fixed family and sub id. Because the set holds one
 * scene, the scene-set commands become scene 0's scene-data commands. The global-data slots return
 * null.
 */
#include "models/q2010/Q2010ConnectionManager.h"

#include "core/data/Data.h"
#include "core/environment/DeviceEnvironment.h"
#include "midi/commands/DeviceCommands.h"

ConnectionCommandBase* Q2010ConnectionManager::createReceiveSceneDataCommand (CVWBMidi* midi, DeviceEnvironment* environment, int scene)
{
    return new PlavionReceiveSceneDataCommand (midi, familyId, subId, environment, scene);
}

ConnectionCommandBase* Q2010ConnectionManager::createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene)
{
    return new PlavionWriteSceneDataCommand (midi, familyId, subId, data, scene);
}

ConnectionCommandBase* Q2010ConnectionManager::createReceiveSceneSetCommand (CVWBMidi* midi, DeviceEnvironment* environment)
{
    // Returns null when there is no environment, or when the environment has no data center.
    if (environment == nullptr || environment->getDataCenter() == nullptr)
        return nullptr;
    return createReceiveSceneDataCommand (midi, environment, 0);
}

ConnectionCommandBase* Q2010ConnectionManager::createWriteSceneSetCommand (CVWBMidi* midi, SceneSet* set)
{
    // A null set still produces a write command, which is given a null scene.
    return createWriteSceneDataCommand (midi, set != nullptr ? set->getSceneData (0) : nullptr, 0);
}

ConnectionCommandBase* Q2010ConnectionManager::createReceiveGlobalDataCommand (CVWBMidi*, DeviceEnvironment*)
{
    return nullptr;
}

ConnectionCommandBase* Q2010ConnectionManager::createWriteGlobalDataCommand (CVWBMidi*, GlobalData*)
{
    return nullptr;
}
