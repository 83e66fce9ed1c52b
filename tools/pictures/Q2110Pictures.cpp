// The Q2110 seen from above, at the size of its panel picture (640 x 294,
// wider than the editor once assumed so that all eight trigger pads fit).
// The editor lays its 31 x 29 boxes over the picture where the model's
// layout puts them, so each control is drawn under its box: the Common
// settings at the top, the eight knobs in two rows with the sustain button
// below them, the touch pad with its three uses, the chord pad above it,
// the eight trigger pads to its right and the 25 keys along the bottom with
// the Keyboard settings on them. The list icon and the small image show the
// same panel scaled down. The calibration page's touch pad and its two
// corner markers are drawn here too.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2110/Q2110Layout.h"

namespace pictures::q2110
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2110::panelWidth;
        constexpr int height = ::q2110::panelHeight;

        Rectangle<float> boxArea (int listPosition)
        {
            const auto& box = ::q2110::panelBoxes[(size_t) listPosition];
            return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        const Colour glassTop { 0xff1c2428 }, glassBottom { 0xff0b0e10 }, glassEdge { 0xff56646a }, grid { 0xff2e3a40 };

        void drawBody (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2110");
            controller::drawLabel (g, context, "BRASKO STUDIO", { 12.0f, 26.0f, 120.0f, 10.0f }, juce::Justification::centredLeft);
        }

        void drawCommon (juce::Graphics& g, const DrawContext& context)
        {
            const auto box = boxArea (0);
            controller::drawSettingsPad (g, context, box.getX(), box.getY(), "COMMON", controller::LabelAt::below);
        }

        /** A knob: a round cap with a pointer, under its box. */
        void drawKnob (juce::Graphics& g, const DrawContext& context, int k)
        {
            const auto box = boxArea (::q2110::firstKnobBox + k);
            const auto cap = Rectangle<float> (28.0f, 28.0f).withCentre (box.getCentre());
            g.setColour (Colour (0xff0a0a0a));
            g.fillEllipse (cap.translated (0.0f, 1.5f));
            g.setGradientFill (juce::ColourGradient (Colour (0xff6a6a6a), cap.getX(), cap.getY(), Colour (0xff2a2a2a), cap.getRight(),
                                                     cap.getBottom(), false));
            g.fillEllipse (cap);
            g.setColour (Colour (0xffd0d0d0));
            g.drawLine (cap.getCentreX(), cap.getY() + 3.0f, cap.getCentreX(), cap.getCentreY() - 4.0f, 1.5f);
            controller::drawLabel (g, context, juce::String (k + 1), { box.getRight() - 2.0f, box.getY() - 8.0f, 10.0f, 10.0f },
                                   juce::Justification::centredLeft);
        }

        void drawSustain (juce::Graphics& g, const DrawContext& context)
        {
            const auto box = boxArea (::q2110::sustainBox);
            controller::drawButton (g, box.reduced (1.0f, 2.0f));
            controller::drawLabel (g, context, "SUSTAIN", { box.getX() - 10.0f, box.getBottom() + 4.0f, box.getWidth() + 20.0f, 10.0f },
                                   juce::Justification::centred);
        }

        /** The touch pad: a glass field with a faint grid under the boxes of
            its three uses, named above it. */
        void drawTouchPad (juce::Graphics& g, const DrawContext& context)
        {
            const auto first = boxArea (::q2110::xyPadBox);
            const auto last = boxArea (::q2110::touchScaleBox);
            const auto field = Rectangle<float>::leftTopRightBottom (first.getX() - 12.0f, first.getY() - 12.0f, last.getRight() + 8.0f,
                                                                     first.getBottom() + 58.0f);
            g.setGradientFill (juce::ColourGradient (glassTop, field.getX(), field.getY(), glassBottom, field.getRight(), field.getBottom(), false));
            g.fillRoundedRectangle (field, 6.0f);
            g.setColour (grid);
            for (int i = 1; i < 4; ++i)
            {
                const float x = field.getX() + field.getWidth() * (float) i / 4.0f;
                const float y = field.getY() + field.getHeight() * (float) i / 4.0f;
                g.drawLine (x, field.getY() + 4.0f, x, field.getBottom() - 4.0f, 0.5f);
                g.drawLine (field.getX() + 4.0f, y, field.getRight() - 4.0f, y, 0.5f);
            }
            g.setColour (glassEdge);
            g.drawRoundedRectangle (field, 6.0f, 1.0f);

            const char* const uses[] { "X-Y", "PITCH/MOD", "SCALE" };
            for (int i = 0; i < 3; ++i)
            {
                const auto box = boxArea (::q2110::xyPadBox + i);
                controller::drawLabel (g, context, uses[i], { box.getX() - 6.0f, box.getBottom() + 2.0f, box.getWidth() + 12.0f, 10.0f },
                                       juce::Justification::centred);
            }
            controller::drawLabel (g, context, "TOUCH PAD", { field.getX(), field.getBottom() - 14.0f, field.getWidth(), 10.0f },
                                   juce::Justification::centred);
        }

        /** A rubber pad centred on the box of that list position. */
        void drawPad (juce::Graphics& g, Rectangle<float> box, Colour top, Colour bottom)
        {
            const auto area = Rectangle<float> (36.0f, 36.0f).withCentre (box.getCentre());
            g.setColour (Colour (0xff0a0a0a));
            g.fillRoundedRectangle (area.translated (0.0f, 1.5f), 4.0f);
            g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
            g.fillRoundedRectangle (area, 4.0f);
            g.setColour (Colour (0xff6e6e6e));
            g.drawRoundedRectangle (area, 4.0f, 1.0f);
        }

        void drawPads (juce::Graphics& g, const DrawContext& context)
        {
            const auto chord = boxArea (::q2110::chordPadBox);
            drawPad (g, chord, Colour (0xff4e5a3a), Colour (0xff34402a));
            controller::drawLabel (g, context, "CHORD", { chord.getX() - 6.0f, chord.getY() - 13.0f, chord.getWidth() + 12.0f, 10.0f },
                                   juce::Justification::centred);

            for (int p = 0; p < ::q2110::numPads; ++p)
            {
                const auto box = boxArea (::q2110::firstPadBox + p);
                drawPad (g, box, Colour (0xff5a5a5a), Colour (0xff3a3a3a));
                controller::drawLabel (g, context, juce::String (p + 1), { box.getRight() - 4.0f, box.getBottom() - 4.0f, 10.0f, 10.0f },
                                       juce::Justification::centredLeft);
            }
            const auto firstPad = boxArea (::q2110::firstPadBox);
            controller::drawLabel (g, context, "TRIGGER PADS", { firstPad.getX(), firstPad.getY() - 13.0f, 150.0f, 10.0f },
                                   juce::Justification::centredLeft);
        }

        // 25 keys from C: 15 white keys of 40 pixels along the bottom.
        constexpr controller::KeyRun keys { .left = 20.0f,
                                            .top = 196.0f,
                                            .whiteWidth = 40.0f,
                                            .whiteBottom = 286.0f,
                                            .blackBottom = 248.0f,
                                            .blackWidth = 24.0f,
                                            .numKeys = 25 };

        void drawKeyboard (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawKeys (g, keys);
            g.setColour (Colour (0xff141414));
            g.fillRect (Rectangle<float> (keys.left, keys.top - 4.0f, keys.whiteWidth * 15.0f, 4.0f));

            const auto box = boxArea (1);
            controller::drawPlateOnKeys (g, context, box.getX(), box.getY(), keys.whiteBottom, "KEYBOARD");
        }

        void drawQ2110Panel (juce::Graphics& g, const DrawContext& context)
        {
            drawBody (g, context);
            drawCommon (g, context);
            for (int k = 0; k < ::q2110::numKnobs; ++k)
                drawKnob (g, context, k);
            drawSustain (g, context);
            drawTouchPad (g, context);
            drawPads (g, context);
            drawKeyboard (g, context);
        }

        //==============================================================================
        // The calibration page's pictures: the touch pad (235 x 154) and the
        // markers (107 x 24) the page lays over its top-left and bottom-right
        // corners, an arrow towards the corner and the words to do.
        void drawCalibrationPanel (juce::Graphics& g, const DrawContext& context)
        {
            g.fillAll (Colour (0xff000000));
            const auto body = Rectangle<float> (235.0f, 154.0f).reduced (1.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff383838), 0.0f, Colour (0xff202020), body.getBottom()));
            g.fillRoundedRectangle (body, 8.0f);

            const auto field = Rectangle<float> (30.0f, 20.0f, 175.0f, 114.0f);
            g.setGradientFill (juce::ColourGradient (glassTop, field.getX(), field.getY(), glassBottom, field.getRight(), field.getBottom(), false));
            g.fillRoundedRectangle (field, 6.0f);
            g.setColour (grid);
            for (int i = 1; i < 4; ++i)
            {
                const float x = field.getX() + field.getWidth() * (float) i / 4.0f;
                const float y = field.getY() + field.getHeight() * (float) i / 4.0f;
                g.drawLine (x, field.getY() + 4.0f, x, field.getBottom() - 4.0f, 0.5f);
                g.drawLine (field.getX() + 4.0f, y, field.getRight() - 4.0f, y, 0.5f);
            }
            g.setColour (glassEdge);
            g.drawRoundedRectangle (field, 6.0f, 1.5f);
            controller::drawLabel (g, context, "TOUCH PAD", { field.getX(), field.getBottom() + 3.0f, field.getWidth(), 12.0f },
                                   juce::Justification::centred);
        }

        void drawMarker (juce::Graphics& g, const DrawContext& context, bool topLeft)
        {
            const auto tag = Rectangle<float> (107.0f, 24.0f).reduced (1.0f);
            g.setColour (palette::accent.withAlpha (0.92f));
            g.fillRoundedRectangle (tag, 5.0f);

            // The arrow points out of the tag towards the corner to touch.
            juce::Path arrow;
            if (topLeft)
                arrow.addTriangle (tag.getX() + 2.0f, tag.getY() + 2.0f, tag.getX() + 16.0f, tag.getY() + 6.0f, tag.getX() + 6.0f, tag.getY() + 16.0f);
            else
                arrow.addTriangle (tag.getRight() - 2.0f, tag.getBottom() - 2.0f, tag.getRight() - 16.0f, tag.getBottom() - 6.0f,
                                   tag.getRight() - 6.0f, tag.getBottom() - 16.0f);
            g.setColour (Colour (0xff141414));
            g.fillPath (arrow);

            g.setFont (context.font (11.0f));
            g.drawText ("TOUCH HERE", tag.reduced (18.0f, 0.0f), juce::Justification::centred, false);
        }
    } // namespace
} // namespace pictures::q2110

namespace pictures
{
    void addQ2110Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2110Panel.png", "q2110SmallImage.png", "q2110ListIcon.png", q2110::width,
                                         q2110::height, q2110::drawQ2110Panel);

        for (auto& picture : pictures)
        {
            if (picture.fileName == "q2110CalibrationPanel.png")
                picture.draw = q2110::drawCalibrationPanel;
            else if (picture.fileName == "q2110CalibrationPointTopLeft.png" || picture.fileName == "q2110CalibrationPointBottomRight.png")
            {
                const bool topLeft = picture.fileName.contains ("TopLeft");
                picture.hasTransparency = true;
                picture.draw = [topLeft] (juce::Graphics& g, const DrawContext& context) { q2110::drawMarker (g, context, topLeft); };
            }
        }
    }
} // namespace pictures
