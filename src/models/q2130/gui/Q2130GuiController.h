#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2130 as the editor shows it: the Common, Keyboard, Mod Wheel,
    Assignable Switch and Wireless boxes at their places on the panel
    picture (Q2130Layout.h), and a page for each of the five edit types. The
    model has no global data, so no global editor. "EditTypes" names only
    the first four edit types; the others have empty names.
*/
class Q2130GuiController : public StandardGuiController
{
public:
    explicit Q2130GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    int getNumEditTypes() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
