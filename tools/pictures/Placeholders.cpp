// Stand-ins for the model pictures. Each model's own drawing replaces its
// placeholder when that model's editor is built; until then the editor shows
// a clearly marked picture of the right name and size, so layouts that depend
// on the picture size are already right.

#include "Palette.h"
#include "PictureCatalogue.h"

namespace pictures
{
    namespace
    {
        struct Size
        {
            int width, height;
        };

        struct ModelPictures
        {
            const char* code; // as in the resource names, e.g. "q2010" or "Q2040"
            const char* panelCode; // some models spell their panel and small image upper case
            Size panel, smallImage, listIcon;
        };

        // Sizes are the ones the model's layout relies on; models whose size is not
        // fixed anywhere get the family's common sizes (a 680 x 185 panel, a
        // 240 x 160 small image and a 130 x 46 list icon).
        const ModelPictures models[] = {
            { "q2010", "q2010", { 680, 185 }, { 240, 160 }, { 130, 46 } },
            { "q2020", "q2020", { 680, 185 }, { 240, 160 }, { 130, 46 } },
            { "q2030", "q2030", { 714, 230 }, { 240, 160 }, { 130, 46 } },
            { "q2040", "Q2040", { 695, 185 }, { 240, 160 }, { 130, 46 } },
            { "q2050", "q2050", { 705, 185 }, { 240, 160 }, { 130, 46 } },
            { "q2060", "q2060", { 705, 190 }, { 240, 160 }, { 130, 46 } },
            { "q2070", "q2070", { 780, 210 }, { 240, 160 }, { 130, 46 } },
            { "q2080", "Q2080", { 598, 211 }, { 240, 160 }, { 130, 46 } },
            { "q2090", "q2090", { 892, 197 }, { 240, 160 }, { 135, 52 } },
            { "q2100", "q2100", { 892, 197 }, { 240, 160 }, { 135, 52 } },
            { "q2110", "q2110", { 640, 294 }, { 130, 76 }, { 130, 76 } },
            { "q2120", "q2120", { 550, 329 }, { 130, 78 }, { 130, 76 } },
            { "q2130", "Q2130", { 705, 183 }, { 240, 160 }, { 135, 35 } },
            { "q2140", "Q2140", { 598, 211 }, { 240, 160 }, { 130, 46 } },
        };

        void drawPlaceholder (juce::Graphics& g, const DrawContext& context, int width, int height,
                              const juce::String& resourceName)
        {
            const auto bounds = juce::Rectangle<int> (width, height).toFloat();
            g.fillAll (palette::surface);

            // A hatch makes it obvious at a glance that this is not the real picture.
            g.setColour (palette::line);
            for (float x = -bounds.getHeight(); x < bounds.getWidth(); x += 16.0f)
                g.drawLine (x, bounds.getBottom(), x + bounds.getHeight(), 0.0f, 1.0f);

            g.setColour (palette::accent);
            g.drawRect (bounds, 1.0f);

            const auto lines = juce::StringArray { resourceName, "placeholder " + juce::String (width) + " x " + juce::String (height) };
            const auto textHeight = juce::jlimit (9.0f, 28.0f, (float) height / 4.0f);
            auto textArea = bounds.reduced (4.0f).withSizeKeepingCentre (bounds.getWidth() - 8.0f, textHeight * 2.2f);

            // Backing plate keeps the label readable over the hatch.
            const auto nameWidth = context.font (textHeight).getStringWidthFloat (lines[0]);
            const auto plateWidth = juce::jmin (textArea.getWidth(), nameWidth + textHeight * 2.0f);
            g.setColour (palette::surface.withAlpha (0.9f));
            g.fillRect (textArea.withSizeKeepingCentre (plateWidth, textArea.getHeight()));

            g.setColour (juce::Colours::white);
            g.setFont (context.font (textHeight));
            g.drawFittedText (lines[0], textArea.removeFromTop (textHeight * 1.2f).toNearestInt(),
                              juce::Justification::centred, 1, 0.6f);
            g.setColour (palette::accent);
            g.setFont (context.font (textHeight * 0.75f));
            g.drawFittedText (lines[1], textArea.toNearestInt(), juce::Justification::centred, 1, 0.6f);
        }

        void add (std::vector<Picture>& pictures, const juce::String& name, Size size)
        {
            pictures.push_back ({ name + ".png", size.width, size.height, false,
                                  [name, size] (juce::Graphics& g, const DrawContext& context) { drawPlaceholder (g, context, size.width, size.height, name); } });
        }
    } // namespace

    void addModelPlaceholders (std::vector<Picture>& pictures)
    {
        for (const auto& model : models)
        {
            const juce::String code (model.code), panelCode (model.panelCode);
            add (pictures, code + "ListIcon", model.listIcon);
            add (pictures, panelCode + "Panel", model.panel);
            add (pictures, panelCode + "SmallImage", model.smallImage);
        }

        add (pictures, "q2110CalibrationPanel", { 235, 154 });
        add (pictures, "q2110CalibrationPointTopLeft", { 107, 24 });
        add (pictures, "q2110CalibrationPointBottomRight", { 107, 24 });
        add (pictures, "q2150ListIcon", { 130, 46 });
    }
} // namespace pictures
