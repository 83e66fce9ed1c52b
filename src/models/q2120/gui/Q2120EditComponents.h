#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/shared/NoteCcSlider.h"

/*
    The Q2120's scene pages, one per kind of controller. Their labels and
    items are shown as they stand in every language; labels are painted
    white, centred right.
*/

/** The note/CC number slider of the Q2120's pages, which behaves as the
    Q2110's. */
class Q2120NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};

/** The scene name and the LED mode (edit type 1). 400 x 200. */
class Q2120CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2120CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** One or more knobs or sliders (edit types 2 and 3). 470 x 250. The
    channel, the CC number and the two ends are editable unless the targets
    agree on being disabled. */
class Q2120KnobSliderEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2120KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targets);

private:
    /** The targets' enable, 0 (enabled) where they disagree. */
    int agreedEnable() const;
};

/** One or more track or transport buttons (edit types 4 and 5, never both
    at once). 470 x 250. Everything but the assign type is editable unless
    the targets agree on sending nothing; the number shows and takes note
    names while they agree on sending notes. */
class Q2120ButtonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2120ButtonEditComponent (const juce::Array<ParameterInformation*>& targets);

    void refreshFromData (const Message4Param&) override { refresh(); }

    Q2120NoteCcSlider& getNumberSlider() noexcept { return *numberSlider; }

private:
    void refresh();

    /** The targets' assign type, 0 (control change) where they disagree. */
    int agreedAssignType() const;

    Q2120NoteCcSlider* numberSlider = nullptr;
};

/**
    The jog wheel (edit type 6). 470 x 300: its channel, value type and
    acceleration under "Common", the CC number of the sign-magnitude form,
    the CC number and the range of the continuous form and the two CC
    numbers of the inc/dec form, each under its heading. Nothing is ever
    disabled, whatever the value type. The acceleration offers "1", "2" and
    "Const", stored 0-2.
*/
class Q2120JogDialEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2120JogDialEditComponent (const juce::Array<ParameterInformation*>& targets);
};
