/*
 * Table-driven checks of the core helpers: reading and writing fixed-width text fields, MIDI note
 * names, signed 14-bit SysEx values split into two 7-bit bytes, 16-bit byte helpers, and forcing a
 * file extension. Output buffers are pre-filled with a marker byte, so each test sees exactly
 * which bytes a helper writes.
 */
#include "core/util/CoreUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
    // Builds a string of exactly n bytes, zero bytes included, so a whole field can be compared.
    std::string bytes (const char* p, int n) { return std::string (p, (size_t) n); }
}

TEST (FixedWidthText, ReadingDropsTrailingBlanksAndZerosOnly)
{
    struct Case
    {
        std::string field;
        std::string expected;
    };
    const std::vector<Case> cases {
        { "AB          ", "AB" }, // two letters, ten blanks
        { "            ", "" }, // all blanks
        { std::string ("A B \0\0  X   ", 12), "A B" }, // stops at the first zero byte
        { "ABCDEFGHIJKL", "ABCDEFGHIJKL" }, // full field
        { " LEAD  PAD  ", " LEAD  PAD" }, // inner and leading blanks stay
        { "\xC4\xE4\x80\x20\x20\x20\x20\x20\x20\x20\x20\x20", "\xC4\xE4\x80" }, // high bytes copied as they are
    };

    for (const auto& c : cases)
    {
        char out[13];
        // The 'x' fill shows up any byte the reader leaves unset. out has 13 bytes, 12 for the
        // field plus the terminator that out[12] must hold.
        std::memset (out, 'x', sizeof (out));
        readFixedWidthText (out, c.field.data(), 12);
        EXPECT_EQ (std::string (out), c.expected) << "field \"" << c.field << "\"";
        EXPECT_EQ (out[12], 0);
    }
}

TEST (FixedWidthText, ReadingNeverLooksPastTheField)
{
    // The field is not terminated; the byte after it must not be read into the name.
    const char storage[] = { 'S', 'Y', 'N', 'T', 'H', '!' };
    char out[6];
    readFixedWidthText (out, storage, 5);
    // Only the five field bytes are copied and then terminated; the sixth byte of storage stays
    // out.
    EXPECT_EQ (std::string (out), "SYNTH");

    char empty[1] = { 'x' };
    // A zero-width field still gets its terminator.
    readFixedWidthText (empty, storage, 0);
    EXPECT_EQ (empty[0], 0);
}

TEST (FixedWidthText, WritingPadsWithBlanksAndCutsLongTexts)
{
    struct Case
    {
        const char* text;
        std::string expected;
    };
    const std::vector<Case> cases {
        { "Piano", "Piano       " },
        { "ABCDEFGHIJKLMNO", "ABCDEFGHIJKL" },
        { "", "            " },
        { nullptr, "            " },
        { "ABCDEFGHIJKL", "ABCDEFGHIJKL" },
    };

    for (const auto& c : cases)
    {
        char field[14];
        // The '#' fill shows that exactly 12 bytes are written and byte 12 stays untouched.
        std::memset (field, '#', sizeof (field));
        writeFixedWidthText (field, c.text, 12);
        EXPECT_EQ (bytes (field, 12), c.expected) << (c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ (field[12], '#') << "no terminator is written";
    }
}

TEST (FixedWidthText, AWrittenNameReadsBack)
{
    char field[16];
    writeFixedWidthText (field, "Drums 1", 16);
    char out[17];
    readFixedWidthText (out, field, 16);
    EXPECT_EQ (std::string (out), "Drums 1");
}

TEST (NoteNames, FollowTheOctaveNumberingFromMinusOne)
{
    const std::vector<std::pair<int, const char*>> cases {
        { 0, "C-1" },
        { 1, "C#-1" },
        { 11, "B-1" },
        { 12, "C0" },
        { 59, "B3" },
        { 60, "C4" },
        { 61, "C#4" },
        { 69, "A4" },
        { 70, "A#4" },
        { 127, "G9" },
        { -1, "" },
    };
    // 127 / 12 is 10 remainder 7, the eighth name, G, in octave 10 - 1 = 9. 69 / 12 is 5 remainder
    // 9, which is A in octave 4. A negative note has no name.
    for (const auto& [note, name] : cases)
        EXPECT_EQ (noteNumberToName (note), juce::String (name)) << note;
}

TEST (SysExCodec, FourteenBitValuesAreSignedWithTheHighGroupFirst)
{
    struct Case
    {
        juce::uint8 hi, lo;
        int value;
    };
    const std::vector<Case> cases {
        { 0x7F, 0x7F, -1 },
        { 0x3F, 0x7F, 8191 },
        { 0x00, 0x05, 5 },
        { 0x40, 0x00, -8192 },
        { 0x01, 0x00, 128 },
        { 0x7F, 0x00, -128 },
        { 0x00, 0x00, 0 },
    };
    for (const auto& c : cases)
    {
        const juce::uint8 in[] = { c.hi, c.lo };
        // The high 7 bits come first, and bit 6 of the high byte is the sign. 0x7F, 0x7F is 16383,
        // and less 16384 gives -1. 0x7F, 0x00 is 127 * 128 = 16256, which gives -128. 0x3F, 0x7F
        // is 8191, the largest positive value.
        EXPECT_EQ (decode14Bit (in), c.value) << c.value;

        // Pre-filled with 0xFF so that both bytes must be overwritten to match.
        juce::uint8 out[] = { 0xFF, 0xFF };
        encode14Bit (out, c.value);
        EXPECT_EQ (out[0], c.hi) << c.value;
        EXPECT_EQ (out[1], c.lo) << c.value;
    }

    // Stray top bits of a received byte are ignored.
    const juce::uint8 dirty[] = { 0x80, 0x85 };
    // Each byte is masked to 7 bits, so 0x80 becomes 0 and 0x85 becomes 5.
    EXPECT_EQ (decode14Bit (dirty), 5);
}

TEST (SysExCodec, SixteenBitHelpers)
{
    const juce::uint8 le[] = { 0x34, 0x12 };
    // Low byte first, so 0x34, 0x12 reads as 0x1234.
    EXPECT_EQ (readUInt16 (le), 0x1234);
    const juce::uint8 high[] = { 0xFF, 0xFF };
    EXPECT_EQ (readUInt16 (high), 0xFFFF);

    EXPECT_EQ (swapBytes16 (0x1234), 0x3412);
    EXPECT_EQ (swapBytes16 (0x00FF), 0xFF00);
    // Only the low two bytes swap; bit 16 is kept as it is.
    EXPECT_EQ (swapBytes16 (0x10000 | 0xABCD), 0x10000 | 0xCDAB);
}

TEST (VersionAndFiles, VersionTextAndExtensionForcing)
{
    EXPECT_EQ (getVersionString(), "Version 2.0.9");

    struct Case
    {
        const char* path;
        const char* expected;
    };
    const std::vector<Case> cases {
        { "/music/set", "/music/set.tolvin_set" },
        { "/music/set.TOLVIN_SET", "/music/set.TOLVIN_SET" },
        { "/music/set.tolvin_set", "/music/set.tolvin_set" },
        { "/music/set.txt", "/music/set.tolvin_set" },
        { "/music/my.set.txt", "/music/my.set.tolvin_set" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ensureFileExtension (juce::File (c.path), ".tolvin_set").getFullPathName(), juce::String (c.expected)) << c.path;
}
