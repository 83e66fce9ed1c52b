/*
 * Sets up the generic table accessor for the Q2020 with its parameter table, a default scene, and
 * the order of parameters in each page's block. It also gives the parameter each box shows per
 * parameter type, and the name field. On top of that it numbers the controllers and decides which
 * parameters count, from the assign and enable bytes. Both overrides read through getRawValue, so
 * they see the scene as stored.
 */
#include "models/q2020/Q2020SceneDataAccessor.h"

#include "models/q2020/Q2020Data.h"
#include "models/q2020/Q2020ParameterTables.h"

namespace
{
    using namespace q2020;

    // A block keeps every parameter of its controller in id order.
    constexpr auto commonOrder = firstParameterIds<sceneNameLength>();
    constexpr auto xyPadCommonOrder = firstParameterIds<7>();
    constexpr auto xyPadOrder = firstParameterIds<3>();
    constexpr auto triggerPadOrder = firstParameterIds<14>();

    // Each edit page lists its controller's ids from 0 upward; the X-Y pad page uses the three
    // axis ids and the X-Y common page the seven common ids.
    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { xyPadPage, xyPadOrder },
        { xyPadCommonPage, xyPadCommonOrder },
        { triggerPadPage, triggerPadOrder },
    };

    // Which parameter each box type shows: a pad shows the parameter of the
    // type's own number; the X-Y common settings and the axes only some.
    constexpr auto padWheel = firstParameterIds<numParameterTypes>();
    // Indexed by parameter type, where -1 means the box shows nothing. For example, type 14 maps
    // to attackTime, type 11 to touchOffValue and type 3 to nothing.
    constexpr int xyPadCommonWheel[] { xyMidiChannel, touchEnable, touchCcNumber, -1, -1, -1, -1, -1, -1, -1, -1,
                                       touchOffValue, touchOnValue, -1, attackTime, releaseTime, -1 };
    // An axis box shows only the assign type (type 1), the CC number (type 2) and the polarity
    // (type 16).
    constexpr int xyPadWheel[] { -1, axisAssignType, axisCcNumber, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, polarity };
    // Both tables need exactly one entry per parameter type, or the build fails.
    static_assert (std::size (xyPadCommonWheel) == numParameterTypes && std::size (xyPadWheel) == numParameterTypes);

    constexpr WheelMap wheelMaps[] {
        { triggerPad, padWheel },
        { xyPadCommon, xyPadCommonWheel },
        { xyPad, xyPadWheel },
    };

    // The name field takes the first twelve bytes of the UTF-8 form as they come.
    constexpr NameField sceneName { 0, sceneNameLength, false };
}

Q2020SceneDataAccessor::Q2020SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2020, std::make_unique<Q2020SceneDataParameterTable>(),
                              std::make_unique<Q2020SceneData>(), strings, { blockOrders, wheelMaps, sceneName })
{
}

juce::String Q2020SceneDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    // Index 0 is "X" and any other index "Y"; pads count from 1, so index 11 reads "12"; the other
    // types have no number text.
    if (controllerType == xyPad)
        return controllerIndex == 0 ? "X" : "Y";
    if (controllerType == triggerPad)
        return juce::String (controllerIndex + 1);
    return {};
}

bool Q2020SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    switch (controllerType)
    {
        case xyPadCommon:
            // Ids 2-6 (the CC number, off, on, attack and release) follow touchEnable; the channel
            // and the enable itself always count.
            if (parameterId >= touchCcNumber && parameterId <= releaseTime)
                return getRawValue (data, xyPadCommon, controllerIndex, touchEnable) != 0;
            return true;

        case xyPad:
        {
            // The assign type always counts, so an unassigned axis can still be assigned.
            if (parameterId == axisAssignType)
                return true;
            const int assign = getRawValue (data, xyPad, controllerIndex, axisAssignType);
            if (assign == noAssign)
                return false;
            // Pitch bend (2) turns off only the CC number; CC (1), or any other nonzero value,
            // leaves every parameter counting.
            return ! (parameterId == axisCcNumber && assign == axisAssignPitchBend);
        }

        case triggerPad:
        {
            if (parameterId == padAssignType)
                return true;
            // CC (1) drops roll/flam, and note (2) drops the off and on values; values above 2
            // leave everything counting.
            switch (getRawValue (data, triggerPad, controllerIndex, padAssignType))
            {
                case noAssign: return false;
                case assignControlChange: return parameterId != rollFlamEnable;
                case padAssignNote: return parameterId != padOffValue && parameterId != padOnValue;
                default: return true;
            }
        }

        default:
            // Common, the name characters, always counts.
            return true;
    }
}
