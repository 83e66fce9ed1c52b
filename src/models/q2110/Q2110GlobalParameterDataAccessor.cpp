/*
 * Wires the Q2110 global table, a global block holding the factory-default image and the studio
 * family's wireless device name field into the table-driven accessor, and limits blocks to edit
 * types 1-6.
 */
#include "models/q2110/Q2110GlobalParameterDataAccessor.h"

#include "models/families/studio/StudioGlobalData.h"
#include "models/q2110/Q2110Data.h"
#include "models/q2110/Q2110ParameterTables.h"

Q2110GlobalParameterDataAccessor::Q2110GlobalParameterDataAccessor (const StringTable* strings)
    : TableGlobalParameterDataAccessor (model_traits::q2110, std::make_unique<Q2110GlobalDataParameterTable>(),
                                        std::make_unique<Q2110GlobalData>(), strings, { {}, {}, studio::wirelessDeviceName })
{
}

juce::String Q2110GlobalParameterDataAccessor::getControllerName (const Data*, int) const
{
    // The global groups carry no names, so every controller reads as an empty string.
    return {};
}

std::span<const int> Q2110GlobalParameterDataAccessor::getBlockOrder (int editType, int controllerType) const
{
    // Every parameter of the group, for the first six edit types.
    if (editType < 1 || editType > 6)
        return {};
    return TableGlobalParameterDataAccessor::getBlockOrder (editType, controllerType);
}
