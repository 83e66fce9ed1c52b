/*
 * Maps the Q2050's edit types to pages and its panel boxes to display operators. The panel boxes
 * and the default parameter type come from Q2050Layout.h.
 */
#include "models/q2050/gui/Q2050GuiController.h"

#include "models/q2050/Q2050Layout.h"
#include "models/q2050/gui/Q2050EditComponents.h"
#include "models/q2050/gui/Q2050ParameterDisplayOperators.h"

Q2050GuiController::Q2050GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2050, stringTable, q2050::panelBoxes, q2050::defaultParameterType)
{
}

ParameterEditComponent* Q2050GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2050::commonPage: return new Q2050CommonEditComponent (targets);
        case q2050::keyboardPage: return new Q2050KeyboardEditComponent (targets);
        case q2050::buttonsPage: return new Q2050CcKeyEditComponent (targets);
        case q2050::pitchPage: return new Q2050PitchEditComponent (targets);
        // An edit type without a page returns nullptr.
        default: return nullptr;
    }
}

int Q2050GuiController::getNumEditTypes()
{
    return q2050::numEditTypes;
}

ParameterDisplayOperator* Q2050GuiController::createDisplayOperator (const PanelBox& box)
{
    switch (box.controllerType)
    {
        // The Keyboard operator is an alias of the Common one, so both boxes show dashes.
        case q2050::common: return new Q2050CommonParameterDisplayOperator();
        case q2050::keyboard: return new Q2050KeyboardParameterDisplayOperator();
        case q2050::pitchButton: return new Q2050PitchParameterDisplayOperator();
        // The default branch serves the Mod and Sustain Button boxes, and any controller type not
        // listed above.
        default: return new Q2050CcKeysParameterDisplayOperator();
    }
}
