/*
 * Binds the Q2120's scene table, default scene data, string table and name field to the shared
 * table accessor, and adds two rules the table cannot express: how a controller's number is
 * labelled and which of its parameters are editable. The constructor hands the base the box-type
 * wheel maps and the name field. Both overrides read raw values through getRawValue, so they
 * follow the current data at each call.
 */
#include "models/q2120/Q2120SceneDataAccessor.h"

#include "core/resources/StringTable.h"
#include "models/q2120/Q2120Data.h"
#include "models/q2120/Q2120ParameterTables.h"

namespace
{
    using namespace q2120;

    // The parameter each box type shows, in the order of "ParameterTypes":
    // channel, assign, behaviour, number, off or left value, on or right value.
    constexpr int knobSliderWheel[] { knobSliderChannel, enable, -1, ccNumber, leftValue, rightValue };
    // Every button kind, the transport buttons included, maps the six parameter types to the same
    // button parameters; knobs and sliders put -1 where they have no behaviour.
    constexpr int buttonWheel[] { buttonChannel, assignType, behaviour, number, offValue, onValue };
    constexpr int jogWheelWheel[] { jogWheelChannel, valueType };
    // Only the two six-entry maps are checked against numParameterTypes; the jog wheel's map has
    // just two entries.
    static_assert (std::size (knobSliderWheel) == numParameterTypes && std::size (buttonWheel) == numParameterTypes);

    constexpr WheelMap wheelMaps[] {
        { knob, knobSliderWheel },
        { slider, knobSliderWheel },
        { soloButton, buttonWheel },
        { muteButton, buttonWheel },
        { recButton, buttonWheel },
        { selectButton, buttonWheel },
        { transport, buttonWheel },
        { jogWheel, jogWheelWheel },
    };

    // Twelve bytes from 0; the device keeps the last for the text's end, and
    // the model cuts a name at its eleventh byte, not at a character.
    constexpr NameField sceneName { .offset = 0, .length = nameLength, .cutAtCharacterBoundary = false, .reservesLastByte = true };

    // Both tests are ranges over controller type values, so they hold only while the strip
    // controls lie between knob and selectButton and the buttons between soloButton and transport.
    bool isStripControl (int controllerType) noexcept { return controllerType >= knob && controllerType <= selectButton; }
    bool isButton (int controllerType) noexcept { return controllerType >= soloButton && controllerType <= transport; }
}

Q2120SceneDataAccessor::Q2120SceneDataAccessor (const StringTable* stringsToUse)
    : TableSceneDataAccessor (model_traits::q2120, std::make_unique<Q2120SceneDataParameterTable>(), std::make_unique<Q2120SceneData>(),
                              stringsToUse, { {}, wheelMaps, sceneName }),
      strings (stringsToUse)
{
}

juce::String Q2120SceneDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    // Strip controls are numbered from 1: index 0 shows "1".
    if (isStripControl (controllerType))
        return juce::String (controllerIndex + 1);
    // Without a string table, and for any type not handled above, the number text is empty.
    if (controllerType == transport && strings != nullptr)
        return strings->getText ("TransportButtonNames", controllerIndex);
    return {};
}

bool Q2120SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // While the enable holds knobSliderDisabled, only the enable itself stays editable; any other
    // value enables every parameter.
    if (controllerType == knob || controllerType == slider)
        return parameterId == enable || getRawValue (data, controllerType, controllerIndex, enable) != knobSliderDisabled;

    if (isButton (controllerType))
        return parameterId == assignType || getRawValue (data, controllerType, controllerIndex, assignType) != noAssign;

    // Any other controller type has every parameter enabled.
    return true;
}
