/*
 * Serves the scene values of the keyboards with pads by handing the Q2090 parameter table, a
 * default scene for resets, the wheel maps and the name field to TableSceneDataAccessor, which
 * does the byte work. The Model controller type is caught first in getValue, setValue,
 * getMinValue, getMaxValue and findParameterOfType and served from the static currentModel, so no
 * scene data is read or written for it. isParameterEnabled reads each controller's assign value
 * through getValue and decides from it which of the other parameters matter. getBlockOrder bounds
 * the edit types, and getControllerNumberText gives indexes from 1 or transport names from the
 * string table.
 */
#include "models/families/wexlo/Q2090SceneDataAccessor.h"

#include "core/data/DataCenter.h"
#include "core/resources/StringTable.h"
#include "models/families/wexlo/Q2090SceneData.h"
#include "models/families/wexlo/Q2090SceneDataParameterTable.h"
#include "models/families/wexlo/WexloLayout.h"

#include <algorithm>

namespace
{
    using namespace wexlo;

    // The parameter each box type shows, in the order of "ParameterTypes"
    // (channel, assign, behaviour, number, lower/off, upper/on); -1: none.
    constexpr int channelOnly[] { 0, -1, -1, -1, -1, -1 };
    // The wheel's box has no channel or behaviour entry: -1 marks those positions.
    constexpr int wheel[] { -1, wheelId::assign, -1, wheelId::ccNumber, wheelId::lowerValue, wheelId::upperValue };
    constexpr int pad[] { padId::midiChannel, padId::assign, padId::behaviour, padId::firstNumber, -1, -1 };
    // Only the touch part of the touch pad is listed; its X and Y rows have no box entry.
    constexpr int touchPadShows[] { touchPadId::midiChannel, touchPadId::touchAssign, -1, touchPadId::touchCcNumber,
                                    touchPadId::touchOffValue, touchPadId::touchOnValue };
    constexpr int touchScaleShows[] { touchScaleId::midiChannel, touchScaleId::yAssign, -1, touchScaleId::yCcNumber,
                                      touchScaleId::yLowerValue, touchScaleId::yUpperValue };
    constexpr int knobShows[] { knobId::midiChannel, knobId::assign, -1, knobId::ccNumber, knobId::lowerValue, knobId::upperValue };
    constexpr int buttonShows[] { buttonId::midiChannel, buttonId::assign, buttonId::behaviour, buttonId::number, buttonId::offValue, buttonId::onValue };
    constexpr int transportShows[] { transportId::midiChannel, transportId::assign, transportId::behaviour, transportId::number,
                                     transportId::offValue, transportId::onValue };
    constexpr int expressionShows[] { expressionId::midiChannel, expressionId::assign, -1, expressionId::ccNumber,
                                      expressionId::lowerValue, expressionId::upperValue };

    // Each entry pairs a controller type with the ids its box shows; the slider reuses the knob's
    // list and the pedal switch the transport button's.
    constexpr WheelMap wheelMaps[] {
        { keyboard, channelOnly },
        { chordScale, channelOnly },
        { modWheel, wheel },
        { triggerPadA, pad },
        { triggerPadB, pad },
        { touchPad, touchPadShows },
        { touchScale, touchScaleShows },
        { knob, knobShows },
        { slider, knobShows },
        { soloButton, buttonShows },
        { muteButton, buttonShows },
        { recButton, buttonShows },
        { transport, transportShows },
        { pedalSwitch, transportShows },
        { expressionPedal, expressionShows },
    };

    // The device keeps one byte for the name's end: eleven characters, and
    // a name is cut at its twelfth byte, even inside a character.
    constexpr NameField nameField { .offset = 0, .length = nameLength, .cutAtCharacterBoundary = false, .reservesLastByte = true };

    /** The parameter whose value the rules of this controller type test. */
    int assignParameterOf (int controllerType) noexcept
    {
        // This picks the id whose value isParameterEnabled reads as the governing assign.
        switch (controllerType)
        {
            case modWheel: return wheelId::assign;
            case touchScale: return touchScaleId::yAssign;
            default: return 1; // every other assigned controller keeps it second
        }
    }

    // A linear search, used with short literal lists only.
    bool isOneOf (int value, std::initializer_list<int> values) { return std::find (values.begin(), values.end(), value) != values.end(); }
}

// Without a data centre, cleared controllers reset from a new Q2090SceneData, which holds the
// Q2090 factory image.
Q2090SceneDataAccessor::Q2090SceneDataAccessor (const StringTable* stringsToUse)
    : Q2090SceneDataAccessor (stringsToUse, std::make_unique<Q2090SceneData>())
{
}

// The reset scene comes from the data centre, so a model whose factory scene differs resets to its
// own.
Q2090SceneDataAccessor::Q2090SceneDataAccessor (const StringTable* stringsToUse, const DataCenter& resetsFrom)
    : Q2090SceneDataAccessor (stringsToUse, resetsFrom.createSceneData())
{
}

// The strings are kept here as well, for the transport names in getControllerNumberText.
Q2090SceneDataAccessor::Q2090SceneDataAccessor (const StringTable* stringsToUse, std::unique_ptr<Data> defaultScene)
    : TableSceneDataAccessor (model_traits::q2090, std::make_unique<Q2090SceneDataParameterTable>(), std::move (defaultScene),
                              stringsToUse, { {}, wheelMaps, nameField }),
      strings (stringsToUse)
{
}

