#include "core/web/LicensePageAccessController.h"

#include "core/preferences/SettingsFile.h"
#include "core/resources/CVWBResource.h"
#include "platform/ConfigFolder.h"

namespace
{
    const char* const accessRootTag = "LicensePageAccessURL";
    const char* const accessVersionTag = "LicensePageInformationVersion";
    const char* const accessValueAttribute = "Value";

    bool isOutdated (const juce::XmlElement& root)
    {
        auto* version = root.getChildByName (accessVersionTag);
        return version == nullptr || version->getIntAttribute (accessValueAttribute, 0) < 0;
    }

    bool writeXml (const juce::XmlElement& root, const juce::File& file)
    {
        juce::MemoryOutputStream text;
        root.writeTo (text);

        return platform::saveSettingsFile (file, text.getData(), text.getDataSize());
    }
}

const char* const LicensePageAccessController::defaultSiteHost = "software.telm.example";

juce::String LicensePageAccessController::getDefaultAccessUrl (bool japanese)
{
    return juce::String ("https://") + defaultSiteHost + "/index.php?hl=" + (japanese ? "ja" : "en");
}

LicensePageAccessController::LicensePageAccessController()
    : LicensePageAccessController (getSettingsFile(), getLocalizedString ("Common_Language") == "ja")
{
}

LicensePageAccessController::LicensePageAccessController (const juce::File& fileToUse, bool japanese)
    : file (fileToUse)
{
    prepareFile();
    read (japanese);
}

LicensePageAccessController::~LicensePageAccessController() = default;

juce::File LicensePageAccessController::getSettingsFile()
{
    const auto folder = platform::getSettingsFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("LicenseAccessURL.xml");
}

std::unique_ptr<juce::XmlElement> LicensePageAccessController::createDefaultXml()
{
    auto root = std::make_unique<juce::XmlElement> (accessRootTag);
    root->createNewChildElement (accessVersionTag)->setAttribute (accessValueAttribute, 0);
    root->createNewChildElement ("AccessURL-ja")->setAttribute (accessValueAttribute, getDefaultAccessUrl (true));
    root->createNewChildElement ("AccessURL-en")->setAttribute (accessValueAttribute, getDefaultAccessUrl (false));
    root->createNewChildElement ("ShowInEditorDomains")
        ->createNewChildElement ("Item")
        ->setAttribute (accessValueAttribute, defaultSiteHost);
    return root;
}

// Failures to make the folder or write the file are not reported: reading then
// finds no file and leaves both values empty.
void LicensePageAccessController::prepareFile() const
{
    if (file == juce::File())
        return;

    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory())
        folder.createDirectory();

    const auto reading = settings_file::read (file, accessRootTag);

    if (reading.root != nullptr && ! isOutdated (*reading.root))
        return;

    // What could not be read (not this document, a named pipe, ...) may be
    // the user's: it is kept before the defaults replace it. An outdated
    // version is ours to replace.
    if (reading.isUnreadable() && ! settings_file::keepUnreadable (file, reading.problem))
        return;

    // Replacing in one step also covers the outdated file, which is thus
    // never left deleted without a successor.
    writeXml (*createDefaultXml(), file);
}

void LicensePageAccessController::read (bool japanese)
{
    // Without a settings folder the program can reach, the defaults hold.
    const auto reading = file == juce::File() ? settings_file::Reading { createDefaultXml(), {} }
                                              : settings_file::read (file, accessRootTag);

    if (reading.root == nullptr)
        return;

    const auto& root = reading.root;

    if (auto* address = root->getChildByName (japanese ? "AccessURL-ja" : "AccessURL-en"))
        accessUrl = address->getStringAttribute (accessValueAttribute);

    if (auto* domains = root->getChildByName ("ShowInEditorDomains"))
    {
        for (auto* item : domains->getChildWithTagNameIterator ("Item"))
        {
            const auto domain = item->getStringAttribute (accessValueAttribute);

            if (domain.isNotEmpty())
                allowedDomains.add (domain);
        }
    }
}

namespace
{
    bool isHostCharacter (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    // The host of an https address, lower case and without a final dot; empty
    // when the address is not https or its host is not a plain DNS name.
    juce::String httpsHostOf (const juce::String& url)
    {
        for (auto c : url)
            if (c <= ' ' || c == 0x7f)
                return {}; // browsers drop such characters, which could re-join a host

        const juce::String scheme ("https://");

        if (! url.startsWithIgnoreCase (scheme))
            return {};

        auto rest = url.substring (scheme.length());

        // Browsers treat '\' like '/' in https addresses, so it ends the
        // authority as well; an address with one there is not ours to judge.
        const auto authorityEnd = rest.indexOfAnyOf ("/?#\\");
        auto authority = authorityEnd < 0 ? rest : rest.substring (0, authorityEnd);

        if (authorityEnd >= 0 && rest[authorityEnd] == '\\')
            return {};

        const auto at = authority.lastIndexOfChar ('@');

        if (at >= 0)
            authority = authority.substring (at + 1);

        const auto colon = authority.indexOfChar (':');
        auto host = (colon < 0 ? authority : authority.substring (0, colon)).toLowerCase();

        if (host.endsWithChar ('.'))
            host = host.dropLastCharacters (1);

        if (host.isEmpty())
            return {};

        for (auto c : host)
            if (! isHostCharacter (c))
                return {};

        return host;
    }
}

bool isUrlAllowedInEditor (const juce::String& url, const juce::StringArray& allowedDomains)
{
    const auto host = httpsHostOf (url);

    if (host.isEmpty())
        return false;

    for (auto domain : allowedDomains)
    {
        domain = domain.trim().toLowerCase();

        if (domain.endsWithChar ('.'))
            domain = domain.dropLastCharacters (1);

        if (domain.isEmpty())
            continue;

        if (host == domain || host.endsWith ("." + domain))
            return true;
    }

    return false;
}
