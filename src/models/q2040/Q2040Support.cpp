/*
 * Builds the Q2040 environment, in which every binding class takes its setup from the model's
 * traits and the data center also gets the factory scene image.
 */
#include "models/q2040/Q2040Support.h"

#include "models/kit/ModelAssembly.h"
#include "models/q2040/Q2040SceneData.h"
#include "models/q2040/Q2040SceneDataAccessor.h"
#include "models/q2040/gui/Q2040GuiController.h"

Q2040DataCenter::Q2040DataCenter() : StandardDataCenter (model_traits::q2040, { q2040::getDefaultSceneImage(), {} }) {}
Q2040FileAccessor::Q2040FileAccessor() : TraitsFileAccessor (model_traits::q2040) {}
Q2040ConnectionManager::Q2040ConnectionManager() : StandardConnectionManager (model_traits::q2040) {}
Q2040SysExGenerator::Q2040SysExGenerator() : TraitsSysExGenerator (model_traits::q2040) {}

std::unique_ptr<DeviceEnvironment> assembleQ2040Environment (const DeviceId& deviceId)
{
    // The template arguments follow the builders' order, with NoModelObject filling the
    // model-object slot, and the traits' string table is passed to every builder that needs it.
    return assembleModelEnvironment<Q2040DataCenter, Q2040SceneDataAccessor, NoModelObject, Q2040FileAccessor,
                                    Q2040GuiController, Q2040ConnectionManager, Q2040SysExGenerator> (deviceId, model_traits::q2040.stringTable);
}
