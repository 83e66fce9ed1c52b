/*
 * Assembles the first member: a document seeded from firstImage and a file accessor on
 * firstTraits, joined with the family's accessor and GUI controller, with NoModelObject in the
 * remaining roles.
 */
#include "TwinFirstModel.h"

#include "twin/TwinFamily.h"

#include "models/kit/ModelAssembly.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"

namespace
{
    using namespace twin_family;

    class FirstDataCenter : public StandardDataCenter
    {
    public:
        // Scene image firstImage; the empty second image leaves it without a global image.
        FirstDataCenter() : StandardDataCenter (firstTraits, { firstImage, {} }) {}
    };

    class FirstFileAccessor : public TraitsFileAccessor
    {
    public:
        FirstFileAccessor() : TraitsFileAccessor (firstTraits) {}
    };
}

std::unique_ptr<DeviceEnvironment> assembleTwinFirstEnvironment (const DeviceId& deviceId)
{
    return assembleModelEnvironment<FirstDataCenter, TwinSceneDataAccessor, NoModelObject, FirstFileAccessor,
                                    TwinGuiController, NoModelObject, NoModelObject> (deviceId, "Q2050ParameterStrings");
}
