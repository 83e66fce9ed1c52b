#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/shared/NoteCcSlider.h"

#include <array>

/*
    The Q2110's nine scene pages. A control shows the first target's value
    while every target agrees and keeps what it showed otherwise; a change is
    written to every target as one undo step. The Common, Chord Pad and
    Button pages show their labels and items through the framework's
    translation, the others as they stand.
*/

/** The note/CC number slider of the Q2110's trigger-pad page. */
class Q2110NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};

/** The scene's name (edit type 1), 400 x 200: up to eleven ASCII
    characters; a name the device cannot keep changes nothing. */
class Q2110CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The keyboard's channel (edit type 2), 470 x 250. */
class Q2110KeyboardEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The chord pad's channel (edit type 4), 470 x 250. */
class Q2110ChordScaleEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110ChordScaleEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    One or more trigger pads (edit type 3), 470 x 250. With a the pads'
    assign type (control change while they disagree): channel and number 1
    are editable unless a is "No Assign", the chord notes 2-4 only while a
    is "Note", the behaviour while a is "Note" or "Control Change". The
    numbers show and take note names while a is "Note"; a chord note shows
    "---" (128) for off and stores it as 255.
*/
class Q2110TriggerPadEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targets);

    void refreshFromData (const Message4Param&) override { refresh(); }

    /** The four number sliders, number 1 first. */
    const std::array<Q2110NoteCcSlider*, 4>& getNumberSliders() const noexcept { return numberSliders; }

private:
    void refresh();
    int agreedAssignType() const;

    std::array<Q2110NoteCcSlider*, 4> numberSliders {};
};

/** One or more knobs (edit type 5), 470 x 250: the channel, CC number and
    end values are editable unless the knobs are disabled (while they
    disagree they count as enabled). */
class Q2110KnobSliderEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The sustain button (edit type 9), 470 x 250: everything but the assign
    type is editable unless the button sends nothing. The number keeps its
    label "CC Number" while the button sends notes. */
class Q2110ButtonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110ButtonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    The touch pad as an X-Y pad (edit type 6), 470 x 530: its channel, the
    touch's control change and the two axes'. The touch's controls count
    unless the touch is "No Assign" (1); an axis's only while it is "Control
    Change" (0); the channel unless all three are "No Assign".
*/
class Q2110TouchPadMIDIEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110TouchPadMIDIEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The touch pad's modulation (edit type 7), 470 x 250: its CC number and
    end values count unless it is disabled. */
class Q2110TouchPadPitchModEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110TouchPadPitchModEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The touch scale (edit type 8), 470 x 250: its channel and its Y axis's
    control change, which counts unless the axis is disabled. */
class Q2110TouchPadTouchScaleEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2110TouchPadTouchScaleEditComponent (const juce::Array<ParameterInformation*>& targets);
};
