/*
 * Binds the Q2060 to the shared kit: each class hands the model's traits to a generic base, and
 * the data center starts from both factory images, scene and global.
 */
#include "models/q2060/Q2060Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2060/Q2060Data.h"
#include "models/q2060/Q2060GlobalParameterDataAccessor.h"
#include "models/q2060/Q2060SceneDataAccessor.h"
#include "models/q2060/gui/Q2060GuiController.h"

Q2060DataCenter::Q2060DataCenter()
    : StandardDataCenter (model_traits::q2060, { q2060::getDefaultSceneImage(), q2060::getDefaultGlobalImage() })
{
}

Q2060FileAccessor::Q2060FileAccessor() : TraitsFileAccessor (model_traits::q2060) {}
Q2060ConnectionManager::Q2060ConnectionManager() : StandardConnectionManager (model_traits::q2060) {}
Q2060SysExGenerator::Q2060SysExGenerator() : TraitsSysExGenerator (model_traits::q2060) {}

std::unique_ptr<DeviceEnvironment> assembleQ2060Environment (const DeviceId& deviceId)
{
    // Q2060GlobalParameterDataAccessor fills the third slot, the one that a model without global
    // data leaves to NoModelObject.
    return assembleModelEnvironment<Q2060DataCenter, Q2060SceneDataAccessor, Q2060GlobalParameterDataAccessor, Q2060FileAccessor,
                                    Q2060GuiController, Q2060ConnectionManager, Q2060SysExGenerator> (deviceId, model_traits::q2060.stringTable);
}
