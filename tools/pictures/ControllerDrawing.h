#pragma once

#include "PictureCatalogue.h"

/*
    The parts the keyboard controllers' panel pictures are drawn from, seen
    from above: the dark body, a settings pad under a box that stands for
    settings rather than a control, a push button, a run of keys, and the
    whole panel scaled into a small picture.
*/
namespace pictures::controller
{
    /** The body filling a panel picture of that size. */
    void drawBody (juce::Graphics& g, int width, int height);

    /** The model's name, by default in the body's top-left corner. */
    void drawModelName (juce::Graphics& g, const DrawContext& context, const juce::String& name,
                        juce::Point<float> topLeft = { 12.0f, 10.0f });

    enum class LabelAt {
        below,
        above
    };

    /** A recessed pad around the box at (x, y), labelled in light text. */
    void drawSettingsPad (juce::Graphics& g, const DrawContext& context, float x, float y, const juce::String& label,
                          LabelAt labelAt = LabelAt::below);

    /** A plate on the keys under the box at (x, y), reaching down to
        `keysBottom`, labelled below the box: settings that belong to the keys. */
    void drawPlateOnKeys (juce::Graphics& g, const DrawContext& context, float x, float y, float keysBottom,
                          const juce::String& label);

    /** A raised push button filling `key`. */
    void drawButton (juce::Graphics& g, juce::Rectangle<float> key);

    /** A knob turned to its middle, centred under the box `box`. */
    void drawKnob (juce::Graphics& g, juce::Rectangle<float> box);

    /** A small light label. */
    void drawLabel (juce::Graphics& g, const DrawContext& context, const juce::String& text,
                    juce::Rectangle<float> area, juce::Justification justification);

    /** A modulation wheel standing in a slot of the body, the box at (x, y)
        over its middle, the slot `slotLength` longer than the box, "MOD"
        below it. */
    void drawModWheel (juce::Graphics& g, const DrawContext& context, float x, float y, float slotLength = 30.0f);

    /** The shades (ARGB) of a run of keys: white keys shaded from top to
        bottom and outlined, black keys shaded over a shadow. */
    struct KeyShades
    {
        juce::uint32 whiteTop = 0xfff4f4f4, whiteBottom = 0xffd0d0d0, whiteOutline = 0xff9a9a9a;
        juce::uint32 blackTop = 0xff2c2c2c, blackBottom = 0xff101010;
    };

    /** numKeys keys from a C, white keys `whiteWidth` apart from `left`. */
    struct KeyRun
    {
        float left, top, whiteWidth, whiteBottom, blackBottom, blackWidth;
        int numKeys;
        KeyShades shades {};
    };

    void drawKeys (juce::Graphics& g, const KeyRun& keys);

    /** Whether key k of a run from C is a black key. */
    constexpr bool isBlackKey (int k) noexcept
    {
        const int inOctave = k % 12;
        return inOctave == 1 || inOctave == 3 || inOctave == 6 || inOctave == 8 || inOctave == 10;
    }

    /** The panel (drawn by drawPanel at panelWidth x panelHeight) scaled to
        fit the picture and centred on the editor's surface. */
    void drawScaledPanel (juce::Graphics& g, const DrawContext& context, int pictureWidth, int pictureHeight,
                          int panelWidth, int panelHeight,
                          void (*drawPanel) (juce::Graphics&, const DrawContext&));

    /** Gives the model's panel, small image and list icon their drawings.
        Throws std::runtime_error where the catalogue lacks one of the three
        (the model has no row in Placeholders.cpp). */
    void replacePlaceholders (std::vector<Picture>& pictures, const juce::String& panelFile,
                              const juce::String& smallImageFile, const juce::String& listIconFile,
                              int panelWidth, int panelHeight,
                              void (*drawPanel) (juce::Graphics&, const DrawContext&));
} // namespace pictures::controller
