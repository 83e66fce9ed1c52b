/*
 * Binds the Q2140 to the standard kit: each class passes the model's traits to its base.
 * assembleQ2140Environment builds the environment from these classes, the model's accessor and GUI
 * controller, with NoModelObject in the model-object slot.
 */
#include "models/q2140/Q2140Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2140/Q2140SceneData.h"
#include "models/q2140/Q2140SceneDataAccessor.h"
#include "models/q2140/gui/Q2140GuiController.h"

// The data center starts from the factory image, with an empty second member because there is no
// global data.
Q2140DataCenter::Q2140DataCenter() : StandardDataCenter (model_traits::q2140, { q2140::getDefaultSceneImage(), {} }) {}
Q2140FileAccessor::Q2140FileAccessor() : TraitsFileAccessor (model_traits::q2140) {}
Q2140ConnectionManager::Q2140ConnectionManager() : StandardConnectionManager (model_traits::q2140) {}
Q2140SysExGenerator::Q2140SysExGenerator() : TraitsSysExGenerator (model_traits::q2140) {}

std::unique_ptr<DeviceEnvironment> assembleQ2140Environment (const DeviceId& deviceId)
{
    // The template arguments must stay in the builders' order.
    return assembleModelEnvironment<Q2140DataCenter, Q2140SceneDataAccessor, NoModelObject, Q2140FileAccessor,
                                    Q2140GuiController, Q2140ConnectionManager, Q2140SysExGenerator> (deviceId, model_traits::q2140.stringTable);
}
