#pragma once

#include "gui/edit/LabelledRowsEditPage.h"

/**
    A page of a studio model's global window: 540 x 300, labelled rows of
    the global group it edits, written at once (no undo) but for the
    wireless device name, whose every change is one undoable step
    ("SetDeviceName").
*/
class StudioGlobalPage : public LabelledGlobalRowsPage
{
protected:
    StudioGlobalPage (ParameterInformation* target, RowLabelStyle style, bool translated);

    /** The wireless device name's row: the editor named "DeviceName". */
    juce::TextEditor& addDeviceNameRow (juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds);

    /** Shows the data for the first time, the device name's caret at the
        start of its text. Called at the end of a page's constructor. */
    void showFirstData();

private:
    juce::TextEditor* deviceName = nullptr;
};

namespace studio
{
    /** A model's power-management settings: the parameter ids of its power
        group, the labels that differ, and how its page shows its texts. */
    struct PowerManagementLayout
    {
        int usbAutoLedOff = 0, usbLedBrightness = 0, usbLedIllumination = 0;
        int batteryAutoPowerOff = 0, batteryAutoLedOff = 0, batteryLedBrightness = 0, batteryLedIllumination = 0;
        int usbLedEcoMode = -1, batteryLedEcoMode = -1; ///< -1: the model keeps no eco mode
        const char* batteryAutoPowerOffLabel = "Auto Power Off";
        RowLabelStyle labelStyle {}; ///< of every label (justified each as its place asks)
        bool translated = false; ///< labels and items through the framework's translation
    };
}

/**
    The Power Management page of the studio models: the LED settings for USB
    power in the left column (auto LED off, brightness shown from 1,
    illumination, eco mode where the model has it) and the same for battery
    power in the right one, headed by the battery's automatic power off. The
    automatic power off on USB power has no control and keeps what was
    received or loaded.
*/
class StudioPowerManagementPage : public StudioGlobalPage
{
public:
    StudioPowerManagementPage (ParameterInformation* target, const studio::PowerManagementLayout& layout);
};
