// The icons the desktop shows for the editor and its documents, one PNG per
// size of the hicolor theme, each size drawn afresh rather than scaled.

#include "DesktopNames.h"
#include "Palette.h"
#include "PictureCatalogue.h"

namespace pictures
{
    namespace
    {
        using juce::Colour;
        using juce::Graphics;
        using juce::Path;
        using juce::Rectangle;

        // One value per document kind that gets a desktop icon; markColour and drawMark switch on
        // it, and makeDesktopIconCatalogue pairs each value with a desktop name.
        enum class DocumentMark { sceneSet,
                                  sceneData,
                                  globalData,
                                  sequencer };

        // A strip of colour tells the kinds apart where the mark is too small to
        // read: yellow scene sets, blue single scenes, green global data, and the
        // step sequencer's files in orange.
        Colour markColour (DocumentMark mark)
        {
            // Each of the four enumerators has its own case. The return after the switch is
            // reached only by a value outside the enum, such as a cast integer, and that value
            // gets the scene-set colour.
            switch (mark)
            {
                case DocumentMark::sceneSet: return palette::accent;
                case DocumentMark::sceneData: return palette::blue;
                case DocumentMark::globalData: return Colour (0xff6cbf5a);
                case DocumentMark::sequencer: return Colour (0xffe8913a);
            }
            return palette::accent;
        }

        // Fills with whatever colour the caller set, then outlines in nearBlack. This leaves the
        // graphics colour at nearBlack, so the caller must set the fill colour again before each
        // card.
        void drawCard (Graphics& g, Rectangle<float> card, float lineWidth)
        {
            g.fillRect (card);
            g.setColour (palette::nearBlack);
            g.drawRect (card, lineWidth);
        }

        void drawMark (Graphics& g, DocumentMark mark, Rectangle<float> area)
        {
            const auto h = area.getHeight();
            // The stroke is 8% of the area's height but never thinner than one pixel: a strip area
            // 8 px high gives 0.64, which is raised to 1.
            const auto line = juce::jmax (1.0f, h * 0.08f);
            const auto ink = palette::nearBlack;
            // A card 0.9h wide and 0.62h high at the origin; each case places it with withCentre.
            const auto card = Rectangle<float> (h * 0.9f, h * 0.62f);

            switch (mark)
            {
                // i runs from 2 down to 0. The first card drawn is darkened by 0.5 and shifted
                // 0.16h right and 0.16h up, so it ends up at the back. The last card is
                // undarkened, shifted 0.16h left and down, and lies in front. With h = 20 the
                // shifts are 3.2 px.
                case DocumentMark::sceneSet:
                    // Three scenes stacked behind each other.
                    for (int i = 2; i >= 0; --i)
                    {
                        g.setColour (markColour (mark).darker (0.25f * (float) i));
                        drawCard (g, card.withCentre (area.getCentre().translated ((float) i * h * 0.16f - h * 0.16f, h * 0.16f - (float) i * h * 0.16f)),
                                  line);
                    }
                    break;

                case DocumentMark::sceneData:
                    // A single card, centred and only slightly darkened.
                    g.setColour (markColour (mark).darker (0.1f));
                    drawCard (g, card.withCentre (area.getCentre()), line);
                    break;

                case DocumentMark::globalData:
                {
                    // A globe: the settings that hold for every scene.
                    const auto globe = Rectangle<float> (h * 0.72f, h * 0.72f).withCentre (area.getCentre());
                    g.setColour (ink);
                    // Outline first, then the same circle narrowed by 28% of its width on each
                    // side to leave a 44%-wide meridian, then the equator across the full width.
                    g.drawEllipse (globe, line);
                    g.drawEllipse (globe.reduced (globe.getWidth() * 0.28f, 0.0f), line);
                    g.drawLine (globe.getX(), globe.getCentreY(), globe.getRight(), globe.getCentreY(), line);
                    break;
                }

                case DocumentMark::sequencer:
                {
                    // A row of steps, one of them playing.
                    const auto step = h * 0.36f, gap = h * 0.12f;
                    // Four steps and three gaps span 4·0.36h + 3·0.12h = 1.8h, so starting 0.9h
                    // left of centre centres the row.
                    const auto left = area.getCentreX() - (4.0f * step + 3.0f * gap) / 2.0f;
                    for (int i = 0; i < 4; ++i)
                    {
                        const auto r = Rectangle<float> (left + (float) i * (step + gap), area.getCentreY() - step / 2.0f, step, step);
                        // Only the second step (i == 1) is solid ink; the others are drawn at 35%
                        // alpha.
                        g.setColour (i == 1 ? ink : ink.withAlpha (0.35f));
                        g.fillRect (r);
                    }
                    break;
                }
            }
        }

