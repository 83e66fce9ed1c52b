#include "gui/lookandfeel/CharacterMap.h"

#include "core/resources/ResourceIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    /** Big-endian bytes, as a font holds them. */
    struct FontBytes
    {
        std::vector<juce::uint8> bytes;

        FontBytes& u16 (juce::uint32 value)
        {
            bytes.push_back ((juce::uint8) (value >> 8));
            bytes.push_back ((juce::uint8) value);
            return *this;
        }

        FontBytes& u32 (juce::uint32 value) { return u16 (value >> 16).u16 (value & 0xffff); }
    };

    /** A font of one table, "cmap", with three subtables laid out by hand:
          Windows BMP (3, 1), format 4:
            'A'..'C' by delta to glyphs 1..3;
            U+3042..U+3044 through the glyph array [5, 0, 6], so U+3043 has none;
            U+FFFF to glyph 0 (the closing segment);
          Windows full (3, 10), format 12:
            U+1F600..U+1F601 from glyph 7; ' '..'!' from glyph 0, so ' ' has none;
          Macintosh Roman (1, 0), format 4: 'Z' to glyph 9, not Unicode. */
    std::vector<juce::uint8> handMadeFont()
    {
        constexpr juce::uint32 cmapAt = 12 + 16;
        constexpr juce::uint32 format4At = 4 + 3 * 8; // from the map's start
        constexpr juce::uint32 format4Length = 14 + 3 * 2 * 4 + 2 + 3 * 2; // 46
        constexpr juce::uint32 format12At = format4At + format4Length; // 74
        constexpr juce::uint32 format12Length = 16 + 2 * 12; // 40
        constexpr juce::uint32 macAt = format12At + format12Length; // 114
        constexpr juce::uint32 macLength = 14 + 2 * 2 * 4 + 2; // 32

        FontBytes f;
        f.u32 (0x00010000).u16 (1).u16 (16).u16 (0).u16 (0); // one table
        f.u32 (0x636d6170).u32 (0).u32 (cmapAt).u32 (macAt + macLength); // "cmap"

        f.u16 (0).u16 (3); // version, 3 subtables
        f.u16 (3).u16 (1).u32 (format4At);
        f.u16 (3).u16 (10).u32 (format12At);
        f.u16 (1).u16 (0).u32 (macAt);

        f.u16 (4).u16 (format4Length).u16 (0).u16 (3 * 2).u16 (4).u16 (1).u16 (2);
        f.u16 (0x0043).u16 (0x3044).u16 (0xffff); // last codes
        f.u16 (0); // pad
        f.u16 (0x0041).u16 (0x3042).u16 (0xffff); // first codes
        f.u16 (0xffc0).u16 (0).u16 (1); // deltas: 0x41 - 0x40 = glyph 1
        f.u16 (0).u16 (4).u16 (0); // range offsets: 4 bytes on is the glyph array
        f.u16 (5).u16 (0).u16 (6); // glyph array

        f.u16 (12).u16 (0).u32 (format12Length).u32 (0).u32 (2);
        f.u32 (0x1f600).u32 (0x1f601).u32 (7);
        f.u32 (0x20).u32 (0x21).u32 (0);

        f.u16 (4).u16 (macLength).u16 (0).u16 (2 * 2).u16 (4).u16 (1).u16 (0);
        f.u16 (0x5a).u16 (0xffff).u16 (0);
        f.u16 (0x5a).u16 (0xffff);
        f.u16 (9 - 0x5a + 0x10000).u16 (1);
        f.u16 (0).u16 (0);
        return f.bytes;
    }

    struct Coverage
    {
        juce::juce_wchar character;
        bool has;
    };

    const Coverage handMadeCoverage[] = {
        { 'A', true },
        { 'B', true },
        { 'C', true },
        { '@', false },
        { 'D', false },
        { 0x3042, true },
        { 0x3043, false },
        { 0x3044, true },
        { 0x3045, false },
        { 0xffff, false },
        { 0x1f600, true },
        { 0x1f601, true },
        { 0x1f602, false },
        { ' ', false },
        { '!', true },
        { 'Z', false }, // only in the Macintosh subtable
        { 0, false },
        { 0x10ffff, false },
    };

    CharacterMap embedded (const char* resourceName)
    {
        const auto entry = ResourceIndex::find (resourceName);
        EXPECT_TRUE (entry.exists()) << resourceName;
        return entry.exists() ? CharacterMap (entry.data, (size_t) entry.size) : CharacterMap (nullptr, 0);
    }
}

