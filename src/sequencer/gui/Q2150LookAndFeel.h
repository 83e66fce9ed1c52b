#pragma once

#include "gui/lookandfeel/CommonLookAndFeel.h"

/**
    The look of the step sequencer's pages over the program's own: labels,
    combo-box text and pop-up menu items at height 16 in the default typeface
    (the Japanese one for a Japanese user) without backgrounds, and flat rotary sliders (a grey track, an accent arc
    up to the value and a small square pointer). Each owner makes its own.
*/
class Q2150LookAndFeel : public CommonLookAndFeel
{
public:
    Q2150LookAndFeel() = default;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** An empty label drawn with this look-and-feel; the combo box owns it. */
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** Where a rotary slider's parts go: the track's centre and radius, the
        value's angle and the pointer's centre. */
    struct RotaryGeometry
    {
        juce::Point<float> centre;
        float radius = 0.0f;
        float valueAngle = 0.0f;
        juce::Point<float> pointer;
    };

    static RotaryGeometry getRotaryGeometry (int x, int y, int width, int height, float sliderPosProportional,
                                             float rotaryStartAngle, float rotaryEndAngle) noexcept;

    static constexpr juce::uint32 trackColour = 0xff404040;
    static constexpr juce::uint32 accentColour = 0xffdce442;
    static constexpr juce::uint32 disabledTextColour = 0xff8e8e8e;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150LookAndFeel)
};

/** The GLOBAL page's viewport: a thin flat scroll bar, 5 px wide. */
class GlobalComponentViewPortLookAndFeel : public Q2150LookAndFeel
{
public:
    GlobalComponentViewPortLookAndFeel() = default;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override { return 5; }

    static constexpr juce::uint32 backgroundColour = 0xff646464;
    static constexpr juce::uint32 thumbColour = 0xff8f8f8f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalComponentViewPortLookAndFeel)
};
