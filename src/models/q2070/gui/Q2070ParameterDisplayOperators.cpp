/*
 * Describes, as constexpr tables, what each panel box prints for each parameter type, and hands
 * each table to a generic readout operator. A readout names the parameter it reads, or the
 * parameter the box currently shows. It may hold cases keyed on a value, and it has a fallback
 * text for values no case matches. One function builds the button tables from two inputs: the
 * texts for the assign types and the text for a number whose assign type is unknown.
 */
#include "models/q2070/gui/Q2070ParameterDisplayOperators.h"

#include "models/q2070/Q2070Layout.h"
#include "models/shared/KnobSliderReadouts.h"

#include <array>

namespace
{
    using namespace q2070;
    using namespace box_text;

    // This sentinel id reads whatever parameter the wheel map gives the box for that parameter
    // type.
    constexpr int shown = BoxReadout::shownParameter;

    // A transport button prints this single line for a note assignment, in place of the group
    // buttons' note lines.
    constexpr const char* transportNoteLines[] { "NOTE" };
    // Indexed by control-mode value; declaring it with numControlModes elements ties it to that
    // count.
    constexpr const char* modeNames[numControlModes] { "CC", "Cubase", "DP", "Live", "PT", "SONAR" };

    using Readouts = std::array<BoxReadout, numParameterTypes>;

    //==============================================================================
    // The scene channel counted from 1 and the control mode (nothing for a
    // mode the device does not know).
    constexpr Readouts commonReadouts = [] {
        Readouts readouts {};
        // The channel is stored from 0 and printed plus one, so a stored 0 reads 1.
        readouts[showMidiChannel] = { .parameterId = midiChannel, .otherwise = value (nullptr, ValueForm::plusOne) };
        // The mode name is picked by value; a value with no name falls to the fallback text.
        readouts[showAssignType] = { .parameterId = controlMode, .otherwise = named (modeNames) };
        return readouts;
    }();
    constexpr BoxReadouts commonBox { .byParameterType = commonReadouts, .dashPastReadouts = true };

    constexpr Readouts blockCommonReadouts = [] {
        Readouts readouts {};
        // The group channel is printed without the plus-one form used for the scene channel.
        readouts[showMidiChannel] = { .parameterId = channel, .otherwise = value() };
        return readouts;
    }();
    constexpr BoxReadouts blockCommonBox { .byParameterType = blockCommonReadouts, .dashPastReadouts = true };

    //==============================================================================
    // An enable the device does not know shows nothing.
    constexpr auto knobSliderReadouts = knob_slider_readouts::make<numParameterTypes, knob> (showAssignType, showNumber, showLowerValue,
                                                                                             showUpperValue, nothing);
    // The enable is the switch parameter for these boxes.
    constexpr BoxReadouts knobSliderBox { .switchParameterId = enable, .byParameterType = knobSliderReadouts, .dashPastReadouts = true };

    //==============================================================================
    // A button whose assign type the device does not know shows nothing for
    // what that decides (a transport button "---" for its number).
    constexpr BoxCase soloAssignTexts[] { when (noAssign, lines (notAssignedLines)), when (controlChange, lines (ccLines)),
                                          when (note, lines (noteLines)) };
    constexpr BoxCase transportAssignTexts[] { when (noAssign, lines (notAssignedLines)), when (controlChange, lines (ccLines)),
                                               when (note, lines (transportNoteLines)) };
    constexpr BoxCase unassignedDash[] { when (noAssign, dash) };
    // Control change prints the number with the "CC#" prefix, note prints it as a note name, and
    // no assign prints a dash.
    constexpr BoxCase numberTexts[] { when (noAssign, dash), when (controlChange, value ("CC#")), when (note, value ("Note", ValueForm::noteName)) };
    // The off value means nothing for a note, so it prints a dash just as it does for no assign.
    constexpr BoxCase offTexts[] { when (noAssign, dash), when (controlChange, value ("Off")), when (note, dash) };
    // One case covers both control change and note for the on value.
    constexpr BoxCase onTexts[] { when (noAssign, dash), { controlChange, note, value ("On") } };

    constexpr Readouts buttonReadouts (const BoxCase (&assignTexts)[3], BoxText unknownNumber)
    {
        Readouts readouts {};
        // The fill comes first, so every parameter type not set below reads the shown parameter
        // with no cases.
        readouts.fill ({ .parameterId = shown });
        readouts[showAssignType] = { .parameterId = shown, .cases = assignTexts, .otherwise = nothing };
        // Behaviour prints a dash only for no assign; every other assign type prints the behaviour
        // text.
        readouts[showBehaviour] = { .parameterId = shown, .cases = unassignedDash, .otherwise = box_text::behaviour };
        readouts[showNumber] = { .parameterId = shown, .cases = numberTexts, .otherwise = unknownNumber };
        readouts[showOffValue] = { .parameterId = shown, .cases = offTexts, .otherwise = nothing };
        readouts[showOnValue] = { .parameterId = shown, .cases = onTexts, .otherwise = nothing };
        return readouts;
    }

    // Group buttons print nothing for a number with an unknown assign type, while transport
    // buttons print a dash.
    constexpr Readouts soloReadouts = buttonReadouts (soloAssignTexts, nothing);
    constexpr BoxReadouts soloBox { .switchParameterId = assignType, .byParameterType = soloReadouts, .dashPastReadouts = true };

    // In every DAW mode a transport button's function belongs to the DAW.
    constexpr Readouts transportReadouts = buttonReadouts (transportAssignTexts, dash);
    // The onlyWhile condition reads the common controller's control mode and compares it with CC
    // mode, the same read the edit pages make.
    constexpr BoxReadouts transportBox { .switchParameterId = assignType,
                                         .byParameterType = transportReadouts,
                                         .dashPastReadouts = true,
                                         .onlyWhile = { common, 0, controlMode, ccMode } };
}

Q2070CommonParameterDisplayOperator::Q2070CommonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (commonBox) {}

Q2070BlockCommonParameterDisplayOperator::Q2070BlockCommonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (blockCommonBox) {}

Q2070KnobSliderParameterDisplayOperator::Q2070KnobSliderParameterDisplayOperator() noexcept : ReadoutDisplayOperator (knobSliderBox) {}

Q2070SWParameterDisplayOperator::Q2070SWParameterDisplayOperator() noexcept : ReadoutDisplayOperator (soloBox) {}

Q2070TransportParameterDisplayOperator::Q2070TransportParameterDisplayOperator() noexcept : ReadoutDisplayOperator (transportBox) {}
