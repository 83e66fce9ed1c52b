#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>

/**
    The system's web view (WebKitGTK, in a child process of its own) as the
    companion-software web page uses it. Every navigation is decided by
    decideWebPageAddress: pages of the allowed sites load here, other web
    pages go to the system's browser and the view stays where it is, and
    nothing else loads at all. A hand-over that fails loads nothing either.

    While the page is shown it is the command manager's first target for
    Copy and Paste, so that Ctrl+C and Ctrl+V reach the web view; both do
    nothing here because the web view copies and pastes by itself.

    Message thread only (the framework asks pageAboutToLoad there).
*/
class SoftwareLicensePageWebBrowser : public juce::WebBrowserComponent,
                                      public juce::ApplicationCommandTarget
{
public:
    SoftwareLicensePageWebBrowser();
    ~SoftwareLicensePageWebBrowser() override;

    /** The sites whose https pages may load here. */
    void setAllowedDomains (const juce::StringArray& domains);
    const juce::StringArray& getAllowedDomains() const noexcept { return allowedDomains; }

    /** Replaces how addresses are handed to the system's browser (tests).
        Pass an empty function to go back to the system's browser. */
    void setUrlOpenerForTesting (std::function<bool (const juce::String&)> opener);

    // juce::WebBrowserComponent
    bool pageAboutToLoad (const juce::String& newURL) override;
    void newWindowAttemptingToLoad (const juce::String& newURL) override;

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

private:
    bool openInSystemBrowser (const juce::String& address) const;

    juce::StringArray allowedDomains;
    std::function<bool (const juce::String&)> urlOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoftwareLicensePageWebBrowser)
};
