#include "models/q2080/Q2080SceneDataAccessor.h"

#include "models/families/dunmar/DunmarScene.h"
#include "models/q2080/Q2080SceneData.h"
#include "models/q2080/Q2080SceneParameterTable.h"

// Its controllers are the joystick keyboards' shared ones, no more.
Q2080SceneDataAccessor::Q2080SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2080, std::make_unique<Q2080SceneParameterTable>(), std::make_unique<Q2080SceneData>(),
                              strings,
                              { dunmar::joystick_keyboard::blockOrders, dunmar::joystick_keyboard::wheelMaps, {}, dunmar::joystick_keyboard::enableRules })
{
}
