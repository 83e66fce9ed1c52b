#pragma once

// Names from outside the program that are not valid UTF-8, for every place
// where such bytes become text: each case's bytes and what the user must be
// shown of them (worked out by hand: every bad stretch one U+FFFD per
// maximal subpart, the valid letters around it kept).

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace test_support
{
    struct OutsideBytesCase
    {
        const char* what;
        std::string bytes;
        std::u32string shown; ///< the text of all the bytes
        std::u32string shownToZero; ///< the text of a field that ends at its first zero byte
    };

    inline const std::vector<OutsideBytesCase>& outsideBytesCases()
    {
        static const std::vector<OutsideBytesCase> cases {
            // Octal escapes where a letter follows: a hex escape would take it in.
            { "a Latin-1 letter", "caf\xe9", U"caf\ufffd", U"caf\ufffd" },
            { "a sequence cut at the end", "AB\xf0\x9f\x8e", U"AB\ufffd", U"AB\ufffd" },
            { "a two-byte sequence cut at the end", "name\xc3", U"name\ufffd", U"name\ufffd" },
            { "a lone continuation byte first", "\200abc", U"\ufffdabc", U"\ufffdabc" },
            { "an overlong slash", "a\300\257b", U"a\ufffd\ufffdb", U"a\ufffd\ufffdb" },
            { "an overlong NUL", "x\xe0\x80\x80", U"x\ufffd\ufffd\ufffd", U"x\ufffd\ufffd\ufffd" },
            { "an encoded surrogate", "s\355\240\200t", U"s\ufffd\ufffd\ufffdt", U"s\ufffd\ufffd\ufffdt" },
            { "FE and FF", "\376\377ok", U"\ufffd\ufffdok", U"\ufffd\ufffdok" },
            { "a NUL inside", std::string ("ab\0cd", 5), U"ab\ufffdcd", U"ab" },
            { "valid letters beside bad bytes", "\xc3\xa9\xe9\xe3\x81\x82", U"\u00e9\ufffd\u3042", U"\u00e9\ufffd\u3042" },
        };
        return cases;
    }

    /** What the framework's paste inserts at a field's caret when the X
        selection holds these bytes: a string of them as they stand, taken
        for UTF-8 unchecked, up to a zero byte. A test inserts it itself
        (TextEditor::insertTextAtCaret, all a paste does with the text): the
        display's clipboard is shared by every test on the display. */
    inline juce::String asTheFrameworkReadsTheSelection (const std::string& bytes)
    {
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    }

    inline juce::String textOf (const std::u32string& codePoints)
    {
        juce::String text;
        for (auto c : codePoints)
            text += juce::String::charToString ((juce::juce_wchar) c);
        return text;
    }
}
