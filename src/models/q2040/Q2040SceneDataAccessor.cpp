#include "models/q2040/Q2040SceneDataAccessor.h"

#include "models/families/dunmar/DunmarScene.h"
#include "models/q2040/Q2040SceneData.h"
#include "models/q2040/Q2040SceneParameterTable.h"

namespace
{
    using namespace q2040;

    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { modWheelPage, modWheelOrder },
    };

    static_assert (std::size (modWheelOfType) == numParameterTypes);
    constexpr WheelMap wheelMaps[] { { modWheel, modWheelOfType } };

    constexpr EnableRule enableRules[] { constVelocityRule (keyboard), modWheelRule (modWheel) };
}

Q2040SceneDataAccessor::Q2040SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2040, std::make_unique<Q2040SceneParameterTable>(), std::make_unique<Q2040SceneData>(),
                              strings, { blockOrders, wheelMaps, {}, enableRules })
{
}
