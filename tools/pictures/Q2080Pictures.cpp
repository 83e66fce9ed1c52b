// The Q2080 keyboard seen from above, at the size of its panel picture
// (598 x 211): the Dunmar joystick keyboard with its model name in the
// top-left corner. The editor lays its 31 x 29 boxes over the picture where
// the model's layout puts them. The list icon and the small image show the
// same panel scaled down.

#include "JoystickKeyboardPictures.h"

#include "models/q2080/Q2080Layout.h"

namespace pictures::q2080
{
    namespace
    {
        void drawQ2080Panel (juce::Graphics& g, const DrawContext& context)
        {
            joystick_keyboard::drawPanel (g, context,
                                          { "Q2080", { 12.0f, 10.0f }, ::q2080::panelWidth, ::q2080::panelHeight, ::q2080::panelBoxes, {} });
        }
    } // namespace
} // namespace pictures::q2080

namespace pictures
{
    void addQ2080Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "Q2080Panel.png", "Q2080SmallImage.png", "q2080ListIcon.png", ::q2080::panelWidth,
                                         ::q2080::panelHeight, q2080::drawQ2080Panel);
    }
} // namespace pictures
