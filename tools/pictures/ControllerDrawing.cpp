/*
 * Draws the parts of the keyboard controllers' panel pictures in fixed pixel sizes, and attaches a
 * model's panel drawing to the picture catalogue. Controls are placed by the top-left corner of a
 * box panelBoxWidth by panelBoxHeight, and pads, plates and wheels are sized around that box.
 * drawScaledPanel reuses a full-size panel drawing for smaller pictures by transforming the
 * Graphics. replacePlaceholders finds the three catalogue entries by file name and sets their
 * drawings.
 */
#include "ControllerDrawing.h"

#include "Palette.h"

#include "gui/panel/PanelBox.h"

#include <stdexcept>

namespace pictures::controller
{
    using juce::Colour;
    using juce::Rectangle;

    void drawBody (juce::Graphics& g, int width, int height)
    {
        // Filling with the surface colour first gives the corners outside the rounded body the
        // editor's colour. The 1.5 inset keeps the 1.5-pixel outline inside the picture.
        g.fillAll (palette::surface);
        const auto body = Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (1.5f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff3a3a3a), body.getY(), Colour (0xff242424), body.getBottom()));
        g.fillRoundedRectangle (body, 8.0f);
        g.setColour (Colour (0xff505050));
        g.drawRoundedRectangle (body, 8.0f, 1.5f);
    }

    void drawModelName (juce::Graphics& g, const DrawContext& context, const juce::String& name, juce::Point<float> topLeft)
    {
        g.setColour (juce::Colours::white);
        g.setFont (context.font (12.0f));
        g.drawText (name, Rectangle<float> (topLeft.x, topLeft.y, 90.0f, 16.0f), juce::Justification::centredLeft, false);
    }

    void drawLabel (juce::Graphics& g, const DrawContext& context, const juce::String& text,
                    Rectangle<float> area, juce::Justification justification)
    {
        g.setColour (Colour (0xffc8c8c8));
        g.setFont (context.font (9.0f));
        g.drawText (text, area, justification, false);
    }

    void drawSettingsPad (juce::Graphics& g, const DrawContext& context, float x, float y, const juce::String& label,
                          LabelAt labelAt)
    {
        constexpr auto boxWidth = (float) panelBoxWidth;
        constexpr auto boxHeight = (float) panelBoxHeight;

        const auto pad = Rectangle<float> (x, y, boxWidth, boxHeight).expanded (3.0f);
        g.setColour (Colour (0xff181818));
        g.fillRoundedRectangle (pad, 4.0f);
        g.setColour (palette::line.brighter (0.3f));
        g.drawRoundedRectangle (pad, 4.0f, 1.0f);

        // With below, the 11-pixel label starts 2 pixels under the pad. With above, it starts 13
        // pixels over the pad's top, which leaves the same 2-pixel gap.
        const auto labelY = labelAt == LabelAt::below ? pad.getBottom() + 2.0f : pad.getY() - 13.0f;
        // The label area is 10 pixels wider than the box on each side, so the text can run past
        // the pad.
        drawLabel (g, context, label, Rectangle<float> (x - 10.0f, labelY, boxWidth + 20.0f, 11.0f), juce::Justification::centred);
    }

    void drawPlateOnKeys (juce::Graphics& g, const DrawContext& context, float x, float y, float keysBottom,
                          const juce::String& label)
    {
        const auto box = Rectangle<float> (x, y, (float) panelBoxWidth, (float) panelBoxHeight);
        // The plate reaches 10 pixels beyond the box on each side and 3 above it, and its bottom
        // is pulled down to 2 pixels above keysBottom, so it lies over the keys.
        const auto plate = box.expanded (10.0f, 3.0f).withBottom (keysBottom - 2.0f);
        g.setColour (Colour (0xff181818));
        g.fillRoundedRectangle (plate, 4.0f);
        g.setColour (Colour (0xff9a9a9a));
        g.setFont (context.font (9.0f));
        // The plate's top is 3 above the box, so trimming the box height plus 3 starts the text
        // area exactly at the box's bottom edge.
        g.drawText (label, plate.withTrimmedTop (box.getHeight() + 3.0f), juce::Justification::centred, false);
    }

    void drawButton (juce::Graphics& g, Rectangle<float> key)
    {
        g.setColour (Colour (0xff0c0c0c));
        // A dark copy 2 pixels lower shows as a shadow under the face.
        g.fillRoundedRectangle (key.translated (0.0f, 2.0f), 4.0f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff5a5a5a), key.getY(), Colour (0xff3a3a3a), key.getBottom()));
        g.fillRoundedRectangle (key, 4.0f);
    }

    void drawKnob (juce::Graphics& g, Rectangle<float> box)
    {
        // The knob is always 24 pixels across, whatever the box size. Its pointer runs straight up
        // from the centre to 3 pixels below the top, the middle position.
        const auto knob = Rectangle<float> (24.0f, 24.0f).withCentre (box.getCentre());
        g.setColour (Colour (0xff0c0c0c));
        g.fillEllipse (knob.translated (0.0f, 1.5f));
        g.setGradientFill (juce::ColourGradient (Colour (0xff6a6a6a), knob.getX(), knob.getY(), Colour (0xff2a2a2a), knob.getRight(),
                                                 knob.getBottom(), false));
        g.fillEllipse (knob);
        g.setColour (Colour (0xffe0e0e0));
        g.drawLine (knob.getCentreX(), knob.getCentreY(), knob.getCentreX(), knob.getY() + 3.0f, 1.5f);
    }

    void drawKeys (juce::Graphics& g, const KeyRun& keys)
    {
        // The black keys sit on the gap after their white key.
        float whiteX = keys.left;
        // Only white keys advance whiteX, so a black key is centred on the boundary after the
        // white key before it. With left 0 and whiteWidth 10: C spans 0 to 10, C# is centred at
        // 10, D spans 10 to 20, D# is at 20, E spans 20 to 30. Black keys are collected here and
        // drawn after all the white keys, so they lie on top.
        std::vector<float> blackCentres;
        for (int k = 0; k < keys.numKeys; ++k)
        {
            if (isBlackKey (k))
            {
                blackCentres.push_back (whiteX);
                continue;
            }

            // Half a pixel off each side leaves a 1-pixel gap between neighbouring white keys.
            const auto key = Rectangle<float> (whiteX + 0.5f, keys.top, keys.whiteWidth - 1.0f, keys.whiteBottom - keys.top);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (keys.shades.whiteTop), key.getY(), Colour (keys.shades.whiteBottom), key.getBottom()));
            g.fillRoundedRectangle (key, 2.5f);
            g.setColour (Colour (keys.shades.whiteOutline));
            g.drawRoundedRectangle (key, 2.5f, 1.0f);
            whiteX += keys.whiteWidth;
        }

        for (const auto centre : blackCentres)
        {
            const auto key = Rectangle<float> (centre - keys.blackWidth / 2.0f, keys.top, keys.blackWidth, keys.blackBottom - keys.top);
            g.setColour (Colour (0xff050505));
            g.fillRoundedRectangle (key.translated (0.0f, 2.0f), 2.5f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (keys.shades.blackTop), key.getY(), Colour (keys.shades.blackBottom), key.getBottom()));
            g.fillRoundedRectangle (key, 2.5f);
        }
    }

    void drawModWheel (juce::Graphics& g, const DrawContext& context, float x, float y, float slotLength)
    {
        // A slot in the body with the wheel standing in it; the box covers
        // the wheel's middle.
        const auto box = Rectangle<float> (x, y, (float) panelBoxWidth, (float) panelBoxHeight);
        // The slot is 8 pixels wider than the box and slotLength taller, centred on it; with the
        // default 30, 15 pixels show above the box and 15 below it.
        const auto slot = box.withSizeKeepingCentre (box.getWidth() + 8.0f, box.getHeight() + slotLength);
        g.setColour (Colour (0xff101010));
        g.fillRoundedRectangle (slot, 5.0f);
        g.setColour (Colour (0xff505050));
        g.drawRoundedRectangle (slot, 5.0f, 1.0f);

        // The wheel's rim, lit in the middle, with its grip ribs.
        const auto wheel = slot.reduced (7.0f, 3.0f);
        // The same dark colour at both ends with a lighter stop at the middle, so the rim looks
        // lit where it faces up.
        juce::ColourGradient rim (Colour (0xff262626), 0.0f, wheel.getY(), Colour (0xff262626), 0.0f, wheel.getBottom(), false);
        rim.addColour (0.5, Colour (0xff4a4a4a));
        g.setGradientFill (rim);
        g.fillRoundedRectangle (wheel, 3.0f);
        g.setColour (Colour (0xff161616));
        // A rib every 5 pixels, from 4 below the wheel's top until 3 above its bottom; each y is
        // truncated to a whole pixel.
        for (float rib = wheel.getY() + 4.0f; rib < wheel.getBottom() - 3.0f; rib += 5.0f)
            g.drawHorizontalLine ((int) rib, wheel.getX() + 1.0f, wheel.getRight() - 1.0f);

        controller::drawLabel (g, context, "MOD",
                               Rectangle<float> (slot.getX() - 10.0f, slot.getBottom() + 3.0f, slot.getWidth() + 20.0f, 11.0f),
                               juce::Justification::centred);
    }

    void drawScaledPanel (juce::Graphics& g, const DrawContext& context, int pictureWidth, int pictureHeight,
                          int panelWidth, int panelHeight, void (*drawPanel) (juce::Graphics&, const DrawContext&))
    {
        g.fillAll (palette::surface);
        const auto byWidth = (float) pictureWidth / (float) panelWidth;
        const auto byHeight = (float) pictureHeight / (float) panelHeight;

        // Centred across the side with room to spare; the other side is filled exactly.
        juce::AffineTransform transform;
        // The smaller ratio fits the panel into the picture. For a 200 by 100 picture of an 800 by
        // 300 panel, byWidth 0.25 is below byHeight 0.333, so the panel becomes 200 by 75 and is
        // moved down (100 - 75) / 2 = 12.5. The translation comes after the scale, so it is in
        // picture pixels.
        if (byWidth <= byHeight)
            transform = juce::AffineTransform::scale (byWidth).translated (0.0f, ((float) pictureHeight - (float) panelHeight * byWidth) / 2.0f);
        else
            transform = juce::AffineTransform::scale (byHeight).translated (((float) pictureWidth - (float) panelWidth * byHeight) / 2.0f, 0.0f);

        // Restores the Graphics state on return, so the transform does not reach the caller's
        // later drawing.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (transform);
        drawPanel (g, context);
    }

    void replacePlaceholders (std::vector<Picture>& pictures, const juce::String& panelFile,
                              const juce::String& smallImageFile, const juce::String& listIconFile,
                              int panelWidth, int panelHeight, void (*drawPanel) (juce::Graphics&, const DrawContext&))
    {
        int replaced = 0;
        for (auto& picture : pictures)
        {
            // The panel entry gets drawPanel unchanged. The two smaller entries capture their own
            // sizes and draw the panel scaled.
            if (picture.fileName == panelFile)
                picture.draw = drawPanel;
            else if (picture.fileName == smallImageFile || picture.fileName == listIconFile)
                picture.draw = [w = picture.width, h = picture.height, panelWidth, panelHeight, drawPanel] (juce::Graphics& g, const DrawContext& context) {
                    drawScaledPanel (g, context, w, h, panelWidth, panelHeight, drawPanel);
                };
            else
                continue;
            // Exactly three matches are required. A missing entry makes the check below throw, and
            // so does a file name that appears twice in the catalogue, since it is counted each
            // time.
            ++replaced;
        }

        // Without its placeholders the model's drawing would go nowhere, and
        // its pictures would be missing from what the tool writes.
        if (replaced != 3)
            throw std::runtime_error ((panelFile + ", " + smallImageFile + " or " + listIconFile
                                       + " has no placeholder: the model needs its row in tools/pictures/Placeholders.cpp")
                                          .toStdString());
    }
} // namespace pictures::controller
