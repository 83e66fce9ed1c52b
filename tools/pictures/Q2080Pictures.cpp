// The Q2080 keyboard seen from above, at the size of its panel picture
// (598 x 211). The editor lays its 31 x 29 boxes over the picture where the
// model's layout puts them, so each control is drawn under its box: the
// joystick on the left with its upper and lower directions above and below
// the stick and its push button to the left of it, the arpeggiator and
// sustain buttons under it, the Common settings at the top, and the two
// octaves of keys with the Keyboard settings on their lower half. The list
// icon and the small image show the same panel scaled down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2080/Q2080Layout.h"

namespace pictures::q2080
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2080::panelWidth;
        constexpr int height = ::q2080::panelHeight;

        Rectangle<float> boxArea (int controllerType)
        {
            const auto& box = ::q2080::panelBoxes[(size_t) controllerType];
            return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        const Colour labelColour { 0xffc8c8c8 };

        void drawBody (juce::Graphics& g, const DrawContext& context)
        {
            g.fillAll (palette::surface);
            const auto body = Rectangle<float> ((float) width, (float) height).reduced (1.5f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff383838), body.getY(), Colour (0xff202020), body.getBottom()));
            g.fillRoundedRectangle (body, 9.0f);
            g.setColour (Colour (0xff4c4c4c));
            g.drawRoundedRectangle (body, 9.0f, 1.5f);

            controller::drawModelName (g, context, "Q2080");
        }

        /** The Common settings: a recessed pad around its box, named to its right. */
        void drawCommonPad (juce::Graphics& g, const DrawContext& context)
        {
            const auto box = boxArea (::q2080::common);
            const auto pad = box.expanded (3.0f);
            g.setColour (Colour (0xff161616));
            g.fillRoundedRectangle (pad, 4.0f);
            g.setColour (palette::line.brighter (0.3f));
            g.drawRoundedRectangle (pad, 4.0f, 1.0f);
            controller::drawLabel (g, context, "COMMON", { pad.getRight() + 6.0f, box.getY(), 60.0f, box.getHeight() }, juce::Justification::centredLeft);
        }

        /** The joystick: a square well holding the stick, its upper and lower
            directions marked above and below it and its push button to its
            left, each under its box. */
        void drawJoystick (juce::Graphics& g, const DrawContext& context)
        {
            const auto upper = boxArea (::q2080::joystickUpper);
            const auto lower = boxArea (::q2080::joystickLower);
            const auto push = boxArea (::q2080::joystickButton);

            const auto well = Rectangle<float>::leftTopRightBottom (push.getX() - 4.0f, upper.getY() - 4.0f, upper.getRight() + 26.0f,
                                                                    lower.getBottom() + 4.0f);
            g.setColour (Colour (0xff121212));
            g.fillRoundedRectangle (well, 8.0f);
            g.setColour (Colour (0xff505050));
            g.drawRoundedRectangle (well, 8.0f, 1.0f);

            // Arrows on the right of the direction boxes.
            const auto arrow = [&g] (float x, float y, bool up) {
                juce::Path p;
                const float tip = up ? y - 5.0f : y + 5.0f;
                p.addTriangle (x - 5.0f, y, x + 5.0f, y, x, tip);
                g.setColour (labelColour);
                g.fillPath (p);
            };
            arrow (upper.getRight() + 12.0f, upper.getCentreY() + 2.0f, true);
            arrow (lower.getRight() + 12.0f, lower.getCentreY() - 2.0f, false);

            // The stick between the two direction boxes, right of the push button.
            const auto centre = juce::Point<float> (upper.getCentreX() + 4.0f, (upper.getBottom() + lower.getY()) / 2.0f);
            const auto gate = Rectangle<float> (34.0f, 34.0f).withCentre (centre);
            g.setColour (Colour (0xff2a2a2a));
            g.fillEllipse (gate);
            const auto knob = Rectangle<float> (22.0f, 22.0f).withCentre (centre);
            g.setGradientFill (juce::ColourGradient (Colour (0xff6a6a6a), knob.getX(), knob.getY(), Colour (0xff2e2e2e), knob.getRight(),
                                                     knob.getBottom(), false));
            g.fillEllipse (knob);
            g.setColour (Colour (0xff0a0a0a));
            g.drawEllipse (knob, 1.0f);

            // The push button, round, under its box.
            const auto button = Rectangle<float> (20.0f, 20.0f).withCentre (push.getCentre());
            g.setColour (Colour (0xff4a4a4a));
            g.fillEllipse (button);
            g.setColour (Colour (0xff0a0a0a));
            g.drawEllipse (button, 1.0f);

            controller::drawLabel (g, context, "JOYSTICK", { well.getX(), well.getBottom() + 2.0f, well.getWidth(), 10.0f }, juce::Justification::centred);
        }

        /** A raised rectangular button under the box of that controller, named above it. */
        void drawButton (juce::Graphics& g, const DrawContext& context, int controllerType, const juce::String& name)
        {
            const auto box = boxArea (controllerType);
            const auto key = box.reduced (1.0f, 2.0f);
            g.setColour (Colour (0xff0a0a0a));
            g.fillRoundedRectangle (key.translated (0.0f, 2.0f), 4.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff5c5c5c), key.getY(), Colour (0xff383838), key.getBottom()));
            g.fillRoundedRectangle (key, 4.0f);
            controller::drawLabel (g, context, name, { box.getX() - 8.0f, box.getY() - 12.0f, box.getWidth() + 16.0f, 10.0f }, juce::Justification::centred);
        }

        // 25 keys from C: 15 white keys of 31 pixels, right of the joystick.
        constexpr controller::KeyRun keys { .left = 124.0f,
                                            .top = 58.0f,
                                            .whiteWidth = 31.0f,
                                            .whiteBottom = 202.0f,
                                            .blackBottom = 138.0f,
                                            .blackWidth = 19.0f,
                                            .numKeys = 25,
                                            .shades = { .whiteTop = 0xfff2f2f2,
                                                        .whiteBottom = 0xffcfcfcf,
                                                        .whiteOutline = 0xff8c8c8c,
                                                        .blackTop = 0xff2e2e2e,
                                                        .blackBottom = 0xff111111 } };

        void drawKeys (juce::Graphics& g)
        {
            controller::drawKeys (g, keys);

            // The strip above the keys.
            g.setColour (Colour (0xff141414));
            g.fillRect (Rectangle<float> (keys.left, keys.top - 4.0f, keys.whiteWidth * 15.0f, 4.0f));
        }

        /** The Keyboard settings: a dark plate on the white keys under its box. */
        void drawKeyboardPlate (juce::Graphics& g, const DrawContext& context)
        {
            const auto box = boxArea (::q2080::keyboard);
            const auto plate = box.expanded (4.0f, 3.0f).withBottom (box.getBottom() + 16.0f);
            g.setColour (Colour (0xdd202020));
            g.fillRoundedRectangle (plate, 4.0f);
            controller::drawLabel (g, context, "KEYBOARD", { plate.getX() - 10.0f, box.getBottom() + 4.0f, plate.getWidth() + 20.0f, 10.0f }, juce::Justification::centred);
        }

        void drawQ2080Panel (juce::Graphics& g, const DrawContext& context)
        {
            drawBody (g, context);
            drawCommonPad (g, context);
            drawJoystick (g, context);
            drawButton (g, context, ::q2080::arpeggiator, "ARP");
            drawButton (g, context, ::q2080::sustainButton, "SUSTAIN");
            drawKeys (g);
            drawKeyboardPlate (g, context);
        }
    } // namespace
} // namespace pictures::q2080

namespace pictures
{
    void addQ2080Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "Q2080Panel.png", "Q2080SmallImage.png", "q2080ListIcon.png", q2080::width,
                                         q2080::height, q2080::drawQ2080Panel);
    }
} // namespace pictures