        // A sheet with a folded corner, the application symbol on it and a strip
        // with the kind's mark at its foot.
        void drawDocumentIcon (Graphics& g, int size, DocumentMark mark)
        {
            // The sheet's geometry scales with the icon size: for size 48 it is 6.72, 1.44, 34.56
            // by 45.12, and the fold is 30% of its width, 10.37 px.
            const auto s = (float) size;
            const auto sheet = Rectangle<float> (s * 0.14f, s * 0.03f, s * 0.72f, s * 0.94f);
            const auto fold = sheet.getWidth() * 0.3f;
            const auto outlineWidth = juce::jmax (1.0f, s * 0.018f);

            // The outline runs clockwise and cuts the top-right corner diagonally by the fold, so
            // the filled sheet has no corner there.
            Path outline;
            outline.startNewSubPath (sheet.getX(), sheet.getY());
            outline.lineTo (sheet.getRight() - fold, sheet.getY());
            outline.lineTo (sheet.getRight(), sheet.getY() + fold);
            outline.lineTo (sheet.getRight(), sheet.getBottom());
            outline.lineTo (sheet.getX(), sheet.getBottom());
            outline.closeSubPath();

            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xfffafafa), sheet.getY(), Colour (0xffdedede),
                                                               sheet.getBottom()));
            g.fillPath (outline);

            // The turned-down flap is the triangle in the lower-left half of the cut-off corner.
            Path corner;
            corner.addTriangle (sheet.getRight() - fold, sheet.getY(), sheet.getRight() - fold, sheet.getY() + fold,
                                sheet.getRight(), sheet.getY() + fold);
            g.setColour (Colour (0xffb8b8b8));
            g.fillPath (corner);

            const auto symbolSize = sheet.getWidth() * 0.72f;
            // The symbol is a square 72% of the sheet's width. Its centre is half a size below the
            // fold's lower edge, so its top meets the fold.
            drawApplicationSymbol (g, Rectangle<float> (symbolSize, symbolSize).withCentre ({ sheet.getCentreX(), sheet.getY() + fold + symbolSize * 0.5f }));

            // The strip is the sheet's lowest 0.22 of the icon size at full sheet width. It is
            // filled after the symbol, so it covers the symbol wherever the two overlap.
            const auto strip = Rectangle<float> (sheet.getX(), sheet.getBottom() - s * 0.22f, sheet.getWidth(), s * 0.22f);
            g.setColour (markColour (mark));
            g.fillRect (strip);
            // Below 32 px only the coloured strip is drawn, and its colour alone tells the kinds
            // apart.
            if (size >= 32)
                drawMark (g, mark, strip.reduced (s * 0.02f));

            // The outlines are stroked last so that they lie over the fill, the flap and the
            // strip. Mitered joins keep the fold's corners sharp, and the flap's edge is drawn at
            // 75% of the outline's width.
            g.setColour (Colour (0xff6e6e6e));
            g.strokePath (outline, juce::PathStrokeType (outlineWidth, juce::PathStrokeType::mitered));
            g.strokePath (corner, juce::PathStrokeType (outlineWidth * 0.75f, juce::PathStrokeType::mitered));
        }

        // For size 48, context "apps" and name N this gives "hicolor/48x48/apps/N.png"; main
        // creates the parent folders of each path before writing.
        juce::String iconPath (int size, const char* context, const char* name)
        {
            return "hicolor/" + juce::String (size) + "x" + juce::String (size) + "/" + context + "/" + name + ".png";
        }
    } // namespace

    // For each size in desktop_names::iconSizes, one application icon goes into "apps" and one
    // icon per document kind goes into "mimetypes", five pictures per size in that order. Each
    // picture is size by size pixels with transparency.
    std::vector<Picture> makeDesktopIconCatalogue()
    {
        struct Document
        {
            const char* name;
            DocumentMark mark;
        };
        const Document documents[] {
            { desktop_names::sceneSetIcon, DocumentMark::sceneSet },
            { desktop_names::sceneDataIcon, DocumentMark::sceneData },
            { desktop_names::globalDataIcon, DocumentMark::globalData },
            { desktop_names::sequencerFileIcon, DocumentMark::sequencer },
        };

        std::vector<Picture> pictures;
        for (const auto size : desktop_names::iconSizes)
        {
            // The size is captured by value because the lambda only runs later, when main renders
            // the picture. The DrawContext is ignored because these icons draw no text.
            pictures.push_back ({ iconPath (size, "apps", desktop_names::applicationIcon), size, size, true,
                                  [size] (Graphics& g, const DrawContext&) {
                drawApplicationSymbol (g, Rectangle<int> (size, size).toFloat());
                                 } });

            for (const auto& document : documents)
                pictures.push_back ({ iconPath (size, "mimetypes", document.name), size, size, true,
                                      [size, mark = document.mark] (Graphics& g, const DrawContext&) {
                    drawDocumentIcon (g, size, mark);
                                     } });
        }
        return pictures;
    }
} // namespace pictures
