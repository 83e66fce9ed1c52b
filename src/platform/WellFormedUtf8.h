#pragma once

// The decoding step of platform::textFromOutsideBytes (OutsideText.h), free of
// the framework: the framework's own directory listing and URL unescaping,
// compiled with the project (cmake/PlavionJuce.cmake), decode file names with
// it too, so that a name reads the same wherever it is listed.

#include <cstddef>
#include <string>

namespace platform::well_formed_utf8
{
    /** How long the well-formed sequence at `at` is, or 0 with `bad` set to
        the length of its maximal ill-formed subpart (at least 1). A zero byte
        is ill-formed here. */
    inline std::size_t sequenceLength (const unsigned char* at, std::size_t left, std::size_t& bad) noexcept
    {
        const unsigned char lead = at[0];
        bad = 1;
        if (lead == 0)
            return 0;
        if (lead < 0x80)
            return 1;

        // The second byte's range depends on the lead: it is what keeps
        // overlong forms, surrogates and code points past U+10FFFF out.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead == 0xe0)
            length = 3, low = 0xa0;
        else if (lead == 0xed)
            length = 3, high = 0x9f;
        else if (lead >= 0xe1 && lead <= 0xef)
            length = 3;
        else if (lead == 0xf0)
            length = 4, low = 0x90;
        else if (lead == 0xf4)
            length = 4, high = 0x8f;
        else if (lead >= 0xf1 && lead <= 0xf3)
            length = 4;
        else
            return 0; // 80-C1, F5-FF never begin a sequence

        for (std::size_t i = 1; i < length; ++i)
        {
            if (i >= left || at[i] < low || at[i] > high)
            {
                bad = i;
                return 0;
            }
            low = 0x80, high = 0xbf;
        }
        return length;
    }

    /** The bytes as well-formed UTF-8: every well-formed sequence kept, every
        ill-formed stretch one U+FFFD per maximal subpart. */
    inline std::string withMarks (const void* bytes, std::size_t size)
    {
        const auto* at = static_cast<const unsigned char*> (bytes);
        std::string text;
        if (at == nullptr)
            return text;

        text.reserve (size);
        for (std::size_t i = 0; i < size;)
        {
            std::size_t bad = 0;
            if (const auto length = sequenceLength (at + i, size - i, bad); length > 0)
            {
                text.append (reinterpret_cast<const char*> (at + i), length);
                i += length;
            }
            else
            {
                text.append ("\xef\xbf\xbd");
                i += bad;
            }
        }
        return text;
    }

    /** True when every sequence is well-formed and no byte is zero. */
    inline bool isWellFormed (const void* bytes, std::size_t size) noexcept
    {
        const auto* at = static_cast<const unsigned char*> (bytes);
        for (std::size_t i = 0; i < size;)
        {
            std::size_t bad = 0;
            const auto length = sequenceLength (at + i, size - i, bad);
            if (length == 0)
                return false;
            i += length;
        }
        return true;
    }
}
