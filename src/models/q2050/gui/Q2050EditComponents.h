#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/shared/KeyboardEditPage.h"
#include "models/shared/SwitchedRowsEditPage.h"

/*
    The Q2050's four pages; their texts are shown as they are (not
    translated). The Common and Keyboard parameters report disabled to the
    panel wheel, but their pages edit them.
*/

/** The key-mode MIDI channel (edit type 1). 400 x 200. */
class Q2050CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2050CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2). 400 x 200. The constant velocity is
    editable only while the curve is "Const". */
class Q2050KeyboardEditComponent : public KeyboardEditPage
{
public:
    explicit Q2050KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The Mod and Sustain Buttons (edit type 3). 480 x 250. Everything but the
    enable is editable only while the buttons shown are enabled (buttons that
    disagree count as disabled). */
class Q2050CcKeyEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2050CcKeyEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The Pitch Button's pitch-bend response (edit type 4). 400 x 200. */
class Q2050PitchEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2050PitchEditComponent (const juce::Array<ParameterInformation*>& targets);
};
