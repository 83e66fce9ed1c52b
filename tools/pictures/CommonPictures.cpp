// The editor's own pictures: icons, splash and about screens, the banner of
// the device select page and the tab shapes.

#include "Palette.h"
#include "PictureCatalogue.h"

namespace pictures
{
    namespace
    {
        using juce::Colour;
        using juce::Graphics;
        using juce::Justification;
        using juce::Path;
        using juce::Rectangle;

        // Shared by the about and splash screens, which stack the same three lines: the maker name
        // small and widely spaced, the product name large, then the editor word.
        const juce::String productName { "PLAVION" };
        const juce::String makerName { "TELM" };
        const juce::String editorWord { "Editor" };

        // Draws one centred line. `spacing` is the extra kerning as a share of the font height,
        // and ellipses are off, so text too wide for `area` is not shortened with dots.
        void drawSpacedText (Graphics& g, const DrawContext& context, const juce::String& text, float height,
                             float spacing, Rectangle<float> area, Colour colour)
        {
            g.setColour (colour);
            g.setFont (context.font (height).withExtraKerningFactor (spacing));
            g.drawText (text, area, Justification::centred, false);
        }

        //==============================================================================
        void drawApplicationIcon (Graphics& g, int size)
        {
            // The icon is the application symbol filling the whole square picture, at 256 or at
            // 128 pixels.
            drawApplicationSymbol (g, Rectangle<int> (size, size).toFloat());
        }

