/*
 * Gives TableGlobalParameterDataAccessor the Q2120 traits, a new global table, a factory-default
 * global block, the strings and the studio device-name field.
 */
#include "models/q2120/Q2120GlobalParameterDataAccessor.h"

#include "models/families/studio/StudioGlobalData.h"
#include "models/q2120/Q2120Data.h"
#include "models/q2120/Q2120ParameterTables.h"

Q2120GlobalParameterDataAccessor::Q2120GlobalParameterDataAccessor (const StringTable* strings)
    : TableGlobalParameterDataAccessor (model_traits::q2120, std::make_unique<Q2120GlobalDataParameterTable>(),
                                        std::make_unique<Q2120GlobalData>(), strings, { {}, {}, studio::wirelessDeviceName })
{
}
