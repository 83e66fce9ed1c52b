/*
 * Defines the Q2080's binding classes, each built from the model traits alone, and assembles them
 * into one device environment.
 */
#include "models/q2080/Q2080Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2080/Q2080SceneData.h"
#include "models/q2080/Q2080SceneDataAccessor.h"
#include "models/q2080/gui/Q2080GuiController.h"

// The data center starts from the factory-default scene image, with the second part of its
// initialiser left empty.
Q2080DataCenter::Q2080DataCenter() : StandardDataCenter (model_traits::q2080, { q2080::getDefaultSceneImage(), {} }) {}
Q2080FileAccessor::Q2080FileAccessor() : TraitsFileAccessor (model_traits::q2080) {}
Q2080ConnectionManager::Q2080ConnectionManager() : StandardConnectionManager (model_traits::q2080) {}
Q2080SysExGenerator::Q2080SysExGenerator() : TraitsSysExGenerator (model_traits::q2080) {}

std::unique_ptr<DeviceEnvironment> assembleQ2080Environment (const DeviceId& deviceId)
{
    // No model object is supplied, and the strings come from the traits' string table.
    return assembleModelEnvironment<Q2080DataCenter, Q2080SceneDataAccessor, NoModelObject, Q2080FileAccessor,
                                    Q2080GuiController, Q2080ConnectionManager, Q2080SysExGenerator> (deviceId, model_traits::q2080.stringTable);
}
