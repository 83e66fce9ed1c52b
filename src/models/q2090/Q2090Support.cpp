/*
 * Binds the Q2090 to the shared model kit. The data center starts from the family's Q2090 default
 * scene and this model's default global image. The connection manager and SysEx generator take
 * everything from model_traits::q2090. assembleQ2090Environment then puts these together with the
 * shared scene and file accessors.
 */
#include "models/q2090/Q2090Support.h"

#include "models/families/wexlo/Q2090FileAccessor.h"
#include "models/families/wexlo/Q2090SceneData.h"
#include "models/families/wexlo/Q2090SceneDataAccessor.h"
#include "models/kit/ModelAssembly.h"
#include "models/q2090/Q2090GlobalData.h"
#include "models/q2090/gui/Q2090GuiController.h"

Q2090DataCenter::Q2090DataCenter()
    : StandardDataCenter (model_traits::q2090, { wexlo::getQ2090DefaultScene(), q2090::getDefaultGlobalImage() })
{
}

Q2090ConnectionManager::Q2090ConnectionManager() : StandardConnectionManager (model_traits::q2090) {}
Q2090SysExGenerator::Q2090SysExGenerator() : TraitsSysExGenerator (model_traits::q2090) {}

std::unique_ptr<DeviceEnvironment> assembleQ2090Environment (const DeviceId& deviceId)
{
    // The template arguments fix which class fills each role; the traits' string table is passed
    // along with the device id.
    return assembleModelEnvironment<Q2090DataCenter, Q2090SceneDataAccessor, Q2090GlobalParameterDataAccessor, Q2090FileAccessor,
                                    Q2090GuiController, Q2090ConnectionManager, Q2090SysExGenerator> (deviceId, model_traits::q2090.stringTable);
}
