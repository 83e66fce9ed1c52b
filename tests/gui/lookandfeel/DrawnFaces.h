#pragma once

// Which face drew each glyph of a painting, and whether that face has a
// glyph for the character, asked of FreeType on the font's own file: the
// installed file a fallback face came from, or the embedded font.

#include "core/resources/ResourceIndex.h"
#include "gui/lookandfeel/FallbackTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace drawn_faces
{
    class FreeTypeFaces
    {
    public:
        FreeTypeFaces()
        {
            if (FT_Init_FreeType (&library) != 0)
                library = nullptr;
        }

        ~FreeTypeFaces()
        {
            for (auto& [key, face] : faces)
                if (face != nullptr)
                    FT_Done_Face (face);
            if (library != nullptr)
                FT_Done_FreeType (library);
        }

        /** Whether the face has a glyph (other than the missing one) for the
            character; nothing for a face that is neither installed nor one
            of the embedded ones. */
        std::optional<bool> hasGlyph (const FallbackTypeface::Source& source)
        {
            if (source.face == nullptr)
                return std::nullopt;
            const std::lock_guard lock (mutex);
            auto* face = faceFor (source);
            if (face == nullptr)
                return std::nullopt;
            return FT_Get_Char_Index (face, (FT_ULong) source.character) != 0;
        }

    private:
        FT_Face faceFor (const FallbackTypeface::Source& source)
        {
            // The embedded faces go by the family name they report.
            const auto name = source.face->getName();
            const char* resource = name == "Roboto"    ? "RobotoRegular_ttf"
                : name.startsWith ("Noto Sans CJK JP") ? "NotoSansJPRegular_otf"
                                                       : nullptr;
            const auto key = source.file.isNotEmpty() ? std::make_pair (source.file, source.index)
                                                      : std::make_pair (juce::String (resource), 0);
            if (source.file.isEmpty() && resource == nullptr)
                return nullptr;
            if (const auto known = faces.find (key); known != faces.end())
                return known->second;

            FT_Face face = nullptr;
            if (library != nullptr)
            {
                if (source.file.isNotEmpty())
                {
                    if (FT_New_Face (library, source.file.toRawUTF8(), source.index, &face) != 0)
                        face = nullptr;
                }
                else if (const auto entry = ResourceIndex::find (resource); entry.exists())
                {
                    if (FT_New_Memory_Face (library, reinterpret_cast<const FT_Byte*> (entry.data), (FT_Long) entry.size, 0, &face) != 0)
                        face = nullptr;
                }
            }
            faces[key] = face;
            return face;
        }

        std::mutex mutex;
        FT_Library library = nullptr;
        std::map<std::pair<juce::String, int>, FT_Face> faces;
    };

    inline std::optional<bool> hasGlyph (const FallbackTypeface::Source& source)
    {
        static FreeTypeFaces faces;
        return faces.hasGlyph (source);
    }

    /** Paints into a scratch image and keeps where each glyph came from. */
    class SourceRecorder : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        explicit SourceRecorder (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

        void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
        {
            sources.push_back (FallbackTypeface::sourceOf (getFont().getTypefacePtr(), glyphNumber));
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
        }

        /** The characters drawn, in order (the renderer draws no space). */
        juce::String text() const
        {
            juce::String characters;
            for (const auto& source : sources)
                characters << juce::String::charToString (source.character);
            return characters;
        }

        std::vector<FallbackTypeface::Source> sources;
    };

    /** A character no installed face has (U+50000 is unassigned), and a
        variation selector, which no face maps itself. */
    constexpr juce::juce_wchar noFaceHasIt = 0x50000, variationSelector = 0xe0100;

    /** Every glyph drawn for `text` (from the `from`th glyph drawn on) comes
        from a face that has its character and shows: the character no face
        has as a visible U+FFFD, a variation selector as nothing. `where`
        names the place in a failure. */
    inline void expectEachGlyphFromAFaceThatHasIt (const SourceRecorder& drawn, const juce::String& text, const juce::String& where,
                                                   size_t from = 0)
    {
        const auto shown = text.removeCharacters (" ");
        ASSERT_GE (drawn.sources.size(), from + (size_t) shown.length()) << where << " " << text;
        size_t i = from;
        for (const auto character : shown)
        {
            const auto& source = drawn.sources[i++];
            ASSERT_NE (source.face, nullptr) << where << " " << text;
            juce::Path outline;
            source.face->getOutlineForGlyph ((int) source.character, outline);
            if (character == variationSelector)
            {
                EXPECT_TRUE (outline.isEmpty()) << where << " " << text << ": the selector draws nothing";
                continue;
            }
            const auto expected = character == noFaceHasIt ? (juce::juce_wchar) 0xfffd : character;
            EXPECT_EQ ((int) source.character, (int) expected) << where << " " << text << " glyph " << i - from;
            EXPECT_EQ (hasGlyph (source), std::optional<bool> (true))
                << where << " " << text << ": U+" << juce::String::toHexString ((int) source.character) << " from \""
                << source.face->getName() << "\" " << source.file;
            EXPECT_FALSE (outline.isEmpty()) << where << " " << text << ": U+" << juce::String::toHexString ((int) source.character) << " visible";
        }
    }
}
