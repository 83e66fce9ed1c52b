/*
 * Describes the Mod Wheel box as data with one readout per parameter type, each keyed on the
 * wheelEnable switch, and hands that description to the generic readout operator.
 */
#include "models/q2040/gui/Q2040ParameterDisplayOperators.h"

namespace
{
    using namespace q2040;
    using namespace box_text;

    constexpr BoxCase enableLinesWhileEnabled[] { when (wheelEnabled, lines (enabledLines)) };
    constexpr BoxCase ccWhileEnabled[] { when (wheelEnabled, value ("CC")) };
    constexpr BoxCase lowerWhileEnabled[] { when (wheelEnabled, value ("Lower")) };
    constexpr BoxCase upperWhileEnabled[] { when (wheelEnabled, value ("Upper")) };

    // The entries follow parameter types 0 to 3, and only the first gives an otherwise case, the
    // disabled lines.
    constexpr BoxReadout modWheelReadouts[] {
        { .cases = enableLinesWhileEnabled, .otherwise = lines (disabledLines) },
        { .parameterId = ccNumber, .cases = ccWhileEnabled },
        { .parameterId = bottomValue, .cases = lowerWhileEnabled },
        { .parameterId = topValue, .cases = upperWhileEnabled },
    };
    // This keeps exactly one readout for each of the four parameter types.
    static_assert (std::size (modWheelReadouts) == numParameterTypes);

    constexpr BoxReadouts modWheelBox { .switchParameterId = wheelEnable, .byParameterType = modWheelReadouts };
}

Q2040ModWheelParameterDisplayOperator::Q2040ModWheelParameterDisplayOperator() noexcept : ReadoutDisplayOperator (modWheelBox) {}
