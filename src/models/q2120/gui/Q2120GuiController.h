#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2120 as the editor shows it: the Common box, the eight channel
    strips (knob, slider and the Mute, Solo, Rec and Select buttons), the
    twelve transport buttons and the jog wheel at their places on the panel
    picture (Q2120Layout.h); the Common, Knob/Slider, Button and Jog Dial
    pages; and the global window for the settings kept outside the scenes.
*/
class Q2120GuiController : public StandardGuiController
{
public:
    explicit Q2120GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    GlobalEditComponent* createGlobalEditComponent() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
