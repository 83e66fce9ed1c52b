#include "models/q2080/gui/Q2080ParameterDisplayOperators.h"

#include "core/data/Data.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"

namespace
{
    using namespace Q2080;

    using Readout = Q2080AssignedControlDisplayOperator::Readout;
    using Kind = Readout::Kind;

    constexpr Readout dash {};
    constexpr Readout ccNumberReadout { Kind::captionAndValue, "CC", directionCcNumber };
    constexpr Readout centreReadout { Kind::captionAndValue, "Center", centerValue };

    static_assert ((int) directionCcNumber == (int) buttonCcNumber);

    using Readouts = Q2080AssignedControlDisplayOperator::Readouts;

    // By parameter type: assign (shown apart), CC number, behaviour, off or centre, on or end.
    // clang-format off
    constexpr Readouts upperReadouts { dash, ccNumberReadout, dash, centreReadout,
                                       { Kind::captionAndValue, "Top", endValue } };
    constexpr Readouts lowerReadouts { dash, ccNumberReadout, dash, centreReadout,
                                       { Kind::captionAndValue, "Bottom", endValue } };
    constexpr Readouts buttonReadouts { dash, ccNumberReadout,
                                        { Kind::behaviour, nullptr, buttonBehaviour },
                                        { Kind::captionAndValue, "Off", offValue },
                                        { Kind::captionAndValue, "On", onValue } };
    // clang-format on
}

void Q2080AssignedControlDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                           ParameterInformation* target, DeviceEnvironment* environment)
{
    auto* scene = getCurrentSceneData (environment);
    auto* accessor = getSceneDataAccessor (environment);
    if (scene == nullptr || accessor == nullptr || target == nullptr)
        return;

    const auto type = target->controllerType;
    const auto index = target->controllerIndex;
    static_assert ((int) directionAssign == (int) buttonAssign);
    const bool assigned = accessor->getValue (scene, type, index, directionAssign) == assignedToControlChange;

    if (parameterType == assignTypeShown)
    {
        if (assigned)
            lines.add ("CC");
        else
            lines.addArray ({ "No", "Assign" });
        return;
    }

    if (! assigned || parameterType < 0 || parameterType >= numParameterTypes)
    {
        lines.add ("---");
        return;
    }

    const auto& readout = readouts[(size_t) parameterType];
    switch (readout.kind)
    {
        case Kind::dash:
            lines.add ("---");
            break;
        case Kind::captionAndValue:
            lines.addArray ({ readout.caption, accessor->getCurrentValueText (scene, type, index, readout.parameterId) });
            break;
        case Kind::behaviour:
            lines.add (accessor->getValue (scene, type, index, readout.parameterId) == 0 ? "Momt" : "Tgl");
            break;
    }
}

Q2080JoystickUpperParameterDisplayOperator::Q2080JoystickUpperParameterDisplayOperator() noexcept
    : Q2080AssignedControlDisplayOperator (upperReadouts)
{
}

Q2080JoystickLowerParameterDisplayOperator::Q2080JoystickLowerParameterDisplayOperator() noexcept
    : Q2080AssignedControlDisplayOperator (lowerReadouts)
{
}

Q2080JoystickButtonParameterDisplayOperator::Q2080JoystickButtonParameterDisplayOperator() noexcept
    : Q2080AssignedControlDisplayOperator (buttonReadouts)
{
}
