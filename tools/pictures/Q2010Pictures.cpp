// The Q2010 keyboard controller seen from above, at the size of its panel
// picture (680 x 185). The editor lays 31 x 29 boxes over it at fixed
// picture pixels, so every control is drawn where its box goes: the Common
// and Keyboard settings to the left, the Mod key under them, and the 25 keys
// (two octaves, C to C) with a box on each black key's body and on each white
// key below the black keys. The list icon and the small image show the same
// panel scaled down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2010/Q2010Layout.h"

namespace pictures::q2010
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        // The editor lays its boxes over the picture where the model's layout
        // puts them; every control is drawn under its box.
        constexpr int width = ::q2010::panelWidth;
        constexpr int height = ::q2010::panelHeight;
        constexpr float boxWidth = (float) panelBoxWidth;
        constexpr float boxHeight = (float) panelBoxHeight;

        constexpr const PanelBox& commonBox = ::q2010::panelBoxes[0];
        constexpr const PanelBox& keyboardBox = ::q2010::panelBoxes[1];
        constexpr const PanelBox& modKeyBox = ::q2010::panelBoxes[2];
        constexpr float modKeyBoxX = (float) modKeyBox.x, modKeyBoxY = (float) modKeyBox.y;

        constexpr int numKeys = ::q2010::numKeys;
        constexpr bool isBlack (int key) { return ::q2010::isBlackKey (key); }
        constexpr float keyBoxX (int key) { return (float) ::q2010::panelBoxes[(size_t) (::q2010::firstKeyBox + key)].x; }

        // The white keys are 37 pixels apart, each centred under its box.
        constexpr float keysTop = 18.0f;
        constexpr float whiteKeyBottom = 164.0f;
        constexpr float blackKeyBottom = 104.0f;
        constexpr float blackKeyWidth = 23.0f;

        void drawModKey (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawButton (g, Rectangle<float> (modKeyBoxX, modKeyBoxY, boxWidth - 4.0f, boxHeight).expanded (2.0f));
            controller::drawLabel (g, context, "MOD", Rectangle<float> (20.0f, modKeyBoxY, modKeyBoxX - 26.0f, boxHeight),
                                   juce::Justification::centredRight);
        }

        void drawKeys (juce::Graphics& g)
        {
            // A white key spans 37 pixels centred under its box; neighbours share a
            // one-pixel gap.
            for (int k = 0; k < numKeys; ++k)
            {
                if (isBlack (k))
                    continue;
                const auto centre = keyBoxX (k) + boxWidth / 2.0f;
                const auto key = Rectangle<float> (centre - 18.0f, keysTop, 36.0f, whiteKeyBottom - keysTop);
                g.setGradientFill (juce::ColourGradient::vertical (Colour (0xfff4f4f4), key.getY(), Colour (0xffd0d0d0), key.getBottom()));
                g.fillRoundedRectangle (key, 2.5f);
                g.setColour (Colour (0xff9a9a9a));
                g.drawRoundedRectangle (key, 2.5f, 1.0f);
            }

            for (int k = 0; k < numKeys; ++k)
            {
                if (! isBlack (k))
                    continue;
                const auto centre = keyBoxX (k) + boxWidth / 2.0f;
                const auto key = Rectangle<float> (centre - blackKeyWidth / 2.0f, keysTop, blackKeyWidth, blackKeyBottom - keysTop);
                g.setColour (Colour (0xff050505));
                g.fillRoundedRectangle (key.translated (0.0f, 2.0f), 2.5f);
                g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff2c2c2c), key.getY(), Colour (0xff101010), key.getBottom()));
                g.fillRoundedRectangle (key, 2.5f);
            }
        }

        void drawQ2010Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2010");
            controller::drawSettingsPad (g, context, (float) commonBox.x, (float) commonBox.y, "COMMON");
            controller::drawSettingsPad (g, context, (float) keyboardBox.x, (float) keyboardBox.y, "KEYBOARD");
            drawModKey (g, context);
            drawKeys (g);
        }
    } // namespace
} // namespace pictures::q2010

namespace pictures
{
    void addQ2010Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2010Panel.png", "q2010SmallImage.png", "q2010ListIcon.png", q2010::width,
                                         q2010::height, q2010::drawQ2010Panel);
    }
} // namespace pictures
