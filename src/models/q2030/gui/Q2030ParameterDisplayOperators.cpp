#include "models/q2030/gui/Q2030ParameterDisplayOperators.h"

#include "core/resources/StringTable.h"
#include "core/util/CoreUtilities.h"
#include "models/kit/BoxSceneView.h"
#include "models/q2030/Q2030Layout.h"

#include <optional>

namespace
{
    using namespace q2030;

    const juce::String dash ("---");

    const char* behaviourText (int value) { return value != 0 ? "Tgl" : "Momt"; }

    /** The parameter the type shows on the box's controller. Without a scene
        the box shows nothing; where the controller has no such parameter,
        "---" and nothing more. */
    std::optional<int> shownParameter (juce::StringArray& lines, const BoxSceneView& view, int parameterType)
    {
        if (! view.isValid())
            return std::nullopt;

        const auto found = view.parameterOf (parameterType);
        if (! found.has_value())
            lines.add (dash);
        return found;
    }
}

void Q2030CommonParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                           ParameterInformation* target, DeviceEnvironment* environment)
{
    // Only the MIDI channel has a parameter here; the scene channel is counted from 1.
    const BoxSceneView view (environment, target);
    if (const auto found = shownParameter (lines, view, parameterType))
        lines.add (juce::String (view.value (*found) + 1));
}

void Q2030BlockCommonParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                                ParameterInformation* target, DeviceEnvironment* environment)
{
    const BoxSceneView view (environment, target);
    if (const auto found = shownParameter (lines, view, parameterType))
        lines.add (view.valueText (*found));
}

void Q2030KnobSliderParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                               ParameterInformation* target, DeviceEnvironment* environment)
{
    const BoxSceneView view (environment, target);
    const auto found = shownParameter (lines, view, parameterType);
    if (! found.has_value())
        return;

    const int enabled = view.value (enable);
    const bool isKnob = target->controllerType == knob;

    const auto captioned = [&] (const char* caption) {
        if (enabled != 0)
            lines.addArray ({ caption, view.valueText (*found) });
        else
            lines.add (dash);
    };

    switch (parameterType)
    {
        case showAssignType: lines.add (enabled == 1 ? "Enable" : "Disable"); return;
        case showNumber: captioned ("CC#"); return;
        case showLowerValue: captioned (isKnob ? "Left" : "Lower"); return;
        case showUpperValue: captioned (isKnob ? "Right" : "Upper"); return;
        default: lines.add (dash); return;
    }
}

void Q2030SWParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                       ParameterInformation* target, DeviceEnvironment* environment)
{
    const BoxSceneView view (environment, target);
    const auto found = shownParameter (lines, view, parameterType);
    if (! found.has_value())
        return;

    const int assign = view.value (buttonAssign);
    const bool unknownAssign = assign < noAssign || assign > buttonAssignNote;

    const auto whileControlChange = [&] (const char* caption) {
        if (assign == assignControlChange)
            lines.addArray ({ caption, view.valueText (*found) });
        else
            lines.add (dash);
    };

    switch (parameterType)
    {
        case showAssignType:
            if (unknownAssign)
                return;
            if (assign == noAssign)
                lines.addArray ({ "No", "Assign" });
            else
                lines.add (assign == assignControlChange ? "CC" : "Note");
            return;

        case showNumber:
            if (unknownAssign)
                return;
            if (assign == noAssign)
                lines.add (dash);
            else if (assign == assignControlChange)
                lines.addArray ({ "CC#", view.valueText (*found) });
            else
                lines.addArray ({ "Note", noteNumberToName (view.value (*found)) });
            return;

        case showBehaviour:
            lines.add (assign == noAssign ? dash : juce::String (behaviourText (view.value (*found))));
            return;

        case showOnValue:
            if (unknownAssign)
                return;
            if (assign == noAssign)
                lines.add (dash);
            else if (assign == assignControlChange)
                lines.addArray ({ "On", view.valueText (*found) });
            else
                lines.addArray ({ "Vel", view.textOfValue (*found, std::max (view.value (*found), 1)) });
            return;

        case showOffValue: whileControlChange ("Off"); return;
        case showAttackTime: whileControlChange ("Atk"); return;
        case showReleaseTime: whileControlChange ("Rel"); return;
        default: lines.add (dash); return;
    }
}

void Q2030TransportParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                              ParameterInformation* target, DeviceEnvironment* environment)
{
    const BoxSceneView view (environment, target);
    const auto found = shownParameter (lines, view, parameterType);
    if (! found.has_value())
        return;

    const int assign = view.value (transportAssign);

    switch (parameterType)
    {
        case showAssignType:
            if (assign == noAssign)
                lines.addArray ({ "No", "Assign" });
            else if (assign == assignControlChange)
                lines.add ("CC");
            else if (assign == transportAssignMmc)
                lines.add ("MMC");
            return;

        case showNumber:
            if (assign == assignControlChange)
                lines.addArray ({ "CC#", view.valueText (*found) });
            else
                lines.add (assign == transportAssignMmc ? juce::String ("MMC") : dash);
            return;

        case showBehaviour:
            lines.add (assign == assignControlChange ? juce::String (behaviourText (view.value (*found))) : dash);
            return;

        case showMmcCommand:
            if (assign == transportAssignMmc && strings != nullptr)
                lines.add (strings->getText ("MmcCommandShort", view.value (*found)));
            else
                lines.add (dash);
            return;

        default: lines.add (dash); return;
    }
}
