/*
 * Draws the step sequencer's pop-up menu items, labels, rotary sliders and the GLOBAL page's
 * scroll bar as flat shapes and text. Colours come from the program's colour table or from the
 * class constants, and text uses the language's typeface. Every inset is clamped so that tiny or
 * empty areas never get negative sizes. drawRotarySlider takes its layout from the static
 * getRotaryGeometry, which needs no instance.
 */
#include "sequencer/gui/Q2150LookAndFeel.h"

#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/FontLibrary.h"

namespace
{
    // Also sets the size of the submenu arrow and the shortcut text, and is the height a label
    // falls back to when its text does not fit.
    constexpr float defaultFontHeight = 14.0f; // the framework's, which the default typeface comes with
    // The normal height of menu-item and label text.
    constexpr float textHeight = 16.0f;

    /** The default typeface, or for a Japanese user the Japanese one, which
        draws Latin text too: Roboto has no Japanese glyphs, and nothing
        falls back to another face for a missing one. */
    juce::Font textFont (float height) { return getLanguageTypeface().withHeight (height); }

    // Both colours are read from the shared colour table on every call rather than kept here.
    juce::Colour highlightColour() { return (*ColorTable::getInstance())[ColorTable::highlight]; }
    juce::Colour textWhite() { return (*ColorTable::getInstance())[ColorTable::text]; }

    /** The rectangle shrunk by `amount` on the left and the right, never to
        a negative width. */
    juce::Rectangle<int> narrowed (juce::Rectangle<int> r, int amount)
    {
        // Example: width 7 and amount 5 take min(5, 3) = 3 on the left and min(5, 4) = 4 on the
        // right, which leaves 0. Width 30 loses 5 on each side, which leaves 20.
        const int taken = juce::jmin (amount, r.getWidth() / 2);
        return r.withTrimmedLeft (taken).withTrimmedRight (juce::jmin (amount, r.getWidth() - taken));
    }
}

//==============================================================================
void Q2150LookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable*, const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        // A separator is a one-pixel line in the menu's text colour at 30% alpha, placed near the
        // vertical middle of the area after 5 px come off each side.
        auto r = narrowed (area, 5);
        // Removes about half the height. Example: height 9 gives 9 * 0.5 - 0.5 = 4 rows removed,
        // so the line lands on row 4 of rows 0 to 8. The jmin keeps the removal inside the area.
        r.removeFromTop (juce::jmin (r.getHeight(), juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f)));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        // Draws nothing when no height is left.
        g.fillRect (r.removeFromTop (juce::jmin (1, r.getHeight())));
        return;
    }

    // A colour passed in by the caller replaces the table's text colour, but only for items that
    // are not highlighted.
    auto textColour = textColourToUse != nullptr ? *textColourToUse : textWhite();
    // A one-pixel inset, clamped so that areas smaller than 2 px do not go negative.
    auto r = area.reduced (juce::jmin (1, area.getWidth() / 2), juce::jmin (1, area.getHeight() / 2));

    // Only an active, highlighted item gets the highlight fill, and its text then always uses the
    // table's text colour. An inactive item is drawn at half alpha.
    if (isActive && isHighlighted)
    {
        g.setColour (highlightColour());
        g.fillRect (r);
        g.setColour (textWhite());
    }
    else
    {
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The text inset is 5 px but at most a twentieth of the item's width. Example: a 60 px item
    // gets 3 px on each side.
    r = narrowed (r, juce::jmin (5, area.getWidth() / 20));
    g.setFont (textFont (textHeight));

    if (hasSubMenu)
    {
        // The arrow is measured from the framework's default height, not from the text height: 0.6
        // * 14 = 8.4 px tall and about 5 px deep, drawn as a right-pointing chevron against the
        // right edge.
        const auto arrowHeight = 0.6f * defaultFontHeight;
        const auto arrowWidth = juce::jmin (r.getWidth(), (int) arrowHeight);
        const auto x = (float) (r.getRight() - arrowWidth);
        const auto centreY = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, centreY - arrowHeight * 0.5f);
        arrow.lineTo (x + 0.6f * arrowHeight, centreY);
        arrow.lineTo (x, centreY + arrowHeight * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
        // The arrow's column is taken off the text area, so neither the text nor the shortcut runs
        // under it.
        r.removeFromRight (arrowWidth);
    }

    // No ellipsis is used. The shortcut below is drawn into the same rectangle, right-justified.
    g.drawText (text, r, juce::Justification::centredLeft, false);

    if (shortcutKeyText.isNotEmpty())
    {
        // Shortcut text is smaller: 0.75 * 14 = 10.5 px high, squeezed to 95% of its width.
        g.setFont (textFont (0.75f * defaultFontHeight).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, false);
    }
}

juce::Label* Q2150LookAndFeel::createComboBoxTextBox (juce::ComboBox&)
{
    // Starts with an empty name and text. The combo box fills in the text and owns the label.
    auto* label = new juce::Label (juce::String(), juce::String());
    // Makes drawLabel below draw the combo box's text, so this look-and-feel has to stay alive as
    // long as the label does.
    label->setLookAndFeel (this);
    return label;
}

