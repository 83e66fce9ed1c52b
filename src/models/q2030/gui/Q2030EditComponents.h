#pragma once

#include "models/shared/SwitchedRowsEditPage.h"

class Q2020NoteCcSlider;

/*
    The Q2030's pages. Labels are fixed English texts. Sliders run from 0 to
    127; where the targets disagree a slider hides its value text, and a
    choice of the button and transport pages selects nothing. Every slider,
    and every choice of the button and transport pages, carries the
    parameter id it edits as its component id.
*/

/** The scene name and the scene MIDI channel (edit type 1). 400 x 200. */
class Q2030CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2030CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** A group's MIDI channel, "1" to "16" or "Scene" (edit type 2). 400 x 200.
    Several groups show the first one's channel, even where they differ. */
class Q2030BlockCommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2030BlockCommonEditComponent (const juce::Array<ParameterInformation*>& targets);

    void refreshFromData (const Message4Param&) override { refresh(); }

private:
    void refresh();

    WheelSupportedComboBox* channelBox = nullptr;
};

/** The transport buttons' MIDI channel (edit type 5): the group's page. */
class Q2030TransportCommonEditComponent : public Q2030BlockCommonEditComponent
{
public:
    using Q2030BlockCommonEditComponent::Q2030BlockCommonEditComponent;
};

/** Knobs and sliders, mixed freely (edit type 3). 470 x 160. The CC number
    and the two end values are editable only while the targets agree on
    being enabled. */
class Q2030KnobSliderEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2030KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    Buttons 1 and 2, mixed freely (edit type 4). 470 x 160. With a the
    buttons' assign type (0 when they disagree): number, on value and
    behaviour are editable while a is not 0, off value and times while a is
    1 (control change). While a is 2 (note) the number shows and takes note
    names and the on value (the velocity) runs from 1.
*/
class Q2030SwitchEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2030SwitchEditComponent (const juce::Array<ParameterInformation*>& targets);

    void refreshFromData (const Message4Param&) override { refresh(); }

    Q2020NoteCcSlider& getNumberSlider() const noexcept { return *numberSlider; }

private:
    void refresh();

    Q2020NoteCcSlider* numberSlider = nullptr;
    ParameterSlider* onValueSlider = nullptr;
};

/** Transport buttons (edit type 6). 470 x 160. The CC number and behaviour
    are editable while the buttons agree on sending control changes, the
    MMC command and device id while they agree on sending MMC. */
class Q2030TransportEditComponent : public SwitchedRowsEditPage
{
public:
    explicit Q2030TransportEditComponent (const juce::Array<ParameterInformation*>& targets);
};
