/*
 * Builds each device command for a model from its traits: makeCommand picks the first- or
 * second-generation class, and withModeCheck optionally wraps the result in the matching
 * mode-check command. Every create method reads the sub id once and passes that same value to the
 * inner command and to its wrapper, so the two agree. The one-scene and no-global-data cases are
 * settled here before anything is built, and in those cases callers can get a null command back.
 */
#include "models/kit/StandardConnectionManager.h"

#include "core/data/Data.h"
#include "core/environment/DeviceEnvironment.h"
#include "midi/commands/ConnectionCommandWithModeCheck.h"
#include "midi/commands/DeviceCommands.h"
#include "models/kit/SubId.h"

namespace
{
    /** A new command of the model's generation: FirstGeneration or SecondGeneration. */
    template <typename FirstGeneration, typename SecondGeneration, typename... Arguments>
    ConnectionCommandBase* makeCommand (const ModelTraits& traits, CVWBMidi* midi, int subId, Arguments... arguments)
    {
        // The second-generation class is chosen only for ProtocolGeneration::second; any other
        // generation value builds the first-generation class.
        if (traits.generation == ProtocolGeneration::second)
            return new SecondGeneration (midi, traits.familyId, subId, arguments...);
        return new FirstGeneration (midi, traits.familyId, subId, arguments...);
    }
}

ConnectionCommandBase* StandardConnectionManager::withModeCheck (CVWBMidi* midi, int subId, ConnectionCommandBase* command) const
{
    // Without a mode check, the bare command goes back unchanged and is owned by the caller.
    if (! traits.modeCheck)
        return command;

    // The wrapper has to match the inner command's generation, so it uses the same generation test
    // as makeCommand.
    if (traits.generation == ProtocolGeneration::second)
        return new ConnectionCommandWithModeCheck2G (midi, traits.familyId, subId, command);
    return new ConnectionCommandWithModeCheck (midi, traits.familyId, subId, command);
}

ConnectionCommandBase* StandardConnectionManager::createReceiveSceneDataCommand (CVWBMidi* midi, DeviceEnvironment* environment, int scene)
{
    const int subId = getCommandSubId (traits);
    // Both constructors get the environment and scene index; the sub id is the one read at the
    // start of the call.
    return withModeCheck (midi, subId, makeCommand<PlavionReceiveSceneDataCommand, Plavion2GReceiveSceneDataCommand> (traits, midi, subId, environment, scene));
}

ConnectionCommandBase* StandardConnectionManager::createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene)
{
    const int subId = getCommandSubId (traits);
    // With sceneChangeAfterWrite set, the write command also switches the device to the scene it
    // has just written.
    auto* command = traits.sceneChangeAfterWrite
        ? makeCommand<PlavionWriteSceneDataSceneChangeCommand, Plavion2GWriteSceneDataSceneChangeCommand> (traits, midi, subId, data, scene)
        : makeCommand<PlavionWriteSceneDataCommand, Plavion2GWriteSceneDataCommand> (traits, midi, subId, data, scene);
    return withModeCheck (midi, subId, command);
}

ConnectionCommandBase* StandardConnectionManager::createReceiveSceneSetCommand (CVWBMidi* midi, DeviceEnvironment* environment)
{
    // A one-scene model has no set command, so its set is received as scene 0, and that needs a
    // data centre to receive into.
    if (traits.numScenes == 1)
    {
        if (environment == nullptr || environment->getDataCenter() == nullptr)
            return nullptr;
        return createReceiveSceneDataCommand (midi, environment, 0);
    }

    const int subId = getCommandSubId (traits);
    return withModeCheck (midi, subId, makeCommand<PlavionReceiveSceneSetCommand, Plavion2GReceiveSceneSetCommand> (traits, midi, subId, environment));
}

ConnectionCommandBase* StandardConnectionManager::createWriteSceneSetCommand (CVWBMidi* midi, SceneSet* set)
{
    if (traits.numScenes == 1)
        return createWriteSceneDataCommand (midi, set != nullptr ? set->getSceneData (0) : nullptr, 0);

    const int subId = getCommandSubId (traits);
    return withModeCheck (midi, subId, makeCommand<PlavionWriteSceneSetCommand, Plavion2GWriteSceneSetCommand> (traits, midi, subId, set));
}

ConnectionCommandBase* StandardConnectionManager::createReceiveGlobalDataCommand (CVWBMidi* midi, DeviceEnvironment* environment)
{
    // Models without global data get a null command, so callers have to check the result.
    if (! traits.hasGlobalData())
        return nullptr;

    const int subId = getCommandSubId (traits);
    return withModeCheck (midi, subId, makeCommand<PlavionReceiveGlobalDataCommand, Plavion2GReceiveGlobalDataCommand> (traits, midi, subId, environment));
}

ConnectionCommandBase* StandardConnectionManager::createWriteGlobalDataCommand (CVWBMidi* midi, GlobalData* data)
{
    if (! traits.hasGlobalData())
        return nullptr;

    const int subId = getCommandSubId (traits);
    return withModeCheck (midi, subId, makeCommand<PlavionWriteGlobalDataCommand, Plavion2GWriteGlobalDataCommand> (traits, midi, subId, data));
}
