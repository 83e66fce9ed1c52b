// The Q2020 pad controller seen from above, at the size of its panel picture
// (680 x 185). The editor lays 31 x 29 boxes over it at fixed picture pixels,
// so every control is drawn where its box goes: the scene settings to the
// left, the X-Y touch pad with its X axis along the bottom and its Y axis up
// the right side, and the twelve trigger pads in two rows of six, each pad
// under its box. The list icon and the small image show the same panel
// scaled down.

#include "ControllerDrawing.h"
#include "Palette.h"

#include "models/q2020/Q2020Layout.h"

namespace pictures::q2020
{
    namespace
    {
        using juce::Colour;
        using juce::Rectangle;

        constexpr int width = ::q2020::panelWidth;
        constexpr int height = ::q2020::panelHeight;
        constexpr float boxWidth = (float) panelBoxWidth;
        constexpr float boxHeight = (float) panelBoxHeight;

        constexpr const PanelBox& commonBox = ::q2020::panelBoxes[0];
        constexpr const PanelBox& xyCommonBox = ::q2020::panelBoxes[1];
        constexpr const PanelBox& xAxisBox = ::q2020::panelBoxes[2];
        constexpr const PanelBox& yAxisBox = ::q2020::panelBoxes[3];

        Rectangle<float> boxArea (const PanelBox& box)
        {
            return { (float) box.x, (float) box.y, boxWidth, boxHeight };
        }

        // The touch surface holds the three X-Y boxes with a margin.
        const Rectangle<float> touchPad { 104.0f, 30.0f, 138.0f, 128.0f };

        // A pad is a square centred on its box.
        constexpr float padSize = 58.0f;

        Rectangle<float> padArea (int pad)
        {
            return boxArea (::q2020::panelBoxes[(size_t) (::q2020::firstPadBox + pad)]).withSizeKeepingCentre (padSize, padSize);
        }

        void drawArrow (juce::Graphics& g, juce::Line<float> line)
        {
            g.drawArrow (line, 1.5f, 7.0f, 7.0f);
        }

        void drawTouchPad (juce::Graphics& g, const DrawContext& context)
        {
            // A recessed surface with a fine grid.
            g.setColour (Colour (0xff0c0c0c));
            g.fillRoundedRectangle (touchPad.expanded (3.0f), 7.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff1f2326), touchPad.getY(), Colour (0xff15181a), touchPad.getBottom()));
            g.fillRoundedRectangle (touchPad, 6.0f);

            g.setColour (Colour (0xff2a3034));
            for (float x = touchPad.getX() + 23.0f; x < touchPad.getRight() - 4.0f; x += 23.0f)
                g.drawVerticalLine ((int) x, touchPad.getY() + 4.0f, touchPad.getBottom() - 4.0f);
            for (float y = touchPad.getY() + 21.0f; y < touchPad.getBottom() - 4.0f; y += 21.0f)
                g.drawHorizontalLine ((int) y, touchPad.getX() + 4.0f, touchPad.getRight() - 4.0f);

            // The X axis runs along the bottom through its box, the Y axis up
            // the right side through its box.
            g.setColour (palette::blue);
            const auto xBox = boxArea (xAxisBox);
            const auto yBox = boxArea (yAxisBox);
            drawArrow (g, { touchPad.getX() + 8.0f, xBox.getCentreY(), touchPad.getRight() - 8.0f, xBox.getCentreY() });
            drawArrow (g, { yBox.getCentreX(), touchPad.getBottom() - 8.0f, yBox.getCentreX(), touchPad.getY() + 8.0f });

            g.setFont (context.font (10.0f));
            g.drawText ("X", Rectangle<float> (xBox.getRight() + 4.0f, xBox.getCentreY() - 14.0f, 12.0f, 12.0f), juce::Justification::centred, false);
            g.drawText ("Y", Rectangle<float> (yBox.getCentreX() + 4.0f, yBox.getBottom() + 2.0f, 12.0f, 12.0f), juce::Justification::centred, false);

            // The touch/release settings sit in the pad's corner.
            const auto common = boxArea (xyCommonBox).expanded (2.0f);
            g.setColour (palette::line.brighter (0.3f));
            g.drawRoundedRectangle (common, 4.0f, 1.0f);

            controller::drawLabel (g, context, "X-Y PAD", { touchPad.getX(), touchPad.getBottom() + 5.0f, touchPad.getWidth(), 11.0f },
                                   juce::Justification::centred);
        }

        void drawTriggerPads (juce::Graphics& g, const DrawContext& context)
        {
            for (int pad = 0; pad < ::q2020::numPads; ++pad)
            {
                const auto area = padArea (pad);
                g.setColour (Colour (0xff0c0c0c));
                g.fillRoundedRectangle (area.translated (0.0f, 2.0f), 6.0f);
                g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff4c4c4c), area.getY(), Colour (0xff363636), area.getBottom()));
                g.fillRoundedRectangle (area, 6.0f);
                g.setColour (Colour (0xff5a5a5a));
                g.drawRoundedRectangle (area.reduced (0.5f), 6.0f, 1.0f);

                // The pad's number under its box.
                const auto box = boxArea (::q2020::panelBoxes[(size_t) (::q2020::firstPadBox + pad)]);
                controller::drawLabel (g, context, juce::String (pad + 1),
                                       Rectangle<float> (area.getX(), box.getBottom(), area.getWidth(), area.getBottom() - box.getBottom()),
                                       juce::Justification::centred);
            }

            const auto first = padArea (0);
            const auto last = padArea (::q2020::numPads - 1);
            controller::drawLabel (g, context, "TRIGGER PADS", { first.getX(), last.getBottom() + 5.0f, last.getRight() - first.getX(), 11.0f },
                                   juce::Justification::centred);
        }

        void drawQ2020Panel (juce::Graphics& g, const DrawContext& context)
        {
            controller::drawBody (g, width, height);
            controller::drawModelName (g, context, "Q2020");
            controller::drawSettingsPad (g, context, (float) commonBox.x, (float) commonBox.y, "SCENE");
            drawTouchPad (g, context);
            drawTriggerPads (g, context);
        }
    } // namespace
} // namespace pictures::q2020

namespace pictures
{
    void addQ2020Pictures (std::vector<Picture>& pictures)
    {
        controller::replacePlaceholders (pictures, "q2020Panel.png", "q2020SmallImage.png", "q2020ListIcon.png", q2020::width,
                                         q2020::height, q2020::drawQ2020Panel);
    }
} // namespace pictures
