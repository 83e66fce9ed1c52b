#pragma once

#include <juce_core/juce_core.h>

/** What the companion-software web view does with an address it is asked to load. */
enum class WebPageAddressDecision {
    loadInView, ///< an https page of an allowed site, or the blank page
    openInBrowser, ///< another web page: the system's browser shows it instead
    refuse ///< scripts, local files, inline data and anything unparsable: nowhere
};

/**
    The web view shows only https pages whose host is one of the allowed
    domains or a subdomain of one (see isUrlAllowedInEditor), and the blank
    page, exactly "about:blank". Every other absolute http or https address is
    for the system's browser. Anything else (javascript:, data:, file:, text
    with blanks or control characters) is loaded nowhere: a page must not be
    able to run script in the view or hand a local file to another program.
*/
WebPageAddressDecision decideWebPageAddress (const juce::String& address, const juce::StringArray& allowedDomains);
