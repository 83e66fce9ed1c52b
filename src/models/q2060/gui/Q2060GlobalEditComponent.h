#pragma once

#include "core/roles/ParameterInformation.h"
#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/GlobalParameterEditComponent.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/widgets/ParameterSlider.h"
#include "gui/widgets/WheelSupportedComboBox.h"
#include "models/q2060/gui/Q2060EditComponents.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

/**
    A page of the Q2060's global window: 480 x 250, a title and painted
    labels, combo boxes (item n stands for value n) and sliders bound to
    parameters of the page's global controller. Every change is written at
    once (no undo) and marks the global data modified; the page re-reads
    everything, enable states included, on the data-changed message that
    follows. Title, labels and items through the framework's translation.
    Message thread only.
*/
class Q2060GlobalPage : public GlobalParameterEditComponent
{
public:
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void refreshFromData (const Message4Param&) override { refresh(); }

    /** Re-reads every control without change notifications. */
    virtual void refresh() = 0;

protected:
    Q2060GlobalPage (ParameterInformation* target, const juce::String& title, int titleWidth);

    WheelSupportedComboBox& addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                         juce::Rectangle<int> bounds);

    /** A slider of whole values; `sliderToUse` null makes a plain one. */
    ParameterSlider& addSlider (const char* name, int minimum, int maximum, int parameterId, juce::Rectangle<int> bounds,
                                int textBoxWidth, std::unique_ptr<ParameterSlider> sliderToUse = nullptr);

    void addLabel (const juce::String& text, juce::Rectangle<int> bounds, juce::Font font);

    /** Shows the item of the parameter's value (none past the list). */
    void showItem (juce::ComboBox& box, int parameterId);
    void showValue (juce::Slider& slider, int parameterId);

private:
    struct Label
    {
        juce::String text;
        juce::Rectangle<int> bounds;
        juce::Font font;
    };

    juce::String title;
    int titleWidth;
    std::vector<Label> labels;
    juce::OwnedArray<juce::Component> controls;
};

/** Global channel, velocity curve, constant velocity (only with the curve
    "Const"), tempo in BPM (kept as BPM x 10 in two bytes) and MIDI clock. */
class Q2060GlobalCommonEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060GlobalCommonEditComponent (ParameterInformation* target);
    void refresh() override;

    ParameterSlider& getTempoSlider() noexcept { return *tempo; }

private:
    juce::ComboBox *channel, *curve, *clock;
    ParameterSlider *constVelocity, *tempo;
};

/** The X-Y pad: channel, both axes (CC number only while an axis sends
    control changes, polarity while it is assigned) and the touch/release
    message (only while it is enabled). */
class Q2060GlobalXYPadEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060GlobalXYPadEditComponent (ParameterInformation* target);
    void refresh() override;

private:
    juce::ComboBox *channel, *xAssign, *xPolarity, *yAssign, *yPolarity, *touch;
    ParameterSlider *xCc, *yCc, *touchCc, *offValue, *onValue;
};

/** The touch scale: channel, velocity, Y-axis control change (number only
    while enabled) and gate speed. */
class Q2060GlobalTouchScaleEditComponent : public Q2060GlobalPage
{
public:
    explicit Q2060GlobalTouchScaleEditComponent (ParameterInformation* target);
    void refresh() override;

private:
    juce::ComboBox *channel, *ccEnable, *polarity, *speed;
    ParameterSlider *velocity, *ccNumber;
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
    ParameterSlider* length;
    std::array<Q2060NoteCcSlider*, 12> offsets {};
    juce::TextEditor scaleText { "text" };
};

/**
    The Q2060's global window, 600 x 400: the Common, X-Y Pad, Touch Scale
    and User Scale pages in tabs, and the buttons that receive and write the
    global data, open and save a global-data file and close the window.
    Message thread only.
*/
class Q2060GlobalEditComponent : public GlobalEditComponent
{
public:
    Q2060GlobalEditComponent();
    ~Q2060GlobalEditComponent() override;

    void refreshFromData (const Message4Param&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::TabbedComponent& getTabs() noexcept { return tabs; }

private:
    std::array<ParameterInformation, 4> targets;
    OverlayComponentLookAndFeel buttonLookAndFeel; // outlives the buttons that use it
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::TextButton receiveButton { "Receive" }, writeButton { "Write" }, openButton { "Open" }, saveButton { "Save" },
        closeButton { "Close" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2060GlobalEditComponent)
};
