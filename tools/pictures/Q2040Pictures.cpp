// The Q2040 compact keyboard seen from above, at the size of its panel
// picture (695 x 185). The editor lays its 31 x 29 boxes over the picture
// where the model's layout puts them, so each control is drawn under its
// box: the Common settings at the top left, the modulation wheel below them,
// and the three octaves of keys with the Keyboard settings on their lower
// half. The list icon and the small image show the same panel scaled down.

#include "ControllerDrawing.h"

#include "models/q2040/Q2040Layout.h"

namespace pictures::q2040
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2040::panelWidth;
        constexpr int height = ::q2040::panelHeight;

        constexpr const PanelBox& commonBox = ::q2040::panelBoxes[0];
        constexpr const PanelBox& keyboardBox = ::q2040::panelBoxes[1];
        constexpr const PanelBox& modWheelBox = ::q2040::panelBoxes[2];

        // 37 keys from C: 22 white keys of 25 pixels, right of the wheel.
        constexpr controller::KeyRun keys { .left = 132.0f,
                                            .top = 18.0f,
                                            .whiteWidth = 25.0f,
                                            .whiteBottom = 166.0f,
                                            .blackBottom = 104.0f,
                                            .blackWidth = 15.0f,
                                            .numKeys = 37 };

        void drawModWheel (juce::Graphics& g, const DrawContext& context)
        {
            // A slot in the body with the wheel standing in it; the box covers
            // the wheel's middle.
            const auto box = Rectangle<float> ((float) modWheelBox.x, (float) modWheelBox.y, (float) panelBoxWidth, (float) panelBoxHeight);
            const auto slot = box.withSizeKeepingCentre (box.getWidth() + 8.0f, box.getHeight() + 30.0f);
            g.setColour (Colour (0xff101010));
            g.fillRoundedRectangle (slot, 5.0f);
            g.setColour (Colour (0xff505050));
            g.drawRoundedRectangle (slot, 5.0f, 1.0f);

            // The wheel's rim, lit in the middle, with its grip ribs.
            const auto wheel = slot.reduced (7.0f, 3.0f);
            juce::ColourGradient rim (Colour (0xff262626), 0.0f, wheel.getY(), Colour (0xff262626), 0.0f, wheel.getBottom(), false);
            rim.addColour (0.5, Colour (0xff4a4a4a));
            g.setGradientFill (rim);
            g.fillRoundedRectangle (wheel, 3.0f);
            g.setColour (Colour (0xff161616));
            for (float y = wheel.getY() + 4.0f; y < wheel.getBottom() - 3.0f; y += 5.0f)
                g.drawHorizontalLine ((int) y, wheel.getX() + 1.0f, wheel.getRight() - 1.0f);

            controller::drawLabel (g, context, "MOD",
                                   Rectangle<float> (slot.getX() - 10.0f, slot.getBottom() + 3.0f, slot.getWidth() + 20.0f, 11.0f),
                                   juce::Justification::centred);
        }

        void drawQ2040Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            // The Common label takes the top corner: the name goes to the bottom one.
            controller::drawModelName (g, context, "Q2040", { 12.0f, 160.0f });
            controller::drawSettingsPad (g, context, (float) commonBox.x, (float) commonBox.y, "COMMON", controller::LabelAt::above);
            drawModWheel (g, context);
            controller::drawKeys (g, keys);
            controller::drawPlateOnKeys (g, context, (float) keyboardBox.x, (float) keyboardBox.y, keys.whiteBottom, "KEYBOARD");
        }
    } // namespace
} // namespace pictures::q2040

namespace pictures
{
    void addQ2040Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "Q2040Panel.png", "Q2040SmallImage.png", "q2040ListIcon.png", q2040::width,
                                         q2040::height, q2040::drawQ2040Panel);
    }
} // namespace pictures
