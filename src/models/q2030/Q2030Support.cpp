/*
 * Binds the Q2030 into the shared model kit. The data center, file accessor, connection manager
 * and SysEx generator each pass the model's traits to their standard base, and the data center
 * also gets the factory scene image. assembleQ2030Environment combines them with the scene
 * accessor and GUI controller, uses no model object, and hands over the traits' string table.
 */
#include "models/q2030/Q2030Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2030/Q2030SceneData.h"
#include "models/q2030/Q2030SceneDataAccessor.h"
#include "models/q2030/gui/Q2030GuiController.h"

Q2030DataCenter::Q2030DataCenter() : StandardDataCenter (model_traits::q2030, { q2030::getDefaultSceneImage(), {} }) {}
Q2030FileAccessor::Q2030FileAccessor() : TraitsFileAccessor (model_traits::q2030) {}
Q2030ConnectionManager::Q2030ConnectionManager() : StandardConnectionManager (model_traits::q2030) {}
Q2030SysExGenerator::Q2030SysExGenerator() : TraitsSysExGenerator (model_traits::q2030) {}

std::unique_ptr<DeviceEnvironment> assembleQ2030Environment (const DeviceId& deviceId)
{
    // The template arguments give the types the builders construct for this device.
    return assembleModelEnvironment<Q2030DataCenter, Q2030SceneDataAccessor, NoModelObject, Q2030FileAccessor,
                                    Q2030GuiController, Q2030ConnectionManager, Q2030SysExGenerator> (deviceId, model_traits::q2030.stringTable);
}
