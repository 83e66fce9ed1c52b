/*
 * Gives the standard controller the Q2120's panel boxes and default parameter type, and creates by
 * edit type the scene pages, the global window and each box's display operator. Every factory
 * returns a raw pointer to a newly created object.
 */
#include "models/q2120/gui/Q2120GuiController.h"

#include "models/q2120/Q2120Layout.h"
#include "models/q2120/gui/Q2120EditComponents.h"
#include "models/q2120/gui/Q2120GlobalEditComponent.h"
#include "models/q2120/gui/Q2120ParameterDisplayOperators.h"

Q2120GuiController::Q2120GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2120, stringTable, q2120::panelBoxes, q2120::defaultParameterType)
{
}

ParameterEditComponent* Q2120GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    // Knob and slider share one page class, as do track and transport buttons; an unknown edit
    // type yields nullptr.
    switch (editType)
    {
        case q2120::commonPage: return new Q2120CommonEditComponent (targets);
        case q2120::knobPage:
        case q2120::sliderPage: return new Q2120KnobSliderEditComponent (targets);
        case q2120::trackPage:
        case q2120::transportPage: return new Q2120ButtonEditComponent (targets);
        case q2120::jogDialPage: return new Q2120JogDialEditComponent (targets);
        default: return nullptr;
    }
}

GlobalEditComponent* Q2120GuiController::createGlobalEditComponent()
{
    return new Q2120GlobalEditComponent();
}

ParameterDisplayOperator* Q2120GuiController::createDisplayOperator (const PanelBox& box)
{
    // Unlike the pages, every box gets an operator: any edit type not listed, the Common box's
    // included, falls to the dash-only Common operator.
    switch (box.editType)
    {
        case q2120::knobPage:
        case q2120::sliderPage: return new Q2120KnobSliderParameterDisplayOperator();
        case q2120::trackPage:
        case q2120::transportPage: return new Q2120ButtonParameterDisplayOperator();
        case q2120::jogDialPage: return new Q2120JogDialParameterDisplayOperator();
        default: return new Q2120CommonParameterDisplayOperator();
    }
}
