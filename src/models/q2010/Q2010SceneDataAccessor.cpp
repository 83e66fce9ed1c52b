/*
 * Sets up the Q2010 scene accessor from data: block orders per page, one wheel map shared by the
 * Mod key and the keys, and no name field. Its two enable rules are written as code in
 * isParameterEnabled rather than passed as rules. Every other slot falls through to the
 * table-driven base.
 */
#include "models/q2010/Q2010SceneDataAccessor.h"

#include "models/q2010/Q2010SceneData.h"
#include "models/q2010/Q2010SceneParameterTable.h"

namespace
{
    using namespace q2010;

    constexpr int commonOrder[] { globalChannel, ccModeChannel, pitchBendSpeed };
    constexpr int keyboardOrder[] { transpose, velocityCurve, constVelocity };
    // Key blocks put the behaviour last, after the on value, which differs from the id order.
    constexpr int keyOrder[] { assignType, ccNumber, offValue, onValue, keyBehaviour };

    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { keysPage, keyOrder },
    };

    // On the Mod key and the keys the parameter types are the key parameters.
    constexpr int keyWheel[] { assignType, ccNumber, keyBehaviour, offValue, onValue };
    static_assert (std::size (keyWheel) == numParameterTypes);

    constexpr WheelMap wheelMaps[] { { modKey, keyWheel }, { key, keyWheel } };

    bool isKeyType (int controllerType) noexcept
    {
        return controllerType == modKey || controllerType == key;
    }
}

Q2010SceneDataAccessor::Q2010SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2010, std::make_unique<Q2010SceneParameterTable>(), std::make_unique<Q2010SceneData>(),
                              strings, { blockOrders, wheelMaps, {} })
{
}

bool Q2010SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // The raw curve value is compared against 3, so the constant velocity is enabled only while
    // the curve is Const; a curve of 1, for example, disables it.
    if (controllerType == keyboard && parameterId == constVelocity)
        return getRawValue (data, controllerType, controllerIndex, velocityCurve) == velocityCurveConst;

    // Covers ids 1 to 4: CC number, behaviour, off and on value. The assign type itself (id 0)
    // always stays enabled, so the switch can be changed back. An assign type of 0 disables all
    // four.
    if (isKeyType (controllerType) && parameterId >= ccNumber && parameterId <= onValue)
        return getValue (data, controllerType, controllerIndex, assignType) == assignedToControlChange;

    return true;
}
