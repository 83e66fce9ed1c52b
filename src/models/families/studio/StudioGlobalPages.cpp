/*
 * Builds the studio models' global pages. StudioGlobalPage sets the translation flag and the 540 x
 * 300 size, and keeps a pointer to the device-name editor when a page adds one. showFirstData
 * loads the data, then puts that editor's caret at the start of its text. The power-management
 * page lays out two columns of combo boxes and brightness sliders from a layout's parameter ids,
 * then calls showFirstData once every row exists.
 */
#include "models/families/studio/StudioGlobalPages.h"

namespace
{
    // Each row is 24 high at the given y. In the left column a 150-wide label is followed by an
    // 88-wide box at x 164; the right column is the same shifted 270 to the right.
    juce::Rectangle<int> left (int y) { return { 164, y, 88, 24 }; }
    juce::Rectangle<int> right (int y) { return { 434, y, 88, 24 }; }
    juce::Rectangle<int> leftLabel (int y) { return { 0, y, 150, 24 }; }
    juce::Rectangle<int> rightLabel (int y) { return { 270, y, 150, 24 }; }

    constexpr int brightnessShownFrom = 1; ///< stored 0-2, shown 1-3
    constexpr int sliderTextWidth = 45;
}

StudioGlobalPage::StudioGlobalPage (ParameterInformation* targetToEdit, RowLabelStyle style, bool translated)
    : LabelledGlobalRowsPage (targetToEdit, style)
{
    // This is set in the base's body, so it is already in place when any derived constructor,
    // which runs afterwards, adds its rows.
    setTextsTranslated (translated);
    setSize (540, 300);
}

juce::TextEditor& StudioGlobalPage::addDeviceNameRow (juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds)
{
    deviceName = &addNameEditor ("DeviceName", "Wireless Device Name", labelBounds, bounds);
    return *deviceName;
}

void StudioGlobalPage::showFirstData()
{
    load();
    // Pages without a name row never set the pointer, so for them only the load runs.
    if (deviceName != nullptr)
        deviceName->setCaretPosition (0);
}

StudioPowerManagementPage::StudioPowerManagementPage (ParameterInformation* targetToEdit, const studio::PowerManagementLayout& layout)
    : StudioGlobalPage (targetToEdit, layout.labelStyle, layout.translated)
{
    const juce::StringArray onOff { "Disable", "Enable" };
    const auto brightness = [this] (const char* name, int id, const juce::Rectangle<int>& labelBounds, const juce::Rectangle<int>& bounds) {
        addOffsetSlider (name, 1, 3, brightnessShownFrom, id, "LED Brightness", labelBounds, bounds, sliderTextWidth);
    };

    addComboBox ("USBLEDIllumination", onOff, layout.usbLedIllumination, "LED Illumination", leftLabel (186), left (186));
    brightness ("USBLEDBrightness", layout.usbLedBrightness, leftLabel (136), left (136));
    addComboBox ("USBAutoLEDOff", onOff, layout.usbAutoLedOff, "Auto LED Off", leftLabel (86), left (86));
    addComboBox ("BatteryAutoPowerSave", { "Disable", "30 min", "1 hour", "2 hours", "4 hours" }, layout.batteryAutoPowerOff,
                 layout.batteryAutoPowerOffLabel, rightLabel (36), right (36));
    addComboBox ("BatteryLEDIllumination", onOff, layout.batteryLedIllumination, "LED Illumination", rightLabel (186), right (186));
    brightness ("BatteryLEDBrightness", layout.batteryLedBrightness, rightLabel (136), right (136));
    addComboBox ("BatteryAutoLEDOff", onOff, layout.batteryAutoLedOff, "Auto LED Off", rightLabel (86), right (86));

    // A model without eco mode leaves its id at -1, so this row is skipped and nothing is added at
    // y 238.
    if (layout.usbLedEcoMode >= 0)
        addComboBox ("USB LED Animation Level", onOff, layout.usbLedEcoMode, "LED Eco Mode", leftLabel (240), left (238));
    if (layout.batteryLedEcoMode >= 0)
        addComboBox ("Battery LED Animation Level", onOff, layout.batteryLedEcoMode, "LED Eco Mode", rightLabel (240), right (238));

    auto heading = layout.labelStyle;
    heading.justification = juce::Justification::centredLeft;
    addLabel ("USB", { 14, 6, 85, 24 }, heading);
    addLabel ("Battery", { 279, 6, 90, 24 }, heading);

    // This comes last so the load reaches every row added above.
    showFirstData();
}
