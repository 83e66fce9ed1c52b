#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace pictures
{
    /** What every drawing gets besides its Graphics: the one typeface that text
    in pictures is set in, loaded from a font file so that the result does not
    depend on the fonts a machine happens to have configured. */
    class DrawContext
    {
    public:
        explicit DrawContext (juce::Typeface::Ptr typefaceToUse) : typeface (std::move (typefaceToUse)) {}

        juce::Font font (float height) const { return juce::Font (typeface).withHeight (height); }

    private:
        juce::Typeface::Ptr typeface;
    };

    /** One picture: the file it is written to (its name decides the embedded
    resource name), its size and how to draw it. */
    struct Picture
    {
        juce::String fileName;
        int width = 0;
        int height = 0;
        bool hasTransparency = false;
        std::function<void (juce::Graphics&, const DrawContext&)> draw;
    };

    /** Every picture in the order the resource index lists them: the model
    pictures first, then the editor's own. */
    std::vector<Picture> makeCatalogue();

    // Filled in by the drawing files.
    void addModelPlaceholders (std::vector<Picture>& pictures);
    void addCommonPictures (std::vector<Picture>& pictures);

    /** Replaces the placeholders of the Q2010's pictures by its own drawings. */
    void addQ2010Pictures (std::vector<Picture>& pictures);

    /** Replaces the placeholders of the Q2020's pictures by its own drawings. */
    void addQ2020Pictures (std::vector<Picture>& pictures);

    /** The body of a device seen from above, filling a panel picture. */
    void drawPanelBody (juce::Graphics& g, int width, int height);

    /** A recessed pad around a panel box (a settings box that is no control
        of its own) with its caption below. */
    void drawSettingsPad (juce::Graphics& g, const DrawContext& context, juce::Rectangle<float> box, const juce::String& caption);

    /** Gives a model's panel picture ("<code>Panel.png") its drawing, and its
        list icon and small image the whole panel scaled to their width. */
    void setModelPictures (std::vector<Picture>& pictures, const juce::String& code, int panelWidth, int panelHeight,
                           std::function<void (juce::Graphics&, const DrawContext&)> drawPanel);

    /** The step sequencer seen from above, at its picture size 3498 x 1225,
    with its pads lit or all dark. */
    void drawStepSequencerDevice (juce::Graphics& g, const DrawContext& context, bool padsLit);

    /** The application symbol, scaled into the given square; shared by the
    icons, the splash screen and the about screen. */
    void drawApplicationSymbol (juce::Graphics& g, juce::Rectangle<float> square);

} // namespace pictures
