/*
 * Builds the Q2120's global window as a tabbed frame of two pages, each created from its target by
 * makePage. The Common page adds its rows to a studio global page and then shows the first data.
 * The power-management page only maps the studio page's fields to the Q2120's parameter ids. Each
 * tab entry pairs a title and a page description with the builder for that page.
 */
#include "models/q2120/gui/Q2120GlobalEditComponent.h"

#include "models/q2120/Q2120Layout.h"
#include "models/shared/SwitchedRowsEditPage.h"

namespace
{
    using namespace q2120;

    // Each instantiation is a plain function that the tab table can point to, building that page
    // type for a target.
    template <typename Page>
    std::unique_ptr<juce::Component> makePage (ParameterInformation* target)
    {
        return std::make_unique<Page> (target);
    }
}

//==============================================================================
Q2120GlobalCommonEditComponent::Q2120GlobalCommonEditComponent (ParameterInformation* targetToEdit)
    : StudioGlobalPage (targetToEdit, {}, false)
{
    // The device name row comes from the studio page; only its two rectangles are given here.
    addDeviceNameRow ({ 40, 164, 150, 24 }, { 216, 166, 152, 24 });
    addComboBox ("MIDIChannel", midiChannelItems(), globalMidiChannel, "Global MIDI Channel", { 48, 20, 150, 24 }, { 216, 22, 120, 24 });
    addComboBox ("ControllerMode", { "Assignable", "Cubase", "Digital Performer", "Live", "Pro Tools", "SONAR", "Studio One" },
                 controllerMode, "Controller Mode", { 48, 68, 150, 24 }, { 216, 70, 120, 24 });
    addComboBox ("BatteryType", { "Alkaline", "Ni-MH" }, batteryType, "Battery Type", { 96, 116, 100, 24 }, { 216, 118, 120, 24 });
    addComboBox ("SceneButtonScrub", { "Disable", "Enable" }, sceneButtonScrub, "Use Scene Button as Scrub", { 16, 212, 174, 24 },
                 { 216, 214, 120, 24 });
    // Called after all rows are added, so every row takes the target's first data.
    showFirstData();
}

//==============================================================================
Q2120GlobalPowerManagementEditComponent::Q2120GlobalPowerManagementEditComponent (ParameterInformation* targetToEdit)
    : StudioPowerManagementPage (targetToEdit, { .usbAutoLedOff = usbAutoLedOff, .usbLedBrightness = usbLedBrightness, .usbLedIllumination = usbLedIllumination, .batteryAutoPowerOff = batteryAutoPowerSave, .batteryAutoLedOff = batteryAutoLedOff, .batteryLedBrightness = batteryLedBrightness, .batteryLedIllumination = batteryLedIllumination, .batteryAutoPowerOffLabel = "Auto Power Save" })
{
}

//==============================================================================
Q2120GlobalEditComponent::Q2120GlobalEditComponent()
    : TabbedGlobalEditComponent ({
        { "Common", { globalCommonPage, globalCommon, 0 }, &makePage<Q2120GlobalCommonEditComponent> },
        { "Power Management", { globalPowerManagementPage, globalPowerManagement, 0 }, &makePage<Q2120GlobalPowerManagementEditComponent> },
    })
{
}
