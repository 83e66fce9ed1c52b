/*
 * Runs a table of byte strings through the conversion of outside bytes to text. Each well-formed
 * UTF-8 sequence must keep its code point, and each ill-formed stretch must become U+FFFD. The
 * same table checks isWellFormedText twice: on the converted text, which must always pass, and on
 * the raw bytes, which must pass exactly when the expected text has no mark. Further tests read a
 * fixed-size field up to its first zero byte, read a C string that may be null, and read the
 * shared cases from the support header both in full and up to zero.
 */
#include "platform/OutsideText.h"

#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    // U+FFFD, the replacement character; the third check looks for it in the expected text to tell
    // whether the input bytes were well-formed.
    constexpr char32_t mark = 0xfffd;

    struct BytesCase
    {
        const char* what;
        std::string bytes;
        std::u32string expected; // code points, worked out by hand from Unicode's table of well-formed sequences
    };

    // The counts of marks show how stretches are grouped. A valid but unfinished prefix cut by a
    // new lead byte gives one mark. Each byte of an overlong, surrogate or out-of-range form gives
    // its own mark, as in the three marks for an encoded surrogate.
    const BytesCase cases[] = {
        // Octal escapes where a letter follows: a hex escape would take it in.
        { "ASCII", "abc", U"abc" },
        { "empty", "", U"" },
        { "two-, three- and four-byte letters", "\xc3\xa9\xe3\x81\x82\xf0\x9f\x8e\xb9", U"\u00e9\u3042\U0001F3B9" },
        { "the lowest two-byte letter", "\xc2\x80", U"\u0080" },
        { "the lowest three-byte letter: E0 takes A0 and up", "\xe0\xa0\x80", U"\u0800" },
        { "the first letter after the surrogates: EE takes 80 and up", "\xee\x80\x80", U"\ue000" },
        { "the lowest four-byte letter: F0 takes 90 and up", "\xf0\x90\x80\x80", U"\U00010000" },
        { "a Latin-1 letter", "caf\xe9", U"caf\ufffd" },
        { "a Latin-1 letter before ASCII", "\xe9t\xe9", U"\ufffdt\ufffd" },
        { "a four-byte sequence cut at the end", "AB\xf0\x9f\x8e", U"AB\ufffd" },
        { "a two-byte sequence cut at the end", "AB\xc3", U"AB\ufffd" },
        { "a three-byte sequence cut by ASCII", "\343\201A", U"\ufffdA" },
        { "a lone continuation byte first", "\200abc", U"\ufffdabc" },
        { "continuation bytes alone, one mark each", "a\200\277b", U"a\ufffd\ufffdb" },
        { "an overlong slash", "\xc0\xaf", U"\ufffd\ufffd" },
        { "an overlong three-byte NUL", "\xe0\x80\x80", U"\ufffd\ufffd\ufffd" },
        { "an overlong four-byte form", "\xf0\x8f\xbf\xbf", U"\ufffd\ufffd\ufffd\ufffd" },
        { "an encoded high surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd" },
        { "an encoded low surrogate after a letter", "x\xed\xbf\xbf", U"x\ufffd\ufffd\ufffd" },
        { "the last letter before the surrogates", "\xed\x9f\xbf", U"\ud7ff" },
        { "past U+10FFFF", "\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd" },
        { "U+10FFFF itself", "\xf4\x8f\xbf\xbf", U"\U0010FFFF" },
        { "FE and FF", "\376\377ok", U"\ufffd\ufffdok" },
        { "F5, never a lead", "\xf5\x80", U"\ufffd\ufffd" },
        { "a NUL inside", std::string ("ab\0cd", 5), U"ab\ufffdcd" },
        { "a valid prefix then a bad byte: one mark for the prefix", "\342\202\342\202\254", U"\ufffd\u20ac" },
    };

}

TEST (OutsideText, EveryWellFormedSequenceKeepsItsLetterAndEveryBadStretchShowsAMark)
{
    for (const auto& c : cases)
    {
        const auto text = platform::textFromOutsideBytes (c.bytes);
        EXPECT_EQ (text, test_support::textOf (c.expected)) << c.what;
        // The converted text is well-formed even where marks replaced bytes, since U+FFFD is
        // itself a valid letter.
        EXPECT_TRUE (platform::isWellFormedText (text.toRawUTF8(), text.getNumBytesAsUTF8())) << c.what;
        // A zero byte counts as ill-formed here: its case expects a mark, so isWellFormedText must
        // reject raw bytes that hold a zero.
        EXPECT_EQ (platform::isWellFormedText (c.bytes.data(), c.bytes.size()), c.expected.find (mark) == std::u32string::npos)
            << c.what;
    }
}

TEST (OutsideText, FieldsEndAtTheirFirstZeroByte)
{
    // The array is zero-filled past its seventh entry. Reading stops at index 4, so xy is never
    // seen, and the lone Latin-1 byte before it gives one mark.
    const char field[16] = { 'c', 'a', 'f', '\xe9', 0, 'x', 'y' };
    EXPECT_EQ (platform::textFromOutsideBytesUpToZero (field, sizeof (field)), test_support::textOf (U"caf\ufffd"));

    // With no zero byte the whole size is read, and the unfinished four-byte prefix at the end
    // gives one mark.
    const char full[4] = { 'A', 'B', '\xf0', '\x9f' };
    EXPECT_EQ (platform::textFromOutsideBytesUpToZero (full, sizeof (full)), test_support::textOf (U"AB\ufffd"));

    // A null pointer yields an empty String.
    EXPECT_EQ (platform::textFromOutsideString (nullptr), juce::String());
    EXPECT_EQ (platform::textFromOutsideString ("lone\x80x.ostr"), test_support::textOf (U"lone\ufffdx.ostr"));
}

TEST (OutsideText, TheSharedCasesReadAsTheirPlacesShowThem)
{
    for (const auto& c : test_support::outsideBytesCases())
    {
        EXPECT_EQ (platform::textFromOutsideBytes (c.bytes), test_support::textOf (c.shown)) << c.what;
        // The same bytes read up to their first zero byte are compared with the case's separate
        // expectation for that reading.
        EXPECT_EQ (platform::textFromOutsideBytesUpToZero (c.bytes.data(), c.bytes.size()), test_support::textOf (c.shownToZero)) << c.what;
    }
}
