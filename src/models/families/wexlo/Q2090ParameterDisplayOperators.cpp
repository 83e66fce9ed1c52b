/*
 * Describes, in constexpr tables, what each controller's box prints for each parameter type, and
 * hands one table per controller to a ReadoutDisplayOperator. A table has one row per parameter
 * type. Each row holds cases keyed on the value of the controller's assign parameter, so the
 * assign stored in the scene decides whether the row prints a value, fixed lines, a dash or
 * nothing. switchedBy bundles a table with the assign id it switches on, and a static_assert keeps
 * every table at numParameterTypes rows. The Model operator is the only one that reads the scene
 * itself.
 */
#include "models/families/wexlo/Q2090ParameterDisplayOperators.h"

#include "core/data/Data.h"
#include "core/roles/SceneDataAccessor.h"
#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;
    using namespace box_text;

    // Rows that print a stored number use shown as their parameter id. The assign rows print only
    // fixed lines and leave parameterId unset.
    constexpr int shown = BoxReadout::shownParameter;
    // Captioned "Note", with the value printed as a note name instead of a number. The pad,
    // button, transport and pedal number rows use it for their note assign.
    constexpr BoxText noteName = value ("Note", ValueForm::noteName);

    // Builds one case for a span of assign values from from to to. padBehaviour, for instance,
    // spans Note to Control Change, so both of those assigns print the behaviour.
    constexpr BoxCase between (int from, int to, BoxText text) { return { from, to, text }; }

    // Every box here is built through this helper, so each one gets dashPastReadouts and switches
    // its rows on the single parameter id passed in. channelBox passes noSwitch instead of an id.
    constexpr BoxReadouts switchedBy (int assignId, std::span<const BoxReadout> readouts)
    {
        return { .switchParameterId = assignId, .byParameterType = readouts, .dashPastReadouts = true };
    }

    // Lines of the assign types.
    constexpr const char* afterTouchLines[] { "After", "Touch" };
    constexpr const char* programLines[] { "Prog" };
    constexpr const char* dawLines[] { "DAW" };
    constexpr const char* damperLines[] { "Damper" };

    // Used by rows that only mean something while the controller is assigned. At No Assign they
    // print a dash; at any other assign the row's own otherwise text applies. For example, the
    // wheel's Lower row prints "---" at No Assign and the Lower value at CC or After Touch.
    constexpr BoxCase unassignedDash[] { when (assign::none, dash) };

    // The keyboard and the chord scale: their channel only.
    constexpr BoxReadout channelReadouts[] { { .parameterId = shown, .otherwise = value() }, {}, {}, {}, {}, {} };

    // The wheel, switched by its assign (p0).
    constexpr BoxCase wheelAssigns[] { when (assign::none, lines (notAssignedLines)), when (assign::wheelControlChange, lines (ccLines)),
                                       when (assign::wheelAfterTouch, lines (afterTouchLines)) };
    // This has no otherwise, so the wheel's number row matches only while the wheel sends control
    // changes; at After Touch no case applies.
    constexpr BoxCase wheelCcNumber[] { when (assign::wheelControlChange, value ("CC#")) };
    // Rows follow the parameter types in order: channel, assign, behaviour, number, then the two
    // range ends. The wheel leaves its channel and behaviour rows empty.
    constexpr BoxReadout wheelReadouts[] {
        {},
        { .cases = wheelAssigns, .otherwise = nothing },
        {},
        { .parameterId = shown, .cases = wheelCcNumber },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("Lower") },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("Upper") },
    };

    // Controls that send nothing or control changes: the touch pad's touch,
    // the touch scale, the expression pedal (its off and on value, the
    // touch scale's lower and upper).
    constexpr BoxCase ccAssigns[] { when (assign::none, lines (notAssignedLines)), when (assign::controlChange, lines (ccLines)) };
    // Unlike ccNumberOnly, this prints a dash at No Assign instead of leaving the row unmatched.
    constexpr BoxCase ccNumberWhileAssigned[] { when (assign::none, dash), when (assign::controlChange, value ("CC#")) };

    // Rows 4 and 5 carry the touch's Off and On values instead of a range. The channel row has no
    // cases, so it prints at every assign.
    constexpr BoxReadout touchPadReadouts[] {
        { .parameterId = shown, .otherwise = value() },
        { .cases = ccAssigns, .otherwise = nothing },
        {},
        { .parameterId = shown, .cases = ccNumberWhileAssigned, .otherwise = nothing },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("Off") },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("On") },
    };

    // The box is switched by the Y axis's assign, so the channel prints even at No Assign while
    // the Lower and Upper rows dash.
    constexpr BoxReadout touchScaleReadouts[] {
        { .parameterId = shown, .otherwise = value() },
        { .cases = ccAssigns, .otherwise = nothing },
        {},
        { .parameterId = shown, .cases = ccNumberWhileAssigned, .otherwise = nothing },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("Lower") },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("Upper") },
    };

    constexpr BoxCase ccNumberOnly[] { when (assign::controlChange, value ("CC#")) };
    constexpr BoxCase offOnlyForCc[] { when (assign::controlChange, value ("Off")) };
    // At No Assign the expression pedal's channel and On rows dash. The Off row has no dash case,
    // so it matches nothing, and the number row matches only at CC.
    constexpr BoxReadout expressionReadouts[] {
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value() },
        { .cases = ccAssigns, .otherwise = nothing },
        {}, // no behaviour
        { .parameterId = shown, .cases = ccNumberOnly },
        { .parameterId = shown, .cases = offOnlyForCc },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("On") },
    };

    // The pads, switched by their assign (p1).
    constexpr BoxCase padAssigns[] { when (assign::none, lines (notAssignedLines)), when (assign::padNote, lines (noteLines)),
                                     when (assign::padControlChange, lines (ccLines)), when (assign::padProgramChange, lines (programLines)) };
    constexpr BoxCase padBehaviour[] { between (assign::padNote, assign::padControlChange, value()) };
    // The number row's caption follows the assign. Note prints a note name, CC prints "CC#",
    // Program Change prints "PC#", and No Assign prints a dash.
    constexpr BoxCase padNumber[] { when (assign::none, dash), when (assign::padNote, noteName), when (assign::padControlChange, value ("CC#")),
                                    when (assign::padProgramChange, value ("PC#")) };
    // Pads fill only the first four rows; rows 4 and 5 stay empty.
    constexpr BoxReadout padReadouts[] {
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value() },
        { .cases = padAssigns, .otherwise = nothing },
        { .parameterId = shown, .cases = padBehaviour },
        { .parameterId = shown, .cases = padNumber, .otherwise = nothing },
        {},
        {},
    };

    // Knobs and sliders: a knob's ends are its left and right.
    constexpr CaptionOfType leftOnKnobs[] { { knob, "Left" } };
    constexpr CaptionOfType rightOnKnobs[] { { knob, "Right" } };
    // The CC case picks its caption by controller type: "Left" for a knob through leftOnKnobs,
    // "Lower" otherwise. The upper row does the same with "Right" through rightOnKnobs.
    constexpr BoxCase knobLower[] { when (assign::none, dash),
                                    when (assign::controlChange, { .kind = BoxText::Kind::value, .caption = "Lower", .captionsOfTypes = leftOnKnobs }) };
    constexpr BoxReadout knobReadouts[] {
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value() },
        { .cases = ccAssigns, .otherwise = nothing },
        {},
        { .parameterId = shown, .cases = ccNumberWhileAssigned, .otherwise = nothing },
        { .parameterId = shown, .cases = knobLower, .otherwise = nothing },
        { .parameterId = shown,
          .cases = unassignedDash,
          .otherwise = { .kind = BoxText::Kind::value, .caption = "Upper", .captionsOfTypes = rightOnKnobs } },
    };

    // The Solo, Mute and Rec buttons.
    constexpr BoxCase buttonAssigns[] { when (assign::none, lines (notAssignedLines)), when (assign::buttonControlChange, lines (ccLines)),
                                        when (assign::buttonNote, lines (noteLines)) };
    constexpr BoxCase buttonNumber[] { when (assign::none, dash), when (assign::buttonControlChange, value ("CC#")),
                                       when (assign::buttonNote, noteName) };
    constexpr BoxCase buttonOff[] { when (assign::buttonControlChange, value ("Off")) };
    // Unlike the transport buttons, the behaviour row here prints at every assign except No
    // Assign, which dashes.
    constexpr BoxReadout buttonReadouts[] {
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value() },
        { .cases = buttonAssigns, .otherwise = nothing },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value() },
        { .parameterId = shown, .cases = buttonNumber, .otherwise = nothing },
        { .parameterId = shown, .cases = buttonOff },
        { .parameterId = shown, .cases = unassignedDash, .otherwise = value ("On") },
    };

    // The transport buttons: a CC or a note, or a DAW function, which shows
    // nothing more.
    constexpr BoxCase transportAssigns[] { when (assign::none, lines (notAssignedLines)), when (assign::transportControlChange, lines (ccLines)),
                                           when (assign::transportNote, lines (noteLines)), when (assign::transportDaw, lines (dawLines)) };
    // Spans CC through Note, so the channel, behaviour and On rows print within that span. The DAW
    // assign is left with only its assign lines.
    constexpr BoxCase transportPlays[] { between (assign::transportControlChange, assign::transportNote, value()) };
    constexpr BoxCase transportNumber[] { when (assign::transportControlChange, value ("CC#")), when (assign::transportNote, noteName) };
    constexpr BoxCase transportOff[] { when (assign::transportControlChange, value ("Off")) };
    constexpr BoxCase transportOn[] { between (assign::transportControlChange, assign::transportNote, value ("On")) };
    constexpr BoxReadout transportReadouts[] {
        { .parameterId = shown, .cases = transportPlays },
        { .cases = transportAssigns, .otherwise = nothing },
        { .parameterId = shown, .cases = transportPlays },
        { .parameterId = shown, .cases = transportNumber },
        { .parameterId = shown, .cases = transportOff },
        { .parameterId = shown, .cases = transportOn },
    };

    // The switch pedal: the transport buttons' rows, one assign further on.
    constexpr BoxCase pedalAssigns[] { when (assign::none, lines (notAssignedLines)), when (assign::pedalDamper, lines (damperLines)),
                                       when (assign::pedalControlChange, lines (ccLines)), when (assign::pedalNote, lines (noteLines)),
                                       when (assign::pedalDaw, lines (dawLines)) };
    // The same span shifted by one assign, because Damper sits before CC among the pedal's
    // assigns. Damper and DAW, like No Assign, fall outside it.
    constexpr BoxCase pedalPlays[] { between (assign::pedalControlChange, assign::pedalNote, value()) };
    constexpr BoxCase pedalNumber[] { when (assign::pedalControlChange, value ("CC#")), when (assign::pedalNote, noteName) };
    constexpr BoxCase pedalOff[] { when (assign::pedalControlChange, value ("Off")) };
    constexpr BoxCase pedalOn[] { between (assign::pedalControlChange, assign::pedalNote, value ("On")) };
    constexpr BoxReadout pedalReadouts[] {
        { .parameterId = shown, .cases = pedalPlays },
        { .cases = pedalAssigns, .otherwise = nothing },
        { .parameterId = shown, .cases = pedalPlays },
        { .parameterId = shown, .cases = pedalNumber },
        { .parameterId = shown, .cases = pedalOff },
        { .parameterId = shown, .cases = pedalOn },
    };

    // Rows are taken by parameter type, so each table needs exactly one row per type. A table
    // shortened or lengthened without matching numParameterTypes fails to compile here.
    static_assert (std::size (wheelReadouts) == numParameterTypes && std::size (padReadouts) == numParameterTypes
                   && std::size (knobReadouts) == numParameterTypes && std::size (buttonReadouts) == numParameterTypes
                   && std::size (transportReadouts) == numParameterTypes && std::size (pedalReadouts) == numParameterTypes
                   && std::size (touchPadReadouts) == numParameterTypes && std::size (touchScaleReadouts) == numParameterTypes
                   && std::size (expressionReadouts) == numParameterTypes && std::size (channelReadouts) == numParameterTypes);

    // There is no assign to switch on, so the channel row prints whatever the scene holds.
    constexpr BoxReadouts channelBox = switchedBy (BoxReadouts::noSwitch, channelReadouts);
    constexpr BoxReadouts wheelBox = switchedBy (wheelId::assign, wheelReadouts);
    constexpr BoxReadouts touchPadBox = switchedBy (touchPadId::touchAssign, touchPadReadouts);
    constexpr BoxReadouts touchScaleBox = switchedBy (touchScaleId::yAssign, touchScaleReadouts);
    constexpr BoxReadouts padsBox = switchedBy (padId::assign, padReadouts);
    constexpr BoxReadouts knobBox = switchedBy (knobId::assign, knobReadouts);
    constexpr BoxReadouts buttonBox = switchedBy (buttonId::assign, buttonReadouts);
    constexpr BoxReadouts transportBox = switchedBy (transportId::assign, transportReadouts);
    // The pedal switches on the same assign id as the transport buttons. Only its table, with the
    // extra Damper value, differs.
    constexpr BoxReadouts pedalBox = switchedBy (transportId::assign, pedalReadouts);
    constexpr BoxReadouts expressionBox = switchedBy (expressionId::assign, expressionReadouts);
}

