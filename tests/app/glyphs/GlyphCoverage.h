#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace glyph_coverage
{
    /** One glyph a component's painting drew, with the face and font that
        drew it and where: its advance box and the clip it was drawn in, in the
        painted component's own coordinates. */
    struct DrawnGlyph
    {
        juce::Typeface::Ptr face;
        int glyph = 0; ///< the character
        juce::String file; ///< the installed font a fallback face came from
        int index = 0; ///< its face in that file
        juce::Font font;
        juce::Rectangle<float> box;
        juce::Rectangle<float> clip;
    };

    /** Paints into a scratch image and remembers every glyph drawn. The
        framework's faces on Linux number their glyphs by character. */
    class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        explicit GlyphRecorder (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

        void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override;

        // The transform from the painting's coordinates to the image's,
        // followed through the states the painting saves and restores.
        void setOrigin (juce::Point<int> origin) override;
        void addTransform (const juce::AffineTransform& transform) override;
        void saveState() override;
        void restoreState() override;
        void beginTransparencyLayer (float opacity) override;
        void endTransparencyLayer() override;

        std::vector<DrawnGlyph> glyphs;

    private:
        juce::AffineTransform current;
        std::vector<juce::AffineTransform> saved;
    };

    /** Whether the face that drew a glyph has a glyph for its character,
        read with FreeType from the embedded font or the installed file it
        came from: the framework asks the font for any character and, for
        one it lacks, quietly keeps the font's "missing" glyph (an empty box,
        or nothing) under that character. Nothing for another face. */
    std::optional<bool> faceHasGlyph (const DrawnGlyph& glyph);

    /**
        Walks component trees as they are shown and checks every text they
        draw: labels, buttons (tabs included), group titles, text editors, combo-box items,
        menu-bar menus and the titles windows draw themselves. A text fails
        when none of the faces that draw it has a glyph for one of its
        characters; any component fails when its painting draws a missing
        glyph at all, or draws text with a face that is neither embedded nor
        an installed one an embedded face fell back to.

        It also checks that each text fits where it is shown, at its font's
        own width: labels, buttons, tabs, group titles, every item of a
        combo box in the closed box, and the captions components paint
        themselves. A text does not fit when it is drawn shortened (cut, or
        ending in "..." where the text does not), beyond the area it is drawn
        in, or over or against a control beside it. Menus (which size
        themselves to their items) and text editors (which scroll) are not
        looked at for this.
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

        /** Texts that do not fit, one finding per text and place. */
        const std::vector<Finding>& getFitFindings() const noexcept { return fitFindings; }

        /** The texts that were drawn and checked, in walk order. */
        const juce::StringArray& getCheckedTexts() const noexcept { return checked; }

        /** A caption a component painted itself (its spaces not drawn), and
            where. */
        struct PaintedText
        {
            juce::String where, text;
        };

        /** The captions components painted themselves, in walk order. */
        const std::vector<PaintedText>& getPaintedTexts() const noexcept { return paintedTexts; }

        /** The findings, one per line, for a failure message. */
        juce::String describeFindings() const { return describeList (findings); }
        static juce::String describeList (const std::vector<Finding>& list);

    private:
        void walkComponent (juce::Component& c, const juce::String& path);
        void checkText (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn);
        void checkDrawnGlyphs (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn);
        void checkMenu (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel, const juce::String& where);
        void checkWindowTitle (juce::Component& window, const juce::String& where);

        void checkKnownTextFits (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn,
                                 juce::Component& painted, juce::Rectangle<int> boundsInParent, juce::Component* parent);
        void checkPaintedTextsFit (const juce::String& where, const std::vector<DrawnGlyph>& drawn, juce::Component& painted);
        void checkComboItemsFit (const juce::String& where, juce::ComboBox& combo);
        void addFitFinding (const juce::String& where, const juce::String& text, const juce::String& problem);

        std::vector<Finding> findings, fitFindings;
        juce::StringArray checked;
        std::vector<PaintedText> paintedTexts;
    };
}
