/*
 * Adapts the standard GUI controller to the Q2030. The base class gets the traits, the strings,
 * the panel boxes and the default parameter type. The two factories map an edit type to its page
 * and a panel box to its display operator.
 */
#include "models/q2030/gui/Q2030GuiController.h"

#include "models/q2030/Q2030Layout.h"
#include "models/q2030/gui/Q2030EditComponents.h"
#include "models/q2030/gui/Q2030ParameterDisplayOperators.h"

Q2030GuiController::Q2030GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2030, stringTable, q2030::panelBoxes, q2030::defaultParameterType)
{
}

ParameterEditComponent* Q2030GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    // Each page is returned as a raw new object. An unknown edit type yields null.
    switch (editType)
    {
        case q2030::commonPage: return new Q2030CommonEditComponent (targets);
        case q2030::groupCommonPage: return new Q2030BlockCommonEditComponent (targets);
        case q2030::knobSliderPage: return new Q2030KnobSliderEditComponent (targets);
        case q2030::buttonPage: return new Q2030SwitchEditComponent (targets);
        // The transport channel page is the group channel page under another type.
        case q2030::transportCommonPage: return new Q2030TransportCommonEditComponent (targets);
        case q2030::transportPage: return new Q2030TransportEditComponent (targets);
        default: return nullptr;
    }
}

ParameterDisplayOperator* Q2030GuiController::createDisplayOperator (const PanelBox& box)
{
    // No box is left without an operator: anything past the listed types falls to the transport
    // operator.
    switch (box.controllerType)
    {
        case q2030::common: return new Q2030CommonParameterDisplayOperator();
        case q2030::groupCommon: return new Q2030BlockCommonParameterDisplayOperator();
        case q2030::knob:
        // Knobs and sliders share one operator, as they share one wheel.
        case q2030::slider: return new Q2030KnobSliderParameterDisplayOperator();
        case q2030::button1:
        case q2030::button2: return new Q2030SWParameterDisplayOperator();
        case q2030::transportCommon: return new Q2030TransportCommonParameterDisplayOperator();
        // Only this operator gets the string table, for the MMC command names.
        default: return new Q2030TransportParameterDisplayOperator (getStrings());
    }
}
