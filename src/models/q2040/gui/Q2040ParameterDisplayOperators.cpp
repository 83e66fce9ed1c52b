#include "models/q2040/gui/Q2040ParameterDisplayOperators.h"

namespace
{
    using namespace q2040;
    using Kind = BoxReadout::Kind;

    constexpr const char* enabledLines[] { "Enable" };
    constexpr const char* disabledLines[] { "Disable" };

    constexpr BoxReadout modWheelReadouts[] {
        { .kind = Kind::dash }, // the wheel enable: shown by the switch lines
        { .kind = Kind::captionAndValue, .parameterId = ccNumber, .caption = "CC" },
        { .kind = Kind::captionAndValue, .parameterId = bottomValue, .caption = "Lower" },
        { .kind = Kind::captionAndValue, .parameterId = topValue, .caption = "Upper" },
    };
    static_assert (std::size (modWheelReadouts) == numParameterTypes);

    constexpr BoxReadouts modWheelBox { .switchParameterId = wheelEnable,
                                        .switchOnValue = wheelEnabled,
                                        .switchParameterType = wheelEnable,
                                        .switchOnLines = enabledLines,
                                        .switchOffLines = disabledLines,
                                        .byParameterType = modWheelReadouts };
}

Q2040ModWheelParameterDisplayOperator::Q2040ModWheelParameterDisplayOperator() noexcept : ReadoutDisplayOperator (modWheelBox) {}
