/*
 * Defines, as constexpr tables, what each box of the shared Dunmar controls shows. Each box lists
 * one readout per parameter type, in type order, together with a switch parameter whose value
 * picks between a readout's cases and its fallback. The mod wheel switches on its enable byte; the
 * joystick directions and the buttons switch on their assign byte. The four display operators only
 * pass these tables to ReadoutDisplayOperator.
 */
#include "models/families/dunmar/DunmarReadouts.h"

namespace dunmar
{
    namespace
    {
        using namespace box_text;

        //==============================================================================
        constexpr BoxCase enableLinesWhileEnabled[] { when (wheelEnabled, lines (enabledLines)) };
        constexpr BoxCase ccWhileEnabled[] { when (wheelEnabled, value ("CC")) };
        constexpr BoxCase lowerWhileEnabled[] { when (wheelEnabled, value ("Lower")) };
        constexpr BoxCase upperWhileEnabled[] { when (wheelEnabled, value ("Upper")) };

        // Entry 0 has no parameter id and shows lines that depend on the switch alone. Entries 1
        // to 3 show the wheel's CC number, bottom value and top value under the captions CC, Lower
        // and Upper.
        constexpr BoxReadout modWheelReadouts[] {
            { .cases = enableLinesWhileEnabled, .otherwise = lines (disabledLines) },
            { .parameterId = ccNumber, .cases = ccWhileEnabled },
            { .parameterId = bottomValue, .cases = lowerWhileEnabled },
            { .parameterId = topValue, .cases = upperWhileEnabled },
        };

        constexpr BoxReadouts modWheelBox { .switchParameterId = wheelEnable, .byParameterType = modWheelReadouts };

        //==============================================================================
        static_assert ((int) directionAssign == (int) buttonAssign && (int) directionCcNumber == (int) buttonCcNumber);

        // Every joystick and button case applies only while the assign byte equals
        // assignedToControlChange (1).
        constexpr BoxCase assigned (BoxText text) { return when (assignedToControlChange, text); }

        constexpr BoxCase ccLinesWhileAssigned[] { assigned (lines (ccLines)) };
        constexpr BoxCase ccNumberWhileAssigned[] { assigned (value ("CC")) };
        constexpr BoxCase centreWhileAssigned[] { assigned (value ("Center")) };
        constexpr BoxCase topWhileAssigned[] { assigned (value ("Top")) };
        constexpr BoxCase bottomWhileAssigned[] { assigned (value ("Bottom")) };
        constexpr BoxCase behaviourWhileAssigned[] { assigned (behaviour) };
        constexpr BoxCase offWhileAssigned[] { assigned (value ("Off")) };
        constexpr BoxCase onWhileAssigned[] { assigned (value ("On")) };

        constexpr BoxReadout assignReadout { .cases = ccLinesWhileAssigned, .otherwise = lines (notAssignedLines) };
        // Shared by the directions and the buttons: the static_assert above makes the direction
        // ids equal the button ids, so one entry reads from either.
        constexpr BoxReadout ccNumberReadout { .parameterId = directionCcNumber, .cases = ccNumberWhileAssigned };
        constexpr BoxReadout centreReadout { .parameterId = centerValue, .cases = centreWhileAssigned };

        // By parameter type: assign, CC number, behaviour, off or centre, on or end.
        constexpr BoxReadout upperReadouts[] {
            // The empty third entry fills the behaviour slot, which a direction lacks, so the
            // centre and end readouts stay at types 3 and 4.
            assignReadout,
            ccNumberReadout,
            {},
            centreReadout,
            { .parameterId = endValue, .cases = topWhileAssigned },
        };
        // Reads the same endValue parameter as the upper direction, but captions it Bottom instead
        // of Top.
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

        // Holds each table at five entries, so that adding or dropping an entry cannot shift the
        // types after it.
        static_assert (std::size (upperReadouts) == numJoystickParameterTypes && std::size (lowerReadouts) == numJoystickParameterTypes
                       && std::size (buttonReadouts) == numJoystickParameterTypes);

        constexpr BoxReadouts assignedBox (std::span<const BoxReadout> readouts)
        {
            // Switching on directionAssign serves the buttons too, because it equals buttonAssign.
            // Only these three boxes set dashPastReadouts; the wheel's box leaves it at its
            // default.
            return { .switchParameterId = directionAssign, .byParameterType = readouts, .dashPastReadouts = true };
        }

        constexpr BoxReadouts upperBox = assignedBox (upperReadouts);
        constexpr BoxReadouts lowerBox = assignedBox (lowerReadouts);
        constexpr BoxReadouts buttonBox = assignedBox (buttonReadouts);
    }
} // namespace dunmar

using namespace dunmar;

// The box tables are namespace-scope constants, so they exist for the whole program.
DunmarModWheelDisplayOperator::DunmarModWheelDisplayOperator() noexcept : ReadoutDisplayOperator (modWheelBox) {}

DunmarJoystickUpperDisplayOperator::DunmarJoystickUpperDisplayOperator() noexcept : ReadoutDisplayOperator (upperBox) {}

DunmarJoystickLowerDisplayOperator::DunmarJoystickLowerDisplayOperator() noexcept : ReadoutDisplayOperator (lowerBox) {}

DunmarButtonDisplayOperator::DunmarButtonDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}
