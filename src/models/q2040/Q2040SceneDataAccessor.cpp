/*
 * Binds the Q2040 scene to the generic table accessor through two tables, block orders per edit
 * page and a wheel map for the Mod Wheel alone, and adds two enable rules on top.
 */
#include "models/q2040/Q2040SceneDataAccessor.h"

#include "models/q2040/Q2040SceneData.h"
#include "models/q2040/Q2040SceneParameterTable.h"

namespace
{
    using namespace q2040;

    constexpr int commonOrder[] { midiChannel };
    constexpr int keyboardOrder[] { transpose, velocityCurve, constVelocity };
    constexpr int modWheelOrder[] { wheelEnable, ccNumber, bottomValue, topValue };

    // Each edit page keeps its controller's parameters in plain id order.
    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { modWheelPage, modWheelOrder },
    };

    // The parameter types are the wheel's parameters.
    constexpr int modWheelOfType[] { wheelEnable, ccNumber, bottomValue, topValue };
    static_assert (std::size (modWheelOfType) == numParameterTypes);

    // Only the Mod Wheel gets a map, so the panel wheel steps nothing on Common or Keyboard.
    constexpr WheelMap wheelMaps[] { { modWheel, modWheelOfType } };
}

Q2040SceneDataAccessor::Q2040SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2040, std::make_unique<Q2040SceneParameterTable>(), std::make_unique<Q2040SceneData>(),
                              strings, { blockOrders, wheelMaps, {} })
{
}

bool Q2040SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // Constant velocity counts only while the curve's raw byte is 8, so the default curve 3
    // ("Curve 4") leaves it disabled.
    if (controllerType == keyboard && parameterId == constVelocity)
        return getRawValue (data, controllerType, controllerIndex, velocityCurve) == velocityCurveConst;

    // Ids 1 to 3 follow the enable switch, while the switch itself (id 0) falls through to
    // enabled.
    if (controllerType == modWheel && parameterId >= ccNumber && parameterId <= topValue)
        return getValue (data, controllerType, controllerIndex, wheelEnable) == wheelEnabled;

    return true;
}
