#pragma once

#include "gui/lookandfeel/CharacterMap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

/** A face with what we know of it: which characters it has glyphs for, how
    tall its em is for the framework's height of 1, and where it came from
    (an installed file and its face in it; no file for an embedded face). */
struct KnownFace
{
    juce::Typeface::Ptr typeface;
    const CharacterMap* characters = nullptr;
    float emPerHeight = 0.0f;
    juce::String file;
    int index = 0;
};

/**
    The faces a character the drawing face lacks falls back to, in order:
    the embedded faces, then the installed faces fontconfig finds for such
    characters, each opened once when first needed and kept until exit. What
    was found for a character is kept too: drawing asks again and again.
    Any thread.
*/
class FallbackFaces
{
public:
    /** The one list, with the embedded faces first. */
    static FallbackFaces& getInstance();

    explicit FallbackFaces (std::vector<KnownFace> embedded);

    /** The number (from 1) of the first face that has the character in the
        language's order, or 0 when none has. */
    int find (juce::juce_wchar character, const juce::String& language);

    /** The face of a number `find` gave; null for another number. */
    const KnownFace* get (int number);

    /** The face of an installed font file (of a collection, the face at
        the index), opened once and kept; null when it cannot be read. */
    const KnownFace* open (const juce::String& file, int index);

    /** The most faces the list takes (a glyph's number keeps the face's in
        a few bits). */
    static constexpr int maxFaces = 1000;

private:
    const KnownFace* openLocked (const juce::String& file, int index);

    std::mutex mutex;
    std::vector<std::unique_ptr<KnownFace>> faces;
    std::vector<std::unique_ptr<CharacterMap>> maps;
    std::map<std::pair<juce::String, juce::juce_wchar>, int> found;
    std::set<std::pair<juce::String, int>> unusable;
};

/**
    A face that draws every character it can with the face it is made for
    and each other one with the first fallback face that has it, scaled to
    the same em; a character no face has as U+FFFD (which the embedded
    Roboto has), and one that draws nothing itself (a variation selector,
    a joiner) as nothing. The framework on Linux has no such fallback: it draws a
    character its face lacks with that face's "missing" glyph, an empty box
    or nothing at all.

    Its glyph numbers keep the framework's for the face it is made for (the
    character), and add the fallback face's number above the character's
    bits for the others. Its name is its own, as the framework's glyph
    cache tells fonts apart by name.
*/
class FallbackTypeface : public juce::Typeface
{
public:
    FallbackTypeface (const KnownFace& primary, FallbackFaces& fallbacks);

    /** The face and character a glyph of a font was drawn from: for a
        FallbackTypeface the face its number stands for, else the face
        itself with the glyph number as the character. Its file is the
        installed one it came from; empty for an embedded face or any other. */
    struct Source
    {
        juce::Typeface::Ptr face;
        juce::juce_wchar character = 0;
        juce::String file;
        int index = 0;
    };
    static Source sourceOf (const juce::Typeface::Ptr& face, int glyph);

    const juce::Typeface::Ptr& getPrimary() const noexcept { return primary.typeface; }

    float getAscent() const override { return primary.typeface->getAscent(); }
    float getDescent() const override { return primary.typeface->getDescent(); }
    float getHeightToPointsFactor() const override { return primary.typeface->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyph, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight) override;
    bool isHinted() const override { return primary.typeface->isHinted(); }

private:
    static constexpr int characterBits = 21;

    /** The face of a glyph number's upper bits (0: the primary) and the
        scale from its height to the primary's. */
    const KnownFace* faceOf (int number, float& scale);

    KnownFace primary;
    FallbackFaces& fallbacks;

    JUCE_DECLARE_NON_COPYABLE (FallbackTypeface)
};
