/*
 * Defines the Q2010's binding objects, each a kit base built from the model's traits, and
 * assembles them into a device environment. The data center starts from the model's default scene
 * image, paired with an empty value.
 */
#include "models/q2010/Q2010Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2010/Q2010SceneData.h"
#include "models/q2010/Q2010SceneDataAccessor.h"
#include "models/q2010/gui/Q2010GuiController.h"

Q2010DataCenter::Q2010DataCenter() : StandardDataCenter (model_traits::q2010, { q2010::getDefaultSceneImage(), {} }) {}
Q2010FileAccessor::Q2010FileAccessor() : TraitsFileAccessor (model_traits::q2010) {}
Q2010ConnectionManager::Q2010ConnectionManager() : StandardConnectionManager (model_traits::q2010) {}
Q2010SysExGenerator::Q2010SysExGenerator() : TraitsSysExGenerator (model_traits::q2010) {}

std::unique_ptr<DeviceEnvironment> assembleQ2010Environment (const DeviceId& deviceId)
{
    // The template arguments give the model's objects; NoModelObject fills the one slot this model
    // has no class for. The traits' string table goes to the builders.
    return assembleModelEnvironment<Q2010DataCenter, Q2010SceneDataAccessor, NoModelObject, Q2010FileAccessor,
                                    Q2010GuiController, Q2010ConnectionManager, Q2010SysExGenerator> (deviceId, model_traits::q2010.stringTable);
}
