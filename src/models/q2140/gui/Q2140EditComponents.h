#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/families/dunmar/DunmarPages.h"
#include "models/shared/KeyboardEditPage.h"
#include "models/shared/SwitchedRowsEditPage.h"

/*
    The Q2140's pages, one per edit type, each 480 x 250 with its labels at
    x 16, left-aligned. The Common and Joystick Upper pages' texts go
    through the framework's translation; the other pages show theirs as
    they stand.
*/

/** The MIDI channel (edit type 1). */
class Q2140CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2140CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2). The constant velocity is editable
    only while the first target's curve is "Const". */
class Q2140KeyboardEditComponent : public KeyboardEditPage
{
public:
    explicit Q2140KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** A joystick direction (edit types 3 and 4): its CC number and values are
    editable only while the targets agree on its sending control changes. */
class Q2140JoystickDirectionEditComponent : public SwitchedRowsEditPage
{
protected:
    Q2140JoystickDirectionEditComponent (const juce::Array<ParameterInformation*>& targets, bool translated, const char* endLabel);
};

/** The upper direction, its texts translated. */
class Q2140JoystickUpperEditComponent : public Q2140JoystickDirectionEditComponent
{
public:
    explicit Q2140JoystickUpperEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The lower direction: its end value is its "Bottom Value". */
class Q2140JoystickLowerEditComponent : public Q2140JoystickDirectionEditComponent
{
public:
    explicit Q2140JoystickLowerEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** A button (edit type 5): the joystick's, the sustain button or both
    together. Everything after the assign is editable only while the
    targets agree on its sending control changes. */
class Q2140JoystickButtonEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2140JoystickButtonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The arpeggiator (edit type 7), its tempo and swing converted. Nothing is
    ever disabled. */
class Q2140ArpeggiatorEditComponent : public DunmarArpeggiatorRowsPage
{
public:
    explicit Q2140ArpeggiatorEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The wireless settings (edit type 8): auto power off, battery type and
    the device name. */
class Q2140BatteryEditComponent : public DunmarWirelessEditPage
{
public:
    explicit Q2140BatteryEditComponent (const juce::Array<ParameterInformation*>& targets);
};
