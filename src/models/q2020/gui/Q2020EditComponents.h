#pragma once

#include "models/shared/SwitchedRowsEditPage.h"

class Q2020NoteCcSlider;

/** The scene name (edit type 1). 400 x 200, its label translated. */
class Q2020CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2020CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The X and/or Y axis (edit type 2). 480 x 250, labels and items
    translated. The CC number is editable only while the axes shown send
    control changes, the polarity while they are assigned (axes that
    disagree count as not assigned). */
class Q2020XyEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2020XyEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The X-Y pad's channel and touch/release message (edit type 3). 480 x 250,
    labels as they are. The touch/release values are editable only while it
    is enabled. */
class Q2020XyCommonEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2020XyCommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    One or more trigger pads (edit type 4). 470 x 350, labels as they are.
    With a the pads' assign type (0 when they disagree): channel, numbers and
    behaviour are editable while a is not 0, the off and on values while a
    is 1 (control change), roll/flam while a is 2 (note); the numbers show
    and take note names while a is 2.
*/
class Q2020TriggerPadEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2020TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targets);

    void refreshFromData (const Message4Param&) override { refresh(); }

    /** The eight number sliders, number 1 first. */
    const juce::Array<Q2020NoteCcSlider*>& getNumberSliders() const noexcept { return numberSliders; }

private:
    void refresh();
    int agreedAssignType() const;

    juce::Array<Q2020NoteCcSlider*> numberSliders;
};
