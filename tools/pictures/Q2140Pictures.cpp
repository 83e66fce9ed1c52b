// The Q2140 keyboard seen from above, at the size of its panel picture
// (598 x 211): the Dunmar joystick keyboard with its wireless settings in
// the top-left corner and its model name at the top right. The editor lays its 31 x 29 boxes over the picture where
// the model's layout puts them. The list icon and the small image show the
// same panel scaled down.

#include "JoystickKeyboardPictures.h"

#include "models/q2140/Q2140Layout.h"

namespace pictures::q2140
{
    namespace
    {
        void drawQ2140Panel (juce::Graphics& g, const DrawContext& context)
        {
            joystick_keyboard::drawPanel (g, context,
                                          { "Q2140", { 500.0f, 20.0f }, ::q2140::panelWidth, ::q2140::panelHeight, std::span (::q2140::panelBoxes).first (::q2140::wireless), ::q2140::panelBoxes[::q2140::wireless] });
        }
    } // namespace
} // namespace pictures::q2140

namespace pictures
{
    void addQ2140Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "Q2140Panel.png", "Q2140SmallImage.png", "q2140ListIcon.png", ::q2140::panelWidth,
                                         ::q2140::panelHeight, q2140::drawQ2140Panel);
    }
} // namespace pictures
