// The Q2130 compact keyboard seen from above, at the size of its panel
// picture (705 x 183). The editor lays its 31 x 29 boxes over the picture
// where the model's layout puts them, so each control is drawn under its
// box: the pedal jack, the Common settings and the wireless settings in a
// row at the top left, the modulation wheel below them, and the three
// octaves of keys with the Keyboard settings on their lower half. The list
// icon and the small image show the same panel scaled down.

#include "ControllerDrawing.h"

#include "models/q2130/Q2130Layout.h"

namespace pictures::q2130
{
    namespace
    {
        constexpr int width = ::q2130::panelWidth;
        constexpr int height = ::q2130::panelHeight;

        constexpr const PanelBox& boxOf (int controllerType) { return ::q2130::panelBoxes[(size_t) controllerType]; }

        // 37 keys from C: 22 white keys of 25 pixels, right of the wheel.
        constexpr controller::KeyRun keys { .left = 150.0f,
                                            .top = 18.0f,
                                            .whiteWidth = 25.0f,
                                            .whiteBottom = 166.0f,
                                            .blackBottom = 104.0f,
                                            .blackWidth = 15.0f,
                                            .numKeys = 37 };

        void drawSettingsPad (juce::Graphics& g, const DrawContext& context, int controllerType, const juce::String& label)
        {
            const auto& box = boxOf (controllerType);
            controller::drawSettingsPad (g, context, (float) box.x, (float) box.y, label);
        }

        void drawQ2130Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            // The settings take the top corner: the name goes to the bottom one.
            controller::drawModelName (g, context, "Q2130", { 12.0f, 160.0f });
            drawSettingsPad (g, context, ::q2130::assignableSwitch, "PEDAL");
            drawSettingsPad (g, context, ::q2130::common, "COMMON");
            drawSettingsPad (g, context, ::q2130::wireless, "WIRELESS");

            // A shorter slot than the Q2040's leaves room for the labels above it.
            const auto& wheel = boxOf (::q2130::modWheel);
            controller::drawModWheel (g, context, (float) wheel.x, (float) wheel.y, 20.0f);

            controller::drawKeys (g, keys);
            const auto& keyboard = boxOf (::q2130::keyboard);
            controller::drawPlateOnKeys (g, context, (float) keyboard.x, (float) keyboard.y, keys.whiteBottom, "KEYBOARD");
        }
    } // namespace
} // namespace pictures::q2130

namespace pictures
{
    void addQ2130Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "Q2130Panel.png", "Q2130SmallImage.png", "q2130ListIcon.png", q2130::width,
                                         q2130::height, q2130::drawQ2130Panel);
    }
} // namespace pictures
