/*
 * Binds the Q2020 to the shared model kit. Each model class is a kit class built from the q2020
 * traits, and the data center also gets the default scene and global images.
 * assembleQ2020Environment passes all seven types, the device id and the traits' string table to
 * assembleModelEnvironment.
 */
#include "models/q2020/Q2020Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2020/Q2020Data.h"
#include "models/q2020/Q2020GlobalDataAccessor.h"
#include "models/q2020/Q2020SceneDataAccessor.h"
#include "models/q2020/gui/Q2020GuiController.h"

Q2020DataCenter::Q2020DataCenter()
    : StandardDataCenter (model_traits::q2020, { q2020::getDefaultSceneImage(), q2020::getDefaultGlobalImage() })
{
}

Q2020FileAccessor::Q2020FileAccessor() : TraitsFileAccessor (model_traits::q2020) {}
Q2020ConnectionManager::Q2020ConnectionManager() : StandardConnectionManager (model_traits::q2020) {}
Q2020SysExGenerator::Q2020SysExGenerator() : TraitsSysExGenerator (model_traits::q2020) {}

std::unique_ptr<DeviceEnvironment> assembleQ2020Environment (const DeviceId& deviceId)
{
    return assembleModelEnvironment<Q2020DataCenter, Q2020SceneDataAccessor, Q2020GlobalDataAccessor, Q2020FileAccessor,
                                    Q2020GuiController, Q2020ConnectionManager, Q2020SysExGenerator> (deviceId, model_traits::q2020.stringTable);
}
