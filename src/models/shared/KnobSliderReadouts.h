#pragma once

#include "models/kit/ReadoutDisplayOperator.h"

#include <array>

/**
    The boxes of the knobs and sliders that an enable switches on (the
    Q2030's and Q2070's), as read-out tables: the enable shows "Enable" or
    "Disable" (and a model's own text for any other value); while enabled
    the CC number after "CC#" and the two end values after "Lower" and
    "Upper" ("Left" and "Right" on a knob). Every readout reads the
    parameter its type shows on the controller, "---" where there is none,
    and "---" while the control is disabled.
*/
namespace knob_slider_readouts
{
    template <int knobType>
    inline constexpr CaptionOfType lowerOnKnob[] { { knobType, "Left" } };

    template <int knobType>
    inline constexpr CaptionOfType upperOnKnob[] { { knobType, "Right" } };

    inline constexpr BoxCase enableTexts[] { box_text::when (0, box_text::lines (box_text::disabledLines)),
                                             box_text::when (1, box_text::lines (box_text::enabledLines)) };
    inline constexpr BoxCase disabledDash[] { box_text::when (0, box_text::dash) };

    /** A readout for each of the model's `numTypes` parameter types, of a
        knob of controller type `knobType`, at the types that show the
        enable, the number and the two values; `otherEnable` is what the
        enable's type shows for a value other than 0 and 1. */
    template <size_t numTypes, int knobType>
    constexpr std::array<BoxReadout, numTypes> make (int showEnable, int showNumber, int showLower, int showUpper, BoxText otherEnable)
    {
        constexpr int shown = BoxReadout::shownParameter;
        std::array<BoxReadout, numTypes> readouts {};
        readouts.fill ({ .parameterId = shown });
        readouts[(size_t) showEnable] = { .parameterId = shown, .cases = enableTexts, .otherwise = otherEnable };
        readouts[(size_t) showNumber] = { .parameterId = shown, .cases = disabledDash, .otherwise = box_text::value ("CC#") };
        readouts[(size_t) showLower] = { .parameterId = shown,
                                         .cases = disabledDash,
                                         .otherwise = { .kind = BoxText::Kind::value, .caption = "Lower", .captionsOfTypes = lowerOnKnob<knobType> } };
        readouts[(size_t) showUpper] = { .parameterId = shown,
                                         .cases = disabledDash,
                                         .otherwise = { .kind = BoxText::Kind::value, .caption = "Upper", .captionsOfTypes = upperOnKnob<knobType> } };
        return readouts;
    }
}
