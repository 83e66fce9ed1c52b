/*
 * Decides, for this model's panel, which edit page and which box readout each controller gets, and
 * whether its box shows. Pages are picked by edit type and readouts by controller type. Visibility
 * comes from the control mode read from the current environment's scene.
 */
#include "models/q2070/gui/Q2070GuiController.h"

#include "core/data/Data.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/SceneDataAccessor.h"
#include "models/q2070/Q2070Layout.h"
#include "models/q2070/gui/Q2070EditComponents.h"
#include "models/q2070/gui/Q2070ParameterDisplayOperators.h"

Q2070GuiController::Q2070GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2070, stringTable, q2070::panelBoxes, q2070::defaultParameterType)
{
}

ParameterEditComponent* Q2070GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2070::commonPage: return new Q2070CommonEditComponent (targets);
        case q2070::groupCommonPage: return new Q2070BlockCommonEditComponent (targets);
        case q2070::knobSliderPage: return new Q2070KnobSliderEditComponent (targets);
        case q2070::buttonPage: return new Q2070SwitchEditComponent (targets);
        case q2070::transportCommonPage: return new Q2070TransportCommonEditComponent (targets);
        case q2070::transportPage: return new Q2070TransportEditComponent (targets);
        // An unknown edit type gets no page, and the caller receives nullptr.
        default: return nullptr;
    }
}

bool Q2070GuiController::isVisibleInMode (const ParameterInformation& controller, int controlMode) noexcept
{
    // Pro Tools mode is tested before the general DAW check, so its narrower rule wins.
    if (controlMode == q2070::proTools)
        return controller.controllerType == q2070::common;

    if (q2070::isDawMode (controlMode))
        return controller.controllerType == q2070::common
            || (controller.controllerType == q2070::transport && q2070::dawCodeByteOf (controller.controllerIndex).has_value());

    // CC mode, and any value that is neither Pro Tools nor a DAW mode, shows everything.
    return true;
}

bool Q2070GuiController::isControllerVisible (const ParameterInformation& controller)
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
    // Without a scene, no box is hidden.
    if (accessor == nullptr || scene == nullptr)
        return true;

    // The mode is read from common controller 0, just as the edit pages read it.
    return isVisibleInMode (controller, accessor->getValue (scene, q2070::common, 0, q2070::controlMode));
}

ParameterDisplayOperator* Q2070GuiController::createDisplayOperator (const PanelBox& box)
{
    switch (box.controllerType)
    {
        case q2070::common: return new Q2070CommonParameterDisplayOperator();
        case q2070::knob:
        case q2070::slider: return new Q2070KnobSliderParameterDisplayOperator();
        case q2070::soloButton:
        case q2070::muteButton:
        case q2070::recButton: return new Q2070SWParameterDisplayOperator();
        case q2070::transport: return new Q2070TransportParameterDisplayOperator();
        // The group common and transport common boxes, and any other type, share the channel
        // readout.
        default: return new Q2070BlockCommonParameterDisplayOperator();
    }
}
