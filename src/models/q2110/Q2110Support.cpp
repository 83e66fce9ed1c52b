/*
 * Defines the Q2110's model objects, each a standard base configured from model_traits::q2110, and
 * assembles them into one device environment. The data center starts from the factory-default
 * scene and global images.
 */
#include "models/q2110/Q2110Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2110/Q2110Data.h"
#include "models/q2110/Q2110GlobalParameterDataAccessor.h"
#include "models/q2110/Q2110SceneDataAccessor.h"
#include "models/q2110/gui/Q2110GuiController.h"

Q2110DataCenter::Q2110DataCenter()
    : StandardDataCenter (model_traits::q2110, { q2110::getDefaultSceneImage(), q2110::getDefaultGlobalImage() })
{
}

Q2110FileAccessor::Q2110FileAccessor() : TraitsFileAccessor (model_traits::q2110) {}
Q2110ConnectionManager::Q2110ConnectionManager() : StandardConnectionManager (model_traits::q2110) {}
Q2110SysExGenerator::Q2110SysExGenerator() : TraitsSysExGenerator (model_traits::q2110) {}

std::unique_ptr<DeviceEnvironment> assembleQ2110Environment (const DeviceId& deviceId)
{
    // The type arguments list every model object; the model's string table goes along with the
    // device id.
    return assembleModelEnvironment<Q2110DataCenter, Q2110SceneDataAccessor, Q2110GlobalParameterDataAccessor, Q2110FileAccessor,
                                    Q2110GuiController, Q2110ConnectionManager, Q2110SysExGenerator> (deviceId, model_traits::q2110.stringTable);
}
