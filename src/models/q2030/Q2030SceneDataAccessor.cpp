/*
 * Adapts the shared table-driven scene accessor to the Q2030. The constructor gives the base class
 * several things: the model's parameter table, a scene holding the factory image, the block
 * orders, the wheel maps and the scene-name field. Block orders say which parameter ids each edit
 * page walks. Wheel maps say which parameter each parameter type shows on each controller type,
 * with -1 meaning none. The three overrides add model rules on top of the table's rows. They read
 * the enable or assign value through getRawValue, which decides which parameters count and how low
 * a note button's on value may go.
 */
#include "models/q2030/Q2030SceneDataAccessor.h"

#include "core/resources/StringTable.h"
#include "models/q2030/Q2030SceneData.h"
#include "models/q2030/Q2030SceneParameterTable.h"

#include <algorithm>

namespace
{
    using namespace q2030;

    // A block keeps every parameter of its controller in id order; a knob's
    // block reaches a slider and a button 1's a button 2 parameter by
    // parameter.
    constexpr auto commonOrder = firstParameterIds<sceneNameLength + 1>();
    // One order of a single id serves both channel pages, the group's and the transport buttons'.
    constexpr auto channelOrder = firstParameterIds<1>();
    constexpr auto knobSliderOrder = firstParameterIds<numKnobSliderParameters>();
    constexpr auto buttonOrder = firstParameterIds<numButtonParameters>();
    constexpr auto transportOrder = firstParameterIds<numTransportParameters>();

    // The group common and transport common pages share channelOrder, since each holds one MIDI
    // channel parameter.
    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { groupCommonPage, channelOrder },
        { knobSliderPage, knobSliderOrder },
        { buttonPage, buttonOrder },
        { transportCommonPage, channelOrder },
        { transportPage, transportOrder },
    };

    // Which parameter each parameter type shows, by controller type.
    constexpr int commonWheel[] { sceneMidiChannel, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    // The group and transport common controllers show their channel on slot 0 and nothing on every
    // other slot.
    constexpr int channelWheel[] { channel, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    // Knobs and sliders share this wheel. Their slot 0 shows nothing, because the channel belongs
    // to the group controller.
    constexpr int knobSliderWheel[] { -1, enable, ccNumber, lowerValue, upperValue, -1, -1, -1, -1, -1, -1 };
    // Buttons have no channel and no MMC command, so slots 0 and 10 stay -1.
    constexpr int buttonWheel[] { -1, buttonAssign, buttonNumber, -1, -1, buttonBehaviour, offValue, onValue, attackTime, releaseTime, -1 };
    // Transport buttons have no on, off or time values, so slots 6 to 9 stay -1.
    constexpr int transportWheel[] { -1, transportAssign, transportCcNumber, -1, -1, transportBehaviour, -1, -1, -1, -1, mmcCommand };
    // A parameter type indexes every wheel, so all five must be exactly numParameterTypes long.
    // Adding a type without widening them all stops the build.
    static_assert (std::size (commonWheel) == numParameterTypes && std::size (channelWheel) == numParameterTypes
                   && std::size (knobSliderWheel) == numParameterTypes && std::size (buttonWheel) == numParameterTypes
                   && std::size (transportWheel) == numParameterTypes);

    // Several types share a wheel: knob and slider, button1 and button2, and groupCommon and
    // transportCommon.
    constexpr WheelMap wheelMaps[] {
        { common, commonWheel },
        { groupCommon, channelWheel },
        { knob, knobSliderWheel },
        { slider, knobSliderWheel },
        { button1, buttonWheel },
        { button2, buttonWheel },
        { transportCommon, channelWheel },
        { transport, transportWheel },
    };

    // The name starts at offset 0 and spans sceneNameLength rows, matching the name-character rows
    // that open the common table.
    constexpr NameField sceneName { 0, sceneNameLength, true };

    // Both button types share one rule set; only getMinValue uses this test.
    bool isButton (int controllerType) noexcept { return controllerType == button1 || controllerType == button2; }
}

// The base class receives ownership of a fresh parameter table and default scene. The string table
// may be null and is kept only for transport button names.
Q2030SceneDataAccessor::Q2030SceneDataAccessor (const StringTable* stringTable)
    : TableSceneDataAccessor (model_traits::q2030, std::make_unique<Q2030SceneParameterTable>(), std::make_unique<Q2030SceneData>(),
                              stringTable, { blockOrders, wheelMaps, sceneName }),
      strings (stringTable)
{
}

// For the types from groupCommon to button2 the label is the index counted from 1: index 0 reads
// "1", index 8 reads "9". Transport buttons take their item from "TransportButtonNames". Every
// other case, including a transport button with no string table, yields an empty string. The data
// pointer is not read.
juce::String Q2030SceneDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    if (controllerType >= groupCommon && controllerType <= button2)
        return juce::String (controllerIndex + 1);

    if (controllerType == transport && strings != nullptr)
        return strings->getText ("TransportButtonNames", controllerIndex);

    return {};
}

int Q2030SceneDataAccessor::getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // The row's own minimum is the starting point. The rule below only ever raises it.
    const int rowMinimum = TableSceneDataAccessor::getMinValue (data, controllerType, controllerIndex, parameterId);

    // A note is played with a velocity of at least 1.
    if (isButton (controllerType) && parameterId == onValue
        && getRawValue (data, controllerType, controllerIndex, buttonAssign) == buttonAssignNote)
        return std::max (rowMinimum, 1);

    // Every parameter other than a note button's on value keeps its row minimum, so a row with
    // minimum 0 still allows 0.
    return rowMinimum;
}

// Returns true for any parameter that no rule below gates, including all common and channel types.
bool Q2030SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    switch (controllerType)
    {
        case knob:
        case slider:
            // Enable itself stays editable so the controller can be switched back on. Any other
            // knob or slider parameter counts only while the raw enable value is exactly 1.
            return parameterId == enable || getRawValue (data, controllerType, controllerIndex, enable) == 1;

        case button1:
        case button2:
        {
            // The assign value is read once from this button's own row and decides every case
            // below.
            const int assign = getRawValue (data, controllerType, controllerIndex, buttonAssign);
            switch (parameterId)
            {
                case buttonNumber:
                case onValue:
                // These need any assignment, either control change or note.
                case buttonBehaviour: return assign != noAssign;
                case offValue:
                case attackTime:
                // Off value and attack and release times apply only to control change, so a note
                // button disables them.
                case releaseTime: return assign == assignControlChange;
                // The assign type itself always stays editable.
                default: return true;
            }
        }

        case transport:
        {
            // The transport assign lives in its own row, separate from the buttons' assign row.
            const int assign = getRawValue (data, controllerType, controllerIndex, transportAssign);
            switch (parameterId)
            {
                case transportCcNumber:
                case transportBehaviour: return assign == assignControlChange;
                case mmcCommand:
                // The MMC command and device id count only while the button sends MMC.
                case mmcDeviceId: return assign == transportAssignMmc;
                // The assign type stays editable, like a button's.
                default: return true;
            }
        }

        default:
            // Common, group common and transport common have no gate.
            return true;
    }
}
