#pragma once

#include "core/registry/DeviceId.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/**
    The page where the user picks the device the editor works on: the open
    device first, then the devices the last scan found, then (unless only
    connected devices are wanted) a placeholder for every model not listed.
    OK or a double click hands the choice to the core (message 14, or 12 when
    it is the open device); Cancel goes back to the open device.

    Registered with the MessageEngine while it lives, to follow every rescan
    (message 9). Message thread only; the connected-device list is read under
    its own lock.
*/
class DeviceSelectComponent : public juce::Component,
                              public juce::ListBoxModel,
                              public juce::MessageListener,
                              public juce::Button::Listener,
                              private juce::FocusChangeListener
{
public:
    static constexpr int pageWidth = 421;
    static constexpr int pageHeight = 486;
    static constexpr int rowHeight = 85;

    DeviceSelectComponent();
    ~DeviceSelectComponent() override;

    /** Rebuilds the rows from the open environment, the connected-device list
        and the preferences. Leaves the rows as they were without the list. */
    void refreshDeviceList();

    /** Sends the selected row to the core; nothing without a selected row. */
    void chooseDevice();

    const std::vector<DeviceId>& getRows() const noexcept { return rows; }
    const DeviceId& getChosenDevice() const noexcept { return chosenDevice; }
    bool isCancelAllowed() const noexcept { return cancelAllowed; }

    /** The version as a row shows it: the minor number alone for Q2010, Q2020
        and Q2030, else "major.minor" with two minor digits. */
    static juce::String formatVersion (const DeviceId& device);

    /** Replaces how the banner opens its address (tests). Pass an empty
        function to go back to the system's browser. */
    void setUrlOpenerForTesting (std::function<bool (const juce::String&)> opener);

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override;

    // juce::ListBoxModel
    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

    // juce::MessageListener
    void handleMessage (const juce::Message&) override;

    // juce::Button::Listener
    void buttonClicked (juce::Button*) override;

private:
    void selectFirstRow();
    void openBannerAddress();

    // juce::FocusChangeListener
    void globalFocusChanged (juce::Component* focused) override;

    std::vector<DeviceId> rows;
    bool cancelAllowed = true;
    DeviceId chosenDevice;
    std::function<bool (const juce::String&)> urlOpener;
    bool listKeepsFocus = false; // a click went into the list, and nothing of the page took the focus since

    OverlayComponentLookAndFeel lookAndFeel; // outlives the widgets that use it
    juce::ListBox deviceList { "DeviceList", this };
    juce::ToggleButton onlyConnected { "OnlyConnected" };
    juce::Label heading { "new label" };
    juce::TextButton cancelButton { "CancelButton" };
    juce::TextButton okButton { "OkButton" };
    juce::ImageButton bannerButton { "GetBundleSoftware" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};
