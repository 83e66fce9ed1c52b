// The Q2050 small keyboard seen from above, at the size of its panel picture
// (705 x 185). The editor lays its 31 x 29 boxes over the picture where the
// model's layout puts them, so each control is drawn under its box: the
// Common settings at the top left, the Sustain button and, below it, the
// Pitch and Mod buttons side by side, and the two octaves of keys with the
// Keyboard settings on their lower half. The list icon and the small image
// show the same panel scaled down.

#include "ControllerDrawing.h"

#include "models/q2050/Q2050Layout.h"

namespace pictures::q2050
{
    namespace
    {
        using juce::Rectangle;

        constexpr int width = ::q2050::panelWidth;
        constexpr int height = ::q2050::panelHeight;

        constexpr const PanelBox& commonBox = ::q2050::panelBoxes[0];
        constexpr const PanelBox& keyboardBox = ::q2050::panelBoxes[1];
        constexpr const PanelBox& pitchBox = ::q2050::panelBoxes[2];
        constexpr const PanelBox& sustainBox = ::q2050::panelBoxes[3];
        constexpr const PanelBox& modBox = ::q2050::panelBoxes[4];

        // 25 keys from C: 15 white keys of 37 pixels, right of the buttons.
        constexpr controller::KeyRun keys { .left = 140.0f,
                                            .top = 18.0f,
                                            .whiteWidth = 37.0f,
                                            .whiteBottom = 166.0f,
                                            .blackBottom = 106.0f,
                                            .blackWidth = 23.0f,
                                            .numKeys = 25 };

        Rectangle<float> boxOf (const PanelBox& box)
        {
            return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        void drawButtons (juce::Graphics& g, const DrawContext& context)
        {
            for (const auto* box : { &pitchBox, &sustainBox, &modBox })
                controller::drawButton (g, boxOf (*box).expanded (2.0f));

            const auto below = [] (const PanelBox& box) {
                return boxOf (box).withY (boxOf (box).getBottom() + 5.0f).withHeight (11.0f).expanded (8.0f, 0.0f);
            };
            controller::drawLabel (g, context, "PITCH", below (pitchBox), juce::Justification::centred);
            controller::drawLabel (g, context, "MOD", below (modBox), juce::Justification::centred);
            controller::drawLabel (g, context, "SUSTAIN",
                                   Rectangle<float> (10.0f, (float) sustainBox.y, (float) sustainBox.x - 16.0f, (float) panelBoxHeight),
                                   juce::Justification::centredRight);
        }

        void drawQ2050Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2050");
            controller::drawSettingsPad (g, context, (float) commonBox.x, (float) commonBox.y, "COMMON", controller::LabelAt::above);
            drawButtons (g, context);
            controller::drawKeys (g, keys);
            controller::drawPlateOnKeys (g, context, (float) keyboardBox.x, (float) keyboardBox.y, keys.whiteBottom, "KEYBOARD");
        }
    } // namespace
} // namespace pictures::q2050

namespace pictures
{
    void addQ2050Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2050Panel.png", "q2050SmallImage.png", "q2050ListIcon.png", q2050::width,
                                         q2050::height, q2050::drawQ2050Panel);
    }
} // namespace pictures
