/*
 * Describes each panel box's readouts as compile-time tables. byParameterType is indexed by the
 * parameter type the panel shows. Cases are tested against the value of switchParameterId, and the
 * first matching when supplies the text, with otherwise used when none matches. The static_asserts
 * keep every table as long as numParameterTypes. Each operator class only passes one table to
 * ReadoutDisplayOperator.
 */
#include "models/q2020/gui/Q2020ParameterDisplayOperators.h"

#include "models/q2020/Q2020Layout.h"

namespace
{
    using namespace q2020;
    using namespace box_text;

    constexpr int shown = BoxReadout::shownParameter;

    constexpr const char* pitchLines[] { "Pitch" };
    constexpr const char* normalOnly[] { "Normal" }; // every other polarity is reversed

    // Shows a dash while the switch parameter holds noAssign.
    constexpr BoxCase unassignedDash[] { when (noAssign, dash) };

    //==============================================================================
    constexpr BoxReadouts commonBox { .dashPastReadouts = true };

    //==============================================================================
    constexpr BoxCase axisAssignTexts[] { when (assignControlChange, lines (ccLines)), when (axisAssignPitchBend, lines (pitchLines)) };
    constexpr BoxCase axisNumberTexts[] { when (assignControlChange, value ("CC")) };

    // Entry 1 is the assign type, entry 2 is the CC number and the last entry is the polarity.
    // Every other parameter type has an empty readout.
    constexpr BoxReadout axisReadouts[] {
        {},
        { .cases = axisAssignTexts, .otherwise = lines (notAssignedLines) },
        { .parameterId = shown, .cases = axisNumberTexts },
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        { .parameterId = shown, .cases = unassignedDash, .otherwise = named (normalOnly, "Rev") },
    };
    static_assert (std::size (axisReadouts) == numParameterTypes);

    // Axis cases test the axis's assign type.
    constexpr BoxReadouts axisBox { .switchParameterId = axisAssignType, .byParameterType = axisReadouts, .dashPastReadouts = true };

    //==============================================================================
    constexpr BoxReadout whileTouchEnabled (const BoxCase (&cases)[1]) { return { .parameterId = shown, .cases = cases }; }

    constexpr BoxCase touchNumber[] { when (1, value ("CC#")) };
    constexpr BoxCase touchOff[] { when (1, value ("Off")) };
    constexpr BoxCase touchOn[] { when (1, value ("On")) };
    constexpr BoxCase touchAttack[] { when (1, value ("Atk")) };
    constexpr BoxCase touchRelease[] { when (1, value ("Rel")) };

    // The first two types show their value whatever the touch switch holds; the touch message
    // entries need touchEnable to be 1.
    constexpr BoxReadout xyCommonReadouts[] {
        { .parameterId = shown, .otherwise = value() },
        { .parameterId = shown, .otherwise = value() },
        whileTouchEnabled (touchNumber),
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        whileTouchEnabled (touchOff),
        whileTouchEnabled (touchOn),
        {},
        whileTouchEnabled (touchAttack),
        whileTouchEnabled (touchRelease),
        {},
    };
    static_assert (std::size (xyCommonReadouts) == numParameterTypes);

    constexpr BoxReadouts xyCommonBox { .switchParameterId = touchEnable, .byParameterType = xyCommonReadouts, .dashPastReadouts = true };

    //==============================================================================
    constexpr BoxCase padAssignTexts[] { when (assignControlChange, lines (ccLines)), when (padAssignNote, lines (noteLines)) };
    // Works on a copy and sets dashFrom to numberNotUsed, for the "---" that the header gives for
    // an unused number.
    constexpr BoxText notUsedAsDash (BoxText text)
    {
        text.dashFrom = numberNotUsed;
        return text;
    }

    // No assign gives a dash and note gives a note name. Control change matches neither case, so
    // it falls to padNumber's "CC#" otherwise.
    constexpr BoxCase padNumberTexts[] { when (noAssign, dash), when (padAssignNote, notUsedAsDash (value ("Note", ValueForm::noteName))) };
    constexpr BoxCase padOff[] { when (assignControlChange, value ("Off")) };
    constexpr BoxCase padOn[] { when (assignControlChange, value ("On")) };
    constexpr BoxCase padRollFlam[] { when (padAssignNote, value()) };

    /** A number: "---" while the pad sends nothing or the number is not used. */
    constexpr BoxReadout padNumber { .parameterId = shown, .cases = padNumberTexts, .otherwise = notUsedAsDash (value ("CC#")) };

    // Entry 0 is the channel, 1 the assign type, 2 to 9 the eight numbers, 10 the behaviour, 11
    // and 12 the off and on values, and 13 roll/flam.
    constexpr BoxReadout padReadouts[] {
        { .parameterId = padMidiChannel, .cases = unassignedDash, .otherwise = value() },
        { .cases = padAssignTexts, .otherwise = lines (notAssignedLines) },
        padNumber,
        padNumber,
        padNumber,
        padNumber,
        padNumber,
        padNumber,
        padNumber,
        padNumber,
        { .parameterId = padBehaviour, .cases = unassignedDash, .otherwise = behaviour },
        { .parameterId = padOffValue, .cases = padOff },
        { .parameterId = padOnValue, .cases = padOn },
        { .parameterId = rollFlamEnable, .cases = padRollFlam },
        {},
        {},
        {},
    };
    static_assert (std::size (padReadouts) == numParameterTypes);
    // Ties the eight padNumber entries to the layout: the numbers must end exactly where the
    // behaviour entry begins.
    static_assert (showFirstNumber + numNumbers == showPadBehaviour);

    constexpr BoxReadouts padBox { .switchParameterId = padAssignType, .byParameterType = padReadouts, .dashPastReadouts = true };
}

Q2020CommonParameterDisplayOperator::Q2020CommonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (commonBox) {}

Q2020XyPadParameterDisplayOperator::Q2020XyPadParameterDisplayOperator() noexcept : ReadoutDisplayOperator (axisBox) {}

Q2020XyCommonParameterDisplayOperator::Q2020XyCommonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (xyCommonBox) {}

Q2020TriggerPadsParameterDisplayOperator::Q2020TriggerPadsParameterDisplayOperator() noexcept : ReadoutDisplayOperator (padBox) {}
