/*
 * Builds the constant readout tables for three boxes: the joystick's upper and lower directions
 * and a button. Each box switches on the direction-assign parameter and holds one readout per
 * parameter type. Each readout shows its text only in the assigned-to-control-change case; the
 * assign readout falls back to the not-assigned lines. The three constructors hand their finished
 * box to ReadoutDisplayOperator, so the tables must be complete before any operator is built.
 */
#include "models/q2080/gui/Q2080ParameterDisplayOperators.h"

namespace
{
    using namespace q2080;
    using namespace box_text;

    // The button box also switches on directionAssign and reads directionCcNumber, so the button's
    // ids must equal the direction's ids for one assign and one CC-number readout to serve all
    // three tables.
    static_assert ((int) directionAssign == (int) buttonAssign && (int) directionCcNumber == (int) buttonCcNumber);

    // Wraps a text in a case keyed to assignedToControlChange, the only case any readout here
    // lists.
    constexpr BoxCase assigned (BoxText text) { return when (assignedToControlChange, text); }

    constexpr BoxCase ccLinesWhileAssigned[] { assigned (lines (ccLines)) };
    constexpr BoxCase ccNumberWhileAssigned[] { assigned (value ("CC")) };
    constexpr BoxCase centreWhileAssigned[] { assigned (value ("Center")) };
    constexpr BoxCase topWhileAssigned[] { assigned (value ("Top")) };
    constexpr BoxCase bottomWhileAssigned[] { assigned (value ("Bottom")) };
    constexpr BoxCase behaviourWhileAssigned[] { assigned (behaviour) };
    constexpr BoxCase offWhileAssigned[] { assigned (value ("Off")) };
    constexpr BoxCase onWhileAssigned[] { assigned (value ("On")) };

    // Without a parameterId this readout shows the CC lines while the control is assigned, and the
    // not-assigned lines otherwise; it starts every table.
    constexpr BoxReadout assignReadout { .cases = ccLinesWhileAssigned, .otherwise = lines (notAssignedLines) };
    constexpr BoxReadout ccNumberReadout { .parameterId = directionCcNumber, .cases = ccNumberWhileAssigned };
    constexpr BoxReadout centreReadout { .parameterId = centerValue, .cases = centreWhileAssigned };

    // By parameter type: assign, CC number, behaviour, off or centre, on or end.
    constexpr BoxReadout upperReadouts[] {
        assignReadout,
        ccNumberReadout,
        {},
        centreReadout,
        { .parameterId = endValue, .cases = topWhileAssigned },
    };
    constexpr BoxReadout lowerReadouts[] {
        assignReadout,
        ccNumberReadout,
        {},
        centreReadout,
        { .parameterId = endValue, .cases = bottomWhileAssigned },
    };
    constexpr BoxReadout buttonReadouts[] {
        assignReadout,
        ccNumberReadout,
        { .parameterId = buttonBehaviour, .cases = behaviourWhileAssigned },
        { .parameterId = offValue, .cases = offWhileAssigned },
        { .parameterId = onValue, .cases = onWhileAssigned },
    };

    // The tables are indexed by parameter type, so each must hold exactly numParameterTypes
    // entries.
    static_assert (std::size (upperReadouts) == numParameterTypes && std::size (lowerReadouts) == numParameterTypes
                   && std::size (buttonReadouts) == numParameterTypes);

    constexpr BoxReadouts assignedBox (std::span<const BoxReadout> readouts)
    {
        return { .switchParameterId = directionAssign, .byParameterType = readouts, .dashPastReadouts = true };
    }

    constexpr BoxReadouts upperBox = assignedBox (upperReadouts);
    constexpr BoxReadouts lowerBox = assignedBox (lowerReadouts);
    constexpr BoxReadouts buttonBox = assignedBox (buttonReadouts);
}

Q2080JoystickUpperParameterDisplayOperator::Q2080JoystickUpperParameterDisplayOperator() noexcept : ReadoutDisplayOperator (upperBox) {}

Q2080JoystickLowerParameterDisplayOperator::Q2080JoystickLowerParameterDisplayOperator() noexcept : ReadoutDisplayOperator (lowerBox) {}

Q2080JoystickButtonParameterDisplayOperator::Q2080JoystickButtonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}
