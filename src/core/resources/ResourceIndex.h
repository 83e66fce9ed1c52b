#pragma once

#include <juce_core/juce_core.h>

/** The index of the resources compiled into the program.

    Names follow the embedding rule: the file name with the dot before the
    extension turned into "_" and other non-identifier characters dropped, a
    repeated name suffixed "2" ("LocalizableStrings_xml2" is the Japanese
    "LocalizableStrings.xml"). The data is immutable, so every function here
    may be called from any thread.
*/
namespace ResourceIndex
{
    /** A resource's bytes; data is null when there is no such resource. An
        embedded empty file has a non-null pointer and size 0. */
    struct Entry
    {
        const char* data = nullptr;
        int size = 0;

        bool exists() const noexcept { return data != nullptr; }
    };

    /** Looks a resource up by its exact name. */
    Entry find (const juce::String& name);

    /** The file name a resource was made from; empty for an unknown name. */
    juce::String getOriginalFileName (const juce::String& name);

    /** All resource names, in index order. */
    juce::StringArray getAllNames();
}
