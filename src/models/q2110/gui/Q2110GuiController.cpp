/*
 * Builds the Q2110's panel GUI on top of StandardGuiController, which receives the model's traits,
 * strings, panel boxes and default parameter type. The controller then answers three factory
 * calls. An edit type chooses the page that edits the given targets. A box's controller type
 * chooses the operator that writes its readout. The global window always gets the same component.
 * Each call returns a new object made with new.
 */
#include "models/q2110/gui/Q2110GuiController.h"

#include "models/q2110/Q2110Layout.h"
#include "models/q2110/gui/Q2110EditComponents.h"
#include "models/q2110/gui/Q2110GlobalEditComponent.h"
#include "models/q2110/gui/Q2110ParameterDisplayOperators.h"

// The boxes and their starting parameter type come from q2110::panelBoxes and
// q2110::defaultParameterType in Q2110Layout.h, so adding a box means changing that file.
Q2110GuiController::Q2110GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2110, stringTable, q2110::panelBoxes, q2110::defaultParameterType)
{
}

ParameterEditComponent* Q2110GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    using namespace q2110;

    // Any edit type without a case gets nullptr, so callers must allow for having no page.
    switch (editType)
    {
        case commonPage: return new Q2110CommonEditComponent (targets);
        case keyboardPage: return new Q2110KeyboardEditComponent (targets);
        case triggerPadPage: return new Q2110TriggerPadEditComponent (targets);
        case chordScalePage: return new Q2110ChordScaleEditComponent (targets);
        case knobPage: return new Q2110KnobSliderEditComponent (targets);
        case touchPadPage: return new Q2110TouchPadMIDIEditComponent (targets);
        case pitchModPage: return new Q2110TouchPadPitchModEditComponent (targets);
        case touchScalePage: return new Q2110TouchPadTouchScaleEditComponent (targets);
        case buttonPage: return new Q2110ButtonEditComponent (targets);
        default: return nullptr;
    }
}

GlobalEditComponent* Q2110GuiController::createGlobalEditComponent()
{
    return new Q2110GlobalEditComponent();
}

ParameterDisplayOperator* Q2110GuiController::createDisplayOperator (const PanelBox& box)
{
    using namespace q2110;

    // Unlike the pages, every box gets an operator: any controller type without a case falls back
    // to the Common operator, which shows "---" for every parameter type.
    switch (box.controllerType)
    {
        case keyboard: return new Q2110KeyboardParameterDisplayOperator();
        case triggerPad: return new Q2110TriggerPadsParameterDisplayOperator();
        // The chord pad's operator only inherits the keyboard's constructor, so it shows the
        // channel alone.
        case chordPad: return new Q2110ChordScaleParameterDisplayOperator();
        case knob: return new Q2110KnobsParameterDisplayOperator();
        case xyPad: return new Q2110TouchPadMIDIParameterDisplayOperator();
        case pitchMod: return new Q2110TouchPadPitchModParameterDisplayOperator();
        // The touch scale reuses the knob texts by inheritance, which is right only while the
        // static_assert in the operators file holds.
        case touchScale: return new Q2110TouchPadTouchScaleParameterDisplayOperator();
        case sustain: return new Q2110ButtonParameterDisplayOperator();
        default: return new Q2110CommonParameterDisplayOperator();
    }
}