// Ignores the parameter type and the target, so every type gets the same lines. The family name is
// added before the scene check, so it appears even without a scene or an accessor.
void Q2090ModelParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int, ParameterInformation*, DeviceEnvironment* environment)
{
    lines.add ("wexlo");

    auto* scene = getCurrentSceneData (environment);
    auto* accessor = getSceneDataAccessor (environment);
    if (scene == nullptr || accessor == nullptr)
        return;

    // Reads the single model value from the scene. Any value other than keys25 or keys49 adds no
    // second line, leaving only "wexlo".
    switch (accessor->getValue (scene, model, 0, 0))
    {
        case keys25: lines.add ("25"); break;
        case keys49: lines.add ("49"); break;
        default: break;
    }
}

// Each constructor only binds its table. The chord scale operator inherits this constructor, so it
// prints channelBox too.
Q2090KeyboardParameterDisplayOperator::Q2090KeyboardParameterDisplayOperator() noexcept : ReadoutDisplayOperator (channelBox) {}
Q2090ModParameterDisplayOperator::Q2090ModParameterDisplayOperator() noexcept : ReadoutDisplayOperator (wheelBox) {}
Q2090TouchPadParameterDisplayOperator::Q2090TouchPadParameterDisplayOperator() noexcept : ReadoutDisplayOperator (touchPadBox) {}
Q2090TouchScaleParameterDisplayOperator::Q2090TouchScaleParameterDisplayOperator() noexcept : ReadoutDisplayOperator (touchScaleBox) {}
Q2090TriggerPadsParameterDisplayOperator::Q2090TriggerPadsParameterDisplayOperator() noexcept : ReadoutDisplayOperator (padsBox) {}
Q2090KnobSliderParameterDisplayOperator::Q2090KnobSliderParameterDisplayOperator() noexcept : ReadoutDisplayOperator (knobBox) {}
Q2090TrackButtonParameterDisplayOperator::Q2090TrackButtonParameterDisplayOperator() noexcept : ReadoutDisplayOperator (buttonBox) {}
Q2090TransportParameterDisplayOperator::Q2090TransportParameterDisplayOperator() noexcept : ReadoutDisplayOperator (transportBox) {}
Q2090SwPedalParameterDisplayOperator::Q2090SwPedalParameterDisplayOperator() noexcept : ReadoutDisplayOperator (pedalBox) {}
Q2090ExpPedalParameterDisplayOperator::Q2090ExpPedalParameterDisplayOperator() noexcept : ReadoutDisplayOperator (expressionBox) {}
