/*
 * Builds constant tables of what a key box shows for each parameter type and passes them to the
 * generic readout operator. Each row shows its text only while the key is assigned to control
 * changes. Otherwise only the assign row shows text, the not-assigned lines.
 */
#include "models/q2010/gui/Q2010ParameterDisplayOperators.h"

namespace
{
    using namespace q2010;
    using namespace box_text;

    // Wraps a text in the single case that applies while the key sends control changes.
    constexpr BoxCase assigned (BoxText text) { return when (assignedToControlChange, text); }

    constexpr BoxCase ccLinesWhileAssigned[] { assigned (lines (ccLines)) };
    constexpr BoxCase ccNumberWhileAssigned[] { assigned (value ("CC")) };
    constexpr BoxCase behaviourWhileAssigned[] { assigned (behaviour) };
    constexpr BoxCase offWhileAssigned[] { assigned (value ("Off")) };
    constexpr BoxCase onWhileAssigned[] { assigned (value ("On")) };

    // By parameter type: the key parameters, in their order.
    constexpr BoxReadout keyReadouts[] {
        { .cases = ccLinesWhileAssigned, .otherwise = lines (notAssignedLines) },
        { .parameterId = ccNumber, .cases = ccNumberWhileAssigned },
        { .parameterId = keyBehaviour, .cases = behaviourWhileAssigned },
        { .parameterId = offValue, .cases = offWhileAssigned },
        { .parameterId = onValue, .cases = onWhileAssigned },
    };
    // One readout per parameter type, so a new type does not compile until it gets a row.
    static_assert (std::size (keyReadouts) == numParameterTypes);

    // assignType is the parameter the cases test to decide whether a key is assigned.
    constexpr BoxReadouts keyBox { .switchParameterId = assignType, .byParameterType = keyReadouts };
}

Q2010CcKeysParameterDisplayOperator::Q2010CcKeysParameterDisplayOperator() noexcept : ReadoutDisplayOperator (keyBox) {}
