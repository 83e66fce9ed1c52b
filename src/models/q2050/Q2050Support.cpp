/*
 * Binds the Q2050 to the shared kit: each class hands the model's traits to a generic base, the
 * data center also gets the default scene image and an empty global image, and
 * assembleQ2050Environment builds the device environment from these classes and the traits' string
 * table.
 */
#include "models/q2050/Q2050Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2050/Q2050SceneData.h"
#include "models/q2050/Q2050SceneDataAccessor.h"
#include "models/q2050/gui/Q2050GuiController.h"

Q2050DataCenter::Q2050DataCenter() : StandardDataCenter (model_traits::q2050, { q2050::getDefaultSceneImage(), {} }) {}
Q2050FileAccessor::Q2050FileAccessor() : TraitsFileAccessor (model_traits::q2050) {}
Q2050ConnectionManager::Q2050ConnectionManager() : StandardConnectionManager (model_traits::q2050) {}
Q2050SysExGenerator::Q2050SysExGenerator() : TraitsSysExGenerator (model_traits::q2050) {}

std::unique_ptr<DeviceEnvironment> assembleQ2050Environment (const DeviceId& deviceId)
{
    // NoModelObject fills the global-accessor slot, which matches the empty global image the data
    // center was given.
    return assembleModelEnvironment<Q2050DataCenter, Q2050SceneDataAccessor, NoModelObject, Q2050FileAccessor,
                                    Q2050GuiController, Q2050ConnectionManager, Q2050SysExGenerator> (deviceId, model_traits::q2050.stringTable);
}
