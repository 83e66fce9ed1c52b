#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

/**
    Reading and replacing the editor's settings files (the preferences, the
    web page's), which the user and other programs may have written.
*/
namespace settings_file
{
    /** The document in the bytes, as the settings are read: a document in
        UTF-8 (XML's encoding unless it says another) is taken as outside
        text first (platform::textFromOutsideBytes), so a byte that is not
        text costs its letter, not the file. Null when it is still refused
        (safe_xml::parse). */
    std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes);

    struct Reading
    {
        /** The document, when it has the root asked for. */
        std::unique_ptr<juce::XmlElement> root;

        /** Why the file could not be read, in words naming it; empty when it
            was read or is not there. */
        juce::String problem;

        bool isUnreadable() const noexcept { return problem.isNotEmpty(); }
    };

    /** Reads and parses the file, which must be a regular file (nothing else
        is waited on) with the given root. A file that is not there is no
        problem: a first run has none. */
    Reading read (const juce::File& file, const char* rootTag);

    /** Before a file that could not be read is first written over: keeps it
        beside itself as "<name>.unreadable-<date>-<time>" and logs one line
        naming both files. False when it is there and could not be kept (that
        logged too): it must not be written over then. */
    bool keepUnreadable (const juce::File& file, const juce::String& problem);
}
