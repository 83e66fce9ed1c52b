#pragma once

#include "core/CVWBSingleton.h"

#include <juce_core/juce_core.h>

/** Whether the embedded browser may show a page: only "https" addresses whose
    host equals one of the domains or ends in "." followed by one (compared
    without regard to case). The host is taken the way a browser takes it:
    after any user name and before any port. Addresses with white space or
    control characters, back-slashes before the path, an empty host or a host
    with characters outside letters, digits, '-' and '.' are refused. */
bool isUrlAllowedInEditor (const juce::String& url, const juce::StringArray& allowedDomains);

/**
    Where the companion-software web page lives and which sites the embedded
    browser may show, from "LicenseAccessURL.xml" in the settings folder.

    Host acquires it last of its shared services. The constructor writes the
    default file when the file is missing or outdated (not XML, another root,
    no version element, or a negative version), then reads it; a file it
    could not read is first kept beside it (settings_file::keepUnreadable).
    The file's bytes are outside text (settings_file::parse). The values
    never change afterwards, so they may be read from any thread.
*/
class LicensePageAccessController : public CVWBSingleton<LicensePageAccessController>
{
public:
    /** Reads the file in the settings folder. */
    LicensePageAccessController();

    /** Reads the given file instead (the language decides which address is taken). */
    LicensePageAccessController (const juce::File& file, bool japanese);

    ~LicensePageAccessController();

    /** The page's address for the user's language; empty when the file gives none. */
    const juce::String& getAccessUrl() const noexcept { return accessUrl; }

    /** The domains whose pages the embedded browser may show, in file order. */
    const juce::StringArray& getAllowedDomains() const noexcept { return allowedDomains; }

    /** True when the embedded browser may show the address: see isUrlAllowedInEditor. */
    bool isAllowedInEditor (const juce::String& url) const { return isUrlAllowedInEditor (url, allowedDomains); }

    /** The default location: "LicenseAccessURL.xml" in the settings folder. */
    static juce::File getSettingsFile();

    /** The default file's document. */
    static std::unique_ptr<juce::XmlElement> createDefaultXml();

    /** The defaults written into a new file. */
    static const char* const defaultSiteHost;
    static juce::String getDefaultAccessUrl (bool japanese);

private:
    void prepareFile() const;
    void read (bool japanese);

    juce::File file;
    juce::String accessUrl;
    juce::StringArray allowedDomains;

    JUCE_DECLARE_NON_COPYABLE (LicensePageAccessController)
};
