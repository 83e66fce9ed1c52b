#pragma once

#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The TEMPLATE button's look: a flat accent block with dark text. */
class ScaleBottomComponentLookAndFeel : public CommonLookAndFeel
{
public:
    ScaleBottomComponentLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    static constexpr juce::uint32 buttonColour = 0xffacb334;
    static constexpr juce::uint32 buttonDownColour = 0xffdce442;
    static constexpr juce::uint32 buttonTextColour = 0xff2d2d2d;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleBottomComponentLookAndFeel)
};

/** A note's value label: white text on a dark block, also while edited
    (the editor covers it then). */
class ScaleLabelLookAndFeel : public CommonLookAndFeel
{
public:
    ScaleLabelLookAndFeel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    static constexpr juce::uint32 backgroundColour = 0xff404040;
    static constexpr juce::uint32 textColour = 0xffffffff;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleLabelLookAndFeel)
};

/** One row of the scale list: its number and name; a press makes its scale
    the current one. The owner sets the members, the text through setText,
    and repaints after changing the others. */
class LabelLike : public juce::Component
{
public:
    LabelLike() = default;

    /** Shows the text (also the component's title) from the next paint on. */
    void setText (const juce::String& newText);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    int scaleIndex = -1;
    bool current = false;
    bool hasEnabledNotes = false;
    juce::String text;

    static constexpr juce::uint32 currentColour = 0xffdce442;
    static constexpr juce::uint32 enabledColour = 0xffffffff;
    static constexpr juce::uint32 emptyColour = 0xff646464;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelLike)
};

/**
    One note (C to B) of the current scale: its name, lit while the note is
    enabled, and its value below. A click toggles the note, a vertical drag
    or the wheel moves the value, and the value can be typed. Each gesture is
    one undo transaction. Values stay within -50 to 49.
*/
class Q2150_ScaleComponent : public juce::Component
{
public:
    Q2150_ScaleComponent (int noteIndex, const juce::String& noteName);
    ~Q2150_ScaleComponent() override;

    /** Shows the stored value again, without notification. */
    void refreshValue();

    /** The typed value, taken or refused (the stored value shown again). */
    void valueEntered();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    juce::Label& getValueLabel() noexcept { return valueLabel; }

    static constexpr int minimumValue = -50;
    static constexpr int maximumValue = 49;
    static constexpr juce::uint32 enabledColour = 0xffdce442;
    static constexpr juce::uint32 disabledColour = 0xff808080;
    static constexpr juce::uint32 pressedColour = 0xffffffff;

private:
    const int note;
    const juce::String name;
    bool pressed = false;
    bool dragging = false;
    int lastY = 0;
    ScaleLabelLookAndFeel labelLookAndFeel;
    juce::Label valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ScaleComponent)
};

/** The lower part of the SCALE page: the TEMPLATE button with the built-in
    scales and the list of the six user scales. */
class Q2150_ScaleBottomComponent : public juce::Component
{
public:
    Q2150_ScaleBottomComponent();
    ~Q2150_ScaleBottomComponent() override;

    /** The rows show the scales' names and which one is current again. */
    void refresh();

    /** The TEMPLATE menu: the built-in scales, ids 1 to 29. */
    static juce::PopupMenu makePresetMenu();

    /** What the TEMPLATE menu's choice does: 0 nothing, otherwise the preset
        id - 1 onto the current scale in one new transaction. */
    static void applyPresetChoice (int result);

    void paint (juce::Graphics&) override;

    juce::TextButton& getTemplateButton() noexcept { return templateButton; }
    LabelLike& getRow (int i) noexcept { return rows[(size_t) i]; }

    static constexpr int numRows = 6;
    static constexpr juce::uint32 backgroundColour = 0xff2d2d2d;

private:
    void showPresetMenu();

    ScaleBottomComponentLookAndFeel lookAndFeel;
    juce::TextButton templateButton;
    std::array<LabelLike, numRows> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ScaleBottomComponent)
};

/**
    The SCALE page of the step-sequencer editor: the current user scale's
    name (renamed in place), its twelve notes and the scale list. It keeps no
    scale data; everything it shows is read again when it refreshes. The
    main component owns it and tells it when its data changed; choosing
    another scale refreshes it too. Message thread only.
*/
class Q2150_ScalePage : public juce::Component
{
public:
    Q2150_ScalePage();
    ~Q2150_ScalePage() override;

    /** Shows the data again; writes nothing. */
    void refresh();

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    void paint (juce::Graphics&) override;
    void resized() override;

    Q2150_TitleWithRenameComponent& getTitle() noexcept { return title; }
    Q2150_ScaleComponent& getNote (int note) noexcept { return *notes[(size_t) note]; }
    Q2150_ScaleBottomComponent& getBottom() noexcept { return bottom; }

    static constexpr int numNotes = 12;
    static constexpr juce::uint32 backgroundColour = 0xff646464;

private:
    void renamed();

    Q2150_TitleWithRenameComponent title;
    std::array<std::unique_ptr<Q2150_ScaleComponent>, numNotes> notes;
    Q2150_ScaleBottomComponent bottom;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ScalePage)
};
