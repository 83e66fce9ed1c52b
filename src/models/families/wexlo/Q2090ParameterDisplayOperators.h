#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/kit/ReadoutDisplayOperator.h"

/*
    The boxes of the keyboards with pads, one operator per kind of
    controller. Each follows its controller's assign: what the assign makes
    meaningless shows "---", a note number shows its note name, and a box
    shows "---" for a parameter type past the six. Without a current scene
    every box but the Model and Common boxes stays empty.
*/

/** The layout: the model's family name, then "25" or "49" (nothing more for
    another value, or without a scene or an accessor). */
class Q2090ModelParameterDisplayOperator : public ParameterDisplayOperator
{
public:
    void getDisplayLines (juce::StringArray& lines, int parameterType, ParameterInformation* target, DeviceEnvironment* environment) override;
};

/** "---" for every parameter type. */
class Q2090CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2090CommonParameterDisplayOperator() noexcept : DashDisplayOperator (anyParameterType) {}
};

/** The channel; "---" for the other types. */
class Q2090KeyboardParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090KeyboardParameterDisplayOperator() noexcept;
};

/** The chord scale, shown as the keyboard. */
class Q2090ScaledChordParameterDisplayOperator : public Q2090KeyboardParameterDisplayOperator
{
};

/** The wheel: no assign, "CC" or "After" "Touch"; its CC number while it
    sends control changes; "Lower" and "Upper" while assigned. */
class Q2090ModParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090ModParameterDisplayOperator() noexcept;
};

/** The touch pad's touch: channel, "CC", "CC#", "Off" and "On". */
class Q2090TouchPadParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090TouchPadParameterDisplayOperator() noexcept;
};

/** The touch scale's Y axis: channel, "CC", "CC#", "Lower" and "Upper". */
class Q2090TouchScaleParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090TouchScaleParameterDisplayOperator() noexcept;
};

/** A pad of either bank: "Note" and the note name, "CC#" or "PC#" and the
    number; the behaviour while it plays notes or control changes. */
class Q2090TriggerPadsParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090TriggerPadsParameterDisplayOperator() noexcept;
};

/** A knob ("Left", "Right") or a slider ("Lower", "Upper"). */
class Q2090KnobSliderParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090KnobSliderParameterDisplayOperator() noexcept;
};

/** A Solo, Mute or Rec button: "CC#" or "Note" and the note name; the off
    value only while it sends control changes. */
class Q2090TrackButtonParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090TrackButtonParameterDisplayOperator() noexcept;
};

/** A transport button: "DAW" for a DAW function, which shows nothing else. */
class Q2090TransportParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090TransportParameterDisplayOperator() noexcept;
};

/** The switch pedal: as a transport button, and "Damper". */
class Q2090SwPedalParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090SwPedalParameterDisplayOperator() noexcept;
};

/** The expression pedal: channel, "CC", "CC#", "Off" and "On". */
class Q2090ExpPedalParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2090ExpPedalParameterDisplayOperator() noexcept;
};
