// The Q2090 keyboard with pads seen from above (and the Q2100, the same
// keyboard with a sound generator, under its own name), at the size of its panel
// picture (892 x 197). The editor lays its 31 x 29 boxes over the picture
// where the family's layout puts them, so each control is drawn under its
// box: the eight knobs over the eight sliders and the three rows of Solo,
// Mute and Rec buttons on the left, the mod wheel at the far left under
// the Model box, the track buttons, the touch pad and touch scale strips
// and the settings pads of the middle, the sixteen pads on the right (each
// pad under the boxes of both its banks) and the transport buttons below
// them. The list icon and the small image show the same panel scaled down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/families/wexlo/WexloLayout.h"

namespace pictures::q2090
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::wexlo::panelWidth;
        constexpr int height = ::wexlo::panelHeight;

        /** The box of the controller at that place of the list. */
        Rectangle<float> boxArea (int listIndex)
        {
            const auto& box = ::wexlo::panelBoxes[(size_t) listIndex];
            return { (float) box.x, (float) box.y, (float) panelBoxWidth, (float) panelBoxHeight };
        }

        /** The box of that controller. */
        Rectangle<float> boxOf (int controllerType, int controllerIndex)
        {
            for (size_t i = 0; i < ::wexlo::panelBoxes.size(); ++i)
                if (::wexlo::panelBoxes[i].controllerType == controllerType && ::wexlo::panelBoxes[i].controllerIndex == controllerIndex)
                    return boxArea ((int) i);
            return {};
        }

        const Colour well { 0xff141414 };
        const Colour rim { 0xff545454 };

        /** The Model box at the top-left corner is the model's own setting:
            its name sits under it. */
        void drawModelCorner (juce::Graphics& g, const DrawContext& context, const juce::String& modelName)
        {
            const auto box = boxOf (::wexlo::model, 0);
            controller::drawSettingsPad (g, context, box.getX(), box.getY(), {});
            controller::drawModelName (g, context, modelName, { 4.0f, box.getBottom() + 8.0f });
        }

        /** The mod wheel: a tall slot at the far left with the wheel in it. */
        void drawModWheel (juce::Graphics& g, const DrawContext& context)
        {
            const auto box = boxOf (::wexlo::modWheel, 0);
            const auto slot = Rectangle<float> (box.getX() + 3.0f, 62.0f, box.getWidth() - 6.0f, 118.0f);
            g.setColour (well);
            g.fillRoundedRectangle (slot, 4.0f);
            const auto wheel = slot.reduced (4.0f, 8.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff2a2a2a), wheel.getY(), Colour (0xff2a2a2a), wheel.getBottom()));
            g.fillRoundedRectangle (wheel, 3.0f);
            g.setColour (Colour (0xff3e3e3e));
            for (float y = wheel.getY() + 4.0f; y < wheel.getBottom() - 2.0f; y += 6.0f)
                g.drawHorizontalLine ((int) y, wheel.getX() + 2.0f, wheel.getRight() - 2.0f);
            controller::drawLabel (g, context, "MOD", { slot.getX() - 4.0f, slot.getBottom() + 2.0f, slot.getWidth() + 8.0f, 10.0f },
                                   juce::Justification::centred);
        }

        /** A round knob centred on its box. */
        void drawKnob (juce::Graphics& g, Rectangle<float> box)
        {
            const auto body = Rectangle<float> (30.0f, 30.0f).withCentre (box.getCentre());
            g.setColour (Colour (0xff0a0a0a));
            g.fillEllipse (body.translated (0.0f, 1.5f));
            g.setGradientFill (juce::ColourGradient (Colour (0xff686868), body.getX(), body.getY(), Colour (0xff2c2c2c), body.getRight(),
                                                     body.getBottom(), false));
            g.fillEllipse (body);
            g.setColour (rim);
            g.drawEllipse (body, 1.0f);
        }

        /** A fader slot running down through the slider's box. */
        void drawSlider (juce::Graphics& g, Rectangle<float> box)
        {
            const auto slot = Rectangle<float> (box.getCentreX() - 3.0f, 34.0f, 6.0f, 80.0f);
            g.setColour (well);
            g.fillRoundedRectangle (slot, 3.0f);
            const auto cap = Rectangle<float> (box.getWidth() + 2.0f, 12.0f).withCentre (box.getCentre());
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff707070), cap.getY(), Colour (0xff3a3a3a), cap.getBottom()));
            g.fillRoundedRectangle (cap, 2.0f);
        }

        /** A raised button a little larger than its box. */
        void drawButtonUnder (juce::Graphics& g, Rectangle<float> box)
        {
            controller::drawButton (g, box.expanded (1.0f, 0.0f).withTrimmedBottom (1.0f));
        }

        void drawTrackControls (juce::Graphics& g, const DrawContext& context)
        {
            for (int i = 0; i < ::wexlo::numKnobs; ++i)
            {
                drawKnob (g, boxOf (::wexlo::knob, i));
                drawSlider (g, boxOf (::wexlo::slider, i));
                for (int row = 0; row < 3; ++row)
                    drawButtonUnder (g, boxOf (::wexlo::soloButton + row, i));
            }

            const char* const rows[] { "SOLO", "MUTE", "REC" };
            for (int row = 0; row < 3; ++row)
            {
                const auto last = boxOf (::wexlo::soloButton + row, ::wexlo::numButtonsPerRow - 1);
                controller::drawLabel (g, context, rows[row], { last.getRight() + 3.0f, last.getY(), 26.0f, last.getHeight() },
                                       juce::Justification::centredLeft);
            }
        }

        /** A touch strip: a glass field from the top of its box down to the
            settings pads' labels. */
        void drawStrip (juce::Graphics& g, const DrawContext& context, Rectangle<float> box, const juce::String& label)
        {
            const auto field = Rectangle<float>::leftTopRightBottom (box.getX() - 1.0f, box.getY() - 2.0f, box.getRight() + 1.0f, 150.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff1c2226), field.getY(), Colour (0xff0c0e10), field.getBottom()));
            g.fillRoundedRectangle (field, 4.0f);
            g.setColour (Colour (0xff56646a));
            g.drawRoundedRectangle (field, 4.0f, 1.0f);
            controller::drawLabel (g, context, label, field.withTop (field.getBottom() - 14.0f), juce::Justification::centred);
        }

        void drawMiddle (juce::Graphics& g, const DrawContext& context)
        {
            // The track buttons, one above the other.
            const auto trackFf = boxOf (::wexlo::transport, 10);
            const auto trackRew = boxOf (::wexlo::transport, 9);
            drawButtonUnder (g, trackFf);
            drawButtonUnder (g, trackRew);
            controller::drawLabel (g, context, "TRACK", { trackFf.getX() - 6.0f, trackFf.getY() - 12.0f, trackFf.getWidth() + 12.0f, 10.0f },
                                   juce::Justification::centred);

            drawStrip (g, context, boxOf (::wexlo::touchPad, 0), "PAD");
            drawStrip (g, context, boxOf (::wexlo::touchScale, 0), "SCALE");

            const auto chord = boxOf (::wexlo::chordScale, 0);
            drawButtonUnder (g, chord);
            controller::drawLabel (g, context, "CHORD SCALE", { chord.getX() - 72.0f, chord.getY(), 68.0f, chord.getHeight() },
                                   juce::Justification::centredRight);

            const std::pair<int, const char*> settings[] {
                { ::wexlo::common, "COMMON" },
                { ::wexlo::keyboard, "KEYS" },
                { ::wexlo::pedalSwitch, "SW PED" },
                { ::wexlo::expressionPedal, "EXP PED" },
            };
            for (const auto& [type, label] : settings)
            {
                const auto box = boxOf (type, 0);
                controller::drawSettingsPad (g, context, box.getX(), box.getY(), label, controller::LabelAt::above);
            }
        }

        /** A rubber pad under the boxes of both its banks. */
        void drawPad (juce::Graphics& g, int pad)
        {
            const auto a = boxOf (::wexlo::triggerPadA, pad);
            const auto b = boxOf (::wexlo::triggerPadB, pad);
            const auto area = a.getUnion (b).expanded (5.0f, 2.0f);
            g.setColour (Colour (0xff0a0a0a));
            g.fillRoundedRectangle (area.translated (0.0f, 1.5f), 5.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff5a5a5a), area.getY(), Colour (0xff3a3a3a), area.getBottom()));
            g.fillRoundedRectangle (area, 5.0f);
            g.setColour (Colour (0xff6e6e6e));
            g.drawRoundedRectangle (area, 5.0f, 1.0f);
        }

        void drawTransport (juce::Graphics& g, const DrawContext& context)
        {
            // "Play" to "Marker FF" sit in two rows under the pads.
            for (int i = 0; i < 9; ++i)
                drawButtonUnder (g, boxOf (::wexlo::transport, i));
            const auto cycle = boxOf (::wexlo::transport, 5);
            controller::drawLabel (g, context, "TRANSPORT", { cycle.getRight() + 8.0f, cycle.getY(), 80.0f, cycle.getHeight() },
                                   juce::Justification::centredLeft);
        }

        void drawPanel (juce::Graphics& g, const DrawContext& context, const juce::String& modelName)
        {
            controller::drawBody (g, width, height);
            drawModelCorner (g, context, modelName);
            drawModWheel (g, context);
            drawTrackControls (g, context);
            drawMiddle (g, context);
            for (int pad = 0; pad < ::wexlo::numPads; ++pad)
                drawPad (g, pad);
            drawTransport (g, context);
        }
    } // namespace
} // namespace pictures::q2090

namespace pictures
{
    void addQ2090Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2090Panel.png", "q2090SmallImage.png", "q2090ListIcon.png", q2090::width,
                                         q2090::height, [] (juce::Graphics& g, const DrawContext& context) { q2090::drawPanel (g, context, "Q2090"); });
    }

    void addQ2100Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2100Panel.png", "q2100SmallImage.png", "q2100ListIcon.png", q2090::width,
                                         q2090::height, [] (juce::Graphics& g, const DrawContext& context) { q2090::drawPanel (g, context, "Q2100"); });
    }
} // namespace pictures
