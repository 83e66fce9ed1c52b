// Feeds arbitrary bytes to the web-page settings reader as the file in the
// settings folder. Afterwards the file is either the input, kept, or the
// default file with the default values; either way a second start keeps it
// and reads the same values.

#include "../FuzzSupport.h"
#include "core/web/LicensePageAccessController.h"

#include <cstdint>

namespace
{
    juce::MemoryBlock contentsOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("settings");
    static const auto file = folder.getChildFile ("LicenseAccessURL.xml");
    static const auto defaultFile = [] {
        juce::MemoryOutputStream text;
        LicensePageAccessController::createDefaultXml()->writeTo (text);
        return text.getMemoryBlock();
    }();

    require (folder.createDirectory().wasOk(), "the settings folder is there");
    writeInput (file, data, size);

    const bool japanese = size % 2 == 1;
    const LicensePageAccessController first (file, japanese);
    const auto afterFirst = contentsOf (file);

    if (afterFirst != juce::MemoryBlock (data, size))
    {
        require (afterFirst == defaultFile, "a file that is not kept is replaced by the default file");
        require (first.getAccessUrl() == LicensePageAccessController::getDefaultAccessUrl (japanese), "with the default address");
        require (first.getAllowedDomains() == juce::StringArray ({ juce::String (LicensePageAccessController::defaultSiteHost) }),
                 "and the default domain");
    }

    for (auto& domain : first.getAllowedDomains())
        require (domain.isNotEmpty(), "no empty domain");

    const LicensePageAccessController second (file, japanese);
    require (contentsOf (file) == afterFirst, "a second start keeps the file");
    require (second.getAccessUrl() == first.getAccessUrl() && second.getAllowedDomains() == first.getAllowedDomains(),
             "and reads the same values");

    // The domains the file gives decide what the embedded browser shows.
    first.isAllowedInEditor (first.getAccessUrl());
    for (auto& domain : first.getAllowedDomains())
        first.isAllowedInEditor ("https://" + domain + "/");

    return 0;
}
