#pragma once

#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/web/SoftwareLicensePageWebBrowser.h"

#include <memory>

/**
    The maker's web page for the software that comes with the devices, shown
    inside the editor window over the main view. It opens the address of the
    web-page settings and lets the web view show only the allowed sites (see
    SoftwareLicensePageWebBrowser). Its Close button posts message 25; the core
    then closes the page and shows the device select page.

    While it exists Copy and Paste have no key presses in the core's command
    manager and the web view is its first target, so that Ctrl+C and Ctrl+V
    reach the web page; its destruction restores the default key presses and
    clears the first target.

    Registered with the MessageEngine while it lives; it acts on no message.
    Message thread only.
*/
class SoftwareLicensePageComponent : public juce::Component,
                                     public juce::Button::Listener,
                                     public juce::MessageListener
{
public:
    static constexpr int initialWidth = 620;
    static constexpr int initialHeight = 430;

    SoftwareLicensePageComponent();

    /** With the web view to use (tests give one of their own). */
    explicit SoftwareLicensePageComponent (std::unique_ptr<SoftwareLicensePageWebBrowser> webView);

    ~SoftwareLicensePageComponent() override;

    SoftwareLicensePageWebBrowser& getWebView() const noexcept { return *webView; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void handleMessage (const juce::Message&) override {}

private:
    static juce::ApplicationCommandManager* findCommandManager();

    // Declared before the button so that it outlives it.
    std::unique_ptr<OverlayComponentLookAndFeel> lookAndFeel;
    juce::TextButton closeButton { "close button" };
    std::unique_ptr<SoftwareLicensePageWebBrowser> webView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoftwareLicensePageComponent)
};
