#include "models/q2140/Q2140SceneDataAccessor.h"

#include "models/families/dunmar/DunmarScene.h"
#include "models/q2140/Q2140SceneData.h"
#include "models/q2140/Q2140SceneParameterTable.h"

namespace
{
    using namespace q2140;

    constexpr auto q2140BlockOrders = blockOrdersAnd ({ wirelessPage, wirelessOrder });
}

Q2140SceneDataAccessor::Q2140SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2140, std::make_unique<Q2140SceneParameterTable>(), std::make_unique<Q2140SceneData>(),
                              strings, { q2140BlockOrders, wheelMaps, {}, enableRules })
{
}
