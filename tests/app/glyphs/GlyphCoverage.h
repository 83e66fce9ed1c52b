#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace glyph_coverage
{
    /** One glyph a component's painting drew, with the face that drew it. */
    struct DrawnGlyph
    {
        juce::Typeface::Ptr face;
        int glyph = 0;
    };

    /** Paints into a scratch image and remembers every glyph drawn. The
        framework's faces on Linux number their glyphs by character. */
    class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        explicit GlyphRecorder (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

        void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
        {
            glyphs.push_back ({ getFont().getTypefacePtr(), glyphNumber });
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
        }

        std::vector<DrawnGlyph> glyphs;
    };

    /** Whether one of the program's embedded faces has a glyph for a
        character, read from the font's own character map: the framework asks
        the font for any character and, for one it lacks, quietly keeps the
        font's "missing" glyph (an empty box, or nothing) under that
        character. Nothing for a face that is not embedded. */
    std::optional<bool> embeddedFaceHasGlyph (const juce::Typeface& face, juce::juce_wchar character);

    /**
        Walks component trees as they are shown and checks every text they
        draw: labels, buttons (tabs included), group titles, text editors, combo-box items,
        menu-bar menus and the titles windows draw themselves. A text fails
        when a face that draws it lacks a glyph for one of its characters;
        any component fails when its painting draws a missing glyph at all,
        or draws text with a face that is not one of the embedded ones.
    */
    class Walker
    {
    public:
        struct Finding
        {
            juce::String where, text, problem;
        };

        /** Walks the component and everything visible inside it. */
        void walk (juce::Component& root, const juce::String& context);

        /** Walks every visible window on the desktop. */
        void walkDesktop (const juce::String& context);

        const std::vector<Finding>& getFindings() const noexcept { return findings; }

        /** The texts that were drawn and checked, in walk order. */
        const juce::StringArray& getCheckedTexts() const noexcept { return checked; }

        /** The checked texts, one per line, for a failure message. */
        juce::String describeFindings() const;

    private:
        void walkComponent (juce::Component& c, const juce::String& path);
        void checkText (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn);
        void checkDrawnGlyphs (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn);
        void checkMenu (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel, const juce::String& where);
        void checkWindowTitle (juce::Component& window, const juce::String& where);

        std::vector<Finding> findings;
        juce::StringArray checked;
    };
}
