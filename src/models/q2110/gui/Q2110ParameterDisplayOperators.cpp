/*
 * Defines, as constexpr tables, the text each Q2110 panel box shows for each parameter type, and
 * gives each display operator its table. A BoxReadouts holds one BoxReadout per parameter type and
 * may name a switch parameter. Its readouts either read a parameter or not, pick the BoxCase for
 * the switch's current value and otherwise use the fallback. ReadoutDisplayOperator does the
 * lookup; the constructors below only pass it a table. The static_asserts tie every table to
 * numParameterTypes slots and the shared switch ids to one value.
 */
#include "models/q2110/gui/Q2110ParameterDisplayOperators.h"

#include "models/q2110/Q2110Layout.h"

namespace
{
    using namespace q2110;
    using namespace box_text;

    // Short alias for the marker that makes a readout read the controller parameter of its own
    // slot's type instead of a fixed id.
    constexpr int shown = BoxReadout::shownParameter;

    // The program-change label, next to box_text's noteLines, ccLines and notAssignedLines.
    constexpr const char* programLines[] { "Prog" };

    // Every box reads the parameter its type shows on the controller
    // ("---" where the controller has none).
    constexpr BoxReadout channel { .parameterId = shown, .otherwise = value() };
    // With no cases, both readouts always take their fallback: channel formats the value, and
    // dashed shows the dash whatever the value.
    constexpr BoxReadout dashed { .parameterId = shown, .otherwise = dash };

    //==============================================================================
    constexpr BoxReadout channelOnly[] { channel, dashed, dashed, dashed, dashed, dashed };
    // No switch parameter is set, because the keyboard's readout never depends on an assign value.
    constexpr BoxReadouts channelTexts { .byParameterType = channelOnly };

    //==============================================================================
    constexpr BoxCase padAssign[] { when (padNote, lines (noteLines)), when (padControlChange, lines (ccLines)),
                                    when (padProgramChange, lines (programLines)), when (padNoAssign, lines (notAssignedLines)) };
    // The three-field case lists two assign values that share one text, so note and CC pads both
    // show the raw behaviour value.
    constexpr BoxCase padBehaviourTexts[] { { padNote, padControlChange, value() }, when (padProgramChange, dash), when (padNoAssign, dash) };
    // A note pad shows "Note" with its number as a note name, while a CC pad holding 7 shows "CC#"
    // and 7.
    constexpr BoxCase padNumberTexts[] { when (padNote, value ("Note", ValueForm::noteName)), when (padControlChange, value ("CC#")),
                                         when (padProgramChange, value ("PC#")), when (padNoAssign, dash) };

    // Slot 1 reads no parameter and names the assign type from the switch value alone; an assign
    // value outside the four cases shows nothing.
    constexpr BoxReadout padReadouts[] {
        channel,
        { .cases = padAssign, .otherwise = nothing },
        { .parameterId = shown, .cases = padBehaviourTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = padNumberTexts, .otherwise = nothing },
        dashed,
        dashed,
    };
    // padAssignType both picks each case and, in slot 1, is the only value shown.
    constexpr BoxReadouts padTexts { .switchParameterId = padAssignType, .byParameterType = padReadouts };

    //==============================================================================
    // The knobs, the touch scale, the X-Y pad's touch and the modulation: 0
    // sends control changes, 1 nothing.
    constexpr BoxCase enableAssign[] { when (enabled, lines (ccLines)), when (disabled, lines (notAssignedLines)) };
    // Like the pad's slot 1, this reads nothing and only names the enable state.
    constexpr BoxReadout enableReadout { .cases = enableAssign, .otherwise = nothing };

    // Pairs a text with the enabled value so that each table below writes only its label.
    constexpr BoxCase whileEnabled (BoxText text) { return when (enabled, text); }

    constexpr BoxCase ccNumberTexts[] { whileEnabled (value ("CC#")), when (disabled, dash) };
    constexpr BoxCase minTexts[] { whileEnabled (value ("Min")), when (disabled, dash) };
    constexpr BoxCase maxTexts[] { whileEnabled (value ("Max")), when (disabled, dash) };
    constexpr BoxCase offTexts[] { whileEnabled (value ("Off")), when (disabled, dash) };
    constexpr BoxCase onTexts[] { whileEnabled (value ("On")), when (disabled, dash) };

    // The value prints only when a case matches the switch value, so an unknown enable value shows
    // nothing.
    constexpr BoxReadout enabledValue (std::span<const BoxCase> cases) { return { .parameterId = shown, .cases = cases, .otherwise = nothing }; }

