#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/shared/KeyboardEditPage.h"
#include "models/shared/SwitchedRowsEditPage.h"

/** The MIDI channel (edit type 1). 400 x 200, texts as they are. */
class Q2040CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2040CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2). 400 x 200, texts as they are. The
    constant velocity is editable only while the curve is "Const". */
class Q2040KeyboardEditComponent : public KeyboardEditPage
{
public:
    explicit Q2040KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The modulation wheel (edit type 3). 480 x 250, texts as they are. The CC
    number and the bottom and top values are editable only while the wheel
    shown is enabled (targets that disagree count as disabled). */
class Q2040ModWheelEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2040ModWheelEditComponent (const juce::Array<ParameterInformation*>& targets);
};