void Q2150LookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The editor covers the label while it is being edited.
    if (label.isBeingEdited())
        return;

    // A 3 px inset, clamped to half of each side so that a small label keeps non-negative bounds.
    constexpr int inset = 3;
    auto area = label.getLocalBounds();
    area = area.reduced (juce::jmin (inset, area.getWidth() / 2), juce::jmin (inset, area.getHeight() / 2));

    // A text that would not end an inset before the area does (it would be
    // cut, or run up to the control the label names) takes the framework's
    // default height, which the menus' arrows here are measured in.
    // A name may come from a file made elsewhere: a face that has its letters.
    auto font = getFontForText (textFont (textHeight), label.getText());
    // Example: a 100 px label leaves an area of 94 px, and 91 px are allowed. A 110 px wide text
    // at height 16 is redrawn at height 14, about 96 px wide, and is drawn even though it still
    // does not fit.
    if (font.getStringWidthFloat (label.getText()) > (float) (area.getWidth() - inset))
        font = getFontForText (textFont (defaultFontHeight), label.getText());

    g.setFont (font);
    // A disabled label uses the fixed grey constant instead of a table colour.
    g.setColour (label.isEnabled() ? textWhite() : juce::Colour (disabledTextColour));
    g.drawText (label.getText(), area, juce::Justification::centredLeft, false);
}

Q2150LookAndFeel::RotaryGeometry Q2150LookAndFeel::getRotaryGeometry (int x, int y, int width, int height,
                                                                      float sliderPosProportional,
                                                                      float rotaryStartAngle,
                                                                      float rotaryEndAngle) noexcept
{
    RotaryGeometry geometry;
    // Half the smaller side, less 1.5 px, keeps the 3 px stroke inside the bounds. Example: a 40 x
    // 30 area gives a radius of 13.5.
    geometry.radius = (float) juce::jmin (width, height) * 0.5f - 1.5f;
    geometry.centre = { (float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f };
    // A linear blend of the two angles. Example: a start of -2.4, an end of 2.4 and a position of
    // 0.5 give 0, which points straight up.
    geometry.valueAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    // Slider angles run clockwise from twelve o'clock, and cos/sin measure from three o'clock with
    // y pointing down, so the angle is shifted back a quarter turn. The pointer sits at 70% of the
    // radius along that direction.
    const auto direction = geometry.valueAngle - juce::MathConstants<float>::halfPi;
    const auto distance = 0.7f * geometry.radius;
    geometry.pointer = { geometry.centre.x + std::cos (direction) * distance,
                         geometry.centre.y + std::sin (direction) * distance };
    return geometry;
}

void Q2150LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                         juce::Slider& slider)
{
    const auto geometry = getRotaryGeometry (x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const juce::PathStrokeType stroke (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // The full track is stroked first, so the accent arc of the value is painted over it.
    juce::Path track;
    track.addCentredArc (geometry.centre.x, geometry.centre.y, geometry.radius, geometry.radius, 0.0f, rotaryStartAngle,
                         rotaryEndAngle, true);
    g.setColour (juce::Colour (trackColour));
    g.strokePath (track, stroke);

    // The pointer keeps the accent colour even when the slider is disabled, and only the value arc
    // is left out.
    g.setColour (juce::Colour (accentColour));

    if (slider.isEnabled())
    {
        juce::Path value;
        value.addCentredArc (geometry.centre.x, geometry.centre.y, geometry.radius, geometry.radius, 0.0f,
                             rotaryStartAngle, geometry.valueAngle, true);
        g.strokePath (value, stroke);
    }

    juce::Path pointer;
    // A 2 x 2 square centred on the pointer's point, turned by the value angle around its own
    // centre.
    pointer.addRectangle (geometry.pointer.x - 1.0f, geometry.pointer.y - 1.0f, 2.0f, 2.0f);
    g.fillPath (pointer, juce::AffineTransform::rotation (geometry.valueAngle, geometry.pointer.x, geometry.pointer.y));
}

//==============================================================================
void GlobalComponentViewPortLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width,
                                                        int height, bool isScrollbarVertical, int thumbStartPosition,
                                                        int thumbSize, bool, bool)
{
    // The whole bar area is filled first. The thumb is then inset by 1 px on every side.
    g.setColour (juce::Colour (backgroundColour));
    g.fillRect (x, y, width, height);

    // jmax keeps the thumb's sizes at 0 rather than negative when the bar or the thumb is under 2
    // px; such an empty thumb is not drawn.
    const auto thumb = isScrollbarVertical
        ? juce::Rectangle<int> (x + 1, thumbStartPosition + 1, juce::jmax (0, width - 2), juce::jmax (0, thumbSize - 2))
        : juce::Rectangle<int> (thumbStartPosition + 1, y + 1, juce::jmax (0, thumbSize - 2), juce::jmax (0, height - 2));

    if (thumb.isEmpty())
        return;

    g.setColour (juce::Colour (thumbColour));
    // The 2.5 px corners are half of the 5 px default scroll-bar width.
    g.fillRoundedRectangle (thumb.toFloat(), 2.5f);
}
