#include "models/q2050/gui/Q2050ParameterDisplayOperators.h"

namespace
{
    using namespace q2050;
    using Kind = BoxReadout::Kind;

    // A speed the names do not cover reads as "Fast".
    constexpr BoxReadout speedOf (int parameterId)
    {
        return { .kind = Kind::valueName, .parameterId = parameterId, .valueNames = speedNames, .otherValueName = "Fast" };
    }

    constexpr const char* enabledLines[] { "Enable" };
    constexpr const char* disabledLines[] { "Disable" };
    constexpr const char* momentaryOnly[] { "Momt" }; // every other behaviour toggles

    constexpr BoxReadout buttonReadouts[] {
        { .kind = Kind::dash }, // the enable: shown by the switch lines
        { .kind = Kind::valueName, .parameterId = buttonBehaviour, .valueNames = momentaryOnly, .otherValueName = "Tgl" },
        { .kind = Kind::captionAndValue, .parameterId = ccNumber, .caption = "CC" },
        { .kind = Kind::captionAndValue, .parameterId = onValue, .caption = "On" },
        { .kind = Kind::captionAndValue, .parameterId = offValue, .caption = "Off" },
        speedOf (switchSpeed),
    };

    constexpr BoxReadout pitchReadouts[] {
        { .kind = Kind::dash },
        { .kind = Kind::dash },
        { .kind = Kind::dash },
        { .kind = Kind::dash },
        { .kind = Kind::dash },
        speedOf (pitchBendResponse),
    };

    static_assert (std::size (buttonReadouts) == numParameterTypes && std::size (pitchReadouts) == numParameterTypes);

    constexpr BoxReadouts buttonBox { .switchParameterId = assignType,
                                      .switchOnValue = assignedToControlChange,
                                      .switchParameterType = buttonEnableType,
                                      .switchOnLines = enabledLines,
                                      .switchOffLines = disabledLines,
                                      .byParameterType = buttonReadouts };

    constexpr BoxReadouts pitchBox { .byParameterType = pitchReadouts };
}

Q2050PitchParameterDisplayOperator::Q2050PitchParameterDisplayOperator() noexcept : ReadoutDisplayOperator (pitchBox) {}

Q2050CcKeysParameterDisplayOperator::Q2050CcKeysParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}
