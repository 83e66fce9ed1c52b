#pragma once

#include "models/shared/NoteCcSlider.h"
#include "models/shared/SwitchedRowsEditPage.h"

/** A pad number or a scale step: the shared note/CC slider, which shows
    numbers as note names in note mode and steps as "+ n" in offset mode. */
class Q2060NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};

/**
    One or more trigger pads (edit type 1). 470 x 265; labels and items
    through the framework's translation.
    With a the pads' assign type (0 when they disagree): channel, gate
    arpeggiator, touch-scale gate arpeggiator and number 1 are editable while
    a is not 0; behaviour and numbers 2-4 while a is neither 0 nor 3
    (program change); the numbers show and take note names while a is 2.
    Choosing program change resets the pads' behaviour and numbers 2-4 in
    the same undo step (the accessor's rule).
*/
class Q2060TriggerPadEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2060TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targets);

    void refreshFromData (const Message4Param&) override { refresh(); }

    /** The four number sliders, number 1 first. */
    const juce::Array<Q2060NoteCcSlider*>& getNumberSliders() const noexcept { return numberSliders; }

private:
    void refresh();
    int agreedAssignType() const;

    juce::Array<Q2060NoteCcSlider*> numberSliders;
};
