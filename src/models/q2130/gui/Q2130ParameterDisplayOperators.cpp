/*
 * Describes the Assignable Switch box through a readout table indexed by parameter type; only the
 * CC number's type has a readout.
 */
#include "models/q2130/gui/Q2130ParameterDisplayOperators.h"

namespace
{
    using namespace q2130;

    // Slot 1 shows the switch's CC number, with "CC" as the fallback text; the empty slots are
    // left default.
    constexpr BoxReadout pedalReadouts[] {
        {},
        { .parameterId = pedalCcNumber, .otherwise = box_text::value ("CC") },
        {},
        {},
    };
    // The table needs one slot per parameter type the boxes show.
    static_assert (std::size (pedalReadouts) == numParameterTypes);

    constexpr BoxReadouts pedalBox { .byParameterType = pedalReadouts };
}

Q2130PedalParameterDisplayOperator::Q2130PedalParameterDisplayOperator() noexcept : ReadoutDisplayOperator (pedalBox) {}