std::span<const int> Q2090SceneDataAccessor::getBlockOrder (int editType, int controllerType) const
{
    // Edit types below 0 or above lastEditTypeWithBlocks get an empty order; edit type 0 is served
    // type 1's order through jmax, so 0 and 1 both give the base order of type 1.
    if (editType < 0 || editType > lastEditTypeWithBlocks)
        return {};
    // Every parameter of the type, in id order (the kit's default from edit type 1).
    return TableSceneDataAccessor::getBlockOrder (juce::jmax (1, editType), controllerType);
}

juce::String Q2090SceneDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    switch (controllerType)
    {
        case triggerPadA:
        case triggerPadB:
        case knob:
        case slider:
        case soloButton:
        case muteButton:
        case recButton:
            // Indexes are 0-based: the first pad or knob shows "1".
            return juce::String (controllerIndex + 1);
        case transport:
            // Without a string table the transport button gets empty text; the pedals and other
            // types fall to the empty default.
            return strings != nullptr ? strings->getText ("TransportButtonNames", controllerIndex) : juce::String();
        default:
            return {};
    }
}

int Q2090SceneDataAccessor::getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // The Model type never touches the data, so any pointer, including null, serves.
    if (controllerType == model)
        return currentModel;
    return getRawValue (data, controllerType, controllerIndex, parameterId);
}

void Q2090SceneDataAccessor::setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    // The value is stored as given, with no clamping to the 0..1 range.
    if (controllerType == model)
        currentModel = value;
    else
        setRawValue (data, controllerType, controllerIndex, parameterId, value);
}

int Q2090SceneDataAccessor::getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // Both bounds of the Model type come from the layout constants, not from the table.
    return controllerType == model ? keys25 : TableSceneDataAccessor::getMinValue (data, controllerType, controllerIndex, parameterId);
}

int Q2090SceneDataAccessor::getMaxValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    return controllerType == model ? keys49 : TableSceneDataAccessor::getMaxValue (data, controllerType, controllerIndex, parameterId);
}

bool Q2090SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // Types before the wheel or after the expression pedal, and the chord scale, have no assign
    // rules: all their parameters are enabled.
    if (controllerType < modWheel || controllerType > expressionPedal || controllerType == chordScale)
        return true;

    // The governing value is this controller's own assign, read from the same data.
    const int a = getValue (data, controllerType, controllerIndex, assignParameterOf (controllerType));
    const int p = parameterId;

    switch (controllerType)
    {
        case modWheel:
            if (p == wheelId::ccNumber)
                return a == assign::wheelControlChange;
            // With assign none the wheel's bottom and top values are off; anything else on the
            // wheel stays enabled.
            return (p == wheelId::lowerValue || p == wheelId::upperValue) ? a != assign::none : true;

        case triggerPadA:
        case triggerPadB:
            // Behaviour needs a note or CC assign; every other row but the assign needs any
            // assign. A pad set to none thus leaves only its assign enabled.
            if (p == padId::behaviour)
                return a == assign::padNote || a == assign::padControlChange;
            return p == padId::assign || a != assign::none;

        case touchPad:
            // Only the touch rows depend on the touch assign; the channel and assign stay enabled.
            return isOneOf (p, { touchPadId::touchCcNumber, touchPadId::touchOffValue, touchPadId::touchOnValue }) ? a != assign::none : true;

        case touchScale:
            // With Y assign none, everything but the channel and Y assign, the gate arpeggiator
            // included, is disabled.
            return p == touchScaleId::midiChannel || p == touchScaleId::yAssign || a != assign::none;

        case knob:
        case slider:
            // Knobs and sliders need the control change assign for every row but the assign
            // itself.
            return p == knobId::assign || a == assign::controlChange;

        case soloButton:
        case muteButton:
        case recButton:
            if (p == buttonId::offValue)
                return a == assign::buttonControlChange;
            // The off value needs the CC assign; the others need any assign.
            return p == buttonId::assign || a != assign::none;

        case transport:
            if (p == transportId::dawFunction)
                return a == assign::transportDaw;
            if (p == transportId::offValue)
                return a == assign::transportControlChange;
            // With the DAW assign only the assign and DAW function stay enabled; channel, number,
            // on value and behaviour need the CC or note assign.
            return p == transportId::assign || a == assign::transportControlChange || a == assign::transportNote;

        case pedalSwitch:
            // The pedal switch follows the transport rules with its own assign values, the damper
            // assign among them.
            if (p == transportId::dawFunction)
                return a == assign::pedalDaw;
            if (p == transportId::offValue)
                return a == assign::pedalControlChange;
            return p == transportId::assign || a == assign::pedalControlChange || a == assign::pedalNote;

        case expressionPedal:
            return p == expressionId::assign || a != assign::none;

        default:
            return true;
    }
}

bool Q2090SceneDataAccessor::findParameterOfType (int& parameterId, const Data* data, int controllerType, int controllerIndex,
                                                  int parameterType) const
{
    // The layout is found for every type and needs no id: the caller's stays.
    if (controllerType == model)
        return true;
    // Every other type defers to the table's lookup, which may change parameterId.
    return TableSceneDataAccessor::findParameterOfType (parameterId, data, controllerType, controllerIndex, parameterType);
}
