/*
 * Copies outside bytes through well_formed_utf8::withMarks, which marks ill-formed stretches, and
 * builds a framework string from that marked copy.
 */
#include "platform/OutsideText.h"

#include "platform/WellFormedUtf8.h"

namespace platform
{
    juce::String textFromOutsideBytes (const void* bytes, size_t size)
    {
        // Null or empty input gives an empty string without calling the checker.
        if (bytes == nullptr || size == 0)
            return {};

        const auto text = well_formed_utf8::withMarks (bytes, size);
        return juce::String::fromUTF8 (text.data(), (int) text.size());
    }

    bool isWellFormedText (const void* bytes, size_t size)
    {
        return well_formed_utf8::isWellFormed (bytes, size);
    }
}
