/*
 * Draws text with a primary face and, for each character that face lacks, the first fallback face
 * that has it, taken from a shared list guarded by one mutex. FallbackFaces numbers its faces from
 * 1, embedded faces first and installed files appended as they are opened. It caches each
 * character-and-language lookup and remembers files that could not be used.
 * FallbackTypeface::getGlyphPositions picks a face per character, lays out runs of one face with
 * that face's own positions scaled to the primary's em, and stores the face number above
 * characterBits in each glyph number. The outline and edge-table methods recover the face through
 * faceOf.
 */
#include "gui/lookandfeel/FallbackTypeface.h"

#include "platform/InstalledFonts.h"
#include "platform/OutsideText.h"
#include "platform/UserLanguage.h"

namespace
{
    constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    /** Characters that draw nothing themselves (variation selectors,
        joiners, direction marks, the soft hyphen): where the face lacks
        one, nothing is drawn for it rather than a replacement. */
    bool isDefaultIgnorable (juce::juce_wchar c) noexcept
    {
        return c == 0xad || c == 0x34f || (c >= 0x180b && c <= 0x180f) || (c >= 0x200b && c <= 0x200f)
            || (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff
            || (c >= 0xe0000 && c <= 0xe0fff);
    }

    /** The glyph an ignorable character takes: the primary's space, which
        draws nothing, at no width. */
    constexpr int nothingDrawn = -1;
}

//==============================================================================
FallbackFaces::FallbackFaces (std::vector<KnownFace> embedded)
{
    // An entry without a typeface, a character map or a positive em is dropped, so the numbers of
    // the faces after it move down by one.
    for (auto& face : embedded)
        if (face.typeface != nullptr && face.characters != nullptr && face.emPerHeight > 0.0f)
            faces.push_back (std::make_unique<KnownFace> (std::move (face)));
}

int FallbackFaces::find (juce::juce_wchar character, const juce::String& language)
{
    // This one lock guards faces, found and unusable; openLocked expects to be called with it
    // already held.
    const std::lock_guard lock (mutex);
    // The key includes the language because the installed-font lookup takes it, so one character
    // can map to different faces in different languages.
    const auto key = std::make_pair (language, character);
    if (const auto known = found.find (key); known != found.end())
        return known->second;

    // Numbers are the index plus one, which leaves 0 for "none". Only faces without a file (the
    // embedded ones) are scanned here; installed faces are reached only through the lookup below.
    int number = 0;
    for (size_t i = 0; i < faces.size() && number == 0; ++i)
        if (faces[i]->file.isEmpty() && faces[i]->characters->contains (character))
            number = (int) i + 1;

    // An installed face is accepted only if its own map really has the character. Its number is
    // found by address in the list that openLocked has just extended or already held.
    if (number == 0)
        if (const auto installed = platform::findInstalledFaceFor ((char32_t) character, language.toStdString()))
            if (const auto* face = openLocked (platform::textFromOutsideBytes (installed->file), installed->index);
                face != nullptr && face->characters->contains (character))
                for (size_t i = 0; i < faces.size(); ++i)
                    if (faces[i].get() == face)
                        number = (int) i + 1;

    // A miss (0) is cached as well, so a character that no face has is not searched for again.
    found[key] = number;
    return number;
}

const KnownFace* FallbackFaces::get (int number)
{
    const std::lock_guard lock (mutex);
    // Number 3 gives faces[2]; 0, negative numbers and numbers past the end of the list give null.
    return number >= 1 && (size_t) number <= faces.size() ? faces[(size_t) number - 1].get() : nullptr;
}

const KnownFace* FallbackFaces::open (const juce::String& file, int index)
{
    const std::lock_guard lock (mutex);
    return openLocked (file, index);
}

const KnownFace* FallbackFaces::openLocked (const juce::String& file, int index)
{
    // A file and index that were already opened return the existing entry, so each face is opened
    // only once.
    for (const auto& face : faces)
        if (face->file == file && face->index == index)
            return face.get();
    // A file is read whole: one that cannot be used is not read again for
    // the next character fontconfig finds in it.
    const auto key = std::make_pair (file, index);
    // maxFaces bounds what fits above the character bits: 1000 << 21 is about 2.1e9, still below
    // the int limit.
    if ((int) faces.size() >= maxFaces || unusable.count (key) > 0)
        return nullptr;

    juce::MemoryBlock data;
    std::unique_ptr<CharacterMap> characters;
    float emPerHeight = 0.0f;
    juce::Typeface::Ptr typeface;
    // Nothing is parsed unless the file loads and putFaceFirst succeeds for the index; the map,
    // the em and the typeface are then all read from the same block.
    if (juce::File (file).loadFileAsData (data) && CharacterMap::putFaceFirst (data, index))
    {
        characters = std::make_unique<CharacterMap> (data.getData(), data.getSize());
        emPerHeight = CharacterMap::readEmPerHeight (data.getData(), data.getSize());
        typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }
    // Any missing part, an empty map, a non-positive em or a nameless typeface marks this file and
    // index unusable for every later call.
    if (characters == nullptr || characters->isEmpty() || emPerHeight <= 0.0f || typeface == nullptr || typeface->getName().isEmpty())
    {
        unusable.insert (key);
        return nullptr;
    }

    // The KnownFace holds the map by raw pointer, and ownership of the map moves into maps on the
    // next line, so both live as long as the list.
    faces.push_back (std::make_unique<KnownFace> (KnownFace { std::move (typeface), characters.get(), emPerHeight, file, index }));
    maps.push_back (std::move (characters));
    return faces.back().get();
}

//==============================================================================
FallbackTypeface::FallbackTypeface (const KnownFace& primaryFace, FallbackFaces& fallbackFaces)
    : juce::Typeface (primaryFace.typeface->getName() + " + fallback", primaryFace.typeface->getStyle()),
      primary (primaryFace),
      fallbacks (fallbackFaces)
{
}

FallbackTypeface::Source FallbackTypeface::sourceOf (const juce::Typeface::Ptr& face, int glyph)
{
    // A glyph of any other typeface is passed through unchanged, with no file.
    auto* fallback = dynamic_cast<FallbackTypeface*> (face.get());
    if (fallback == nullptr)
        return { face, (juce::juce_wchar) glyph, {}, 0 };

    float scale = 1.0f;
    const auto* known = fallback->faceOf (glyph, scale);
    if (known == nullptr)
        return {};
    // The low characterBits bits are the face's own glyph number: face 2 with glyph 65 is stored
    // as (2 << 21) | 65, and the mask gives back 65.
    return { known->typeface, (juce::juce_wchar) (glyph & ((1 << characterBits) - 1)), known->file, known->index };
}

const KnownFace* FallbackTypeface::faceOf (int number, float& scale)
{
    // A face number of 0 means the primary, which is drawn unscaled.
    const int face = number >> characterBits;
    if (face == 0)
    {
        scale = 1.0f;
        return &primary;
    }
    const auto* known = fallbacks.get (face);
    if (known != nullptr)
        scale = primary.emPerHeight / known->emPerHeight;
    return known;
}

void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    // The language is read once per call and used for every lookup in this text.
    const auto language = platform::getUserLanguageCode();
    // Returns a face number (0 for the primary) and may replace the character, through the
    // reference, with U+FFFD.
    const auto faceFor = [&] (juce::juce_wchar& character) {
        // Control characters below 0x20 always stay with the primary.
        if (character < 0x20 || primary.characters->contains (character))
            return 0;
        if (isDefaultIgnorable (character))
            return nothingDrawn;
        if (const int face = fallbacks.find (character, language); face != 0)
            return face;

        // No face has it: the replacement character, visibly, where a face
        // has that; else the face's own missing glyph.
        const auto missing = character;
        // The replacement character is tried first in the primary, then in the fallbacks.
        character = replacementCharacter;
        if (primary.characters->contains (character))
            return 0;
        if (const int face = fallbacks.find (character, language); face != 0)
            return face;
        // No face has U+FFFD either, so the original character goes back to the primary, which
        // draws its own missing glyph.
        character = missing;
        return 0;
    };

