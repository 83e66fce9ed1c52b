/*
 * Adapts the table-driven scene accessor to the Q2110 by supplying the scene table, a scene
 * holding the factory-default image, the wheel maps and the scene name field. getBlockOrder keeps
 * blocks to edit types that have pages. isParameterEnabled reads each controller's own assign or
 * enable value from the scene through getValue to decide which parameters count.
 */
#include "models/q2110/Q2110SceneDataAccessor.h"

#include "models/q2110/Q2110Data.h"
#include "models/q2110/Q2110ParameterTables.h"

namespace
{
    using namespace q2110;

    // Fills a slot of a wheel array whose box type the controller has no parameter for.
    constexpr int none = -1;

    // The parameter each box type shows, in the order of "ParameterTypes":
    // channel, assign type, behaviour, number, lower value, upper value.
    constexpr int keyboardWheel[] { channelParameter, none, none, none, none, none };
    // A pad's number box shows only its first number, and its value boxes are empty.
    constexpr int padWheel[] { padMidiChannel, padAssignType, padBehaviour, padNumber, none, none };
    constexpr int knobWheel[] { knobMidiChannel, knobEnable, none, knobCcNumber, knobLeftValue, knobRightValue };
    constexpr int xyPadWheel[] { xyMidiChannel, touchAssignType, none, touchCcNumber, touchOffValue, touchOnValue };
    // The pitch/mod group has no channel byte, so its channel slot is empty.
    constexpr int pitchModWheel[] { none, modEnable, none, modCcNumber, modLowerValue, modUpperValue };
    constexpr int touchScaleWheel[] { touchScaleMidiChannel, touchScaleYEnable, none, touchScaleYCcNumber, touchScaleLowerValue,
                                      touchScaleUpperValue };
    constexpr int sustainWheel[] { sustainMidiChannel, sustainAssignType, sustainBehaviour, sustainNumber, sustainOffValue, sustainOnValue };

    // The chord pad shares the keyboard's array because both have only a channel at id 0. The
    // common and placeholder types have no map.
    constexpr WheelMap wheelMaps[] {
        { keyboard, keyboardWheel },
        { triggerPad, padWheel },
        { chordPad, keyboardWheel },
        { knob, knobWheel },
        { xyPad, xyPadWheel },
        { pitchMod, pitchModWheel },
        { touchScale, touchScaleWheel },
        { sustain, sustainWheel },
    };

    // Covers bytes 0-11, the same bytes as the common rows' twelve name characters.
    constexpr NameField sceneName { .offset = 0, .length = sceneNameLength, .cutAtCharacterBoundary = false, .reservesLastByte = true };
}

Q2110SceneDataAccessor::Q2110SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2110, std::make_unique<Q2110SceneDataParameterTable>(), std::make_unique<Q2110SceneData>(),
                              strings, { {}, wheelMaps, sceneName })
{
}

std::span<const int> Q2110SceneDataAccessor::getBlockOrder (int editType, int controllerType) const
{
    // Every parameter of the controller, for the edit types that have pages.
    if (editType < commonPage || editType > buttonPage)
        return {};
    // Edit types 1 to 9 go to the base class; 0 and anything from 10 up get an empty order.
    return TableSceneDataAccessor::getBlockOrder (editType, controllerType);
}

bool Q2110SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // Looks up another parameter of the same controller, so each rule reads the value stored in
    // data.
    const auto value = [&] (int id) { return getValue (data, controllerType, controllerIndex, id); };

    switch (controllerType)
    {
        case triggerPad:
            if (parameterId == padAssignType)
                return true;
            if (parameterId == padNumber2)
                return value (padAssignType) == padControlChange;
            // Any other pad parameter counts unless the pad sends nothing, which is assign type 3
            // (No Assign).
            return value (padAssignType) != padNoAssign;

        case knob:
            // The enable itself always counts, so it can be switched back on; the rest count only
            // while the enable byte is not 1.
            return parameterId == knobEnable || value (knobEnable) != disabled;

        case xyPad:
            switch (parameterId)
            {
                case touchCcNumber:
                case touchOffValue:
                case touchOnValue:
                    return value (touchAssignType) != disabled;
                case xCcNumber:
                case xLeftValue:
                case xRightValue:
                    return value (xAssignType) != disabled;
                case yCcNumber:
                case yLowerValue:
                case yUpperValue:
                    return value (yAssignType) != disabled;
                // The channel and the three assign types.
                default:
                    return true;
            }

        case pitchMod:
            return parameterId == modEnable || value (modEnable) != disabled;

        case touchScale:
            return parameterId == touchScaleYEnable || value (touchScaleYEnable) != disabled;

        // Example: assign type 1 (Note) keeps the channel, number, on value and behaviour but
        // drops the off value; type 2 (No Assign) leaves only the assign type.
        case sustain:
            if (parameterId == sustainAssignType)
                return true;
            if (parameterId == sustainOffValue)
                return value (sustainAssignType) == sustainControlChange;
            return value (sustainAssignType) != sustainNoAssign;

        // Common, keyboard, chord pad and placeholder parameters always count.
        default:
            return true;
    }
}
