#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "gui/edit/TabbedGlobalEditComponent.h"
#include "models/q2060/gui/Q2060EditComponents.h"

#include <array>

/**
    A page of the Q2060's global window: 480 x 250, a title and labelled rows
    of combo boxes (item n stands for value n) and sliders bound to
    parameters of the page's global controller. Every change is written at
    once (no undo) and marks the global data modified; the page re-reads
    everything, enable states included, on the data-changed message that
    follows. Title, labels and items through the framework's translation.
    Message thread only.
*/
class Q2060GlobalPage : public LabelledGlobalRowsPage
{
public:
    /** Re-reads every control without change notifications. */
    virtual void refresh() { load(); }

    void refreshFromData (const Message4Param&) override { refresh(); }

protected:
    Q2060GlobalPage (ParameterInformation* target, const juce::String& title, int titleWidth);
};

/** Global channel, velocity curve, constant velocity (only with the curve
    "Const"), tempo in BPM (kept as BPM x 10 in two bytes) and MIDI clock. */
class Q2060GlobalCommonEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060GlobalCommonEditComponent (ParameterInformation* target);

    ParameterSlider& getTempoSlider() noexcept { return *tempo; }

private:
    ParameterSlider* tempo = nullptr;
};

/** The X-Y pad: channel, both axes (CC number only while an axis sends
    control changes, polarity while it is assigned) and the touch/release
    message (only while it is enabled). */
class Q2060GlobalXYPadEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060GlobalXYPadEditComponent (ParameterInformation* target);
};

/** The touch scale: channel, velocity, Y-axis control change (number only
    while enabled) and gate speed. */
class Q2060GlobalTouchScaleEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060GlobalTouchScaleEditComponent (ParameterInformation* target);
};

/** The user scale: its length and the steps above C of its notes (only the
    first `length` editable), and the scale's note names in C. */
class Q2060UserScaleEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060UserScaleEditComponent (ParameterInformation* target);
    void refresh() override;

    const juce::TextEditor& getScaleText() const noexcept { return scaleText; }

private:
    ParameterSlider* length = nullptr;
    std::array<Q2060NoteCcSlider*, 12> offsets {};
    juce::TextEditor scaleText { "text" };
};

/**
    The Q2060's global window on the shared frame: the Common, X-Y Pad, Touch
    Scale and User Scale pages in tabs (their names translated), and the buttons that receive and
    write the global data, open and save a global-data file and close the
    window. Message thread only.
*/
class Q2060GlobalEditComponent : public TabbedGlobalEditComponent
{
public:
    Q2060GlobalEditComponent();
};
