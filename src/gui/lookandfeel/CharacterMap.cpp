#include "gui/lookandfeel/CharacterMap.h"

#include <algorithm>
#include <iterator>

namespace
{
    /** Big-endian numbers of the font, read only where the data reaches. */
    struct Bytes
    {
        const juce::uint8* data;
        size_t size;

        bool has (size_t offset, size_t count) const noexcept { return offset <= size && count <= size - offset; }
        juce::uint32 u16 (size_t offset) const noexcept { return ((juce::uint32) data[offset] << 8) | data[offset + 1]; }
        juce::uint32 u32 (size_t offset) const noexcept { return (u16 (offset) << 16) | u16 (offset + 2); }
    };

    constexpr juce::uint32 cmapTag = 0x636d6170; // "cmap"
    constexpr juce::uint32 headTag = 0x68656164; // "head"
    constexpr juce::uint32 hheaTag = 0x68686561; // "hhea"
    constexpr juce::uint32 collectionTag = 0x74746366; // "ttcf"
    constexpr juce::uint32 lastCharacter = 0x10ffff;

    /** Where the first face's table directory starts: at 0 in a font file,
        at the first offset of a collection's header (its tables' offsets
        count from the file's start all the same). */
    size_t firstFaceAt (const Bytes& font)
    {
        if (font.has (0, 16) && font.u32 (0) == collectionTag && font.u32 (8) > 0)
            return font.u32 (12);
        return 0;
    }

    /** The offset of the first face's table with the tag, or 0. */
    size_t findTable (const Bytes& font, juce::uint32 tag)
    {
        // The table directory: the number of tables at 4, then from 12 a
        // record of 16 bytes for each (tag, checksum, offset, length).
        const auto face = firstFaceAt (font);
        if (! font.has (face, 12))
            return 0;
        const size_t numTables = font.u16 (face + 4);
        if (! font.has (face + 12, numTables * 16))
            return 0;
        for (size_t t = 0; t < numTables; ++t)
            if (const size_t record = face + 12 + t * 16; font.u32 (record) == tag)
                return font.u32 (record + 8);
        return 0;
    }

    int signed16 (juce::uint32 value) noexcept { return value >= 0x8000 ? (int) value - 0x10000 : (int) value; }
}

bool CharacterMap::putFaceFirst (juce::MemoryBlock& fontData, int index)
{
    if (index == 0)
        return true;
    const Bytes font { static_cast<const juce::uint8*> (fontData.getData()), fontData.getSize() };
    // "ttcf", version, number of faces, then each face's offset.
    if (index < 0 || ! font.has (0, 12) || font.u32 (0) != collectionTag)
        return false;
    const size_t numFaces = font.u32 (8);
    if ((size_t) index >= numFaces || ! font.has (12, numFaces * 4))
        return false;
    auto* offsets = static_cast<juce::uint8*> (fontData.getData()) + 12;
    std::swap_ranges (offsets, offsets + 4, offsets + (size_t) index * 4);
    return true;
}

float CharacterMap::readEmPerHeight (const void* fontData, size_t size)
{
    const Bytes font { static_cast<const juce::uint8*> (fontData), fontData != nullptr ? size : 0 };
    // The units per em at 18 of "head"; ascender and descender at 4 and 6
    // of "hhea", as the framework's FreeType faces take them.
    const auto head = findTable (font, headTag), hhea = findTable (font, hheaTag);
    if (head == 0 || hhea == 0 || ! font.has (head, 20) || ! font.has (hhea, 8))
        return 0.0f;
    const int height = signed16 (font.u16 (hhea + 4)) - signed16 (font.u16 (hhea + 6));
    return height > 0 ? (float) font.u16 (head + 18) / (float) height : 0.0f;
}

