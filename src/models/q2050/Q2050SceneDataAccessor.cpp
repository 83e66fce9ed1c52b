/*
 * Binds the Q2050 scene to the table accessor with block orders for four pages, a wheel map for
 * each of the five controller types, and an enable rule that shuts off Common and Keyboard and
 * ties a button's settings to its assign type.
 */
#include "models/q2050/Q2050SceneDataAccessor.h"

#include "models/q2050/Q2050SceneData.h"
#include "models/q2050/Q2050SceneParameterTable.h"

namespace
{
    using namespace q2050;

    constexpr int commonOrder[] { keyModeChannel };
    constexpr int keyboardOrder[] { transpose, velocityCurve, constVelocity };
    // The stored ids run 0, 1, 3, 4, 2, 5, so the off and on values come before the behaviour.
    constexpr int buttonOrder[] { assignType, ccNumber, offValue, onValue, buttonBehaviour, switchSpeed };
    constexpr int pitchOrder[] { pitchBendResponse };

    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { buttonsPage, buttonOrder },
        { pitchPage, pitchOrder },
    };

    // The parameter type picks the button parameter it names; the Pitch
    // Button answers only the switch speed. On the Common and Keyboard
    // controllers the type itself is the id (and those parameters report
    // disabled, so the wheel changes nothing there).
    constexpr int buttonOfType[] { assignType, buttonBehaviour, ccNumber, onValue, offValue, switchSpeed };
    // The value -1 marks types 0 to 4 as having nothing on the Pitch Button, and only type 5
    // reaches the pitch-bend response.
    constexpr int pitchOfType[] { -1, -1, -1, -1, -1, pitchBendResponse };
    constexpr int typeItself[] { 0, 1, 2, 3, 4, 5 };
    static_assert (std::size (buttonOfType) == numParameterTypes && std::size (pitchOfType) == numParameterTypes
                   && std::size (typeItself) == numParameterTypes);

    // For example, parameter type 3 (onValueType) on either button maps to id 4 (onValue).
    constexpr WheelMap wheelMaps[] {
        { common, typeItself },
        { keyboard, typeItself },
        { modButton, buttonOfType },
        { sustainButton, buttonOfType },
        { pitchButton, pitchOfType },
    };

    bool isButtonType (int controllerType) noexcept
    {
        return controllerType == modButton || controllerType == sustainButton;
    }
}

Q2050SceneDataAccessor::Q2050SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2050, std::make_unique<Q2050SceneParameterTable>(), std::make_unique<Q2050SceneData>(),
                              strings, { blockOrders, wheelMaps, {} })
{
}

bool Q2050SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // This check runs before any id check, so every Common and Keyboard parameter reads as
    // disabled.
    if (controllerType == common || controllerType == keyboard)
        return false;

    // Ids 1 to 5 need assign type 1, so with assign type 0 the CC number is disabled while the
    // assign type itself stays enabled.
    if (isButtonType (controllerType) && parameterId >= ccNumber && parameterId <= switchSpeed)
        return getValue (data, controllerType, controllerIndex, assignType) == assignedToControlChange;

    return true;
}
