/*
 * Describes, as compile-time data, what each panel box prints for each parameter type, and binds
 * each description to a display operator. A box has a readout per parameter type, an optional
 * switch parameter (enable or assign type) and a flag for dashes past the readouts. Each readout
 * reads the parameter shown on the controller. Its cases, keyed by the switch's value, pick the
 * text, and "otherwise" covers switch values no case names. The common boxes have no switch, while
 * the knob, button and transport boxes use cases to print by enable or assignment.
 */
#include "models/q2030/gui/Q2030ParameterDisplayOperators.h"

#include "models/q2030/Q2030Layout.h"
#include "models/shared/KnobSliderReadouts.h"

#include <array>

namespace
{
    using namespace q2030;
    using namespace box_text;

    // Every readout reads the parameter the type shows on the controller:
    // "---" where the controller has none, before anything else.
    constexpr int shown = BoxReadout::shownParameter;

    // This single line labels an MMC assignment in both the assign and number readouts.
    constexpr const char* mmcLines[] { "MMC" };

    /** The same readout for every parameter type. */
    constexpr std::array<BoxReadout, numParameterTypes> everyType (BoxReadout readout)
    {
        // Every type starts with the same readout, and the lambdas below override single slots.
        std::array<BoxReadout, numParameterTypes> readouts {};
        readouts.fill (readout);
        return readouts;
    }

    //==============================================================================
    // The scene channel, counted from 1.
    constexpr auto commonReadouts = everyType ({ .parameterId = shown, .otherwise = value (nullptr, ValueForm::plusOne) });
    // With plusOne, raw 0 reads "1" and raw 15 reads "16".
    constexpr BoxReadouts commonBox { .byParameterType = commonReadouts, .dashPastReadouts = true };

    // The group and transport channel readouts show the value without the plusOne form the scene
    // channel uses.
    constexpr auto blockCommonReadouts = everyType ({ .parameterId = shown, .otherwise = value() });
    constexpr BoxReadouts blockCommonBox { .byParameterType = blockCommonReadouts, .dashPastReadouts = true };

    //==============================================================================
    // An enable the device does not know reads as disabled.
    constexpr auto knobSliderReadouts = knob_slider_readouts::make<numParameterTypes, knob> (showAssignType, showNumber, showLowerValue,
                                                                                             showUpperValue, lines (disabledLines));
    // Enable is the switch, and the shared knob/slider helper fills each slot. disabledLines
    // serves as the disabled text.
    constexpr BoxReadouts knobSliderBox { .switchParameterId = enable, .byParameterType = knobSliderReadouts, .dashPastReadouts = true };

    //==============================================================================
    // A button whose assign type the device does not know shows nothing for
    // what that decides.
    constexpr BoxCase buttonAssignTexts[] { when (noAssign, lines (notAssignedLines)), when (assignControlChange, lines (ccLines)),
                                            when (buttonAssignNote, lines (noteLines)) };
    // The number is a dash when unassigned, prefixed "CC#" for control change, and shown as a note
    // name for notes.
    constexpr BoxCase buttonNumberTexts[] { when (noAssign, dash), when (assignControlChange, value ("CC#")),
                                            when (buttonAssignNote, value ("Note", ValueForm::noteName)) };
    // Behaviour shows a dash when unassigned; the box's otherwise then prints the behaviour
    // itself.
    constexpr BoxCase unassignedDash[] { when (noAssign, dash) };
    // A note plays with a velocity of at least 1.
    constexpr BoxCase buttonOnTexts[] { when (noAssign, dash), when (assignControlChange, value ("On")),
                                        when (buttonAssignNote, value ("Vel", ValueForm::textFromOne)) };
    // These three name only control change and have no otherwise, unlike the assign, number and
    // on-value readouts.
    constexpr BoxCase offWhileControlChange[] { when (assignControlChange, value ("Off")) };
    constexpr BoxCase attackWhileControlChange[] { when (assignControlChange, value ("Atk")) };
    constexpr BoxCase releaseWhileControlChange[] { when (assignControlChange, value ("Rel")) };

    // The table is built in a constexpr lambda. Slots not overridden keep only the shown
    // parameter.
    constexpr auto buttonReadouts = [] {
        auto readouts = everyType ({ .parameterId = shown });
        readouts[showAssignType] = { .parameterId = shown, .cases = buttonAssignTexts, .otherwise = nothing };
        readouts[showNumber] = { .parameterId = shown, .cases = buttonNumberTexts, .otherwise = nothing };
        readouts[showBehaviour] = { .parameterId = shown, .cases = unassignedDash, .otherwise = behaviour };
        readouts[showOnValue] = { .parameterId = shown, .cases = buttonOnTexts, .otherwise = nothing };
        readouts[showOffValue] = { .parameterId = shown, .cases = offWhileControlChange };
        readouts[showAttackTime] = { .parameterId = shown, .cases = attackWhileControlChange };
        readouts[showReleaseTime] = { .parameterId = shown, .cases = releaseWhileControlChange };
        return readouts;
    }();
    // The button's assign value is the switch every case above is keyed on.
    constexpr BoxReadouts buttonBox { .switchParameterId = buttonAssign, .byParameterType = buttonReadouts, .dashPastReadouts = true };

    //==============================================================================
    constexpr BoxCase transportAssignTexts[] { when (noAssign, lines (notAssignedLines)), when (assignControlChange, lines (ccLines)),
                                               when (transportAssignMmc, lines (mmcLines)) };
    // An unassigned transport button has no number case and no otherwise.
    constexpr BoxCase transportNumberTexts[] { when (assignControlChange, value ("CC#")), when (transportAssignMmc, lines (mmcLines)) };
    constexpr BoxCase transportBehaviourTexts[] { when (assignControlChange, behaviour) };
    // The command shows as its item in the "MmcCommandShort" list, which is why the transport
    // operator needs the strings.
    constexpr BoxCase mmcCommandTexts[] { when (transportAssignMmc, { .kind = BoxText::Kind::listItem, .list = "MmcCommandShort" }) };

    constexpr auto transportReadouts = [] {
        auto readouts = everyType ({ .parameterId = shown });
        readouts[showAssignType] = { .parameterId = shown, .cases = transportAssignTexts, .otherwise = nothing };
        readouts[showNumber] = { .parameterId = shown, .cases = transportNumberTexts };
        readouts[showBehaviour] = { .parameterId = shown, .cases = transportBehaviourTexts };
        readouts[showMmcCommand] = { .parameterId = shown, .cases = mmcCommandTexts };
        return readouts;
    }();
    // The transport assign value keys every transport case.
    constexpr BoxReadouts transportBox { .switchParameterId = transportAssign, .byParameterType = transportReadouts, .dashPastReadouts = true };
}

Q2030CommonParameterDisplayOperator::Q2030CommonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (commonBox) {}

Q2030BlockCommonParameterDisplayOperator::Q2030BlockCommonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (blockCommonBox) {}

Q2030KnobSliderParameterDisplayOperator::Q2030KnobSliderParameterDisplayOperator() noexcept : ReadoutDisplayOperator (knobSliderBox) {}

Q2030SWParameterDisplayOperator::Q2030SWParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}

// The strings are used to look up list items such as the MMC command names.
Q2030TransportParameterDisplayOperator::Q2030TransportParameterDisplayOperator (const StringTable* stringsToUse) noexcept
    : ReadoutDisplayOperator (transportBox, stringsToUse)
{
}
