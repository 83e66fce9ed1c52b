/*
 * Assembles the second member just as the first, except that its data center and file accessor
 * take secondTraits and secondImage, so its scenes hold pad 1's note 40 while blocks and resets
 * follow the first member's accessor.
 */
#include "TwinSecondModel.h"

#include "twin/TwinFamily.h"

#include "models/kit/ModelAssembly.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"

namespace
{
    using namespace twin_family;

    // Its own scenes, on the first member's accessor and GUI controller.
    class SecondDataCenter : public StandardDataCenter
    {
    public:
        // secondImage differs from firstImage only at byte 12.
        SecondDataCenter() : StandardDataCenter (secondTraits, { secondImage, {} }) {}
    };

    class SecondFileAccessor : public TraitsFileAccessor
    {
    public:
        SecondFileAccessor() : TraitsFileAccessor (secondTraits) {}
    };
}

std::unique_ptr<DeviceEnvironment> assembleTwinSecondEnvironment (const DeviceId& deviceId)
{
    return assembleModelEnvironment<SecondDataCenter, TwinSceneDataAccessor, NoModelObject, SecondFileAccessor,
                                    TwinGuiController, NoModelObject, NoModelObject> (deviceId, "Q2050ParameterStrings");
}
