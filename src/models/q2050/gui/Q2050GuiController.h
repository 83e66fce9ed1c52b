#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2050 as the editor shows it: the Common, Keyboard, Pitch, Sustain
    and Mod Button boxes at their places on the panel picture
    (Q2050Layout.h), and the four edit pages. The string table names edit
    types 0-3; the Pitch page (4) has no name.
*/
class Q2050GuiController : public StandardGuiController
{
public:
    explicit Q2050GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    int getNumEditTypes() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