TEST (CharacterMap, ReadsTheUnicodeSubtablesOfFormats4And12)
{
    const auto font = handMadeFont();
    const CharacterMap map (font.data(), font.size());
    for (const auto& c : handMadeCoverage)
        EXPECT_EQ (map.contains (c.character), c.has) << "U+" << juce::String::toHexString ((int) c.character);
}

TEST (CharacterMap, DataCutShortIsReadNoFurtherAndMapsNoMore)
{
    // Each cut in a buffer of exactly its length: the sanitizer sees any
    // read past it.
    const auto font = handMadeFont();
    for (size_t length = 0; length < font.size(); ++length)
    {
        const std::vector<juce::uint8> cut (font.begin(), font.begin() + (std::ptrdiff_t) length);
        const CharacterMap map (cut.data(), cut.size());
        for (const auto& c : handMadeCoverage)
            EXPECT_TRUE (c.has || ! map.contains (c.character)) << "U+" << juce::String::toHexString ((int) c.character) << " cut at " << length;
    }

    EXPECT_TRUE (CharacterMap (nullptr, 100).isEmpty());
    const juce::uint8 notAFont[] = "this is no font at all, only text";
    EXPECT_TRUE (CharacterMap (notAFont, sizeof (notAFont)).isEmpty());
}

TEST (CharacterMap, TheEmbeddedFaces)
{
    // Roboto: Latin, Greek and Cyrillic, no Japanese. The Japanese cut:
    // ASCII, Latin-1, kana and the JIS kanji (U+4E02 is none), no Latin
    // Extended letters.
    const auto roboto = embedded ("RobotoRegular_ttf");
    const auto japanese = embedded ("NotoSansJPRegular_otf");
    const struct
    {
        juce::juce_wchar character;
        bool inRoboto, inJapanese;
    } cases[] = {
        { 'A', true, true },
        { 0xe9, true, true }, // e acute
        { 0x416, true, true }, // Cyrillic Zhe
        { 0x159, true, false }, // r caron
        { 0x3042, false, true }, // hiragana a
        { 0x8a2d, false, true }, // kanji "set"
        { 0x9b31, false, true }, // a JIS level 2 kanji
        { 0x4e02, false, false }, // no JIS kanji
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (roboto.contains (c.character), c.inRoboto) << "U+" << juce::String::toHexString ((int) c.character);
        EXPECT_EQ (japanese.contains (c.character), c.inJapanese) << "U+" << juce::String::toHexString ((int) c.character);
    }
}

TEST (CharacterMap, OfACollectionReadsItsFirstFace)
{
    // A collection's header ("ttcf", version, one face, its offset) before
    // the font; table offsets count from the file's start, so the map's
    // moves on by the header's 16 bytes.
    const auto font = handMadeFont();
    FontBytes collection;
    collection.u32 (0x74746366).u32 (0x00010000).u32 (1).u32 (16);
    collection.bytes.insert (collection.bytes.end(), font.begin(), font.end());
    const size_t cmapOffsetAt = 16 + 12 + 8;
    const auto cmapAt = ((juce::uint32) collection.bytes[cmapOffsetAt + 2] << 8 | collection.bytes[cmapOffsetAt + 3]) + 16;
    collection.bytes[cmapOffsetAt + 2] = (juce::uint8) (cmapAt >> 8);
    collection.bytes[cmapOffsetAt + 3] = (juce::uint8) cmapAt;

    const CharacterMap map (collection.bytes.data(), collection.bytes.size());
    for (const auto& c : handMadeCoverage)
        EXPECT_EQ (map.contains (c.character), c.has) << "U+" << juce::String::toHexString ((int) c.character);
}

TEST (CharacterMap, TheEmPerHeightIsUnitsPerEmOverAscenderToDescender)
{
    // Roboto: 2048 units per em, ascender 1900, descender -500. Noto Sans
    // CJK: 1000, 1160, -288.
    const auto entry = ResourceIndex::find ("RobotoRegular_ttf");
    ASSERT_TRUE (entry.exists());
    EXPECT_FLOAT_EQ (CharacterMap::readEmPerHeight (entry.data, (size_t) entry.size), 2048.0f / 2400.0f);
    const auto japanese = ResourceIndex::find ("NotoSansJPRegular_otf");
    ASSERT_TRUE (japanese.exists());
    EXPECT_FLOAT_EQ (CharacterMap::readEmPerHeight (japanese.data, (size_t) japanese.size), 1000.0f / 1448.0f);

    const auto font = handMadeFont();
    EXPECT_EQ (CharacterMap::readEmPerHeight (font.data(), font.size()), 0.0f) << "no head or hhea table";
    EXPECT_EQ (CharacterMap::readEmPerHeight (nullptr, 100), 0.0f);
}
