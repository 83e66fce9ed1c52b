#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Stands in for the controllers' main editor view until that view lands: a
    754 x 576 component that remembers which of the view's pages would be
    shown, with the same operations the GUI manager drives the real view by.
*/
class MainViewPlaceholder : public juce::Component
{
public:
    static constexpr int defaultWidth = 754;
    static constexpr int defaultHeight = 576;

    MainViewPlaceholder();

    void setModel (int modelId);
    void clearModel() {}
    void showEditPage (int editType) { shownEditType = editType; }
    int getShownEditType() const noexcept { return shownEditType; }
    int getModelId() const noexcept { return modelId; }

    void showDeviceSelect();
    void hideDeviceSelect() { deviceSelect = false; }
    bool isDeviceSelectShown() const noexcept { return deviceSelect; }

    void showGlobalEdit();
    void hideGlobalEdit() { globalEdit = false; }
    bool isGlobalEditShown() const noexcept { return globalEdit; }

    void showAboutPage();
    void hideAboutPage() { aboutPage = false; }
    bool isAboutPageShown() const noexcept { return aboutPage; }

    void showLicensePage();
    void hideLicensePage() { licensePage = false; }
    bool isLicensePageShown() const noexcept { return licensePage; }

    /** The shared overlay holds the device select page, the global editor or
        the web page; one at a time. */
    bool isSharedOverlayShown() const noexcept { return deviceSelect || globalEdit || licensePage; }

    void paint (juce::Graphics& g) override;

private:
    int modelId = -1;
    int shownEditType = 0;
    bool ready = false;
    bool deviceSelect = false, globalEdit = false, aboutPage = false, licensePage = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainViewPlaceholder)
};