    // Slot 2 is always a dash; slots 4 and 5 carry the Min and Max labels, while the X-Y pad puts
    // "Off" and "On" there.
    constexpr BoxReadout knobReadouts[] { channel, enableReadout, dashed, enabledValue (ccNumberTexts), enabledValue (minTexts), enabledValue (maxTexts) };
    constexpr BoxReadout xyPadReadouts[] { channel, enableReadout, dashed, enabledValue (ccNumberTexts), enabledValue (offTexts), enabledValue (onTexts) };
    constexpr BoxReadout pitchModReadouts[] { dashed, enableReadout, dashed, enabledValue (ccNumberTexts), enabledValue (minTexts), enabledValue (maxTexts) };

    // The touch-scale operator inherits knobTexts, so the knob, touch-scale and X-Y switch ids
    // must match; if one is renumbered, the build stops here.
    static_assert ((int) knobEnable == (int) touchScaleYEnable && (int) knobEnable == (int) touchAssignType);
    constexpr BoxReadouts knobTexts { .switchParameterId = knobEnable, .byParameterType = knobReadouts };
    constexpr BoxReadouts xyPadTexts { .switchParameterId = touchAssignType, .byParameterType = xyPadReadouts };
    constexpr BoxReadouts pitchModTexts { .switchParameterId = modEnable, .byParameterType = pitchModReadouts };

    //==============================================================================
    constexpr BoxCase sustainAssign[] { when (sustainControlChange, lines (ccLines)), when (sustainNote, lines (noteLines)),
                                        when (sustainNoAssign, lines (notAssignedLines)) };
    // Note and CC sustain assigns share the behaviour, off and on texts; only the number label
    // differs.
    constexpr BoxCase sustainBehaviourTexts[] { { sustainControlChange, sustainNote, value() }, when (sustainNoAssign, dash) };
    constexpr BoxCase sustainNumberTexts[] { when (sustainControlChange, value ("CC#")), when (sustainNote, value ("Note", ValueForm::noteName)),
                                             when (sustainNoAssign, dash) };
    constexpr BoxCase sustainOffTexts[] { { sustainControlChange, sustainNote, value ("Off") }, when (sustainNoAssign, dash) };
    constexpr BoxCase sustainOnTexts[] { { sustainControlChange, sustainNote, value ("On") }, when (sustainNoAssign, dash) };

    constexpr BoxReadout sustainReadouts[] {
        channel,
        { .cases = sustainAssign, .otherwise = nothing },
        { .parameterId = shown, .cases = sustainBehaviourTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = sustainNumberTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = sustainOffTexts, .otherwise = nothing },
        { .parameterId = shown, .cases = sustainOnTexts, .otherwise = nothing },
    };
    constexpr BoxReadouts sustainTexts { .switchParameterId = sustainAssignType, .byParameterType = sustainReadouts };

    // Tables are indexed by parameter type, so a missing or extra slot must fail the build.
    static_assert (std::size (channelOnly) == numParameterTypes && std::size (padReadouts) == numParameterTypes
                   && std::size (knobReadouts) == numParameterTypes && std::size (xyPadReadouts) == numParameterTypes
                   && std::size (pitchModReadouts) == numParameterTypes && std::size (sustainReadouts) == numParameterTypes);
}

// The chord pad's operator reuses this constructor through inheritance.
Q2110KeyboardParameterDisplayOperator::Q2110KeyboardParameterDisplayOperator() noexcept : ReadoutDisplayOperator (channelTexts) {}

Q2110TriggerPadsParameterDisplayOperator::Q2110TriggerPadsParameterDisplayOperator() noexcept : ReadoutDisplayOperator (padTexts) {}

Q2110KnobsParameterDisplayOperator::Q2110KnobsParameterDisplayOperator() noexcept : ReadoutDisplayOperator (knobTexts) {}

Q2110TouchPadMIDIParameterDisplayOperator::Q2110TouchPadMIDIParameterDisplayOperator() noexcept : ReadoutDisplayOperator (xyPadTexts) {}

Q2110TouchPadPitchModParameterDisplayOperator::Q2110TouchPadPitchModParameterDisplayOperator() noexcept
    : ReadoutDisplayOperator (pitchModTexts)
{
}

Q2110ButtonParameterDisplayOperator::Q2110ButtonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (sustainTexts) {}
