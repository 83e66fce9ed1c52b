// The Q2030 seen from above, at the size of its panel picture (714 x 230).
// The editor lays its 31 x 29 boxes over the picture where the model's
// layout puts them, so each control is drawn under its box: on the left the
// scene and transport settings pads and the six transport buttons, then
// nine groups, each with its channel pad at the top, a knob, two buttons on
// the left and a slider on the right whose box sits at its foot. The lowest
// boxes reach a little below the picture, into the panel's margin. The list
// icon and the small image show the same panel scaled down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2030/Q2030Layout.h"

namespace pictures::q2030
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2030::panelWidth;
        constexpr int height = ::q2030::panelHeight;

        /** The box of that controller. */
        Rectangle<float> boxArea (int controllerType, int index)
        {
            for (const auto& box : ::q2030::panelBoxes)
                if (box.controllerType == controllerType && box.controllerIndex == index)
                    return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
            return {};
        }

        void drawBody (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2030", { 22.0f, 58.0f });

            // The groups' side of the panel, set off from the transport by a line.
            const auto firstGroup = boxArea (::q2030::button1, 0);
            g.setColour (palette::line.brighter (0.2f));
            g.drawVerticalLine ((int) firstGroup.getX() - 4, 8.0f, (float) height - 8.0f);
        }

        void drawSettingsPads (juce::Graphics& g, const DrawContext& context)
        {
            const auto scene = boxArea (::q2030::common, 0);
            controller::drawSettingsPad (g, context, scene.getX(), scene.getY(), "SCENE");
            const auto transport = boxArea (::q2030::transportCommon, 0);
            controller::drawSettingsPad (g, context, transport.getX(), transport.getY(), "TRANSPORT");

            for (int group = 0; group < ::q2030::numGroups; ++group)
            {
                const auto box = boxArea (::q2030::groupCommon, group);
                controller::drawSettingsPad (g, context, box.getX(), box.getY(), "GROUP " + juce::String (group + 1));
            }
        }

        void drawTransport (juce::Graphics& g, const DrawContext& context)
        {
            const char* const names[] { "REW", "PLAY", "FF", "LOOP", "STOP", "REC" };
            for (int t = 0; t < ::q2030::numTransportButtons; ++t)
            {
                const auto box = boxArea (::q2030::transport, t);
                controller::drawButton (g, box.reduced (1.0f, 2.0f));
                controller::drawLabel (g, context, names[t], { box.getX() - 6.0f, box.getY() - 12.0f, box.getWidth() + 12.0f, 10.0f },
                                       juce::Justification::centred);
            }
        }

        /** A knob under its box: a dark cap with a light pointer at noon. */
        void drawKnob (juce::Graphics& g, Rectangle<float> box)
        {
            const auto centre = box.getCentre();
            const auto skirt = Rectangle<float> (30.0f, 30.0f).withCentre (centre);
            g.setColour (Colour (0xff121212));
            g.fillEllipse (skirt);
            const auto cap = Rectangle<float> (24.0f, 24.0f).withCentre (centre);
            g.setGradientFill (juce::ColourGradient (Colour (0xff686868), cap.getX(), cap.getY(), Colour (0xff2a2a2a), cap.getRight(),
                                                     cap.getBottom(), false));
            g.fillEllipse (cap);
            g.setColour (Colour (0xffd8d8d8));
            g.drawLine (centre.x, cap.getY() + 2.0f, centre.x, centre.y - 4.0f, 2.0f);
        }

        /** A slider's slot above its box, the cap halfway up. */
        void drawSlider (juce::Graphics& g, Rectangle<float> box)
        {
            const float x = box.getCentreX();
            const auto slot = Rectangle<float> (4.0f, 92.0f).withCentre ({ x, box.getY() - 52.0f });
            g.setColour (Colour (0xff080808));
            g.fillRoundedRectangle (slot, 2.0f);

            const auto cap = Rectangle<float> (18.0f, 10.0f).withCentre (slot.getCentre());
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff7a7a7a), cap.getY(), Colour (0xff3c3c3c), cap.getBottom()));
            g.fillRoundedRectangle (cap, 2.0f);
            g.setColour (Colour (0xffd8d8d8));
            g.drawHorizontalLine ((int) cap.getCentreY(), cap.getX() + 2.0f, cap.getRight() - 2.0f);
        }

        void drawGroups (juce::Graphics& g)
        {
            for (int group = 0; group < ::q2030::numGroups; ++group)
            {
                drawKnob (g, boxArea (::q2030::knob, group));
                drawSlider (g, boxArea (::q2030::slider, group));
                for (const int button : { (int) ::q2030::button1, (int) ::q2030::button2 })
                    controller::drawButton (g, boxArea (button, group).reduced (2.0f, 3.0f));
            }
        }

        void drawQ2030Panel (juce::Graphics& g, const DrawContext& context)
        {
            drawBody (g, context);
            drawSettingsPads (g, context);
            drawTransport (g, context);
            drawGroups (g);
        }
    } // namespace
} // namespace pictures::q2030

namespace pictures
{
    void addQ2030Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2030Panel.png", "q2030SmallImage.png", "q2030ListIcon.png", q2030::width,
                                         q2030::height, q2030::drawQ2030Panel);
    }
} // namespace pictures
