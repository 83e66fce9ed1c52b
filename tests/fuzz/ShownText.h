#pragma once

// A name read from a target's input as the program shows it. Whatever the
// bytes, the text is well-formed, shows UTF-8 bytes as those very bytes and
// a replacement mark where they are not UTF-8, and the framework's walks over
// it stay inside it (ASan checks).

#include "FuzzSupport.h"
#include "platform/OutsideText.h"

#include <cstring>

/** `text` as shown of the `size` bytes at `bytes`. */
inline void requireShownText (const juce::String& text, const void* bytes, size_t size)
{
    const char* utf8 = text.toRawUTF8();
    const auto length = std::strlen (utf8);
    require (platform::isWellFormedText (utf8, length), "a shown name is well-formed");
    if (platform::isWellFormedText (bytes, size))
        require (length == size && std::memcmp (utf8, bytes, size) == 0, "UTF-8 bytes show as themselves");
    else
        require (text.containsChar (platform::replacementCharacter), "bytes that are not UTF-8 show a mark");

    int characters = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        ++characters;
    require (characters == text.length() && (size_t) text.getNumBytesAsUTF8() == length, "a shown name is walked within its bytes");
}
