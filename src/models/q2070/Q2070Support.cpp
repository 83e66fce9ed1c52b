/*
 * Binds the model's traits to the standard data center, file, connection and sysex classes. It
 * keeps the DAW-function code bytes in step with their items at the two points where a scene comes
 * in from a file or goes out to the device.
 */
#include "models/q2070/Q2070Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2070/Q2070SceneData.h"
#include "models/q2070/Q2070SceneDataAccessor.h"
#include "models/q2070/gui/Q2070GuiController.h"

Q2070DataCenter::Q2070DataCenter() : StandardDataCenter (model_traits::q2070, { q2070::getDefaultSceneImage(), {} }) {}

Q2070FileAccessor::Q2070FileAccessor() : TraitsFileAccessor (model_traits::q2070) {}

// The scene read is re-derived, not the open document: the file layer reads
// into a staged copy and puts it in place only when the whole file was read.
void Q2070FileAccessor::readSceneData (SceneData& data, juce::InputStream& input)
{
    TraitsFileAccessor::readSceneData (data, input);
    // This runs after the base read, so the bytes are derived from the items just loaded.
    q2070::reapplyDawFunctions (data);
}

void Q2070FileAccessor::readSceneSet (SceneSet& set, juce::InputStream& input)
{
    TraitsFileAccessor::readSceneSet (set, input);
    // Each scene of the set is brought in line; an index that yields no scene is skipped.
    for (int i = 0; i < set.size(); ++i)
        if (auto* scene = set.getSceneData (i))
            q2070::reapplyDawFunctions (*scene);
}

Q2070ConnectionManager::Q2070ConnectionManager() : StandardConnectionManager (model_traits::q2070) {}

ConnectionCommandBase* Q2070ConnectionManager::createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene)
{
    // This runs before the base command is built, so the dump it produces holds the updated bytes
    // of the scene passed in.
    if (data != nullptr)
        q2070::reapplyDawFunctions (*data);
    return StandardConnectionManager::createWriteSceneDataCommand (midi, data, scene);
}

Q2070SysExGenerator::Q2070SysExGenerator() : TraitsSysExGenerator (model_traits::q2070) {}

std::unique_ptr<DeviceEnvironment> assembleQ2070Environment (const DeviceId& deviceId)
{
    // NoModelObject fills the model-object slot, and the string table comes from the model's
    // traits.
    return assembleModelEnvironment<Q2070DataCenter, Q2070SceneDataAccessor, NoModelObject, Q2070FileAccessor,
                                    Q2070GuiController, Q2070ConnectionManager, Q2070SysExGenerator> (deviceId, model_traits::q2070.stringTable);
}
