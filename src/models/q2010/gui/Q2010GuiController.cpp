/*
 * Maps the Q2010's edit types to its edit pages and its panel boxes to display operators. These
 * sit on the standard controller, which is built from the traits, the panel boxes and the default
 * parameter type. The caller receives each returned object as a raw pointer.
 */
#include "models/q2010/gui/Q2010GuiController.h"

#include "models/q2010/Q2010Layout.h"
#include "models/q2010/gui/Q2010EditComponents.h"
#include "models/q2010/gui/Q2010ParameterDisplayOperators.h"

Q2010GuiController::Q2010GuiController (const StringTable* stringTable)
    : StandardGuiController (model_traits::q2010, stringTable, q2010::panelBoxes, q2010::defaultParameterType)
{
}

ParameterEditComponent* Q2010GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case q2010::commonPage: return new Q2010CommonEditComponent (targets);
        case q2010::keyboardPage: return new Q2010KeyboardEditComponent (targets);
        case q2010::keysPage: return new Q2010CcKeyEditComponent (targets);
        // An edit type with no page of its own yields nullptr.
        default: return nullptr;
    }
}

ParameterDisplayOperator* Q2010GuiController::createDisplayOperator (const PanelBox& box)
{
    switch (box.controllerType)
    {
        case q2010::common: return new Q2010CommonParameterDisplayOperator();
        case q2010::keyboard: return new Q2010KeyboardParameterDisplayOperator();
        // Every controller type other than Common and Keyboard, meaning the Mod key and the keys,
        // gets the key readout operator.
        default: return new Q2010CcKeysParameterDisplayOperator();
    }
}
