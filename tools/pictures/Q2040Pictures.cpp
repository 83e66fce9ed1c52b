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

        void drawQ2040Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            // The Common label takes the top corner: the name goes to the bottom one.
            controller::drawModelName (g, context, "Q2040", { 12.0f, 160.0f });
            controller::drawSettingsPad (g, context, (float) commonBox.x, (float) commonBox.y, "COMMON", controller::LabelAt::above);
            controller::drawModWheel (g, context, (float) modWheelBox.x, (float) modWheelBox.y);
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
