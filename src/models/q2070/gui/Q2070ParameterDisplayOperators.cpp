#include "models/q2070/gui/Q2070ParameterDisplayOperators.h"

#include "core/data/Data.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/util/CoreUtilities.h"
#include "models/q2070/Q2070Layout.h"

namespace
{
    using namespace q2070;

    constexpr const char* dash = "---";

    /** The scene, its accessor and the controller a box reads. */
    struct BoxSource
    {
        SceneData* scene;
        SceneDataAccessor* accessor;
        int type, index;

        bool isComplete() const noexcept { return scene != nullptr && accessor != nullptr; }
        int value (int parameterId) const { return accessor->getValue (scene, type, index, parameterId); }
        juce::String text (int parameterId) const { return accessor->getCurrentValueText (scene, type, index, parameterId); }

        /** The parameter the type shows on this controller, if it has one. */
        std::optional<int> shown (int parameterType) const
        {
            int parameterId = 0;
            if (accessor->findParameterOfType (parameterId, scene, type, index, parameterType))
                return parameterId;
            return std::nullopt;
        }
    };

    std::optional<BoxSource> sourceOf (ParameterInformation* target, DeviceEnvironment* environment)
    {
        if (target == nullptr)
            return std::nullopt;
        BoxSource source { ParameterDisplayOperator::getCurrentSceneData (environment),
                           ParameterDisplayOperator::getSceneDataAccessor (environment), target->controllerType,
                           target->controllerIndex };
        if (! source.isComplete())
            return std::nullopt;
        return source;
    }

    /** A solo, mute, rec or transport button in CC mode. */
    void addButtonLines (juce::StringArray& lines, int parameterType, const BoxSource& box, bool transportButton)
    {
        const auto shown = box.shown (parameterType);
        if (! shown)
        {
            lines.add (dash);
            return;
        }

        const int assigned = box.value (assignType);
        const bool known = assigned >= noAssign && assigned <= note;
        if (assigned == noAssign && parameterType != showAssignType)
        {
            lines.add (dash);
            return;
        }

        switch (parameterType)
        {
            case showAssignType:
                if (assigned == noAssign)
                    lines.addArray ({ "No", "Assign" });
                else if (assigned == controlChange)
                    lines.add ("CC");
                else if (assigned == note)
                    lines.add (transportButton ? "NOTE" : "Note");
                break;

            case showBehaviour: lines.add (box.value (behaviour) == 0 ? "Momt" : "Tgl"); break;

            case showNumber:
                if (assigned == controlChange)
                    lines.addArray ({ "CC#", box.text (number) });
                else if (assigned == note)
                    lines.addArray ({ "Note", noteNumberToName (box.value (number)) });
                else if (transportButton)
                    lines.add (dash);
                break;

            case showOffValue:
                if (assigned == controlChange)
                    lines.addArray ({ "Off", box.text (offValue) });
                else if (assigned == note)
                    lines.add (dash);
                break;

            case showOnValue:
                if (known)
                    lines.addArray ({ "On", box.text (onValue) });
                break;

            default: lines.add (dash); break;
        }
    }
}

void Q2070CommonParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                           ParameterInformation* target, DeviceEnvironment* environment)
{
    const auto box = sourceOf (target, environment);
    if (! box)
        return;

    static constexpr const char* modeNames[numControlModes] { "CC", "Cubase", "DP", "Live", "PT", "SONAR" };

    if (parameterType == showMidiChannel)
    {
        lines.add (juce::String (box->value (midiChannel) + 1));
    }
    else if (parameterType == showAssignType)
    {
        if (const int mode = box->value (controlMode); mode >= 0 && mode < numControlModes)
            lines.add (modeNames[mode]);
    }
    else
    {
        lines.add (dash);
    }
}

void Q2070BlockCommonParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                                ParameterInformation* target, DeviceEnvironment* environment)
{
    const auto box = sourceOf (target, environment);
    if (! box)
        return;

    lines.add (parameterType == showMidiChannel ? box->text (channel) : juce::String (dash));
}

void Q2070KnobSliderParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                               ParameterInformation* target, DeviceEnvironment* environment)
{
    const auto box = sourceOf (target, environment);
    if (! box)
        return;

    const auto shown = box->shown (parameterType);
    if (! shown)
    {
        lines.add (dash);
        return;
    }

    const int enabled = box->value (enable);
    if (parameterType == showAssignType)
    {
        if (enabled == 0)
            lines.add ("Disable");
        else if (enabled == 1)
            lines.add ("Enable");
        return;
    }

    if (enabled == 0)
    {
        lines.add (dash);
        return;
    }

    const bool isKnob = box->type == knob;
    const char* caption = parameterType == showNumber ? "CC#"
        : parameterType == showLowerValue             ? (isKnob ? "Left" : "Lower")
                                                      : (isKnob ? "Right" : "Upper");
    lines.addArray ({ caption, box->text (*shown) });
}

void Q2070SWParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                       ParameterInformation* target, DeviceEnvironment* environment)
{
    if (const auto box = sourceOf (target, environment))
        addButtonLines (lines, parameterType, *box, false);
}

void Q2070TransportParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                              ParameterInformation* target, DeviceEnvironment* environment)
{
    const auto box = sourceOf (target, environment);
    if (! box)
        return;

    if (box->accessor->getValue (box->scene, common, 0, controlMode) != ccMode)
    {
        lines.add (dash);
        return;
    }

    addButtonLines (lines, parameterType, *box, true);
}
