#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2020 as the editor shows it: the Common box, the X-Y pad's common
    box, its X and Y axes and the twelve trigger pads (upper row 1-6, lower
    row 7-12) at their places on the panel picture (Q2020Layout.h), the four
    scene pages and the global page.
*/
class Q2020GuiController : public StandardGuiController
{
public:
    explicit Q2020GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    GlobalEditComponent* createGlobalEditComponent() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
