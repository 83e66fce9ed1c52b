#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/families/dunmar/DunmarPages.h"
#include "models/shared/KeyboardEditPage.h"
#include "models/shared/SwitchedRowsEditPage.h"

/*
    The Q2080's pages, one per edit type. Labels and worded choices go
    through the framework's translation; numbers stay as they are.
*/

/** The MIDI channel (edit type 1). 400 x 200. */
class Q2080CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2080CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2). 400 x 200. The constant velocity is
    editable only while the first target's curve is "Const". */
class Q2080KeyboardEditComponent : public KeyboardEditPage
{
public:
    explicit Q2080KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** A joystick direction (edit types 3 and 4). 480 x 250. The CC number and
    the two values are editable only while the targets agree on sending
    control changes. */
class Q2080JoystickDirectionEditComponent : public SwitchedRowsEditPage
{
protected:
    Q2080JoystickDirectionEditComponent (const juce::Array<ParameterInformation*>& targets, const char* endName,
                                         const char* endLabel);
};

class Q2080JoystickUpperEditComponent : public Q2080JoystickDirectionEditComponent
{
public:
    explicit Q2080JoystickUpperEditComponent (const juce::Array<ParameterInformation*>& targets);
};

class Q2080JoystickLowerEditComponent : public Q2080JoystickDirectionEditComponent
{
public:
    explicit Q2080JoystickLowerEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** A button (edit type 5: the joystick button and the sustain button, alone
    or together). 480 x 250. Everything after the assign is editable only
    while the targets agree on sending control changes. */
class Q2080ButtonEditComponent : public SwitchedRowsEditPage
{
protected:
    /** `controlX`: the left edge of the controls; `behaviourLabel`: where
        the behaviour's label goes. */
    Q2080ButtonEditComponent (const juce::Array<ParameterInformation*>& targets, int controlX,
                              juce::Rectangle<int> behaviourLabel);
};

class Q2080JoystickButtonEditComponent : public Q2080ButtonEditComponent
{
public:
    explicit Q2080JoystickButtonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The page of edit type 6, which no controller carries: the button page
    with its controls 10 pixels further left. */
class Q2080SustainButtonEditComponent : public Q2080ButtonEditComponent
{
public:
    explicit Q2080SustainButtonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    The arpeggiator (edit type 7). 480 x 250; nothing is ever disabled.
    The swing shows as stored x 2 - 128 (-100 to 100 in steps of 2) and is
    stored as swing / 2 + 64. The tempo shows the two tempo bytes as BPM
    (20.0 to 300.0 in steps of 0.1) while the targets agree on them; a new
    tempo writes both bytes as one undo step.
*/
class Q2080ArpeggiatorEditComponent : public DunmarArpeggiatorRowsPage
{
public:
    explicit Q2080ArpeggiatorEditComponent (const juce::Array<ParameterInformation*>& targets);
};
