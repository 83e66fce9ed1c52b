// The Q2070 fader/knob controller seen from above, at the size of its panel
// picture (780 x 210). The editor lays its 31 x 29 boxes over the picture
// where the model's layout puts them, so each control is drawn under its
// box: the Common and transport channel settings at the top left, the
// eleven transport buttons below them, and eight channel strips to the
// right, each with its channel setting at the top, a knob, a column of
// solo, mute and rec buttons and a fader whose box sits at its foot. The
// list icon and the small image show the same panel scaled down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2070/Q2070Layout.h"

namespace pictures::q2070
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2070::panelWidth;
        constexpr int height = ::q2070::panelHeight;

        Rectangle<float> boxArea (size_t box)
        {
            const auto& b = ::q2070::panelBoxes[box];
            return { (float) b.x, (float) b.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        /** The box of controller `index` of that type. */
        Rectangle<float> boxOf (int controllerType, int index)
        {
            for (size_t i = 0; i < ::q2070::panelBoxes.size(); ++i)
                if (::q2070::panelBoxes[i].controllerType == controllerType && ::q2070::panelBoxes[i].controllerIndex == index)
                    return boxArea (i);
            return {};
        }

        /** A knob turned to its middle, under its box. */
        void drawKnob (juce::Graphics& g, Rectangle<float> box)
        {
            const auto knob = Rectangle<float> (24.0f, 24.0f).withCentre (box.getCentre());
            g.setColour (Colour (0xff0c0c0c));
            g.fillEllipse (knob.translated (0.0f, 1.5f));
            g.setGradientFill (juce::ColourGradient (Colour (0xff6a6a6a), knob.getX(), knob.getY(), Colour (0xff2a2a2a), knob.getRight(),
                                                     knob.getBottom(), false));
            g.fillEllipse (knob);
            g.setColour (Colour (0xffe0e0e0));
            g.drawLine (knob.getCentreX(), knob.getCentreY(), knob.getCentreX(), knob.getY() + 3.0f, 1.5f);
        }

        /** A fader track from below the knob down to the fader's box, its cap halfway. */
        void drawFader (juce::Graphics& g, Rectangle<float> knobBox, Rectangle<float> sliderBox)
        {
            // Right of the buttons' letters, over the right half of the box.
            const auto x = sliderBox.getCentreX() + 9.0f;
            const auto track = Rectangle<float> (4.0f, sliderBox.getY() - knobBox.getBottom() - 12.0f)
                                   .withPosition (x - 2.0f, knobBox.getBottom() + 6.0f);
            g.setColour (Colour (0xff0a0a0a));
            g.fillRoundedRectangle (track, 2.0f);

            const auto cap = Rectangle<float> (14.0f, 12.0f).withCentre ({ x, track.getCentreY() });
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff9a9a9a), cap.getY(), Colour (0xff5a5a5a), cap.getBottom()));
            g.fillRoundedRectangle (cap, 2.0f);
            g.setColour (Colour (0xff202020));
            g.drawLine (cap.getX() + 2.0f, cap.getCentreY(), cap.getRight() - 2.0f, cap.getCentreY(), 1.0f);

            // The fader's box stands on a plate at the track's foot.
            g.setColour (Colour (0xff181818));
            g.fillRoundedRectangle (sliderBox.expanded (2.0f), 3.0f);
        }

        /** A small push button under the box, with its letter lit at its side. */
        void drawStripButton (juce::Graphics& g, const DrawContext& context, Rectangle<float> box, const juce::String& letter,
                              Colour lamp)
        {
            controller::drawButton (g, box.reduced (2.0f, 4.0f));
            g.setColour (lamp);
            g.fillEllipse (Rectangle<float> (4.0f, 4.0f).withCentre ({ box.getRight() + 4.0f, box.getY() + 4.0f }));
            controller::drawLabel (g, context, letter, { box.getRight() + 1.0f, box.getY() + 8.0f, 8.0f, 10.0f },
                                   juce::Justification::centred);
        }

        void drawStrips (juce::Graphics& g, const DrawContext& context)
        {
            for (int group = 0; group < ::q2070::numGroups; ++group)
            {
                const auto channel = boxOf (::q2070::groupCommon, group);
                const auto knob = boxOf (::q2070::knob, group);
                const auto slider = boxOf (::q2070::slider, group);

                // The strip's well, between its neighbours.
                const auto strip = Rectangle<float>::leftTopRightBottom (channel.getX() - 27.0f, 2.5f, channel.getRight() + 6.0f,
                                                                         (float) height - 2.5f);
                g.setColour (Colour (0x28000000));
                g.fillRoundedRectangle (strip, 5.0f);

                controller::drawSettingsPad (g, context, channel.getX(), channel.getY(), {});
                controller::drawLabel (g, context, juce::String (group + 1), { channel.getX() - 24.0f, channel.getY() + 8.0f, 18.0f, 12.0f },
                                       juce::Justification::centred);
                drawKnob (g, knob);
                drawFader (g, knob, slider);
                drawStripButton (g, context, boxOf (::q2070::soloButton, group), "S", Colour (0xff4a7a3a));
                drawStripButton (g, context, boxOf (::q2070::muteButton, group), "M", Colour (0xff8a7a2a));
                drawStripButton (g, context, boxOf (::q2070::recButton, group), "R", Colour (0xff9a3030));
            }
        }

        void drawTransport (juce::Graphics& g, const DrawContext& context)
        {
            static const char* const names[::q2070::numTransportButtons] { "TRACK <", "TRACK >", "CYCLE", "SET", "MARKER <", "MARKER >",
                                                                           "<<", ">>", "STOP", "PLAY", "REC" };
            for (int b = 0; b < ::q2070::numTransportButtons; ++b)
            {
                const auto box = boxOf (::q2070::transport, b);
                controller::drawButton (g, box.reduced (1.0f, 3.0f));
                controller::drawLabel (g, context, names[b], { box.getX() - 6.0f, box.getY() - 11.0f, box.getWidth() + 12.0f, 10.0f },
                                       juce::Justification::centred);
            }
        }

        void drawQ2070Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2070", { 120.0f, 10.0f });

            const auto common = boxOf (::q2070::common, 0);
            const auto transportChannel = boxOf (::q2070::transportCommon, 0);
            controller::drawSettingsPad (g, context, common.getX(), common.getY(), {});
            controller::drawSettingsPad (g, context, transportChannel.getX(), transportChannel.getY(), {});

            // The divider between the transport section and the strips.
            g.setColour (Colour (0xff181818));
            g.fillRect (Rectangle<float> (221.0f, 8.0f, 2.0f, (float) height - 16.0f));

            drawTransport (g, context);
            drawStrips (g, context);
        }
    } // namespace
} // namespace pictures::q2070

namespace pictures
{
    void addQ2070Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2070Panel.png", "q2070SmallImage.png", "q2070ListIcon.png", q2070::width,
                                         q2070::height, q2070::drawQ2070Panel);
    }
} // namespace pictures
