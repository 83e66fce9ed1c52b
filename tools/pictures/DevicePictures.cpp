// The step sequencer seen from above. Its pages hit-test knobs, track keys,
// pads and bank buttons by the rectangles of its layout, in these picture
// pixels, so the controls are drawn exactly into those rectangles.

#include "ControllerDrawing.h"
#include "Palette.h"
#include "PictureCatalogue.h"

#include "sequencer/gui/Q2150_ProductLayout.h"

namespace pictures
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        // Converts the layout's integer area to floats by way of Rectangle<int>, keeping its
        // position and size in picture pixels.
        Rectangle<float> toRectangle (Q2150_ProductLayout::Area area)
        {
            return Rectangle<int> (area.x, area.y, area.width, area.height).toFloat();
        }

        // These helpers pass their indices straight to Q2150_ProductLayout; below, knobs, banks
        // and tracks use 0 to 3 and pads 0 to 63.
        Rectangle<float> knobArea (int knob) { return toRectangle (Q2150_ProductLayout::knobArea (knob)); }
        Rectangle<float> trackKeyArea (int track) { return toRectangle (Q2150_ProductLayout::trackArea (track)); }
        Rectangle<float> padArea (int pad) { return toRectangle (Q2150_ProductLayout::padArea (pad)); }
        Rectangle<float> bankArea (int bank) { return toRectangle (Q2150_ProductLayout::bankArea (bank)); }

        // A shadow ellipse 8 px below the knob, then a radial gradient centred 30 px left and 40
        // px above the centre to light it from the upper left, a rim ring, and a white pointer
        // running from 12% to 42% of the width out from the centre. angle is in radians, clockwise
        // from twelve o'clock.
        void drawKnob (juce::Graphics& g, Rectangle<float> area, float angle)
        {
            g.setColour (Colour (0xff0c0c0c));
            g.fillEllipse (area.translated (0.0f, 8.0f));
            g.setGradientFill (juce::ColourGradient (Colour (0xff4a4a4a), area.getCentre().translated (-30.0f, -40.0f),
                                                     Colour (0xff202020), area.getBottomRight(), true));
            g.fillEllipse (area);
            g.setColour (Colour (0xff5c5c5c));
            g.drawEllipse (area.reduced (2.0f), 4.0f);
            const auto centre = area.getCentre();
            g.setColour (juce::Colours::white);
            g.drawLine ({ centre.getPointOnCircumference (area.getWidth() * 0.12f, angle),
                          centre.getPointOnCircumference (area.getWidth() * 0.42f, angle) },
                        10.0f);
        }

        // A shadow 6 px below the key, then a top-to-bottom gradient. The gradient stays as the
        // fill, so callers set a colour before drawing labels.
        void drawKey (juce::Graphics& g, Rectangle<float> area, Colour top, Colour bottom, float corner)
        {
            g.setColour (Colour (0xff0c0c0c));
            g.fillRoundedRectangle (area.translated (0.0f, 6.0f), corner);
            g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
            g.fillRoundedRectangle (area, corner);
        }

        void drawPad (juce::Graphics& g, Rectangle<float> area, bool lit)
        {
            // Lit pads glow blue, like the display: the editor marks selected
            // pads in the accent yellow, which must show on a lit pad.
            if (lit)
            {
                // Rings 3, 2 and 1 are drawn outermost first, expanded by 18, 12 and 6 px at
                // alphas 0.08, 0.16 and 0.24. Each smaller ring overlaps the larger ones, so the
                // glow thickens towards the pad.
                for (int ring = 3; ring > 0; --ring)
                {
                    g.setColour (palette::blue.withAlpha (0.08f * (float) (4 - ring)));
                    g.fillRoundedRectangle (area.expanded (6.0f * (float) ring), 14.0f + 4.0f * (float) ring);
                }
                drawKey (g, area, Colour (0xffd4eef8), Colour (0xff6cbad8), 14.0f);
            }
            else
            {
                drawKey (g, area, Colour (0xff3c3c3c), Colour (0xff2e2e2e), 14.0f);
                g.setColour (Colour (0xff484848));
                // The unlit pad's rim is inset 1.5 px so that its 3 px stroke stays on the key's
                // face.
                g.drawRoundedRectangle (area.reduced (1.5f), 14.0f, 3.0f);
            }
        }
    } // namespace

    // Coordinates are picture pixels of the layout, the same ones the hit-test areas use. Parts
    // are painted back to front: body, name, display, knobs, banks, groove, track keys, pads.
    void drawStepSequencerDevice (juce::Graphics& g, const DrawContext& context, bool padsLit)
    {
        const auto body = Rectangle<float> (10.0f, 10.0f, 3478.0f, 1205.0f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff2c2c2c), body.getY(), Colour (0xff1a1a1a), body.getBottom()));
        g.fillRoundedRectangle (body, 60.0f);
        g.setColour (Colour (0xff3e3e3e));
        g.drawRoundedRectangle (body.reduced (3.0f), 58.0f, 6.0f);

        // Name plate and display.
        g.setColour (Colour (0xff8c8c8c));
        // Fonts come from the context, so text uses the typeface main loaded.
        g.setFont (context.font (44.0f).withExtraKerningFactor (0.4f));
        g.drawText ("TELM", Rectangle<float> (94.0f, 110.0f, 600.0f, 50.0f), juce::Justification::centredLeft, false);
        g.setColour (juce::Colours::white);
        g.setFont (context.font (120.0f).withExtraKerningFactor (0.08f));
        g.drawText ("OSTREL", Rectangle<float> (88.0f, 160.0f, 900.0f, 140.0f), juce::Justification::centredLeft, false);

        const auto display = Rectangle<float> (1100.0f, 190.0f, 1000.0f, 200.0f);
        g.setColour (Colour (0xff0a0a0a));
        g.fillRoundedRectangle (display.expanded (12.0f), 18.0f);
        g.setColour (Colour (0xff10161a));
        g.fillRoundedRectangle (display, 10.0f);
        g.setColour (palette::blue);
        g.setFont (context.font (76.0f));
        g.drawText ("PROJECT 01", display.reduced (40.0f, 0.0f), juce::Justification::centredLeft, false);

        // Knobs and their bank buttons.
        const float angles[] = { -2.0f, -0.7f, 0.6f, 1.9f };
        for (int knob = 0; knob < 4; ++knob)
            drawKnob (g, knobArea (knob), angles[knob]);

        g.setFont (context.font (30.0f));
        for (int bank = 0; bank < 4; ++bank)
        {
            // The key is inset 8 px horizontally and 6 px vertically inside its hit-test area, and
            // its label is centred in the inset.
            const auto area = bankArea (bank).reduced (8.0f, 6.0f);
            drawKey (g, area, Colour (0xff404040), Colour (0xff333333), 10.0f);
            g.setColour (Colour (0xffc8c8c8));
            g.drawText ("BANK " + juce::String (bank + 1), area, juce::Justification::centred, false);
        }

        // Groove between the control section and the pads.
        g.setColour (Colour (0xff101010));
        // A 4 px dark line with a 2 px lighter line right below it, which reads as a recessed
        // groove.
        g.fillRect (60.0f, 544.0f, 3378.0f, 4.0f);
        g.setColour (Colour (0xff3a3a3a));
        g.fillRect (60.0f, 548.0f, 3378.0f, 2.0f);

        g.setFont (context.font (64.0f));
        const char* trackNames[] = { "A", "B", "C", "D" };
        for (int track = 0; track < 4; ++track)
        {
            const auto area = trackKeyArea (track);
            drawKey (g, area, Colour (0xff484848), Colour (0xff383838), 14.0f);
            g.setColour (juce::Colours::white);
            g.drawText (trackNames[track], area, juce::Justification::centred, false);
        }

        // All 64 pads are either lit or unlit together, as padsLit says.
        for (int pad = 0; pad < 64; ++pad)
            drawPad (g, padArea (pad), padsLit);
    }

    // Replaces the drawing of the picture named "q2150ListIcon.png" and leaves every other picture
    // alone; if no such picture exists, nothing changes. The whole device at its layout size, with
    // lit pads, is scaled into that picture's own width and height, which are captured by value.
    void addQ2150Pictures (std::vector<Picture>& pictures)
    {
        for (auto& picture : pictures)
            if (picture.fileName == "q2150ListIcon.png")
                picture.draw = [w = picture.width, h = picture.height] (juce::Graphics& g, const DrawContext& context) {
                    controller::drawScaledPanel (g, context, w, h, Q2150_ProductLayout::imageWidth, Q2150_ProductLayout::imageHeight,
                                                 [] (juce::Graphics& panel, const DrawContext& c) { drawStepSequencerDevice (panel, c, true); });
                };
    }
} // namespace pictures
