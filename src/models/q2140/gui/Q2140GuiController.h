#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2140 as the editor shows it: the Common, Keyboard, joystick (upper,
    lower, button), sustain button, arpeggiator and wireless boxes at their
    places on the panel picture (Q2140Layout.h), and a page for each edit
    type. The sustain button carries the joystick button's edit type, so it
    opens that page, and both buttons selected together are edited on it;
    the "Sustain Button" edit type is carried by no controller and opens the
    same page. "EditTypes" names the first eight edit types; the wireless
    page's name is empty. The model has no global data, so no global editor.
*/
class Q2140GuiController : public StandardGuiController
{
public:
    explicit Q2140GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    int getNumEditTypes() override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
