/*
 * Binds the Q2100 to the shared kit. Its data center starts from this model's default scene and
 * global image, and its connection and SysEx objects take everything from model_traits::q2100.
 */
#include "models/q2100/Q2100Support.h"

#include "models/families/wexlo/Q2090FileAccessor.h"
#include "models/families/wexlo/Q2090SceneDataAccessor.h"
#include "models/kit/ModelAssembly.h"
#include "models/q2100/Q2100GlobalData.h"
#include "models/q2100/Q2100SceneData.h"
#include "models/q2100/gui/Q2100GuiController.h"

Q2100DataCenter::Q2100DataCenter()
    : StandardDataCenter (model_traits::q2100, { q2100::getDefaultScene(), q2100::getDefaultGlobalImage() })
{
}

Q2100ConnectionManager::Q2100ConnectionManager() : StandardConnectionManager (model_traits::q2100) {}
Q2100SysExGenerator::Q2100SysExGenerator() : TraitsSysExGenerator (model_traits::q2100) {}

std::unique_ptr<DeviceEnvironment> assembleQ2100Environment (const DeviceId& deviceId)
{
    // Scenes use the Q2090's accessor and file accessor, which the equal scene sizes allow; only
    // the global accessor and GUI controller are the Q2100's.
    return assembleModelEnvironment<Q2100DataCenter, Q2090SceneDataAccessor, Q2100GlobalParameterDataAccessor, Q2090FileAccessor,
                                    Q2100GuiController, Q2100ConnectionManager, Q2100SysExGenerator> (deviceId, model_traits::q2100.stringTable);
}
