/*
 * Supplies the one shared list of model contracts; only Q2010 is registered, with a factory making
 * its scene parameter table.
 */
#include "ModelContract.h"

#include "models/q2010/Q2010SceneParameterTable.h"

const std::vector<ModelContract>& registeredModels()
{
    static const std::vector<ModelContract> models {
        { "Q2010", 12, 256, 0, "2010ScnD", "2010ScnS", nullptr, false, 0x102, 1, [] { return std::make_unique<Q2010SceneParameterTable>(); } },
    };
    return models;
}
