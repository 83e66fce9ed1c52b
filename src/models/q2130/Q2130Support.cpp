/*
 * Binds the Q2130 to the standard kit: each class passes the model's traits to its base.
 * assembleQ2130Environment builds the device's environment from these classes, this model's
 * accessor and GUI controller, with NoModelObject in the model-object slot.
 */
#include "models/q2130/Q2130Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2130/Q2130SceneData.h"
#include "models/q2130/Q2130SceneDataAccessor.h"
#include "models/q2130/gui/Q2130GuiController.h"

// The data center starts from the factory scene image, with an empty second member because there
// is no global data.
Q2130DataCenter::Q2130DataCenter() : StandardDataCenter (model_traits::q2130, { q2130::getDefaultSceneImage(), {} }) {}
Q2130FileAccessor::Q2130FileAccessor() : TraitsFileAccessor (model_traits::q2130) {}
Q2130ConnectionManager::Q2130ConnectionManager() : StandardConnectionManager (model_traits::q2130) {}
Q2130SysExGenerator::Q2130SysExGenerator() : TraitsSysExGenerator (model_traits::q2130) {}

std::unique_ptr<DeviceEnvironment> assembleQ2130Environment (const DeviceId& deviceId)
{
    // The template arguments must stay in the builders' order. The model's string table goes to
    // the assembled objects.
    return assembleModelEnvironment<Q2130DataCenter, Q2130SceneDataAccessor, NoModelObject, Q2130FileAccessor,
                                    Q2130GuiController, Q2130ConnectionManager, Q2130SysExGenerator> (deviceId, model_traits::q2130.stringTable);
}
