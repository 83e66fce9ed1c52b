// The Q2060 pad controller seen from above, at the size of its panel
// picture (705 x 190). The editor lays its 31 x 29 boxes over the picture
// where the model's layout puts them, so each of the sixteen trigger pads
// is drawn under its box: two rows of eight, a wider gap after the fourth
// column. The X-Y touch pad, which the global window edits, fills the left
// of the body. The list icon and the small image show the same panel scaled
// down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2060/Q2060Layout.h"

namespace pictures::q2060
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2060::panelWidth;
        constexpr int height = ::q2060::panelHeight;
        constexpr float padSize = 54.0f;

        Rectangle<float> boxArea (int pad)
        {
            const auto& box = ::q2060::panelBoxes[(size_t) pad];
            return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        void drawBody (juce::Graphics& g, const DrawContext& context)
        {
            g.fillAll (palette::surface);
            const auto body = Rectangle<float> ((float) width, (float) height).reduced (1.5f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff3a3a3a), body.getY(), Colour (0xff1e1e1e), body.getBottom()));
            g.fillRoundedRectangle (body, 10.0f);
            g.setColour (Colour (0xff4e4e4e));
            g.drawRoundedRectangle (body, 10.0f, 1.5f);

            controller::drawModelName (g, context, "Q2060");
        }

        /** The X-Y touch pad: a square glass field with a faint grid. */
        void drawTouchPad (juce::Graphics& g, const DrawContext& context)
        {
            const auto field = Rectangle<float> (24.0f, 36.0f, 140.0f, 130.0f);
            g.setGradientFill (juce::ColourGradient (Colour (0xff1c2226), field.getX(), field.getY(), Colour (0xff0c0e10), field.getRight(),
                                                     field.getBottom(), false));
            g.fillRoundedRectangle (field, 6.0f);
            g.setColour (Colour (0xff2e3a40));
            for (int i = 1; i < 4; ++i)
            {
                const float x = field.getX() + field.getWidth() * (float) i / 4.0f;
                const float y = field.getY() + field.getHeight() * (float) i / 4.0f;
                g.drawLine (x, field.getY() + 4.0f, x, field.getBottom() - 4.0f, 0.5f);
                g.drawLine (field.getX() + 4.0f, y, field.getRight() - 4.0f, y, 0.5f);
            }
            g.setColour (Colour (0xff56646a));
            g.drawRoundedRectangle (field, 6.0f, 1.0f);
            controller::drawLabel (g, context, "X-Y PAD", { field.getX(), field.getBottom() + 4.0f, field.getWidth(), 10.0f },
                                   juce::Justification::centred);
        }

        /** A rubber trigger pad centred on the box of pad p, its number in
            the lower right corner. */
        void drawPad (juce::Graphics& g, const DrawContext& context, int pad)
        {
            const auto area = Rectangle<float> (padSize, padSize).withCentre (boxArea (pad).getCentre());
            g.setColour (Colour (0xff0a0a0a));
            g.fillRoundedRectangle (area.translated (0.0f, 1.5f), 5.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff5a5a5a), area.getY(), Colour (0xff3a3a3a), area.getBottom()));
            g.fillRoundedRectangle (area, 5.0f);
            g.setColour (Colour (0xff6e6e6e));
            g.drawRoundedRectangle (area, 5.0f, 1.0f);

            controller::drawLabel (g, context, juce::String (pad + 1), area.reduced (4.0f, 2.0f).removeFromBottom (10.0f),
                                   juce::Justification::centredRight);
        }

        void drawQ2060Panel (juce::Graphics& g, const DrawContext& context)
        {
            drawBody (g, context);
            drawTouchPad (g, context);
            for (int pad = 0; pad < ::q2060::numPads; ++pad)
                drawPad (g, context, pad);
        }
    } // namespace
} // namespace pictures::q2060

namespace pictures
{
    void addQ2060Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2060Panel.png", "q2060SmallImage.png", "q2060ListIcon.png", q2060::width,
                                         q2060::height, q2060::drawQ2060Panel);
    }
} // namespace pictures
