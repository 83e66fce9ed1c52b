/*
 * Defines the Q2120's model objects, each a shared base set up only from the model's traits, and
 * assembles them into one device environment.
 */
#include "models/q2120/Q2120Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2120/Q2120Data.h"
#include "models/q2120/Q2120GlobalParameterDataAccessor.h"
#include "models/q2120/Q2120SceneDataAccessor.h"
#include "models/q2120/gui/Q2120GuiController.h"

// The default images are passed scene first, then global.
Q2120DataCenter::Q2120DataCenter()
    : StandardDataCenter (model_traits::q2120, { q2120::getDefaultSceneImage(), q2120::getDefaultGlobalImage() })
{
}

Q2120FileAccessor::Q2120FileAccessor() : TraitsFileAccessor (model_traits::q2120) {}
Q2120ConnectionManager::Q2120ConnectionManager() : StandardConnectionManager (model_traits::q2120) {}
Q2120SysExGenerator::Q2120SysExGenerator() : TraitsSysExGenerator (model_traits::q2120) {}

std::unique_ptr<DeviceEnvironment> assembleQ2120Environment (const DeviceId& deviceId)
{
    // The template arguments fix which class fills each role; the traits' string table is passed
    // on for the objects that take one.
    return assembleModelEnvironment<Q2120DataCenter, Q2120SceneDataAccessor, Q2120GlobalParameterDataAccessor, Q2120FileAccessor,
                                    Q2120GuiController, Q2120ConnectionManager, Q2120SysExGenerator> (deviceId, model_traits::q2120.stringTable);
}
