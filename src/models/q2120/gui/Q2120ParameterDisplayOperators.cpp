/*
 * Describes what each Q2120 panel box prints, as constant readout tables that the shared readout
 * operator interprets. For knob/slider and button boxes, a switch parameter (enable or assign
 * type) selects a case in the readout for each parameter type. A value that matches no case falls
 * to that readout's otherwise text. Readouts are indexed by parameter type, so each array needs
 * numParameterTypes entries, as the static asserts check.
 */
#include "models/q2120/gui/Q2120ParameterDisplayOperators.h"

#include "models/q2120/Q2120Layout.h"

namespace
{
    using namespace q2120;
    using namespace box_text;

    constexpr int shown = BoxReadout::shownParameter;
    // The enable value 0, under which a knob or slider sends.
    constexpr int enabled = 0;

    // A knob or slider, by its enable: 0 sends, 1 does not; any other value
    // shows its channel (but "---" for 2) and nothing else.
    constexpr BoxCase channelTexts[] { when (2, dash) };
    // This readout sets no parameterId.
    constexpr BoxCase knobAssignTexts[] { when (enabled, lines (ccLines)), when (knobSliderDisabled, lines (notAssignedLines)) };
    constexpr BoxCase knobNumberTexts[] { when (enabled, value ("CC#")), when (knobSliderDisabled, dash) };
    constexpr BoxCase knobMinimumTexts[] { when (enabled, value ("Min")), when (knobSliderDisabled, dash) };
    constexpr BoxCase knobMaximumTexts[] { when (enabled, value ("Max")), when (knobSliderDisabled, dash) };

    constexpr BoxReadout knobSliderReadouts[] {
        { .parameterId = shown, .cases = channelTexts, .otherwise = value() },
        { .cases = knobAssignTexts, .otherwise = nothing },
        {},
        { .parameterId = shown, .cases = knobNumberTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = knobMinimumTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = knobMaximumTexts, .otherwise = nothing },
    };
    // The empty third entry fills the behaviour slot, which knobs and sliders do not have.
    static_assert (std::size (knobSliderReadouts) == numParameterTypes);

    // A button, by its assign type: 0 control change, 1 note, 2 nothing;
    // any other value shows its channel and nothing else.
    constexpr BoxCase sending (BoxText text) { return { assignControlChange, assignNote, text }; }

    // The channel is dashed only for noAssign; any other assign type falls to the otherwise text
    // and shows the channel's value.
    constexpr BoxCase buttonChannelTexts[] { when (noAssign, dash) };
    constexpr BoxCase buttonAssignTexts[] { when (assignControlChange, lines (ccLines)), when (assignNote, lines (noteLines)),
                                            when (noAssign, lines (notAssignedLines)) };
    constexpr BoxCase behaviourTexts[] { sending (value()), when (noAssign, dash) };
    // CC numbers print as plain values after "CC#", note numbers as note names after "Note".
    constexpr BoxCase numberTexts[] { when (assignControlChange, value ("CC#")), when (assignNote, value ("Note", ValueForm::noteName)),
                                      when (noAssign, dash) };
    constexpr BoxCase offTexts[] { sending (value ("Off")), when (noAssign, dash) };
    constexpr BoxCase onTexts[] { sending (value ("On")), when (noAssign, dash) };

    constexpr BoxReadout buttonReadouts[] {
        { .parameterId = shown, .cases = buttonChannelTexts, .otherwise = value() },
        { .cases = buttonAssignTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = behaviourTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = numberTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = offTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = onTexts, .otherwise = nothing },
    };
    static_assert (std::size (buttonReadouts) == numParameterTypes);

    // Each box switches on the parameter its accessor also uses to enable rows: enable for knobs
    // and sliders, assign type for buttons.
    constexpr BoxReadouts knobSliderBox { .switchParameterId = enable, .byParameterType = knobSliderReadouts, .dashPastReadouts = true };
    constexpr BoxReadouts buttonBox { .switchParameterId = assignType, .byParameterType = buttonReadouts, .dashPastReadouts = true };

    // No readouts: every parameter type is past them.
    constexpr BoxReadouts jogWheelBox { .dashPastReadouts = true };
}

Q2120KnobSliderParameterDisplayOperator::Q2120KnobSliderParameterDisplayOperator() noexcept : ReadoutDisplayOperator (knobSliderBox) {}

Q2120ButtonParameterDisplayOperator::Q2120ButtonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}

Q2120JogDialParameterDisplayOperator::Q2120JogDialParameterDisplayOperator() noexcept : ReadoutDisplayOperator (jogWheelBox) {}
