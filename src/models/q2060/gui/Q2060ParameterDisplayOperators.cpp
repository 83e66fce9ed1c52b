#include "models/q2060/gui/Q2060ParameterDisplayOperators.h"

#include "core/data/Data.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/util/CoreUtilities.h"
#include "models/q2060/Q2060Layout.h"

void Q2060TriggerPadsParameterDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                                                ParameterInformation* target, DeviceEnvironment* environment)
{
    using namespace q2060;

    const auto* scene = getCurrentSceneData (environment);
    const auto* accessor = getSceneDataAccessor (environment);
    if (scene == nullptr || accessor == nullptr || target == nullptr)
        return;

    const int type = target->controllerType, index = target->controllerIndex;
    const auto value = [&] (int id) { return accessor->getValue (scene, type, index, id); };

    int found = -1;
    const bool hasParameter = accessor->findParameterOfType (found, scene, type, index, parameterType);
    const int assign = value (assignType);
    const juce::String dash ("---");

    switch (parameterType)
    {
        case showMidiChannel:
            lines.add (assign == noAssign || ! hasParameter ? dash : accessor->getCurrentValueText (scene, type, index, found));
            return;

        case showAssignType:
            switch (assign)
            {
                case assignControlChange: lines.add ("CC"); return;
                case assignNote: lines.add ("Note"); return;
                case assignProgramChange: lines.add ("Prog"); return;
                default: lines.addArray ({ "No", "Assign" }); return;
            }

        case showPadBehaviour:
            if (assign == noAssign || assign == assignProgramChange)
                lines.add (dash);
            else
                lines.add (value (padBehaviour) == 0 ? "Momt" : "Tgl");
            return;

        case showFirstNumber:
        case showFirstNumber + 1:
        case showFirstNumber + 2:
        case showFirstNumber + 3:
        {
            const int number = hasParameter ? value (found) : numberOff;
            if (assign == noAssign || number >= numberOff)
                lines.add (dash);
            else if (assign == assignNote)
                lines.addArray ({ "Note", noteNumberToName (number) });
            else
                lines.addArray ({ assign == assignProgramChange ? "Prog#" : "CC#", accessor->getCurrentValueText (scene, type, index, found) });
            return;
        }

        case showGateArp:
        case showTouchScaleGateArp:
            if (assign == noAssign)
                lines.add (dash);
            else
                lines.add (value (parameterType == showGateArp ? gateArpEnable : touchScaleGateArpEnable) == 1 ? "Enable" : "Disable");
            return;

        default:
            lines.add (dash);
            return;
    }
}
