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

    /** The icons of the editor and of its documents in the desktop's hicolor
    theme, each named by its path below the icon folder. */
    std::vector<Picture> makeDesktopIconCatalogue();

    // Filled in by the drawing files.
    void addModelPlaceholders (std::vector<Picture>& pictures);
    void addCommonPictures (std::vector<Picture>& pictures);

    /** Replace the placeholders of a model's pictures by its own drawings. */
    void addQ2010Pictures (std::vector<Picture>& pictures);
    void addQ2020Pictures (std::vector<Picture>& pictures);
    void addQ2040Pictures (std::vector<Picture>& pictures);
    void addQ2050Pictures (std::vector<Picture>& pictures);
    void addQ2080Pictures (std::vector<Picture>& pictures);
    void addQ2090Pictures (std::vector<Picture>& pictures);
    void addQ2100Pictures (std::vector<Picture>& pictures); // the Q2090's drawing under its own name
    void addQ2070Pictures (std::vector<Picture>& pictures);
    void addQ2030Pictures (std::vector<Picture>& pictures);
    void addQ2120Pictures (std::vector<Picture>& pictures);
    void addQ2130Pictures (std::vector<Picture>& pictures);
    void addQ2140Pictures (std::vector<Picture>& pictures);

    /** The step sequencer's list icon, drawn from its device picture. */
    void addQ2150Pictures (std::vector<Picture>& pictures);
    void addQ2060Pictures (std::vector<Picture>& pictures);

    /** The Q2110's panel pictures and the pictures of its calibration page. */
    void addQ2110Pictures (std::vector<Picture>& pictures);

    /** The step sequencer seen from above, at its picture size 3498 x 1225,
    with its pads lit or all dark. */
    void drawStepSequencerDevice (juce::Graphics& g, const DrawContext& context, bool padsLit);

    /** The application symbol, scaled into the given square; shared by the
    icons, the splash screen and the about screen. */
    void drawApplicationSymbol (juce::Graphics& g, juce::Rectangle<float> square);

} // namespace pictures
