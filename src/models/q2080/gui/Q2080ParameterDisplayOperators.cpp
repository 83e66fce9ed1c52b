#include "models/q2080/gui/Q2080ParameterDisplayOperators.h"

namespace
{
    using namespace q2080;
    using Kind = BoxReadout::Kind;

    constexpr const char* assignedLines[] { "CC" };
    constexpr const char* notAssignedLines[] { "No", "Assign" };
    constexpr const char* momentaryOnly[] { "Momt" }; // every other behaviour toggles

    static_assert ((int) directionAssign == (int) buttonAssign && (int) directionCcNumber == (int) buttonCcNumber);

    constexpr BoxReadout dash { .kind = Kind::dash };
    constexpr BoxReadout ccNumberReadout { .kind = Kind::captionAndValue, .parameterId = directionCcNumber, .caption = "CC" };
    constexpr BoxReadout centreReadout { .kind = Kind::captionAndValue, .parameterId = centerValue, .caption = "Center" };

    // By parameter type: assign (shown by the switch lines), CC number,
    // behaviour, off or centre, on or end.
    constexpr BoxReadout upperReadouts[] {
        dash,
        ccNumberReadout,
        dash,
        centreReadout,
        { .kind = Kind::captionAndValue, .parameterId = endValue, .caption = "Top" },
    };
    constexpr BoxReadout lowerReadouts[] {
        dash,
        ccNumberReadout,
        dash,
        centreReadout,
        { .kind = Kind::captionAndValue, .parameterId = endValue, .caption = "Bottom" },
    };
    constexpr BoxReadout buttonReadouts[] {
        dash,
        ccNumberReadout,
        { .kind = Kind::valueName, .parameterId = buttonBehaviour, .valueNames = momentaryOnly, .otherValueName = "Tgl" },
        { .kind = Kind::captionAndValue, .parameterId = offValue, .caption = "Off" },
        { .kind = Kind::captionAndValue, .parameterId = onValue, .caption = "On" },
    };

    static_assert (std::size (upperReadouts) == numParameterTypes && std::size (lowerReadouts) == numParameterTypes
                   && std::size (buttonReadouts) == numParameterTypes);

    constexpr BoxReadouts assignedBox (std::span<const BoxReadout> readouts)
    {
        return { .switchParameterId = directionAssign,
                 .switchOnValue = assignedToControlChange,
                 .switchParameterType = showAssignType,
                 .switchOnLines = assignedLines,
                 .switchOffLines = notAssignedLines,
                 .byParameterType = readouts,
                 .dashPastReadouts = true };
    }

    constexpr BoxReadouts upperBox = assignedBox (upperReadouts);
    constexpr BoxReadouts lowerBox = assignedBox (lowerReadouts);
    constexpr BoxReadouts buttonBox = assignedBox (buttonReadouts);
}

Q2080JoystickUpperParameterDisplayOperator::Q2080JoystickUpperParameterDisplayOperator() noexcept : ReadoutDisplayOperator (upperBox) {}

Q2080JoystickLowerParameterDisplayOperator::Q2080JoystickLowerParameterDisplayOperator() noexcept : ReadoutDisplayOperator (lowerBox) {}

Q2080JoystickButtonParameterDisplayOperator::Q2080JoystickButtonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}
