#pragma once

#include "core/resources/CVWBResource.h"

/** The localised text of a key, or the English text while the resource table
    isn't loaded or lacks the key: a window title or a question must never
    show a bare key or nothing at all. */
inline juce::String localisedTextOr (const char* key, const char* english)
{
    if (CVWBResource::peek() != nullptr)
        if (const auto text = getLocalizedString (key); text.isNotEmpty())
            return text;

    return english;
}