CharacterMap::CharacterMap (const void* fontData, size_t size)
{
    const Bytes font { static_cast<const juce::uint8*> (fontData), fontData != nullptr ? size : 0 };

    // The map's header: version, number of subtables, then 8 bytes for each
    // (platform, encoding, offset from the map).
    const size_t cmap = findTable (font, cmapTag);
    if (cmap == 0 || ! font.has (cmap, 4))
        return;
    const size_t numSubtables = font.u16 (cmap + 2);
    if (! font.has (cmap + 4, numSubtables * 8))
        return;

    for (size_t s = 0; s < numSubtables; ++s)
    {
        const size_t entry = cmap + 4 + s * 8;
        const auto platform = font.u16 (entry), encoding = font.u16 (entry + 2);
        // Unicode: its own platform, or Windows' BMP and full encodings.
        // All of them map the same characters; their union is taken.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            readSubtable (font.data, font.size, cmap + font.u32 (entry + 4));
    }

    std::sort (ranges.begin(), ranges.end());
    std::vector<std::pair<juce::uint32, juce::uint32>> merged;
    for (const auto& range : ranges)
    {
        if (! merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max (merged.back().second, range.second);
        else
            merged.push_back (range);
    }
    ranges = std::move (merged);
}

void CharacterMap::readSubtable (const juce::uint8* data, size_t size, size_t offset)
{
    const Bytes font { data, size };
    if (! font.has (offset, 2))
        return;

    const auto format = font.u16 (offset);
    if (format == 4)
    {
        // Segments of the BMP: arrays of last codes, (a pad,) first codes,
        // deltas and range offsets. A character maps to (itself + delta), or
        // where the range offset is not 0 to the entry that far on from the
        // offset's own place (+ delta, unless 0). Glyph 0 is the missing one.
        if (! font.has (offset, 14))
            return;
        const size_t segments = font.u16 (offset + 6) / 2;
        const size_t lasts = offset + 14, firsts = lasts + segments * 2 + 2, deltas = firsts + segments * 2,
                     rangeOffsets = deltas + segments * 2;
        if (! font.has (rangeOffsets, segments * 2))
            return;

        for (size_t i = 0; i < segments; ++i)
        {
            const auto last = font.u16 (lasts + i * 2), first = font.u16 (firsts + i * 2), delta = font.u16 (deltas + i * 2);
            const size_t rangeOffsetAt = rangeOffsets + i * 2;
            const auto rangeOffset = font.u16 (rangeOffsetAt);

            for (auto c = first; c <= last; ++c)
            {
                juce::uint32 glyph = 0;
                if (rangeOffset == 0)
                {
                    glyph = (c + delta) & 0xffff;
                }
                else if (const size_t at = rangeOffsetAt + rangeOffset + (c - first) * 2; font.has (at, 2))
                {
                    glyph = font.u16 (at);
                    if (glyph != 0)
                        glyph = (glyph + delta) & 0xffff;
                }

                if (glyph != 0)
                    add (c, c);
            }
        }
    }
    else if (format == 12)
    {
        // Groups of 12 bytes (first, last, glyph of the first), each
        // character of a group mapping to the next glyph.
        if (! font.has (offset, 16))
            return;
        const size_t groups = font.u32 (offset + 12);
        for (size_t g = 0; g < groups; ++g)
        {
            const size_t group = offset + 16 + g * 12;
            if (! font.has (group, 12))
                return;

            auto first = font.u32 (group);
            const auto last = font.u32 (group + 4);
            if (first > lastCharacter || last > lastCharacter)
                continue;
            if (font.u32 (group + 8) == 0)
                ++first;
            if (first <= last)
                add (first, last);
        }
    }
}

void CharacterMap::add (juce::uint32 first, juce::uint32 last)
{
    if (! ranges.empty() && ranges.back().second + 1 == first)
        ranges.back().second = last;
    else
        ranges.emplace_back (first, last);
}

bool CharacterMap::contains (juce::juce_wchar character) const noexcept
{
    const auto c = (juce::uint32) character;
    const auto after = std::upper_bound (ranges.begin(), ranges.end(), c,
                                         [] (juce::uint32 value, const auto& range) { return value < range.first; });
    return after != ranges.begin() && c <= std::prev (after)->second;
}
