#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2110 as the editor shows it: 23 boxes on the panel picture
    (Q2110Layout.h) for the Common settings, the keyboard, the eight trigger
    pads, the chord pad, the eight knobs, the touch pad's three uses and the
    sustain button; a page for each of the nine edit types; and the global
    window, with the touch-pad calibration while Ctrl and Shift are held as
    it opens.
*/
class Q2110GuiController : public StandardGuiController
{
public:
    explicit Q2110GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    GlobalEditComponent* createGlobalEditComponent() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
