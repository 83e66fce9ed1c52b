#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2030 as the editor shows it: the Common and Transport Common boxes,
    the nine groups' channel, knob, slider and two button boxes, and the six
    transport buttons, at their places on the panel picture
    (Q2030Layout.h), and a page for each edit type.
*/
class Q2030GuiController : public StandardGuiController
{
public:
    explicit Q2030GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
