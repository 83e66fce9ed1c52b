#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2080 as the editor shows it: the Common, Keyboard, joystick (upper,
    lower, button), sustain button and arpeggiator boxes at their places on
    the panel picture (Q2080Layout.h), and a page for each edit type. The
    sustain button carries the joystick button's edit type, so it opens that
    page; the "Sustain Button" edit type is carried by no controller, and
    its page (the same rows, a little further left) is built only when asked
    for directly.
*/
class Q2080GuiController : public StandardGuiController
{
public:
    explicit Q2080GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
