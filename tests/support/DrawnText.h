#pragma once

// What a component's own painting shows: the characters of the glyphs it
// draws (the framework's faces on Linux number their glyphs by character), and
// the colours of a picture's pixels.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace drawn_text
{
    class GlyphCollector : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        explicit GlyphCollector (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

        void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
        {
            text << juce::String::charToString ((juce::juce_wchar) glyphNumber);
            faces.push_back (getFont().getTypefacePtr());
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
        }

        juce::String text;
        std::vector<juce::Typeface::Ptr> faces; ///< the face of each glyph of the text
    };

    /** The text the component's own paint draws, without its children; the
        renderer draws no glyph for a space, so spaces do not show. */
    inline juce::String of (juce::Component& component)
    {
        juce::Image scratch (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        GlyphCollector collector (scratch);
        juce::Graphics g (collector);
        component.paint (g);
        return collector.text;
    }

    /** Whether a pixel inside the area is within `tolerance` of the colour on
        every channel: the inside of a glyph, where edge smoothing has not
        mixed the text colour with the ground. */
    inline bool hasColourNear (const juce::Image& picture, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 6)
    {
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = pixels.getPixelColour (x, y);
                if (std::abs (p.getRed() - colour.getRed()) <= tolerance && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                    && std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                    return true;
            }
        return false;
    }

    /** Every ARGB value inside the area of the picture. */
    inline std::set<juce::uint32> coloursIn (const juce::Image& picture, juce::Rectangle<int> area)
    {
        std::set<juce::uint32> colours;
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                colours.insert (pixels.getPixelColour (x, y).getARGB());
        return colours;
    }
}