        void drawAboutScreen (Graphics& g, const DrawContext& context, int width, int height)
        {
            // The layout is in fixed pixels from the top, sized for the 281 by 414 picture: symbol
            // 34 to 122, maker name from 136, product name 156 to 204, editor word 204 to 230 and
            // the rule at 242. Only the horizontal centring follows `width`.
            const auto w = (float) width;
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff1c1c1c), 0.0f, Colour (0xff000000), (float) height));
            g.fillAll();

            // An 88-pixel square centred horizontally; at width 281 it spans x 96.5 to 184.5.
            drawApplicationSymbol (g, { w / 2.0f - 44.0f, 34.0f, 88.0f, 88.0f });
            drawSpacedText (g, context, makerName, 14.0f, 0.45f, { 0.0f, 136.0f, w, 18.0f }, Colour (0xff9a9a9a));
            drawSpacedText (g, context, productName, 44.0f, 0.06f, { 0.0f, 156.0f, w, 48.0f }, juce::Colours::white);
            drawSpacedText (g, context, editorWord, 22.0f, 0.1f, { 0.0f, 204.0f, w, 26.0f }, palette::accent);

            // The version line goes below this rule; the legal notice at the bottom.
            g.setColour (palette::highlight);
            g.fillRect (w / 2.0f - 30.0f, 242.0f, 60.0f, 2.0f);
        }

        void drawSplashScreen (Graphics& g, const DrawContext& context, int width, int height)
        {
            const auto w = (float) width;
            // The gradient is radial (last argument true): lighter at a point 42% down the
            // picture, fading to the menu colour at 65% of the width away. For 754 by 576 the
            // centre is (377, 241.92) and the radius 490.1, so even the corners stay lighter than
            // the menu colour.
            const auto centre = juce::Point<float> (w / 2.0f, (float) height * 0.42f);
            g.setGradientFill (juce::ColourGradient (Colour (0xff3a3a3a), centre, palette::menu,
                                                     centre.translated (w * 0.65f, 0.0f), true));
            g.fillAll();

            // The 128-pixel symbol is centred horizontally on the gradient's centre but placed at
            // a fixed y of 110.
            drawApplicationSymbol (g, { centre.x - 64.0f, 110.0f, 128.0f, 128.0f });
            drawSpacedText (g, context, makerName, 16.0f, 0.45f, { 0.0f, 262.0f, w, 20.0f }, Colour (0xff9a9a9a));
            drawSpacedText (g, context, productName, 56.0f, 0.06f, { 0.0f, 284.0f, w, 62.0f }, juce::Colours::white);
            drawSpacedText (g, context, editorWord, 26.0f, 0.1f, { 0.0f, 346.0f, w, 32.0f }, palette::accent);
        }

        //==============================================================================
        // The banner that leads from the device select page to the software bundled
        // with the devices; the "over" variant is shown under the mouse.
        void drawBundleBanner (Graphics& g, const DrawContext& context, int width, int height, bool mouseOver)
        {
            // Insetting by half a pixel keeps the 1-pixel outline wholly inside the picture.
            const auto bounds = Rectangle<int> (width, height).toFloat().reduced (0.5f);
            const auto top = mouseOver ? Colour (0xff383838) : Colour (0xff292929);
            const auto bottom = mouseOver ? Colour (0xff2a2a2a) : palette::menu;
            g.setGradientFill (juce::ColourGradient::vertical (top, bounds.getY(), bottom, bounds.getBottom()));
            g.fillRoundedRectangle (bounds, 6.0f);
            g.setColour (mouseOver ? palette::accent : palette::line);
            g.drawRoundedRectangle (bounds, 6.0f, 1.0f);

            // Download mark: a disc with an arrow into a tray.
            const auto disc = Rectangle<float> (11.0f, (float) height / 2.0f - 16.0f, 32.0f, 32.0f);
            // The disc is 32 pixels, 11 from the left and centred vertically; at height 53 it
            // spans y 10.5 to 42.5.
            g.setColour (mouseOver ? palette::accent : palette::highlight);
            g.fillEllipse (disc);
            // The arrow is three open subpaths: a shaft from 9 above the centre to 3 below it, a
            // head whose point sits 3.5 below, and a 16-wide tray from 4 to 8 below.
            Path arrow;
            const auto cx = disc.getCentreX(), cy = disc.getCentreY();
            arrow.startNewSubPath (cx, cy - 9.0f);
            arrow.lineTo (cx, cy + 3.0f);
            arrow.startNewSubPath (cx - 5.5f, cy - 2.0f);
            arrow.lineTo (cx, cy + 3.5f);
            arrow.lineTo (cx + 5.5f, cy - 2.0f);
            arrow.startNewSubPath (cx - 8.0f, cy + 4.0f);
            arrow.lineTo (cx - 8.0f, cy + 8.0f);
            arrow.lineTo (cx + 8.0f, cy + 8.0f);
            arrow.lineTo (cx + 8.0f, cy + 4.0f);
            // Stroked in the menu colour over the lit disc, so the mark reads as cut out of it.
            g.setColour (palette::menu);
            g.strokePath (arrow, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            g.setColour (juce::Colours::white);
            g.setFont (context.font (17.0f));
            // Both text lines start at x 54, right of the disc, and end in ellipses if the font
            // makes them wider than 260 pixels.
            g.drawText ("Get the bundled software", Rectangle<float> (54.0f, 7.0f, 260.0f, 22.0f), Justification::centredLeft, true);
            g.setColour (mouseOver ? Colour (0xffd0d0d0) : Colour (0xffa8a8a8));
            g.setFont (context.font (12.5f));
            g.drawText ("Music software that comes with your controller", Rectangle<float> (54.0f, 28.0f, 260.0f, 17.0f),
                        Justification::centredLeft, true);

            Path chevron;
            // A right-pointing chevron reaching 7 pixels up and down, its open side 22 pixels from
            // the right edge.
            const auto x = (float) width - 22.0f, y = (float) height / 2.0f;
            chevron.startNewSubPath (x, y - 7.0f);
            chevron.lineTo (x + 7.0f, y);
            chevron.lineTo (x, y + 7.0f);
            g.setColour (mouseOver ? palette::accent : Colour (0xff8a8a8a));
            g.strokePath (chevron, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        //==============================================================================
        // Tabs flare out at the bottom with an S-shaped edge so that neighbouring tabs
        // overlap and the front tab runs into the panel below it.
        Path tabOutline (float width, float height, float flare)
        {
            // Both control points of each side sit at half the flare, so each side leaves the
            // bottom and meets the top horizontally, which gives the S shape. With width 115 and
            // flare 17, the flat top runs from x 17 to 98 while the bottom spans the full width.
            Path p;
            p.startNewSubPath (0.0f, height);
            p.cubicTo (flare * 0.5f, height, flare * 0.5f, 0.0f, flare, 0.0f);
            p.lineTo (width - flare, 0.0f);
            p.cubicTo (width - flare * 0.5f, 0.0f, width - flare * 0.5f, height, width, height);
            p.closeSubPath();
            return p;
        }

        void drawTabBackground (Graphics& g, int width, int height, bool front)
        {
            const auto w = (float) width, h = (float) height;
            const auto outline = tabOutline (w, h, 17.0f);
            g.setColour (front ? palette::surface : palette::menu);
            g.fillPath (outline);

            // A faint rim along the top edge lifts the tab off the page behind it.
            g.saveState();
            // The 2-pixel stroke is centred on the outline; clipping to the filled shape keeps
            // only its inner half, so the rim stays inside the tab and does not widen it.
            g.reduceClipRegion (outline);
            g.setColour (front ? Colour (0xff4a4a4a) : Colour (0xff2e2e2e));
            g.strokePath (outline, juce::PathStrokeType (2.0f));
            g.restoreState();
        }

        // Edge pieces of the tab bar: the look-and-feel draws a tab as the left
        // piece, a plain body and the right piece, each piece half the overlap wide.
        void drawTabEdge (Graphics& g, int width, int height, bool left, Colour body)
        {
            // Each piece is the S-curve of tabOutline's sides with the flare equal to the piece's
            // width. The left piece rises from bottom-left to top-right and is filled out to its
            // right edge; the right piece falls from top-left to bottom-right and is filled back
            // to its left edge.
            const auto w = (float) width, h = (float) height;
            Path p;
            if (left)
            {
                p.startNewSubPath (0.0f, h);
                p.cubicTo (w * 0.5f, h, w * 0.5f, 0.0f, w, 0.0f);
                p.lineTo (w, h);
            }
            else
            {
                p.startNewSubPath (0.0f, 0.0f);
                p.cubicTo (w * 0.5f, 0.0f, w * 0.5f, h, w, h);
                p.lineTo (0.0f, h);
            }
            p.closeSubPath();
            g.setColour (body);
            g.fillPath (p);
        }

        // Edges of the step sequencer's tabs: the strip colour with a concave quarter
        // curve of the page colour in the lower corner next to the tab, so the
        // selected tab flares into the page below.
        void drawSequencerTabEdge (Graphics& g, int width, int height, bool left)
        {
            // The quarter curve comes from covering a page-coloured square with a strip-coloured
            // circle of radius w. For 9 by 30, left: the square is y 21 to 30 and the circle is
            // centred at (0, 21), reaching down to y 30. It covers the square near x 0 and leaves
            // page colour in the lower corner at x 9, bounded by a concave arc. The right edge
            // centres the circle at x 9, which mirrors the shape.
            const auto w = (float) width, h = (float) height;
            const auto radius = w;
            g.fillAll (palette::surface);
            g.setColour (palette::page);
            g.fillRect (Rectangle<float> (0.0f, h - radius, w, radius));
            g.setColour (palette::surface);
            const auto centreX = left ? 0.0f : w;
            g.fillEllipse (centreX - radius, h - 2.0f * radius, radius * 2.0f, radius * 2.0f);
        }

        // The width and height stored here are passed again to each drawing function below, so the
        // two must be kept equal when either one changes.
        void add (std::vector<Picture>& pictures, const char* fileName, int width, int height, bool transparent,
                  std::function<void (Graphics&, const DrawContext&)> draw)
        {
            pictures.push_back ({ fileName, width, height, transparent, std::move (draw) });
        }
    } // namespace

    //==============================================================================
    void drawApplicationSymbol (Graphics& g, Rectangle<float> square)
    {
        // Only the width is read as the size, so the symbol assumes a square. `at` maps fractions
        // of the square to points, so (0.5, 0.5) is its centre.
        const auto s = square.getWidth();
        const auto at = [&] (float fx, float fy) { return square.getRelativePoint (fx, fy); };

        const auto body = square.reduced (s * 0.03f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff3e3e3e), body.getY(), palette::menu, body.getBottom()));
        g.fillRoundedRectangle (body, s * 0.2f);
        g.setColour (Colour (0xff555555));
        // The jmax floors keep thin strokes from vanishing at small sizes: at s 128 this outline
        // is 1.536 pixels, but at s 32 the computed 0.384 becomes 1.
        g.drawRoundedRectangle (body.reduced (s * 0.005f), s * 0.2f, juce::jmax (1.0f, s * 0.012f));

        // Three knobs, their pointers at different positions.
        const float knobAngles[] = { -2.2f, -0.4f, 1.6f };
        for (int i = 0; i < 3; ++i)
        {
            // Knob centres are at 27%, 50% and 73% across and 30% down. The angles are radians
            // clockwise from twelve o'clock, as getPointOnCircumference takes them: -2.2 points
            // down-left, -0.4 just left of up, and 1.6 just below right.
            const auto centre = at (0.27f + 0.23f * (float) i, 0.3f);
            const auto r = s * 0.085f;
            g.setColour (palette::line);
            g.fillEllipse (Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre));
            g.setColour (Colour (0xff6a6a6a));
            g.drawEllipse (Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), juce::jmax (0.6f, s * 0.012f));
            const auto tip = centre.getPointOnCircumference (r * 0.8f, knobAngles[i]);
            g.setColour (palette::accent);
            g.drawLine ({ centre, tip }, juce::jmax (1.0f, s * 0.028f));
        }

        // Two rows of pads, a few of them lit.
        const auto pad = s * 0.19f, gap = s * 0.04f;
        // Three pads and two gaps take 0.65 s, so the row starts 0.325 s left of the centre. At s
        // 256 that gives pad 48.64, gap 10.24 and left 44.8 from the square's x. The rows start at
        // 0.47 s and the second row ends at 0.89 s, inside the body.
        const auto left = square.getCentreX() - (3.0f * pad + 2.0f * gap) / 2.0f;
        const bool lit[2][3] = { { true, false, true }, { false, true, false } };
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
            {
                const auto r = Rectangle<float> (left + (float) column * (pad + gap),
                                                 square.getY() + s * 0.47f + (float) row * (pad + gap), pad, pad);
                // A lit pad first gets a quarter-opacity halo slightly larger than itself, then
                // the pad is filled over it in the full accent colour.
                if (lit[row][column])
                {
                    g.setColour (palette::accent.withAlpha (0.25f));
                    g.fillRoundedRectangle (r.expanded (s * 0.018f), s * 0.045f);
                    g.setColour (palette::accent);
                }
                else
                {
                    g.setColour (Colour (0xff4c4c4c));
                }
                g.fillRoundedRectangle (r, s * 0.03f);
            }
    }

    void addCommonPictures (std::vector<Picture>& pictures)
    {
        // Each lambda repeats the size it is registered with. Only the splash screen is marked not
        // transparent, and its gradient fills the whole picture. The banners, tabs and edge pieces
        // come in pairs that differ only in the flag or colour passed.
        add (pictures, "IconApplication.png", 256, 256, true, [] (Graphics& g, const DrawContext&) { drawApplicationIcon (g, 256); });
        add (pictures, "AboutScreen.png", 281, 414, true, [] (Graphics& g, const DrawContext& c) { drawAboutScreen (g, c, 281, 414); });
        add (pictures, "ApplicationIcon.png", 128, 128, true, [] (Graphics& g, const DrawContext&) { drawApplicationIcon (g, 128); });
        add (pictures, "SplashScreen.png", 754, 576, false, [] (Graphics& g, const DrawContext& c) { drawSplashScreen (g, c, 754, 576); });
        add (pictures, "BundleSoftwareBanner.png", 347, 53, true,
             [] (Graphics& g, const DrawContext& c) { drawBundleBanner (g, c, 347, 53, false); });
        add (pictures, "BundleSoftwareBannerOver.png", 347, 53, true,
             [] (Graphics& g, const DrawContext& c) { drawBundleBanner (g, c, 347, 53, true); });
        add (pictures, "tab_on.png", 115, 32, true, [] (Graphics& g, const DrawContext&) { drawTabBackground (g, 115, 32, true); });
        add (pictures, "tab_off.png", 115, 32, true, [] (Graphics& g, const DrawContext&) { drawTabBackground (g, 115, 32, false); });
        add (pictures, "tab_enabled_edge_left.png", 13, 32, true,
             [] (Graphics& g, const DrawContext&) { drawTabEdge (g, 13, 32, true, palette::surface); });
        add (pictures, "tab_enabled_edge_right.png", 13, 32, true,
             [] (Graphics& g, const DrawContext&) { drawTabEdge (g, 13, 32, false, palette::surface); });
        add (pictures, "tab_disabled_edge_left.png", 13, 32, true,
             [] (Graphics& g, const DrawContext&) { drawTabEdge (g, 13, 32, true, palette::rearTab); });
        add (pictures, "tab_disabled_edge_right.png", 13, 32, true,
             [] (Graphics& g, const DrawContext&) { drawTabEdge (g, 13, 32, false, palette::rearTab); });
        // The step sequencer's 3498 by 1225 device picture is drawn twice: with true for the plain
        // file and with false for the project_disabled one.
        add (pictures, "q2150_product_image_top.png", 3498, 1225, true,
             [] (Graphics& g, const DrawContext& c) { drawStepSequencerDevice (g, c, true); });
        add (pictures, "q2150_product_image_top_project_disabled.png", 3498, 1225, true,
             [] (Graphics& g, const DrawContext& c) { drawStepSequencerDevice (g, c, false); });
        add (pictures, "q2150_tab_enabled_edge_left.png", 9, 30, true,
             [] (Graphics& g, const DrawContext&) { drawSequencerTabEdge (g, 9, 30, true); });
        add (pictures, "q2150_tab_enabled_edge_right.png", 9, 30, true,
             [] (Graphics& g, const DrawContext&) { drawSequencerTabEdge (g, 9, 30, false); });
    }
} // namespace pictures
