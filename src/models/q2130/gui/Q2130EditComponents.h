#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/families/dunmar/DunmarPages.h"
#include "models/shared/KeyboardEditPage.h"
#include "models/shared/SwitchedRowsEditPage.h"

/*
    The Q2130's pages, one per edit type, each 400 x 200 with its labels at
    x 16, left-aligned. The Battery page's labels and note go through the framework's
    translation; the other pages show theirs as they stand.
*/

/** The MIDI channel (edit type 1). */
class Q2130CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2130CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2). The constant velocity is editable
    only while the first target's curve is "Const Velocity". */
class Q2130KeyboardEditComponent : public KeyboardEditPage
{
public:
    explicit Q2130KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The modulation wheel (edit type 3). Its CC number and values are
    editable only while the targets agree on the wheel being enabled; the
    upper value sits above the lower one. */
class Q2130ModWheelEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2130ModWheelEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The assignable switch, a pedal's jack (edit type 4): CC number and polarity. */
class Q2130PedalEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2130PedalEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The wireless settings (edit type 5): auto power off, battery type and
    the device name, with a note in light red that they matter only on the
    wireless keyboard. */
class Q2130BatteryEditComponent : public DunmarWirelessEditPage
{
public:
    explicit Q2130BatteryEditComponent (const juce::Array<ParameterInformation*>& targets);
};
