// What the models' panel pictures share: the device body, the recessed pad
// of a settings box, and the small pictures that show a whole panel scaled.

#include "Palette.h"
#include "PictureCatalogue.h"

namespace pictures
{
    using juce::Colour;
    using juce::Rectangle;

    // Fills the whole picture with the editor surface, then draws a body inset 1.5 px, so the
    // rounded corners show the surface and the 1.5 px outline stays inside the image.
    void drawPanelBody (juce::Graphics& g, int width, int height)
    {
        g.fillAll (palette::surface);
        const auto body = Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (1.5f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff3a3a3a), body.getY(), Colour (0xff242424), body.getBottom()));
        g.fillRoundedRectangle (body, 8.0f);
        g.setColour (Colour (0xff505050));
        g.drawRoundedRectangle (body, 8.0f, 1.5f);
    }

    void drawSettingsPad (juce::Graphics& g, const DrawContext& context, Rectangle<float> box, const juce::String& caption)
    {
        // The pad extends 3 px around the box. The 9-point caption sits 2 px below the pad,
        // widened by 10 px each side so it can be wider than the box.
        const auto pad = box.expanded (3.0f);
        g.setColour (Colour (0xff181818));
        g.fillRoundedRectangle (pad, 4.0f);
        g.setColour (palette::line.brighter (0.3f));
        g.drawRoundedRectangle (pad, 4.0f, 1.0f);

        g.setColour (Colour (0xffc8c8c8));
        g.setFont (context.font (9.0f));
        g.drawText (caption, Rectangle<float> (box.getX() - 10.0f, pad.getBottom() + 2.0f, box.getWidth() + 20.0f, 11.0f),
                    juce::Justification::centred, false);
    }

    // Among the pictures, "<code>Panel.png" gets drawPanel at full size, and "<code>ListIcon.png"
    // and "<code>SmallImage.png" get the scaled drawing at their own sizes. All other pictures are
    // left as they are, and a name that matches none of these changes nothing.
    void setModelPictures (std::vector<Picture>& pictures, const juce::String& code, int panelWidth, int panelHeight,
                           std::function<void (juce::Graphics&, const DrawContext&)> drawPanel)
    {
        // The whole panel scaled to the picture's width, centred on the surface.
        const auto drawScaled = [drawPanel, panelWidth, panelHeight] (juce::Graphics& g, const DrawContext& context,
                                                                      int pictureWidth, int pictureHeight) {
            g.fillAll (palette::surface);
            // Width decides the scale and the height is centred: a panel 400 by 200 in a picture
            // 100 by 80 gives a scale of 0.25, a drawn height of 50 and a top of 15. A panel that
            // is relatively taller gives a negative top, and it is cut off at the top and bottom.
            const auto scale = (float) pictureWidth / (float) panelWidth;
            const auto top = ((float) pictureHeight - (float) panelHeight * scale) / 2.0f;
            // Restores the transform when the lambda returns, so the scaling does not outlive this
            // drawing.
            juce::Graphics::ScopedSaveState state (g);
            // The translation is applied after the scale, so top is in picture pixels.
            g.addTransform (juce::AffineTransform::scale (scale).translated (0.0f, top));
            drawPanel (g, context);
        };

        for (auto& picture : pictures)
        {
            if (picture.fileName == code + "Panel.png")
                picture.draw = drawPanel;
            else if (picture.fileName == code + "ListIcon.png" || picture.fileName == code + "SmallImage.png")
                picture.draw = [drawScaled, w = picture.width, h = picture.height] (juce::Graphics& g, const DrawContext& context) {
                    drawScaled (g, context, w, h);
                };
        }
    }
} // namespace pictures
