#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <utility>
#include <vector>

/**
    The characters a TrueType or OpenType font has glyphs for, read from the
    font's own character map (its "cmap" table: the Unicode subtables of
    formats 4 and 12, which every font made for Unicode carries).

    The framework cannot tell: it asks a face for any character and, for one
    the face lacks, quietly draws the face's "missing" glyph instead, an
    empty box. Data that is not a font, or is cut short, maps nothing. Of a
    font collection (a .ttc file) the first face is read.
*/
class CharacterMap
{
public:
    /** Reads the map of the font in the data, which need not outlive this. */
    CharacterMap (const void* fontData, size_t size);

    bool contains (juce::juce_wchar character) const noexcept;

    bool isEmpty() const noexcept { return ranges.empty(); }

    /** How tall the font's em is for a height of 1 as the framework
        measures it (from the ascender to the descender of the horizontal
        header): what makes two faces' letters the same size side by side.
        0 for data that is not a font. */
    static float readEmPerHeight (const void* fontData, size_t size);

    /** Makes the face at the index the first of a font collection, the one
        this map, readEmPerHeight and the framework read (the framework opens
        a collection's first face only). True for index 0 of any data; false
        for another index of data that is not a collection or has no such
        face. */
    static bool putFaceFirst (juce::MemoryBlock& fontData, int index);

private:
    void readSubtable (const juce::uint8* data, size_t size, size_t offset);
    void add (juce::uint32 first, juce::uint32 last);

    // First and last character of each run that has glyphs; sorted, apart.
    std::vector<std::pair<juce::uint32, juce::uint32>> ranges;
};
