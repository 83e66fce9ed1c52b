// Feeds arbitrary bytes to the web-page settings reader as the file in the
// settings folder. Afterwards the file is either the input, kept, or the
// default file with the default values, the input kept beside it when it was
// not an outdated version; either way a second start keeps it and reads the
// same values.

#include "../FuzzSupport.h"
#include "core/web/LicensePageAccessController.h"

#include <cstdint>
#include <cstring>

namespace
{
    juce::MemoryBlock contentsOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // Every input that is not this document logs that it was kept: a line a
    // run would fill the fuzzer's log.
    struct QuietLogger : juce::Logger
    {
        void logMessage (const juce::String&) override {}
    };

    // The framework's comparison hands two empty blocks' null pointers to memcmp.
    bool holdsTheInput (const juce::MemoryBlock& bytes, const std::uint8_t* data, std::size_t size)
    {
        return bytes.getSize() == size && (size == 0 || std::memcmp (bytes.getData(), data, size) == 0);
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

    static QuietLogger quiet;
    juce::Logger::setCurrentLogger (&quiet);
    require (folder.createDirectory().wasOk(), "the settings folder is there");
    writeInput (file, data, size);

    const bool japanese = size % 2 == 1;
    const LicensePageAccessController first (file, japanese);
    const auto afterFirst = contentsOf (file);

    // Taken away after each input, so that the folder does not fill up.
    const auto kept = folder.findChildFiles (juce::File::findFiles, false, file.getFileName() + ".unreadable-*");
    require (kept.size() <= 1, "kept once at most");
    for (const auto& keptFile : kept)
    {
        require (! holdsTheInput (afterFirst, data, size), "only a replaced file is kept");
        require (holdsTheInput (contentsOf (keptFile), data, size), "the kept file is the input");
        require (keptFile.deleteFile(), "the kept file goes again");
    }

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
    require (folder.findChildFiles (juce::File::findFiles, false, file.getFileName() + ".unreadable-*").isEmpty(),
             "and finds nothing to keep");
    require (second.getAccessUrl() == first.getAccessUrl() && second.getAllowedDomains() == first.getAllowedDomains(),
             "and reads the same values");

    // The domains the file gives decide what the embedded browser shows.
    first.isAllowedInEditor (first.getAccessUrl());
    for (auto& domain : first.getAllowedDomains())
        first.isAllowedInEditor ("https://" + domain + "/");

    return 0;
}
