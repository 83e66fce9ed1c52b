#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace platform
{
    /** What stands for bytes that are not text: U+FFFD REPLACEMENT CHARACTER. */
    inline constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    /**
        Text from bytes that came from outside the program: a file, a
        device, a MIDI port, a folder, another program. Nothing there is
        trusted to be UTF-8.

        The framework's own UTF-8 conversions take the bytes as they stand,
        and a string that holds an invalid or cut sequence is read past its
        end by whatever walks it later (drawing it, measuring it). Here
        every well-formed sequence keeps its character and every ill-formed
        stretch becomes one replacement character per maximal subpart, as
        Unicode says (so "caf\xE9" reads "caf\u{FFFD}" and a cut emoji at
        the end one mark, the letters before it kept). Overlong forms,
        encoded surrogates, code points above U+10FFFF and the bytes C0, C1,
        F5 to FF are ill-formed. A zero byte becomes a mark too: the
        framework's strings end at one, so the rest would be lost unseen.
        Where a field ends at its first zero byte, the caller cuts it there
        first.
    */
    juce::String textFromOutsideBytes (const void* bytes, size_t size);

    inline juce::String textFromOutsideBytes (const std::string& bytes)
    {
        return textFromOutsideBytes (bytes.data(), bytes.size());
    }

    /** The bytes up to the first zero byte, or all `size` of them. */
    inline juce::String textFromOutsideBytesUpToZero (const void* bytes, size_t size)
    {
        const auto* begin = static_cast<const char*> (bytes);
        size_t length = 0;
        while (length < size && begin[length] != 0)
            ++length;
        return textFromOutsideBytes (begin, length);
    }

    /** A zero-terminated string of outside bytes (a name the C library or a
        system call gave); null gives an empty text. */
    inline juce::String textFromOutsideString (const char* zeroTerminated)
    {
        return zeroTerminated == nullptr ? juce::String() : textFromOutsideBytes (zeroTerminated, std::strlen (zeroTerminated));
    }

    /** True when the bytes are well-formed UTF-8 with no zero byte: they read
        back as the very same bytes. */
    bool isWellFormedText (const void* bytes, size_t size);
}
