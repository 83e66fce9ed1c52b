/*
 * Checks in a fixed order: exactly "about:blank" or an allowed-domain address loads in the view;
 * failing that, an address the launcher accepts goes to the browser; anything else is refused.
 */
#include "gui/web/WebPageAddressPolicy.h"

#include "core/web/LicensePageAccessController.h"
#include "platform/UrlLauncher.h"

WebPageAddressDecision decideWebPageAddress (const juce::String& address, const juce::StringArray& allowedDomains)
{
    if (address == "about:blank" || isUrlAllowedInEditor (address, allowedDomains))
        return WebPageAddressDecision::loadInView;

    if (platform::UrlLauncher::isLaunchableUrl (address))
        return WebPageAddressDecision::openInBrowser;

    return WebPageAddressDecision::refuse;
}
