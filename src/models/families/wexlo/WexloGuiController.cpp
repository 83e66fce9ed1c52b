/*
 * Ties the keyboards with pads to the shared editor. It maps each edit type to a Q2090 edit
 * component and each panel box's controller type to a Q2090 display operator, for every member
 * alike. It also applies the 25-key layout rule whenever the editor asks whether a controller is
 * shown.
 */
#include "models/families/wexlo/WexloGuiController.h"

#include "models/families/wexlo/Q2090EditComponents.h"
#include "models/families/wexlo/Q2090ParameterDisplayOperators.h"
#include "models/families/wexlo/WexloLayout.h"

using namespace wexlo;

// The base receives the 92 shared boxes from WexloLayout.h and showNumber as the parameter type
// shown by default.
WexloGuiController::WexloGuiController (const ModelTraits& memberTraits, const StringTable* stringTable)
    : StandardGuiController (memberTraits, stringTable, panelBoxes, wexlo::defaultParameterType)
{
}

ParameterEditComponent* WexloGuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    // Types 0 and 13-16 have no page here and yield nullptr, so callers must handle a null result.
    // Every other component is allocated with new and handed to the caller.
    switch (editType)
    {
        case commonPage: return new Q2090CommonEditComponent (targets);
        case keyboardPage: return new Q2090KeyboardEditComponent (targets);
        case modWheelPage: return new Q2090ModWheelEditComponent (targets);
        case triggerPadPage: return new Q2090TriggerPadEditComponent (targets);
        case knobSliderPage: return new Q2090KnobSliderEditComponent (targets);
        case buttonPage: return new Q2090SwitchEditComponent (targets);
        case transportPage: return new Q2090TransportEditComponent (targets);
        case chordScalePage: return new Q2090ScaledChordEditComponent (targets);
        case touchPadPage: return new Q2090TouchPadEditComponent (targets);
        case touchScalePage: return new Q2090TouchScaleEditComponent (targets);
        case pedalSwitchPage: return new Q2090SwPedalEditComponent (targets);
        case expressionPedalPage: return new Q2090ExpPedalEditComponent (targets);
        case modelPage: return new Q2090ModelEditComponent (targets);
        default: return nullptr;
    }
}

bool WexloGuiController::isControllerVisible (const ParameterInformation& controller)
{
    // Outside the 25-key layout every controller is shown. Under it, pad A index 9 is hidden
    // (index 8 and up), pad A index 3 stays, any knob is hidden, and sliders stay.
    return WexloEditPage::currentLayout() != keys25 || ! isHiddenBy25Keys (controller.controllerType, controller.controllerIndex);
}

ParameterDisplayOperator* WexloGuiController::createDisplayOperator (const PanelBox& box)
{
    // Several types share one operator: both pad banks, knobs with sliders, and the three button
    // rows.
    switch (box.controllerType)
    {
        case model: return new Q2090ModelParameterDisplayOperator();
        case common: return new Q2090CommonParameterDisplayOperator();
        case keyboard: return new Q2090KeyboardParameterDisplayOperator();
        case modWheel: return new Q2090ModParameterDisplayOperator();
        case triggerPadA:
        case triggerPadB: return new Q2090TriggerPadsParameterDisplayOperator();
        case chordScale: return new Q2090ScaledChordParameterDisplayOperator();
        case touchPad: return new Q2090TouchPadParameterDisplayOperator();
        case touchScale: return new Q2090TouchScaleParameterDisplayOperator();
        case knob:
        case slider: return new Q2090KnobSliderParameterDisplayOperator();
        case soloButton:
        case muteButton:
        case recButton: return new Q2090TrackButtonParameterDisplayOperator();
        case transport: return new Q2090TransportParameterDisplayOperator();
        case pedalSwitch: return new Q2090SwPedalParameterDisplayOperator();
        // The default covers expressionPedal and any unlisted type, so this method never returns
        // null, unlike createEditComponent.
        default: return new Q2090ExpPedalParameterDisplayOperator();
    }
}
