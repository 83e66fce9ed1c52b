#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2060 as the editor shows it: the sixteen trigger pads (upper row
    1-8, lower row 9-16) at their places on the panel picture
    (Q2060Layout.h), the pad page, and the global window for the settings
    kept outside the scenes.
*/
class Q2060GuiController : public StandardGuiController
{
public:
    explicit Q2060GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    GlobalEditComponent* createGlobalEditComponent() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
