#include "models/q2020/gui/Q2020ParameterDisplayOperators.h"

#include "core/util/CoreUtilities.h"
#include "models/kit/BoxSceneView.h"
#include "models/q2020/Q2020Layout.h"

namespace
{
    using namespace q2020;

    const juce::String dash ("---");

    using SceneView = BoxSceneView;
}

void Q2020CommonParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int, ParameterInformation* target,
                                                           DeviceEnvironment* environment)
{
    if (SceneView (environment, target).isValid())
        lines.add (dash);
}

void Q2020XyPadParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                          ParameterInformation* target, DeviceEnvironment* environment)
{
    const SceneView view (environment, target);
    if (! view.isValid())
        return;

    const int assign = view.value (axisAssignType);
    const auto found = view.parameterOf (parameterType);

    switch (parameterType)
    {
        case showAssignType:
            if (assign == assignControlChange)
                lines.add ("CC");
            else if (assign == axisAssignPitchBend)
                lines.add ("Pitch");
            else
                lines.addArray ({ "No", "Assign" });
            return;

        case showFirstNumber:
            if (assign == assignControlChange && found.has_value())
            {
                lines.addArray ({ "CC", view.valueText (*found) });
                return;
            }
            break;

        case showPolarity:
            if (assign != noAssign && found.has_value())
            {
                lines.add (view.value (*found) == 0 ? "Normal" : "Rev");
                return;
            }
            break;

        default:
            break;
    }

    lines.add (dash);
}

void Q2020XyCommonParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                             ParameterInformation* target, DeviceEnvironment* environment)
{
    const SceneView view (environment, target);
    if (! view.isValid())
        return;

    const bool enabled = view.value (touchEnable) == 1;
    const auto found = view.parameterOf (parameterType);

    const auto labelled = [&] (const char* label) {
        if (enabled && found.has_value())
            lines.addArray ({ label, view.valueText (*found) });
        else
            lines.add (dash);
    };

    switch (parameterType)
    {
        case showMidiChannel:
        case showAssignType:
            lines.add (found.has_value() ? view.valueText (*found) : dash);
            return;
        case showFirstNumber: labelled ("CC#"); return;
        case showOffValue: labelled ("Off"); return;
        case showOnValue: labelled ("On"); return;
        case showAttackTime: labelled ("Atk"); return;
        case showReleaseTime: labelled ("Rel"); return;
        default: lines.add (dash); return;
    }
}

void Q2020TriggerPadsParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                                ParameterInformation* target, DeviceEnvironment* environment)
{
    const SceneView view (environment, target);
    if (! view.isValid())
        return;

    const int assign = view.value (padAssignType);
    const auto found = view.parameterOf (parameterType);
    const bool assigned = assign != noAssign;

    if (parameterType >= showFirstNumber && parameterType < showFirstNumber + numNumbers && found.has_value())
    {
        const int number = view.value (*found);
        if (! assigned || number >= numberNotUsed)
            lines.add (dash);
        else if (assign == padAssignNote)
            lines.addArray ({ "Note", noteNumberToName (number) });
        else
            lines.addArray ({ "CC#", view.valueText (*found) });
        return;
    }

    switch (parameterType)
    {
        case showMidiChannel:
            lines.add (assigned ? view.valueText (padMidiChannel) : dash);
            return;

        case showAssignType:
            if (assign == assignControlChange)
                lines.add ("CC");
            else if (assign == padAssignNote)
                lines.add ("Note");
            else
                lines.addArray ({ "No", "Assign" });
            return;

        case showPadBehaviour:
            lines.add (assigned ? (view.value (padBehaviour) == 0 ? "Momt" : "Tgl") : dash);
            return;

        case showOffValue:
            if (assign == assignControlChange)
                lines.addArray ({ "Off", view.valueText (padOffValue) });
            else
                lines.add (dash);
            return;

        case showOnValue:
            if (assign == assignControlChange)
                lines.addArray ({ "On", view.valueText (padOnValue) });
            else
                lines.add (dash);
            return;

        case showRollFlam:
            lines.add (assign == padAssignNote ? view.valueText (rollFlamEnable) : dash);
            return;

        default:
            lines.add (dash);
            return;
    }
}
