/*
 * Describes, as constant tables, what the Pitch and button boxes print for each parameter type,
 * and hands those tables to ReadoutDisplayOperator.
 */
#include "models/q2050/gui/Q2050ParameterDisplayOperators.h"

namespace
{
    using namespace q2050;
    using namespace box_text;

    // A speed the names do not cover reads as "Fast".
    constexpr BoxText speed = named (speedNames, "Fast");

    // Each button row applies its text only while the button is assigned. A row with no otherwise
    // text falls back to "---".
    constexpr BoxCase assigned (BoxText text) { return when (assignedToControlChange, text); }

    constexpr BoxCase enableLinesWhileAssigned[] { assigned (lines (enabledLines)) };
    constexpr BoxCase behaviourWhileAssigned[] { assigned (behaviour) };
    constexpr BoxCase ccWhileAssigned[] { assigned (value ("CC")) };
    constexpr BoxCase onWhileAssigned[] { assigned (value ("On")) };
    constexpr BoxCase offWhileAssigned[] { assigned (value ("Off")) };
    constexpr BoxCase speedWhileAssigned[] { assigned (speed) };

    // Indexed by parameter type. The first entry has no parameter and prints either the enabled or
    // the disabled lines, so a button box always says whether its button is on.
    constexpr BoxReadout buttonReadouts[] {
        { .cases = enableLinesWhileAssigned, .otherwise = lines (disabledLines) },
        { .parameterId = buttonBehaviour, .cases = behaviourWhileAssigned },
        { .parameterId = ccNumber, .cases = ccWhileAssigned },
        { .parameterId = onValue, .cases = onWhileAssigned },
        { .parameterId = offValue, .cases = offWhileAssigned },
        { .parameterId = switchSpeed, .cases = speedWhileAssigned },
    };

    // Only the sixth parameter type reads a value; the five empty entries leave the others to
    // "---".
    constexpr BoxReadout pitchReadouts[] {
        {},
        {},
        {},
        {},
        {},
        { .parameterId = pitchBendResponse, .otherwise = speed },
    };

    // Adding a parameter type without a matching row in both tables stops the build.
    static_assert (std::size (buttonReadouts) == numParameterTypes && std::size (pitchReadouts) == numParameterTypes);

    constexpr BoxReadouts buttonBox { .switchParameterId = assignType, .byParameterType = buttonReadouts };
    constexpr BoxReadouts pitchBox { .byParameterType = pitchReadouts };
}

Q2050PitchParameterDisplayOperator::Q2050PitchParameterDisplayOperator() noexcept : ReadoutDisplayOperator (pitchBox) {}

Q2050CcKeysParameterDisplayOperator::Q2050CcKeysParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}
