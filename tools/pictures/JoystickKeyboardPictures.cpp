/*
 * Draws a joystick keyboard's panel from a Panel description, each control placed relative to the
 * box the model's layout gives it, so that the picture lines up with the editor's boxes. boxArea
 * picks a box from panel.boxes by a controller-type constant, and every box has the same
 * panelBoxWidth by panelBoxHeight size. drawPanel paints the parts in a fixed order, each over the
 * earlier ones; the Keyboard plate lies on the keys, so it has to come after them. The keys alone
 * use fixed coordinates from the keys constant rather than a box, and the wireless pad is drawn
 * only when the panel has one.
 */
#include "JoystickKeyboardPictures.h"

#include "Palette.h"

#include "models/families/dunmar/DunmarControls.h"

namespace pictures::joystick_keyboard
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;
        using namespace dunmar::joystick_keyboard;

        Rectangle<float> areaOf (const PanelBox& box)
        {
            // Only the position comes from the box; the size is the shared box size.
            return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        // The span is indexed without a bounds check, so controllerType must be less than
        // panel.boxes.size().
        Rectangle<float> boxArea (const Panel& panel, int controllerType) { return areaOf (panel.boxes[(size_t) controllerType]); }

        const Colour labelColour { 0xffc8c8c8 };

        void drawBody (juce::Graphics& g, const DrawContext& context, const Panel& panel)
        {
            // The surface fill goes first so the corners outside the rounded body show the
            // editor's surface. The body is inset 1.5 px so its 1.5 px outline stays inside the
            // image.
            g.fillAll (palette::surface);
            const auto body = Rectangle<float> ((float) panel.width, (float) panel.height).reduced (1.5f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff383838), body.getY(), Colour (0xff202020), body.getBottom()));
            g.fillRoundedRectangle (body, 9.0f);
            g.setColour (Colour (0xff4c4c4c));
            g.drawRoundedRectangle (body, 9.0f, 1.5f);

            controller::drawModelName (g, context, panel.name, panel.namePosition);
        }

        /** The Common settings: a recessed pad around its box, named to its right. */
        void drawCommonPad (juce::Graphics& g, const DrawContext& context, const Panel& panel)
        {
            const auto box = boxArea (panel, common);
            // The pad extends 3 px around the box. The label starts 6 px right of the pad, is 60
            // px wide and has the box's height.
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
        void drawJoystick (juce::Graphics& g, const DrawContext& context, const Panel& panel)
        {
            const auto upper = boxArea (panel, joystickUpper);
            const auto lower = boxArea (panel, joystickLower);
            const auto push = boxArea (panel, joystickButton);

            // The well reaches from 4 px left of the push box to 26 px right of the upper box,
            // leaving room for the arrows, and from 4 px above the upper box to 4 px below the
            // lower one. This assumes the push box lies to the left and the upper box above the
            // lower.
            const auto well = Rectangle<float>::leftTopRightBottom (push.getX() - 4.0f, upper.getY() - 4.0f, upper.getRight() + 26.0f,
                                                                    lower.getBottom() + 4.0f);
            g.setColour (Colour (0xff121212));
            g.fillRoundedRectangle (well, 8.0f);
            g.setColour (Colour (0xff505050));
            g.drawRoundedRectangle (well, 8.0f, 1.0f);

            // Arrows on the right of the direction boxes.
            const auto arrow = [&g] (float x, float y, bool up) {
                juce::Path p;
                // The base is 10 px wide at y and the tip 5 px above or below it; the lambda sets
                // its own colour because the caller's fill may be a gradient.
                const float tip = up ? y - 5.0f : y + 5.0f;
                p.addTriangle (x - 5.0f, y, x + 5.0f, y, x, tip);
                g.setColour (labelColour);
                g.fillPath (p);
            };
            // Arrows sit 12 px right of their boxes, inside the well's 26 px margin. Each base is
            // nudged 2 px towards the stick.
            arrow (upper.getRight() + 12.0f, upper.getCentreY() + 2.0f, true);
            arrow (lower.getRight() + 12.0f, lower.getCentreY() - 2.0f, false);

            // The stick between the two direction boxes, right of the push button.
            const auto centre = juce::Point<float> (upper.getCentreX() + 4.0f, (upper.getBottom() + lower.getY()) / 2.0f);
            const auto gate = Rectangle<float> (34.0f, 34.0f).withCentre (centre);
            g.setColour (Colour (0xff2a2a2a));
            g.fillEllipse (gate);
            const auto knob = Rectangle<float> (22.0f, 22.0f).withCentre (centre);
            // A linear gradient from the knob's top-left to its bottom-right, lighting it from the
            // upper left.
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

            // The label is 10 px high, 2 px below the well, and centred across the well's full
            // width.
            controller::drawLabel (g, context, "JOYSTICK", { well.getX(), well.getBottom() + 2.0f, well.getWidth(), 10.0f }, juce::Justification::centred);
        }

        /** A raised rectangular button under the box of that controller, named above it. */
        void drawButton (juce::Graphics& g, const DrawContext& context, const Panel& panel, int controllerType, const juce::String& name)
        {
            const auto box = boxArea (panel, controllerType);
            // The key is inset 1 px sideways and 2 px vertically within its box, with a shadow 2
            // px below. The label sits 12 px above the box and is widened by 8 px each side, so
            // names longer than the box stay centred.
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
            // The strip's width is 15 white keys, 465 px from x = 124 to 589; it has to change
            // whenever the white-key count of keys does.
            g.fillRect (Rectangle<float> (keys.left, keys.top - 4.0f, keys.whiteWidth * 15.0f, 4.0f));
        }

        /** The Keyboard settings: a dark plate on the white keys under its box. */
        void drawKeyboardPlate (juce::Graphics& g, const DrawContext& context, const Panel& panel)
        {
            const auto box = boxArea (panel, keyboard);
            // The plate is 4 px wider and 3 px taller than the box on each side, and its bottom is
            // then moved to 16 px below the box. The label, 4 to 14 px below the box, therefore
            // sits on the plate. The alpha of 0xdd lets the keys show faintly through.
            const auto plate = box.expanded (4.0f, 3.0f).withBottom (box.getBottom() + 16.0f);
            g.setColour (Colour (0xdd202020));
            g.fillRoundedRectangle (plate, 4.0f);
            controller::drawLabel (g, context, "KEYBOARD", { plate.getX() - 10.0f, box.getBottom() + 4.0f, plate.getWidth() + 20.0f, 10.0f }, juce::Justification::centred);
        }

    } // namespace

    void drawPanel (juce::Graphics& g, const DrawContext& context, const Panel& panel)
    {
        drawBody (g, context, panel);
        drawCommonPad (g, context, panel);
        drawJoystick (g, context, panel);
        drawButton (g, context, panel, arpeggiator, "ARP");
        drawButton (g, context, panel, sustainButton, "SUSTAIN");
        drawKeys (g);
        drawKeyboardPlate (g, context, panel);

        if (panel.wireless)
        {
            const auto box = areaOf (*panel.wireless);
            // The wireless pad is drawn last, at its box's top-left corner, with its label above
            // it.
            controller::drawSettingsPad (g, context, box.getX(), box.getY(), "WIRELESS", controller::LabelAt::above);
        }
    }
} // namespace pictures::joystick_keyboard
