/*
 * Gives the Q2080 scene accessor its tables and its enabling rules. The constructor hands the
 * table accessor three things: the parameter table, a factory-default scene, and two lists. The
 * block orders list the parameter ids a block of each edit type applies. The wheel maps turn a
 * panel box's parameter type into a parameter id. isParameterEnabled reads raw bytes of the same
 * scene to decide whether a parameter currently counts.
 */
#include "models/q2080/Q2080SceneDataAccessor.h"

#include "models/q2080/Q2080SceneData.h"
#include "models/q2080/Q2080SceneParameterTable.h"

namespace
{
    using namespace q2080;

    constexpr int commonOrder[] { midiChannel };
    constexpr int keyboardOrder[] { transpose, velocityCurve, constVelocity };
    constexpr int directionOrder[] { directionAssign, directionCcNumber, centerValue, endValue };
    constexpr int buttonOrder[] { buttonAssign, buttonCcNumber, buttonBehaviour, offValue, onValue };
    constexpr int arpeggiatorOrder[] { resolution, octaveRange, keySync, swing, arpeggiatorType, midiClock, tempoLow, tempoHigh };

    // Each entry pairs an edit type with the ids a block of that type keeps. Both joystick
    // directions share one order and both buttons share another, so copying between them applies
    // the same ids.
    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { joystickUpperPage, directionOrder },
        { joystickLowerPage, directionOrder },
        { joystickButtonPage, buttonOrder },
        { sustainButtonPage, buttonOrder },
        { arpeggiatorPage, arpeggiatorOrder },
    };

    // A direction has no behaviour; its centre and end values take the off
    // and on values' places.
    constexpr int directionWheel[] { directionAssign, directionCcNumber, -1, centerValue, endValue };
    constexpr int buttonWheel[] { buttonAssign, buttonCcNumber, buttonBehaviour, offValue, onValue };
    static_assert (std::size (directionWheel) == numParameterTypes && std::size (buttonWheel) == numParameterTypes);

    // Only these four controller types get a wheel map, so the common, keyboard and arpeggiator
    // boxes have none here.
    constexpr WheelMap wheelMaps[] {
        { joystickUpper, directionWheel },
        { joystickLower, directionWheel },
        { joystickButton, buttonWheel },
        { sustainButton, buttonWheel },
    };

    // The assign of a button is read through directionAssign below, which holds only while both
    // ids are equal.
    static_assert ((int) directionAssign == (int) buttonAssign);

    /** The parameters after the assign of a joystick direction or button. */
    bool dependsOnAssign (int controllerType, int parameterId) noexcept
    {
        switch (controllerType)
        {
            case joystickUpper:
            // Ids 1 to 3 are the CC number, centre value and end value; the assign itself (0) is
            // not included.
            case joystickLower: return parameterId >= directionCcNumber && parameterId <= endValue;
            case joystickButton:
            // Ids 1 to 4, so the behaviour and the off and on values follow the assign as well.
            case sustainButton: return parameterId >= buttonCcNumber && parameterId <= onValue;
            default: return false;
        }
    }
}

Q2080SceneDataAccessor::Q2080SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2080, std::make_unique<Q2080SceneParameterTable>(), std::make_unique<Q2080SceneData>(),
                              strings, { blockOrders, wheelMaps, {} })
{
}

bool Q2080SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // For example, the factory curve byte 3 ("Curve 4") disables the constant velocity; only curve
    // byte 8 enables it.
    if (controllerType == keyboard && parameterId == constVelocity)
        return getRawValue (data, controllerType, controllerIndex, velocityCurve) == velocityCurveConst;

    // Any assign byte other than 1 disables the parameters after the assign, whether it is 0 ("No
    // Assign") or an erased 0xff.
    if (dependsOnAssign (controllerType, parameterId))
        return getRawValue (data, controllerType, controllerIndex, directionAssign) == assignedToControlChange;

    // The common and arpeggiator parameters, the other keyboard parameters and every assign stay
    // enabled.
    return true;
}
