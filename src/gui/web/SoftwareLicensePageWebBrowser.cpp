/*
 * Runs every navigation of the embedded web view through decideWebPageAddress, handing web
 * addresses outside the allowed sites to the system's browser or to a test's opener. It is also a
 * command target that claims Copy and Paste without acting on them, so those key presses stop here
 * instead of reaching the main view's commands. Commands it does not claim go to the main view's
 * command table when a host exists, and otherwise to the nearest parent target.
 */
#include "gui/web/SoftwareLicensePageWebBrowser.h"

#include "gui/main/CommandIds.h"
#include "gui/main/MainViewServices.h"
#include "gui/web/WebPageAddressPolicy.h"
#include "gui/window/LocalisedText.h"
#include "platform/UrlLauncher.h"
#include "platform/WebViewChild.h"

SoftwareLicensePageWebBrowser::SoftwareLicensePageWebBrowser()
{
    setName ("SoftwareLicensePageWebBrowser");
    platform::keepWebViewLibraryLoaded();
}

SoftwareLicensePageWebBrowser::~SoftwareLicensePageWebBrowser() = default;

void SoftwareLicensePageWebBrowser::setAllowedDomains (const juce::StringArray& domains)
{
    allowedDomains = domains;
}

void SoftwareLicensePageWebBrowser::setUrlOpenerForTesting (std::function<bool (const juce::String&)> opener)
{
    urlOpener = std::move (opener);
}

bool SoftwareLicensePageWebBrowser::openInSystemBrowser (const juce::String& address) const
{
    // An empty opener falls back to the platform launcher. The result tells whether the hand-over
    // started, and pageAboutToLoad ignores it.
    return urlOpener ? urlOpener (address) : platform::UrlLauncher::openInBrowser (address);
}

bool SoftwareLicensePageWebBrowser::pageAboutToLoad (const juce::String& newURL)
{
    switch (decideWebPageAddress (newURL, allowedDomains))
    {
        case WebPageAddressDecision::loadInView:
            return true;

        case WebPageAddressDecision::openInBrowser:
            // Whether or not the browser could be started, the page is not
            // ours to show: a failed hand-over must not bring it in here.
            openInSystemBrowser (newURL);
            return false;

        case WebPageAddressDecision::refuse:
            return false;
    }

    // Reached only for a decision value outside the three cases, which is refused like refuse.
    return false;
}

// Runs the same test as a normal navigation, so an outside address is handed to the system's
// browser once and only an address for the view is loaded with goToURL.
void SoftwareLicensePageWebBrowser::newWindowAttemptingToLoad (const juce::String& newURL)
{
    // The view never opens windows of its own; a link meant for a new window
    // is treated as any other link.
    if (pageAboutToLoad (newURL))
        goToURL (newURL);
}

//==============================================================================
juce::ApplicationCommandTarget* SoftwareLicensePageWebBrowser::getNextCommandTarget()
{
    // While a host exists, commands this target does not handle go to the main view's command
    // table; otherwise the component chain is followed.
    if (auto* services = MainViewServices::get(); services != nullptr && services->hasHost())
        return services->getCommandTable();

    return findFirstTargetParentComponent();
}

void SoftwareLicensePageWebBrowser::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    // Only these two IDs are claimed; every other command passes on through getNextCommandTarget.
    commands.addArray ({ CommandIds::editCopy, CommandIds::editPaste });
}

void SoftwareLicensePageWebBrowser::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto category = localisedTextOr ("Menu_Category_Edit", "Edit");

    if (commandID == CommandIds::editCopy)
    {
        result.setInfo (localisedTextOr ("Menu_Edit_Copy", "Copy"), {}, category, 0);
        result.addDefaultKeypress ('c', juce::ModifierKeys::commandModifier);
    }
    else if (commandID == CommandIds::editPaste)
    {
        result.setInfo (localisedTextOr ("Menu_Edit_Paste", "Paste"), {}, category, 0);
        result.addDefaultKeypress ('v', juce::ModifierKeys::commandModifier);
    }
    else
    {
        // An unknown ID leaves the result untouched, including its active flag.
        return;
    }

    auto* services = MainViewServices::get();
    // Both commands are inactive while a modal box is up; without services they stay active.
    result.setActive (services == nullptr || ! services->isModalActive());
}

bool SoftwareLicensePageWebBrowser::perform (const InvocationInfo& info)
{
    // Returning true ends the manager's search for a target, so the two commands are consumed here
    // with no action. Any other ID returns false.
    return info.commandID == CommandIds::editCopy || info.commandID == CommandIds::editPaste;
}
