#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/shared/KeyboardEditPage.h"
#include "models/shared/SwitchedRowsEditPage.h"

/** Channels and pitch-bend speed (edit type 1). 400 x 200, labels translated. */
class Q2010CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2010CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2): the shared keyboard page. 400 x
    200, labels as they are. The constant velocity is editable only while
    the curve is "Const". */
class Q2010KeyboardEditComponent : public KeyboardEditPage
{
public:
    explicit Q2010KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The Mod key and the keys (edit type 3). 480 x 250, labels translated.
    Everything but the assign type is editable only while the keys shown are
    assigned (keys that disagree count as not assigned). */
class Q2010CcKeyEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2010CcKeyEditComponent (const juce::Array<ParameterInformation*>& targets);
};