    std::vector<std::pair<int, juce::juce_wchar>> drawn;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        auto character = p.getAndAdvance();
        const int face = faceFor (character);
        drawn.emplace_back (face, character);
    }

    // xOffsets ends up one entry longer than glyphs: a leading 0, then the right edge of each
    // glyph.
    xOffsets.add (0.0f);
    float x = 0.0f;
    juce::Array<int> runGlyphs;
    juce::Array<float> runOffsets;

    // Runs of characters drawn with one face, so that face's own spacing
    // (its kerning) holds inside each.
    for (size_t start = 0; start < drawn.size();)
    {
        const int face = drawn[start].first;
        if (face == nothingDrawn)
        {
            // An ignorable character becomes the primary's space with its offset repeating x, so
            // it takes zero width. The -1 face number is never shifted into a glyph.
            glyphs.add (' ');
            xOffsets.add (x);
            ++start;
            continue;
        }

        juce::String run;
        auto end = start;
        // A run is the longest stretch of characters with the same face, and it always includes
        // the start character.
        for (; end < drawn.size() && drawn[end].first == face; ++end)
            run += drawn[end].second;

        float scale = 1.0f;
        const auto* known = faceOf (face << characterBits, scale);
        runGlyphs.clearQuick();
        runOffsets.clearQuick();
        // The face lays out the run in its own units; its offsets start at 0 and are scaled and
        // shifted below.
        known->typeface->getGlyphPositions (run, runGlyphs, runOffsets);
        for (int i = 0; i < runGlyphs.size() && i + 1 < runOffsets.size(); ++i)
        {
            // With runOffsets 0, 5, 9, scale 0.5 and x at 10, the run's two glyphs get the offsets
            // 12.5 and 14.5.
            glyphs.add (runGlyphs[i] | (face << characterBits));
            xOffsets.add (x + runOffsets[i + 1] * scale);
        }
        // x advances by the run's full scaled width, which is its last offset.
        x += runOffsets.getLast() * scale;
        start = end;
    }
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    // The last offset is the right edge of the whole text; an empty text leaves only the leading
    // 0.
    return offsets.getLast();
}

bool FallbackTypeface::getOutlineForGlyph (int glyph, juce::Path& path)
{
    float scale = 1.0f;
    const auto* known = faceOf (glyph, scale);
    // The outline is taken at the fallback face's own size and then scaled to the primary's em.
    if (known == nullptr || ! known->typeface->getOutlineForGlyph (glyph & ((1 << characterBits) - 1), path))
        return false;
    path.applyTransform (juce::AffineTransform::scale (scale));
    return true;
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight)
{
    float scale = 1.0f;
    const auto* known = faceOf (glyph, scale);
    if (known == nullptr)
        return nullptr;
    // The em scale is applied before the caller's transform, and the font height is scaled to
    // match.
    return known->typeface->getEdgeTableForGlyph (glyph & ((1 << characterBits) - 1),
                                                  juce::AffineTransform::scale (scale).followedBy (transform), fontHeight * scale);
}
