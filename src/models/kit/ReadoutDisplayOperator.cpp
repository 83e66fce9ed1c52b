#include "models/kit/ReadoutDisplayOperator.h"

#include "core/data/Data.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"

namespace
{
    void addAll (juce::StringArray& lines, std::span<const char* const> texts)
    {
        for (const auto* text : texts)
            lines.add (text);
    }
}

void ReadoutDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                              ParameterInformation* target, DeviceEnvironment* environment)
{
    auto* scene = getCurrentSceneData (environment);
    auto* accessor = getSceneDataAccessor (environment);
    if (scene == nullptr || accessor == nullptr || target == nullptr)
        return;

    if (parameterType < 0 || parameterType >= (int) readouts.byParameterType.size())
    {
        if (readouts.dashPastReadouts)
            lines.add ("---");
        return;
    }

    const auto type = target->controllerType;
    const auto index = target->controllerIndex;
    const bool on = readouts.switchParameterId == BoxReadouts::alwaysOn
        || accessor->getValue (scene, type, index, readouts.switchParameterId) == readouts.switchOnValue;

    if (parameterType == readouts.switchParameterType)
    {
        addAll (lines, on ? readouts.switchOnLines : readouts.switchOffLines);
        return;
    }

    const auto& readout = readouts.byParameterType[(size_t) parameterType];
    if (! on || readout.kind == BoxReadout::Kind::dash)
    {
        lines.add ("---");
        return;
    }

    if (readout.kind == BoxReadout::Kind::captionAndValue)
    {
        lines.addArray ({ readout.caption, accessor->getCurrentValueText (scene, type, index, readout.parameterId) });
        return;
    }

    const auto value = accessor->getValue (scene, type, index, readout.parameterId);
    lines.add (value >= 0 && value < (int) readout.valueNames.size() ? readout.valueNames[(size_t) value] : readout.otherValueName);
}
