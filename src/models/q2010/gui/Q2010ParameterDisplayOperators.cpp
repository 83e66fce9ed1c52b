#include "models/q2010/gui/Q2010ParameterDisplayOperators.h"

#include "core/data/Data.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"

namespace
{
    using namespace q2010;

    bool isKnownType (int parameterType)
    {
        return parameterType >= 0 && parameterType < numParameterTypes;
    }
}

void Q2010CcKeysParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                           ParameterInformation* target, DeviceEnvironment* environment)
{
    auto* scene = getCurrentSceneData (environment);
    auto* accessor = getSceneDataAccessor (environment);
    if (scene == nullptr || accessor == nullptr || target == nullptr || ! isKnownType (parameterType))
        return;

    const auto type = target->controllerType;
    const auto index = target->controllerIndex;
    const bool assigned = accessor->getValue (scene, type, index, assignType) == assignedToControlChange;

    if (parameterType == assignType)
    {
        if (assigned)
            lines.add ("CC");
        else
            lines.addArray ({ "No", "Assign" });
        return;
    }

    if (! assigned)
    {
        lines.add ("---");
        return;
    }

    switch (parameterType)
    {
        case ccNumber:
            lines.addArray ({ "CC", accessor->getCurrentValueText (scene, type, index, ccNumber) });
            break;
        case keyBehaviour:
            lines.add (accessor->getValue (scene, type, index, keyBehaviour) != 0 ? "Tgl" : "Momt");
            break;
        case offValue:
            lines.addArray ({ "Off", accessor->getCurrentValueText (scene, type, index, offValue) });
            break;
        case onValue:
            lines.addArray ({ "On", accessor->getCurrentValueText (scene, type, index, onValue) });
            break;
        default:
            break;
    }
}
