#pragma once

#include "models/families/wexlo/WexloEditPage.h"

/*
    The scene pages of the keyboards with pads, one per edit type, each 470 x
    250 (the Touch Pad page 470 x 530). Every change writes the chosen item's
    position or the slider's value to every target as one undo step
    ("SetParameterByEditPage"); nothing is clamped beyond what the control
    offers, and a stored value a control has no item for shows nothing until
    the user chooses one.
*/

/** The scene name (one "SetSceneName" step per change that stores
    something new) and the target DAW, "Cubase" to "CONTROL". */
class Q2090CommonEditComponent : public WexloEditPage
{
public:
    explicit Q2090CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The keys' channel and arpeggiator switch. */
class Q2090KeyboardEditComponent : public WexloEditPage
{
public:
    explicit Q2090KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The wheel: its CC number only while it sends control changes, its range
    while it is assigned. */
class Q2090ModWheelEditComponent : public WexloEditPage
{
public:
    explicit Q2090ModWheelEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The chord scale's channel. */
class Q2090ScaledChordEditComponent : public WexloEditPage
{
public:
    explicit Q2090ScaledChordEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    Pads of either bank, edited together. With a the pads' assign (Note when
    they differ): channel and number 1 while a is not No Assign; numbers 2-4
    and the arpeggiator only for Note; the behaviour for Note or CC. Numbers
    show note names while a is Note. Numbers 2-4 go to 128 ("---"), stored
    as 255 (none); a number stored from 128 up shows "---" and is written
    only when its slider moves. Under the 25-key layout the page shows
    nothing while its first pad is one of pads 9-16.
*/
class Q2090TriggerPadEditComponent : public WexloEditPage
{
public:
    explicit Q2090TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targets);
    void refresh() override;
};

/** Knobs and sliders, edited together: everything but the assign only
    while they send control changes (as CC when they differ). Under the
    25-key layout the page shows nothing while its first target is a knob. */
class Q2090KnobSliderEditComponent : public WexloEditPage
{
public:
    explicit Q2090KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targets);
    void refresh() override;
};

/** The Solo, Mute and Rec buttons, edited together (as CC when they
    differ): the off value only for CC; the number as a note name for Note. */
class Q2090SwitchEditComponent : public WexloEditPage
{
public:
    explicit Q2090SwitchEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transport buttons (as CC when they differ): a DAW function, which only
    its box then edits ("Flip" is 15), or a CC or note; the off value only
    for CC. */
class Q2090TransportEditComponent : public WexloEditPage
{
public:
    explicit Q2090TransportEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The switch pedal, as a transport button with one assign more: "Damper"
    (also when the values differ), with which nothing else is edited. */
class Q2090SwPedalEditComponent : public WexloEditPage
{
public:
    explicit Q2090SwPedalEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The expression pedal: everything but the assign while it is assigned. */
class Q2090ExpPedalEditComponent : public WexloEditPage
{
public:
    explicit Q2090ExpPedalEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    The touch pad (470 x 530): its channel while anything is assigned, what
    a touch sends (while assigned), and an X and a Y column whose CC number
    and values count only while the axis sends control changes (not with
    Pitch Bend). The two axes' assign boxes are both named
    "TouchAssignType", their CC sliders "TouchCcNumber"; X comes first.
*/
class Q2090TouchPadEditComponent : public WexloEditPage
{
public:
    explicit Q2090TouchPadEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The touch scale: channel, gate arpeggiator, and its Y axis's CC number
    and range while the axis is assigned. */
class Q2090TouchScaleEditComponent : public WexloEditPage
{
public:
    explicit Q2090TouchScaleEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The layout: "wexlo 25" or "wexlo 49", one value for the whole program.
    A choice is an undo step of the scene, which marks the scene modified
    although no byte changes; undoing it leaves the layout. */
class Q2090ModelEditComponent : public WexloEditPage
{
public:
    explicit Q2090ModelEditComponent (const juce::Array<ParameterInformation*>& targets);
};
