#pragma once

#include "gui/edit/GlobalParameterEditComponent.h"
#include "gui/edit/TabbedGlobalEditComponent.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "models/families/studio/StudioGlobalPages.h"

#include <chrono>
#include <optional>

/**
    The global settings every scene shares: the global channel, the wireless
    device name (each keystroke one undoable step), the MIDI clock source,
    the tempo (20.0 to 300.0 BPM, kept in tenths of a BPM in two bytes, the
    low byte written first) and the battery type.
*/
class Q2110GlobalCommonEditComponent : public StudioGlobalPage
{
public:
    explicit Q2110GlobalCommonEditComponent (ParameterInformation* target);

    ParameterSlider& getTempoSlider() noexcept { return *tempo; }

private:
    ParameterSlider* tempo = nullptr;
};

/**
    How the controls play: the velocity curves of the keyboard and of the
    trigger pads (each constant velocity editable only with the curve
    "Const"), the pads' sensitivity (shown from 1), the touch scale's
    note-on velocity, the touch pad's return speed in pitch/mod use, and the
    octave offsets of the chord pad and the easy scale (kept in the common
    group, 64 + offset).
*/
class Q2110GlobalControllerEditComponent : public StudioGlobalPage
{
public:
    explicit Q2110GlobalControllerEditComponent (ParameterInformation* target);
};

/** The LED and power settings for USB and for battery power. */
class Q2110GlobalPowerManagementEditComponent : public StudioPowerManagementPage
{
public:
    explicit Q2110GlobalPowerManagementEditComponent (ParameterInformation* target);
};

/**
    The touch-pad calibration (q2110::Q2110CalibStateController), 540 x 300:
    two lines that tell the user what to do in the calibration's state (or
    why it went no further), the touch pad with the corner to touch marked,
    Start/Next and Cancel. Next is disabled while the device has yet to
    answer, and for a double click's time after a new prompt shows; the
    second click of a double click is not a Next of its own, even when the
    device answered the first in between. The page follows the calibration on
    message 26. Losing the page while a calibration runs cancels it.
*/
class Q2110GlobalCalibrationEditComponent : public GlobalParameterEditComponent,
                                            private juce::Timer
{
public:
    explicit Q2110GlobalCalibrationEditComponent (ParameterInformation* target);
    ~Q2110GlobalCalibrationEditComponent() override;

    void refreshFromData (const Message4Param&) override {}
    bool handleOtherMessage (const Message4Param& message) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getStartNextButton() noexcept { return startNext; }
    juce::TextButton& getCancelButton() noexcept { return cancel; }
    const juce::Label& getTitle() const noexcept { return title; }
    const juce::Label& getLine (int index) const noexcept { return index == 0 ? line1 : line2; }

    /** The corner marker painted now: -1 none, 0 top-left, 1 bottom-right. */
    int getMarkerShown() const noexcept { return markerShown; }

private:
    void updateTexts();
    void timerCallback() override;

    /** How many clicks the mouse press that makes the button's click
        counts (the framework's count, by the events' times): 0 for a click
        of the keyboard. Outlives the button it listens to. */
    struct ClickCount : juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent& e) override { clicks = e.getNumberOfClicks(); }
        void mouseUp (const juce::MouseEvent&) override { clicks = 0; } // after the button's click
        int clicks = 0;
    };

    OverlayComponentLookAndFeel buttonLookAndFeel; // outlives the buttons
    ClickCount nextClicks;
    juce::TextButton startNext { "new button" }, cancel { "new button" };
    juce::Label title { "new label" }, line1 { "new label" }, line2 { "new label" };
    juce::Image panel, topLeft, bottomRight;
    int markerShown = -1;

    using Clock = std::chrono::steady_clock;
    juce::String promptShown; // the first line's key
    // When the prompt last changed; none while the page's first one shows,
    // which has been there all along. Not the clock's zero for that: the
    // steady clock starts at boot, and on a machine up for less than a
    // double click's time the first prompt would hold Next back.
    std::optional<Clock::time_point> promptShownAt;

    JUCE_DECLARE_NON_COPYABLE (Q2110GlobalCalibrationEditComponent)
};

/**
    The Q2110's global window on the shared frame: the Common, Controller and
    Power Management pages, and the Calibration page when Ctrl and Shift are
    held as the window opens; their tab texts as they stand. While a
    calibration runs the five buttons are disabled. Message thread only.
*/
class Q2110GlobalEditComponent : public TabbedGlobalEditComponent
{
public:
    Q2110GlobalEditComponent();
};
