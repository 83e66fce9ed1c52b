#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2010 as the editor shows it: the Common box, the Keyboard box, the
    Mod key and the 25 keys (lowest first) at their places on the panel
    picture (Q2010Layout.h), and the three edit pages.
*/
class Q2010GuiController : public StandardGuiController
{
public:
    explicit Q2010GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
