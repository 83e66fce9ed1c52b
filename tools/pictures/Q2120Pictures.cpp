// The Q2120 fader/knob controller seen from above, at the size of its panel
// picture (550 x 329). The editor lays its 31 x 29 boxes over the picture
// where the model's layout puts them, so each control is drawn under its
// box: the scene settings and the twelve transport buttons at the top left
// over the jog wheel, and eight channel strips to the right, each with its
// Mute, Solo, Rec and Select buttons, a knob and a fader whose box sits at
// its foot. The list icon and the small image show the same panel scaled
// down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2120/Q2120Layout.h"

namespace pictures::q2120
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2120::panelWidth;
        constexpr int height = ::q2120::panelHeight;

        /** The box of controller `index` of that type. */
        Rectangle<float> boxOf (int controllerType, int index)
        {
            for (const auto& b : ::q2120::panelBoxes)
                if (b.controllerType == controllerType && b.controllerIndex == index)
                    return { (float) b.x, (float) b.y, (float) panelBoxWidth, (float) panelBoxHeight };
            return {};
        }

        /** A fader slot from below the knob down to the fader's box, its
            cap a little above the middle; the box stands on a plate. */
        void drawFader (juce::Graphics& g, Rectangle<float> knobBox, Rectangle<float> sliderBox)
        {
            const auto x = sliderBox.getCentreX();
            const auto slot = Rectangle<float>::leftTopRightBottom (x - 2.0f, knobBox.getBottom() + 7.0f, x + 2.0f, sliderBox.getY() - 5.0f);
            g.setColour (Colour (0xff0a0a0a));
            g.fillRoundedRectangle (slot, 2.0f);

            const auto cap = Rectangle<float> (22.0f, 10.0f).withCentre ({ x, slot.getY() + slot.getHeight() * 0.4f });
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffa0a0a0), cap.getY(), Colour (0xff5a5a5a), cap.getBottom()));
            g.fillRoundedRectangle (cap, 2.0f);
            g.setColour (Colour (0xff202020));
            g.drawLine (cap.getX() + 2.0f, cap.getCentreY(), cap.getRight() - 2.0f, cap.getCentreY(), 1.0f);

            g.setColour (Colour (0xff181818));
            g.fillRoundedRectangle (sliderBox.expanded (2.0f), 3.0f);
        }

        /** A track button under its box, a lamp of the row's colour and the
            row's letter at its right. */
        void drawTrackButton (juce::Graphics& g, const DrawContext& context, Rectangle<float> box, const juce::String& letter, Colour lamp)
        {
            controller::drawButton (g, box.reduced (1.0f, 3.0f));
            g.setColour (lamp);
            g.fillEllipse (Rectangle<float> (4.0f, 4.0f).withCentre ({ box.getRight() + 5.0f, box.getY() + 6.0f }));
            controller::drawLabel (g, context, letter, { box.getRight() + 1.0f, box.getY() + 10.0f, 8.0f, 10.0f }, juce::Justification::centred);
        }

        void drawStrips (juce::Graphics& g, const DrawContext& context)
        {
            // The rows in the layout's order, top first.
            const std::pair<const char*, Colour> rows[] { { "M", Colour (0xff8a7a2a) },
                                                          { "S", Colour (0xff4a7a3a) },
                                                          { "R", Colour (0xff9a3030) },
                                                          { "E", Colour (0xff3a5a8a) } };
            static_assert (std::size (rows) == ::q2120::trackRows.size());

            for (int strip = 0; strip < ::q2120::numStrips; ++strip)
            {
                const auto knob = boxOf (::q2120::knob, strip);
                const auto slider = boxOf (::q2120::slider, strip);
                const auto top = boxOf (::q2120::trackRows.front(), strip);

                // The strip's well, between its neighbours.
                const auto well = Rectangle<float>::leftTopRightBottom (top.getX() - 5.0f, top.getY() - 16.0f, top.getRight() + 8.0f,
                                                                        (float) height - 6.0f);
                g.setColour (Colour (0x28000000));
                g.fillRoundedRectangle (well, 5.0f);
                controller::drawLabel (g, context, juce::String (strip + 1), { top.getX(), top.getY() - 14.0f, top.getWidth(), 11.0f },
                                       juce::Justification::centred);

                for (size_t row = 0; row < ::q2120::trackRows.size(); ++row)
                    drawTrackButton (g, context, boxOf (::q2120::trackRows[row], strip), rows[row].first, rows[row].second);

                controller::drawKnob (g, knob);
                drawFader (g, knob, slider);
            }
        }

        void drawTransport (juce::Graphics& g, const DrawContext& context)
        {
            static const char* const names[::q2120::numTransportButtons] { "PLAY", "STOP", "REC", "<<", ">>", "CYCLE",
                                                                           "RTZ", "SET", "MKR <", "MKR >", "TRK <", "TRK >" };
            for (int b = 0; b < ::q2120::numTransportButtons; ++b)
            {
                const auto box = boxOf (::q2120::transport, b);
                controller::drawButton (g, box.reduced (1.0f, 3.0f));
                controller::drawLabel (g, context, names[b], { box.getX() - 3.0f, box.getY() - 11.0f, box.getWidth() + 6.0f, 10.0f },
                                       juce::Justification::centred);
            }
        }

        /** The jog wheel around its box: a wide dark ring with a finger dimple. */
        void drawJogWheel (juce::Graphics& g, Rectangle<float> box)
        {
            const auto centre = box.getCentre();
            const auto wheel = Rectangle<float> (70.0f, 70.0f).withCentre (centre);
            g.setColour (Colour (0xff0c0c0c));
            g.fillEllipse (wheel.translated (0.0f, 2.0f));
            g.setGradientFill (juce::ColourGradient (Colour (0xff5e5e5e), wheel.getX(), wheel.getY(), Colour (0xff222222), wheel.getRight(),
                                                     wheel.getBottom(), false));
            g.fillEllipse (wheel);
            g.setColour (Colour (0xff181818));
            g.drawEllipse (wheel.reduced (6.0f), 1.0f);
            g.setColour (Colour (0xff2e2e2e));
            g.fillEllipse (Rectangle<float> (9.0f, 9.0f).withCentre ({ wheel.getRight() - 13.0f, wheel.getY() + 16.0f }));
        }

        void drawQ2120Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2120");

            const auto common = boxOf (::q2120::common, 0);
            controller::drawSettingsPad (g, context, common.getX(), common.getY(), {});
            controller::drawLabel (g, context, "SCENE", { common.getRight() + 7.0f, common.getY() + 9.0f, 40.0f, 11.0f },
                                   juce::Justification::centredLeft);

            // The divider between the transport section and the strips.
            g.setColour (Colour (0xff181818));
            g.fillRect (Rectangle<float> (154.0f, 10.0f, 2.0f, (float) height - 20.0f));

            drawTransport (g, context);
            drawJogWheel (g, boxOf (::q2120::jogWheel, 0));
            drawStrips (g, context);
        }
    } // namespace
} // namespace pictures::q2120

namespace pictures
{
    void addQ2120Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2120Panel.png", "q2120SmallImage.png", "q2120ListIcon.png", q2120::width,
                                         q2120::height, q2120::drawQ2120Panel);
    }
} // namespace pictures
