#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

/**
    The one reader for XML that comes from outside the program: the settings
    files and the clipboard. The framework's own parser loops forever on some
    inputs and reads past the end of others, so documents are parsed by expat
    and the framework's element tree is built from what expat reports.

    What the tree holds: elements with their attributes in document order and
    text (character data and CDATA joined, line ends as XML reads them,
    white-space-only runs dropped as the framework's parser drops them).
    Comments and processing instructions are skipped.

    A document is refused (null) when it is not well-formed XML, declares a
    document type (no entities beyond the five predefined ones and character
    references, nothing fetched from elsewhere), or exceeds one of the limits
    below. The limits keep building the tree linear: the framework pools every
    element and attribute name in one sorted array and searches an element's
    attributes one by one, so many names would cost quadratic time. They lie
    far above anything the settings files or the clipboard blocks hold.
*/
namespace safe_xml
{
    inline constexpr std::size_t maxDocumentBytes = 4 * 1024 * 1024;
    inline constexpr int maxDepth = 64;
    inline constexpr int maxAttributesPerElement = 64;
    inline constexpr int maxDistinctNames = 1024;

    /** The document's root element, or null when the bytes are refused. The
        encoding is taken as XML defines it: UTF-8 unless a byte-order mark or
        the declaration says UTF-16, ISO-8859-1 or US-ASCII. */
    std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes);

    /** Reads the file (refusing one larger than maxDocumentBytes without
        reading it all, and anything but a regular file without waiting on
        it) and parses it; null when it cannot be read or parsed. */
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
}
