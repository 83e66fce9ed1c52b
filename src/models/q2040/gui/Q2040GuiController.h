#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2040 as the editor shows it: the Common, Keyboard and Mod Wheel boxes
    at their places on the panel picture (Q2040Layout.h), and the three edit
    pages.
*/
class Q2040GuiController : public StandardGuiController
{
public:
    explicit Q2040GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
