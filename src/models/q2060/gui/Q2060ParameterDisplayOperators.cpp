/*
 * Describes, as constexpr tables, the text a trigger pad's panel box shows for each parameter
 * type, chosen by the pad's assign type. padReadouts holds one readout per parameter type in the
 * layout's order. Each readout picks the case matching the assign type or falls back to its
 * otherwise text. The static_assert checks the table's length and the position of the number rows
 * against the layout constants at compile time. The constructor hands padBox to
 * ReadoutDisplayOperator.
 */
#include "models/q2060/gui/Q2060ParameterDisplayOperators.h"

#include "models/q2060/Q2060Layout.h"

namespace
{
    using namespace q2060;
    using namespace box_text;

    constexpr int shown = BoxReadout::shownParameter;

    constexpr const char* programLines[] { "Prog" };
    constexpr const char* switchNames[] { "Disable", "Enable" }; // every other value disables

    /** A number of 128 or more is off. */
    constexpr BoxText numberOrDash (BoxText text)
    {
        text.dashFrom = numberOff;
        return text;
    }

    constexpr BoxCase unassignedDash[] { when (noAssign, dash) };
    constexpr BoxCase assignTexts[] { when (assignControlChange, lines (ccLines)), when (assignNote, lines (noteLines)),
                                      when (assignProgramChange, lines (programLines)) };
    constexpr BoxCase behaviourTexts[] { when (noAssign, dash), when (assignProgramChange, dash) };
    // An unassigned pad shows a dash, Note shows a note name and Program Change shows "Prog#".
    // Control Change falls through to "CC#". All three values dash out at numberOff and above.
    constexpr BoxCase numberTexts[] { when (noAssign, dash), when (assignNote, numberOrDash (value ("Note", ValueForm::noteName))),
                                      when (assignProgramChange, numberOrDash (value ("Prog#"))) };

    constexpr BoxReadout number { .parameterId = shown, .cases = numberTexts, .otherwise = numberOrDash (value ("CC#")) };

    // Entries follow the ParameterType order, and the four number rows share one readout.
    constexpr BoxReadout padReadouts[] {
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value() },
        { .cases = assignTexts, .otherwise = lines (notAssignedLines) },
        { .parameterId = padBehaviour, .cases = behaviourTexts, .otherwise = behaviour },
        number,
        number,
        number,
        number,
        { .parameterId = gateArpEnable, .cases = unassignedDash, .otherwise = named (switchNames, "Disable") },
        { .parameterId = touchScaleGateArpEnable, .cases = unassignedDash, .otherwise = named (switchNames, "Disable") },
    };
    static_assert (std::size (padReadouts) == numParameterTypes && showFirstNumber + numNumbers == showGateArp);

    constexpr BoxReadouts padBox { .switchParameterId = assignType, .byParameterType = padReadouts, .dashPastReadouts = true };
}

Q2060TriggerPadsParameterDisplayOperator::Q2060TriggerPadsParameterDisplayOperator() noexcept : ReadoutDisplayOperator (padBox) {}
