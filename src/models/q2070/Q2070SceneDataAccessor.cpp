/*
 * Adapts the generic table-driven scene accessor to this model. The base class gets the parameter
 * table, the scene data and a wheel map that says which parameter each controller type shows for
 * each parameter type. On top of the base class, this code names controllers and copies a
 * transport button's DAW-function code into that button's own code byte whenever the item is set.
 * It also decides whether a parameter counts as enabled from the raw enable and assign-type
 * values. Every value read or written passes through the base class's raw accessors.
 */
#include "models/q2070/Q2070SceneDataAccessor.h"

#include "core/resources/StringTable.h"
#include "models/q2070/Q2070SceneData.h"
#include "models/q2070/Q2070SceneParameterTable.h"

namespace
{
    using namespace q2070;

    // Which parameter each parameter type shows (-1: none): channel, assign,
    // behaviour, number, lower, upper, off, on.
    constexpr int commonShown[] { midiChannel, controlMode, -1, -1, -1, -1, -1, -1 };
    constexpr int groupChannelShown[] { channel, -1, -1, -1, -1, -1, -1, -1 };
    // Knobs and sliders share one row map, and the enable takes the assign slot.
    constexpr int knobSliderShown[] { -1, enable, -1, ccNumber, lowerValue, upperValue, -1, -1 };
    constexpr int buttonShown[] { -1, assignType, behaviour, number, -1, -1, offValue, onValue };

    // Only the middle member of the map set that the constructor passes to the base class is
    // filled, and it is this list.
    constexpr WheelMap wheelMaps[] {
        { common, commonShown },
        { groupCommon, groupChannelShown },
        { knob, knobSliderShown },
        { slider, knobSliderShown },
        { soloButton, buttonShown },
        { muteButton, buttonShown },
        { recButton, buttonShown },
        { transportCommon, groupChannelShown },
        { transport, buttonShown },
    };

    bool isButton (int controllerType) noexcept
    {
        return controllerType == soloButton || controllerType == muteButton || controllerType == recButton
            || controllerType == transport;
    }
}

Q2070SceneDataAccessor::Q2070SceneDataAccessor (const StringTable* stringsToUse)
    : TableSceneDataAccessor (model_traits::q2070, std::make_unique<Q2070SceneParameterTable>(), std::make_unique<Q2070SceneData>(),
                              stringsToUse, { {}, wheelMaps, {} }),
      strings (stringsToUse)
{
}

juce::String Q2070SceneDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    // This relies on group common through rec button being consecutive values, so group index 0
    // reads "1".
    if (controllerType >= groupCommon && controllerType <= recButton)
        return juce::String (controllerIndex + 1);

    // Transport buttons take their label from the string list at the button's index; without a
    // string table they get no text.
    if (controllerType == transport && strings != nullptr)
        return strings->getText ("TransportButtonNames", controllerIndex);

    return {};
}

void Q2070SceneDataAccessor::setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    // The code byte is written only when both lookups succeed and the byte lies inside the data; a
    // button index without a code byte leaves everything to the raw write below.
    if (data != nullptr && controllerType == transport && parameterId == dawFunction)
    {
        const auto codeByte = dawCodeByteOf (controllerIndex);
        const auto code = dawCodeOf (value);
        if (codeByte && code && *codeByte < data->getSize())
            data->getData()[*codeByte] = (juce::uint8) *code;
    }

    // The item itself is always stored, DAW function included.
    setRawValue (data, controllerType, controllerIndex, parameterId, value);
}

bool Q2070SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    if (controllerType == knob || controllerType == slider)
        return parameterId == enable || getRawValue (data, controllerType, controllerIndex, enable) == 1;

    if (isButton (controllerType))
    {
        const int assigned = getRawValue (data, controllerType, controllerIndex, assignType);
        switch (parameterId)
        {
            case behaviour:
            case number:
            case onValue: return assigned != noAssign;
            // Only a control-change assignment enables the off value, so a note assignment turns
            // it off while the number and on value stay enabled.
            case offValue: return assigned == controlChange;
            default: return true;
        }
    }

    return true;
}
