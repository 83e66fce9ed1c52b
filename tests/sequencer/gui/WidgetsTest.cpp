// The step sequencer's look-and-feels and small widgets, drawn into images.

#include "gui/lookandfeel/DrawnFaces.h"
#include "platform/language/EnvironmentGuard.h"
#include "sequencer/gui/Q2150LookAndFeel.h"
#include "sequencer/gui/Q2150_GlobalComponent.h"
#include "sequencer/gui/Q2150_Widgets.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
    // The colours the look-and-feel is expected to paint, as opaque ARGB words; pixels are
    // compared with them exactly, so anti-aliased edge pixels of another value are simply not
    // counted.
    constexpr juce::uint32 white = 0xffffffff, grey = 0xff8e8e8e, accent = 0xffdce442, highlight = 0xffa2b334;

    /** Every colour of the image, opaque or not, as ARGB. */
    std::set<juce::uint32> coloursOf (const juce::Image& image)
    {
        // A set, so each colour appears once however many pixels carry it; fully transparent
        // pixels add 0, which is how the tests recognise an image where nothing was drawn.
        std::set<juce::uint32> colours;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                colours.insert (image.getPixelAt (x, y).getARGB());
        return colours;
    }

    // Builds the whole colour set on every call, walking each pixel of the image.
    bool contains (const juce::Image& image, juce::uint32 colour) { return coloursOf (image).count (colour) > 0; }

    /** The component drawn on its own, over a transparent ground. */
    juce::Image snapshot (juce::Component& component)
    {
        // The second argument leaves child components out, so an open label editor or any other
        // child never shows in a snapshot.
        return component.createComponentSnapshot (component.getLocalBounds(), false);
    }

    // Counts exact matches in a half-open area: x runs from getX() up to but not including
    // getRight(), so { 80, 0, 40, 30 } covers columns 80 to 119 and rows 0 to 29.
    int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getARGB() == colour ? 1 : 0;
        return n;
    }

    //==============================================================================
    TEST (Q2150LookAndFeel, LabelsAreWhiteOrGreyWhateverTheirOwnSettings)
    {
        // The label's own text colour, background, 40 px font and right justification set below
        // are all settings the look-and-feel is expected to ignore.
        Q2150LookAndFeel lookAndFeel;
        juce::Label label ({}, "MMMM");
        label.setLookAndFeel (&lookAndFeel);
        label.setSize (120, 30);
        label.setColour (juce::Label::textColourId, juce::Colours::red);
        label.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
        label.setFont (juce::Font (40.0f));
        label.setJustificationType (juce::Justification::centredRight);

        const auto enabled = snapshot (label);
        EXPECT_TRUE (contains (enabled, white));
        EXPECT_FALSE (contains (enabled, 0xffff0000)) << "the label's own colour is not used";
        EXPECT_FALSE (contains (enabled, 0xff0000ff)) << "no background";
        // Left-aligned, three pixels in: nothing right of the text.
        EXPECT_EQ (countPixels (enabled, { 80, 0, 40, 30 }, white), 0);
        // Columns 3 to 62 hold white text while columns 0 to 2 hold none: the text is drawn
        // left-aligned, three pixels in, despite the label's centredRight.
        EXPECT_GT (countPixels (enabled, { 3, 0, 60, 30 }, white), 0);
        EXPECT_EQ (countPixels (enabled, { 0, 0, 3, 30 }, white), 0);

        // Disabled, the text turns grey and no white pixel is left.
        label.setEnabled (false);
        const auto disabled = snapshot (label);
        EXPECT_TRUE (contains (disabled, grey));
        EXPECT_FALSE (contains (disabled, white));

        // While it is edited the editor alone shows.
        label.setEnabled (true);
        // The editor opens only on an editable label; the ASSERT stops here if none opened, since
        // the check below would otherwise pass without an editor.
        label.setEditable (true);
        label.showEditor();
        ASSERT_TRUE (label.isBeingEdited());
        juce::Image image (juce::Image::ARGB, 120, 30, true);
        juce::Graphics g (image);
        // drawLabel is called straight onto a blank image, so only the look-and-feel's own
        // painting is seen; an image of nothing but transparent pixels means no text was drawn
        // under the editor.
        lookAndFeel.drawLabel (g, label);
        EXPECT_EQ (coloursOf (image), std::set<juce::uint32> { 0 });
        // hideEditor (true) discards the edit, and the look-and-feel pointer is cleared before
        // lookAndFeel leaves scope, so the label never points at a destroyed object.
        label.hideEditor (true);
        label.setLookAndFeel (nullptr);
    }

    TEST (Q2150LookAndFeel, AGridCaptionIsShownWholeAndClearOfTheBoxBesideIt)
    {
        // The global grid's captions are 143 x 19 with their combo box at the
        // right edge. A caption too long for the default height, or one that
        // would reach that edge, takes the framework's default height.
        Q2150LookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); // the faces, as in the program
        // The typeface cache is cleared so faces chosen under another default look-and-feel are
        // not reused; it is cleared again at the end so later tests do not inherit these faces.
        juce::Typeface::clearTypefaceCache();
        for (const char* caption : { "DISPLAY BRIGHTNESS", "KEYBOARD BEHAVIOR", "MOD DISPLAY" })
        {
            SCOPED_TRACE (caption);
            juce::Label label ({}, caption);
            label.setLookAndFeel (&lookAndFeel);
            // 143 x 19, the size the grid gives its captions.
            label.setSize (143, 19);

            // The drawn text is compared with the caption minus its spaces, so every non-space
            // letter must have been drawn; a cut or elided caption fails here.
            EXPECT_EQ (drawn_text::of (label), juce::String (caption).removeCharacters (" ")) << "not cut";
            const auto image = snapshot (label);
            // Columns 137 to 142 (143 - 6 up to the last column) must hold no white.
            EXPECT_EQ (countPixels (image, { 143 - 6, 0, 6, 19 }, white), 0) << "two insets clear at the right";
            label.setLookAndFeel (nullptr);
        }
        // The default is reset before the local lookAndFeel is destroyed, so nothing is left
        // referring to it.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    // A project's name is read from files made elsewhere as UTF-8: its
    // letters may be beyond the interface's face, in either language.
    TEST (Q2150LookAndFeel, ANameFromAFileIsDrawnInFacesThatHaveItsLetters)
    {
        Q2150LookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        // The locale is switched through this guard, once for each language in turn.
        EnvironmentGuard locale;
        // The name is built from raw UTF-8 bytes, as a name read from a file would be.
        const juce::String name (juce::CharPointer_UTF8 ("\xe9\xab\x99\xe6\xa9\x8b SONG \xed\x95\x9c"));
        for (const auto* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
        {
            SCOPED_TRACE (language);
            locale.setLocale (language);
            // Cleared after each locale change so fallback faces are looked up again for that
            // language rather than taken from the previous pass.
            juce::Typeface::clearTypefaceCache();

            Q2150_TitleLabel label;
            label.setLookAndFeel (&lookAndFeel);
            label.setSize (335, 40);
            label.setText (name, juce::dontSendNotification);
            juce::Image scratch (juce::Image::ARGB, 335, 40, true);
            // The label paints into the recorder rather than straight into scratch, so the face
            // that drew each glyph can be checked afterwards.
            drawn_faces::SourceRecorder drawn (scratch);
            {
                juce::Graphics g (drawn);
                // paint is called in its own scope so the Graphics is finished before the recorder
                // is inspected.
                label.paint (g);
            }
            // Fails for any character of the name that came from a face lacking it.
            drawn_faces::expectEachGlyphFromAFaceThatHasIt (drawn, name, "project name");
            label.setLookAndFeel (nullptr);
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    TEST (Q2150LookAndFeel, RotarySliderGeometryAndItsValueArcOnlyWhenEnabled)
    {
        // start 1.2π and end 2.8π span 1.6π, so a proportion of 0.5 lands at 1.2π + 0.8π = 2π, the
        // value angle checked below.
        const float start = juce::MathConstants<float>::pi * 1.2f, end = juce::MathConstants<float>::pi * 2.8f;

        const auto atStart = Q2150LookAndFeel::getRotaryGeometry (0, 0, 40, 40, 0.0f, start, end);
        // For a 40 x 40 box the radius is 18.5 and the pointer sits 12.95 from the centre, 0.7 of
        // the radius.
        EXPECT_FLOAT_EQ (atStart.radius, 18.5f);
        EXPECT_EQ (atStart.centre, juce::Point<float> (20.0f, 20.0f));
        EXPECT_NEAR (atStart.centre.getDistanceFrom (atStart.pointer), 12.95f, 1.0e-4f);
        // On the start angle, measured clockwise from twelve o'clock.
        EXPECT_NEAR (atStart.pointer.x, 20.0f + 12.95f * std::sin (start), 1.0e-4f);
        // y subtracts the cosine because screen y grows downwards, so angle 0 points straight up.
        EXPECT_NEAR (atStart.pointer.y, 20.0f - 12.95f * std::cos (start), 1.0e-4f);

        // Box (10, 20, 60, 40): centre (10 + 30, 20 + 20) = (40, 40); the radius matches the 40 x
        // 40 case, the height being the shorter side here.
        const auto half = Q2150LookAndFeel::getRotaryGeometry (10, 20, 60, 40, 0.5f, start, end);
        EXPECT_FLOAT_EQ (half.radius, 18.5f);
        EXPECT_EQ (half.centre, juce::Point<float> (40.0f, 40.0f));
        EXPECT_FLOAT_EQ (half.valueAngle, juce::MathConstants<float>::twoPi);

        Q2150LookAndFeel lookAndFeel;
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        // Range 0 to 1 with value 1: the whole track is value.
        slider.setRotaryParameters (start, end, true);
        slider.setRange (0.0, 1.0);
        slider.setValue (1.0);
        slider.setSize (40, 40);

        const auto draw = [&] {
            juce::Image image (juce::Image::ARGB, 40, 40, true);
            juce::Graphics g (image);
            // The proportion 1.0 is passed directly, so the slider matters here only through its
            // enabled state.
            lookAndFeel.drawRotarySlider (g, 0, 0, 40, 40, 1.0f, start, end, slider);
            return image;
        };

        // The value arc covers the track, up to the pointer at the end.
        const auto on = draw();
        // More than 40 accent pixels: the arc over the track is drawn.
        EXPECT_GT (countPixels (on, { 0, 0, 40, 40 }, accent), 40);

        slider.setEnabled (false);
        const auto off = draw();
        EXPECT_GT (countPixels (off, { 0, 0, 40, 40 }, Q2150LookAndFeel::trackColour), 40) << "the track";
        // Disabled, the track colour shows and at most 4 accent pixels remain, those of the
        // pointer.
        EXPECT_LE (countPixels (off, { 0, 0, 40, 40 }, accent), 4) << "only the pointer";
        // The margin of 30 makes sure the difference is the arc and not a few anti-aliased pixels.
        EXPECT_GT (countPixels (on, { 0, 0, 40, 40 }, accent), countPixels (off, { 0, 0, 40, 40 }, accent) + 30);
    }

    TEST (Q2150LookAndFeel, PopupMenuItems)
    {
        Q2150LookAndFeel lookAndFeel;
        const juce::Rectangle<int> area (0, 0, 200, 24);

        // Every item is drawn with the text "Receive", no icon and no text colour override, into a
        // fresh 200 x 24 transparent image.
        const auto draw = [&] (bool active, bool highlighted, bool ticked, bool subMenu, const juce::String& shortcut) {
            juce::Image image (juce::Image::ARGB, 200, 24, true);
            juce::Graphics g (image);
            lookAndFeel.drawPopupMenuItem (g, area, false, active, highlighted, ticked, subMenu, "Receive", shortcut, nullptr, nullptr);
            return image;
        };

        // Highlighted: the highlight behind white text, one pixel in.
        const auto highlighted = draw (true, true, false, false, {});
        // The centre pixel (100, 12) carries the highlight while the corner (0, 0) stays
        // transparent.
        EXPECT_EQ (highlighted.getPixelAt (100, 12).getARGB(), highlight);
        EXPECT_EQ (highlighted.getPixelAt (0, 0).getARGB(), 0u);
        EXPECT_TRUE (contains (highlighted, white));

        // Inactive: half alpha, never highlighted.
        const auto inactive = draw (false, true, false, false, {});
        EXPECT_FALSE (contains (inactive, highlight));
        // The highest alpha among all pixels; an inactive item's text should top out near half
        // opacity, 128 of 255.
        int strongest = 0;
        for (auto colour : coloursOf (inactive))
            strongest = std::max (strongest, (int) (colour >> 24));
        EXPECT_NEAR (strongest, 128, 2);

        // No tick; a shortcut right-aligned; an arrow for a sub-menu.
        EXPECT_EQ (coloursOf (draw (true, false, true, false, {})), coloursOf (draw (true, false, false, false, {})));
        const auto withShortcut = draw (true, false, false, false, "ctrl + L");
        // Columns 150 to 194 hold white only when a shortcut is given, so the shortcut sits at the
        // item's right.
        EXPECT_GT (countPixels (withShortcut, { 150, 0, 45, 24 }, white), 0);
        EXPECT_EQ (countPixels (draw (true, false, false, false, {}), { 150, 0, 45, 24 }, white), 0);
        // Columns 185 to 194 hold white for a sub-menu item: its arrow.
        EXPECT_GT (countPixels (draw (true, false, false, true, {}), { 185, 0, 10, 24 }, white), 0);

        // A separator: one faint line in the middle, five pixels in.
        juce::Image separator (juce::Image::ARGB, 200, 9, true);
        {
            juce::Graphics g (separator);
            // A separator in an area 9 high, whose middle row is y = 4.
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        }
        // At x = 100 only row 4 has alpha; rows 3 and 5 are empty, so the line is one pixel thick.
        EXPECT_NE (separator.getPixelAt (100, 4).getAlpha(), 0);
        EXPECT_EQ (separator.getPixelAt (100, 3).getAlpha(), 0);
        EXPECT_EQ (separator.getPixelAt (100, 5).getAlpha(), 0);
        EXPECT_EQ (separator.getPixelAt (4, 4).getAlpha(), 0);
    }

    TEST (GlobalComponentViewPortLookAndFeel, AThinFlatScrollBar)
    {
        GlobalComponentViewPortLookAndFeel lookAndFeel;
        // 5 px, the width of the images drawn below.
        EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 5);

        juce::ScrollBar bar (true);
        const auto draw = [&] (int thumbStart, int thumbSize) {
            juce::Image image (juce::Image::ARGB, 5, 100, true);
            juce::Graphics g (image);
            // A vertical bar filling the whole 5 x 100 image, with the mouse both over and down.
            lookAndFeel.drawScrollbar (g, bar, 0, 0, 5, 100, true, thumbStart, thumbSize, true, true);
            return image;
        };

        // A thumb from row 20, 30 long: its range is rows 20 to 49.
        const auto image = draw (20, 30);
        EXPECT_EQ (image.getPixelAt (2, 10).getARGB(), GlobalComponentViewPortLookAndFeel::backgroundColour);
        // Column 2 in the middle of the range is thumb colour, while columns 0 and 4 beside it
        // stay background.
        EXPECT_EQ (image.getPixelAt (2, 35).getARGB(), GlobalComponentViewPortLookAndFeel::thumbColour);
        EXPECT_EQ (image.getPixelAt (0, 35).getARGB(), GlobalComponentViewPortLookAndFeel::backgroundColour) << "a 3 px thumb, 1 px in";
        EXPECT_EQ (image.getPixelAt (4, 35).getARGB(), GlobalComponentViewPortLookAndFeel::backgroundColour);
        // Row 20, the first of the thumb's range, still reads as background, so the drawn thumb
        // does not reach the very end of its range.
        EXPECT_EQ (image.getPixelAt (2, 20).getARGB(), GlobalComponentViewPortLookAndFeel::backgroundColour);

        // With a thumb of 2 only the background colour appears anywhere in the image.
        EXPECT_EQ (coloursOf (draw (20, 2)), std::set<juce::uint32> { GlobalComponentViewPortLookAndFeel::backgroundColour })
            << "a thumb of 2 px or less draws nothing";
    }

    //==============================================================================
    TEST (Q2150Widgets, TabButtonSelectedOrInTheStrip)
    {
        Q2150_TabButton tab ("SCALE");
        tab.setSize (150, 30);
        EXPECT_EQ (tab.getButtonText(), "SCALE");
        EXPECT_FALSE (tab.isSelected());

        const auto flat = snapshot (tab);
        // Unselected, the strip colour fills top and bottom at x = 2, with the grey text and no
        // white.
        EXPECT_EQ (flat.getPixelAt (2, 2).getARGB(), Q2150_TabButton::stripColour);
        EXPECT_EQ (flat.getPixelAt (2, 28).getARGB(), Q2150_TabButton::stripColour);
        EXPECT_TRUE (contains (flat, 0xff646464)) << "grey text";
        EXPECT_FALSE (contains (flat, white));

        tab.setSelected (true);
        const auto selected = snapshot (tab);
        // Selected, the page colour fills across the middle row, at x = 20 and x = 140.
        EXPECT_EQ (selected.getPixelAt (20, 15).getARGB(), Q2150_TabButton::selectedColour);
        EXPECT_EQ (selected.getPixelAt (140, 15).getARGB(), Q2150_TabButton::selectedColour);
        // The edges flare into the page: strip above, page at the bottom corner.
        EXPECT_EQ (selected.getPixelAt (0, 2).getARGB(), Q2150_TabButton::stripColour);
        // (8, 29) on the last row is page colour while (0, 2) and (149, 2) at the top stay strip:
        // the tab widens towards its bottom.
        EXPECT_EQ (selected.getPixelAt (8, 29).getARGB(), Q2150_TabButton::selectedColour);
        EXPECT_EQ (selected.getPixelAt (149, 2).getARGB(), Q2150_TabButton::stripColour);
        EXPECT_TRUE (contains (selected, white)) << "white text";
    }

    TEST (Q2150Widgets, SlotButtonTextInItsColourOrTheAccent)
    {
        Q2150_SlotButton slot ("SLOT 10");
        EXPECT_EQ (slot.getName(), "SLOT 10");
        slot.setSize (56, 24);
        // The default text colour, which the first snapshot must show.
        EXPECT_EQ (slot.textColour, juce::Colour (0xff404040));

        EXPECT_TRUE (contains (snapshot (slot), 0xff404040));
        // selected is a plain field set directly; the next snapshot shows the accent instead of
        // the text colour and leaves the ground transparent.
        slot.selected = true;
        const auto selected = snapshot (slot);
        EXPECT_TRUE (contains (selected, accent));
        EXPECT_FALSE (contains (selected, 0xff404040));
        EXPECT_EQ (selected.getPixelAt (1, 1).getARGB(), 0u) << "no background";

        // The width of the text at the button's height.
        slot.setSize (200, 24);
        // Width stays 200 and only the height doubles, so a text width near twice the first shows
        // the text is sized by the button's height; the check of more than 30 keeps a near-zero
        // width from passing the ratio.
        const auto width = slot.getTextWidth();
        slot.setSize (200, 48);
        EXPECT_NEAR (slot.getTextWidth(), 2 * width, 2);
        EXPECT_GT (width, 30);
    }

    TEST (Q2150Widgets, TitleLabelShowsUnsetForAnEmptyName)
    {
        Q2150_TitleLabel label;
        label.setSize (200, 40);
        label.setFont (juce::Font (24.0f));
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        // textIsEmpty starts false and the first snapshot is all transparent: before any setText,
        // not even the unset text is drawn.
        EXPECT_FALSE (label.textIsEmpty) << "nothing shows until a text is set";
        EXPECT_EQ (coloursOf (snapshot (label)), std::set<juce::uint32> { 0 });

        // An empty text sets textIsEmpty and draws in the unset colour.
        label.setText ({}, juce::dontSendNotification);
        EXPECT_TRUE (label.textIsEmpty);
        const auto unset = snapshot (label);
        EXPECT_TRUE (contains (unset, Q2150_TitleLabel::unsetColour));

        // Any real text clears the flag again and draws in the label's white text colour.
        label.setText ("A", juce::dontSendNotification);
        EXPECT_FALSE (label.textIsEmpty);
        const auto named = snapshot (label);
        EXPECT_FALSE (contains (named, Q2150_TitleLabel::unsetColour));
        EXPECT_TRUE (contains (named, white));

        // While it is edited, "Unset" does not show under the editor.
        label.setText ({}, juce::dontSendNotification);
        label.setEditable (true);
        label.showEditor();
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        {
            juce::Graphics g (image);
            // paint is called directly so only what the label itself draws under the open editor
            // is seen.
            label.paint (g);
        }
        EXPECT_EQ (coloursOf (image), std::set<juce::uint32> { 0 });
        label.hideEditor (true);
    }

    TEST (Q2150Widgets, TitleWithRenameCallsBackOnlyForTheName)
    {
        Q2150_TitleWithRenameComponent title;
        // The component sizes itself on construction; the caption (x 40 to 375) and the name (x
        // 244 to 578) overlap, the name lying over the caption's right part.
        EXPECT_EQ (title.getBounds(), juce::Rectangle<int> (0, 0, 1000, 87));
        EXPECT_EQ (title.captionLabel.getText(), "TITLE");
        EXPECT_EQ (title.captionLabel.getBounds(), juce::Rectangle<int> (40, 32, 336, 40));
        EXPECT_EQ (title.nameLabel.getBounds(), juce::Rectangle<int> (244, 30, 335, 40));
        EXPECT_TRUE (title.nameLabel.isEditableOnSingleClick());
        EXPECT_TRUE (title.nameLabel.isEditableOnDoubleClick());
        EXPECT_FALSE (title.captionLabel.isEditable());

        int renames = 0;
        // onRename counts calls; only edits to the name label should reach it.
        title.onRename = [&] { ++renames; };

        title.setCaption ("PROJECT NAME:");
        title.setName ("Init Project");
        EXPECT_EQ (title.captionLabel.getText(), "PROJECT NAME:");
        EXPECT_EQ (title.nameLabel.getText(), "Init Project");
        // setName here sets the name label's text, not the component's own name.
        EXPECT_TRUE (title.getName().isEmpty()) << "the component keeps its own name";
        EXPECT_EQ (renames, 0) << "the owner's own changes are no rename";

        // A caption change, even with a synchronous notification, is no rename.
        title.captionLabel.setText ("OTHER", juce::sendNotificationSync);
        EXPECT_EQ (renames, 0);
        // The qualified call reaches juce::Label::setText past any override in the name label's
        // own class, the path an edit takes; the synchronous notification lifts the count to 1 at
        // once.
        title.nameLabel.juce::Label::setText ("Typed", juce::sendNotificationSync);
        EXPECT_EQ (renames, 1);

        EXPECT_EQ (snapshot (title).getPixelAt (5, 5).getARGB(), Q2150_TitleWithRenameComponent::backgroundColour);
    }

    TEST (Q2150Widgets, TheViewportLeavesTheWheelToAComboBoxOfTheGrid)
    {
        // A grid 400 x 2000 with a combo box over columns 10 to 109 and rows 300 to 323.
        Q2150_GlobalComponent grid;
        grid.setSize (400, 2000);
        juce::ComboBox box;
        box.setBounds (10, 300, 100, 24);
        grid.addAndMakeVisible (box);

        Q2150_Viewport viewport;
        // false: the viewport does not own grid, which lives on the stack.
        viewport.setViewedComponent (&grid, false);
        viewport.setSize (400, 200);
        // The view starts at y = 250, so view row 60 is grid row 310.
        viewport.setViewPosition (0, 250);

        struct Counter : juce::ChangeListener
        {
            void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
            int changes = 0;
        } counter;
        // counter is declared after viewport and so destroyed first; it is removed from the
        // viewport at the end for that reason.
        viewport.addChangeListener (&counter);

        const auto wheelAt = [&] (float x, float y) {
            // A synthetic event at (x, y) in viewport coordinates, with the viewport as both event
            // and originator component, one click.
            const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                          0.0f, &viewport, &viewport, juce::Time::getCurrentTime(), { x, y },
                                          juce::Time::getCurrentTime(), 1, false);
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = -1.0f;
            // mouseWheelMove is called directly; the lambda returns the view position after it.
            viewport.mouseWheelMove (event, wheel);
            return viewport.getViewPositionY();
        };

        // (20, 60) in the view is (20, 310) on the grid: the combo box.
        EXPECT_EQ (wheelAt (20.0f, 60.0f), 250);
        // No change broadcast either: the wheel went to the box and the page did not move.
        EXPECT_EQ (counter.changes, 0);

        // Beside it the page scrolls, and says so.
        EXPECT_GT (wheelAt (200.0f, 60.0f), 250);
        // The change message may come through the message loop, so it is pumped until counter sees
        // it; pumpUntil returns false if it never does.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return counter.changes > 0; }));
        viewport.removeChangeListener (&counter);
    }

    TEST (Q2150Widgets, AboutOverlayLayoutAndEveryPressCallsBackOnce)
    {
        Q2150_AboutComponent about;
        // The picture must be 281 x 414 for the layout arithmetic below.
        ASSERT_EQ (about.picture.getWidth(), 281);
        ASSERT_EQ (about.picture.getHeight(), 414);
        EXPECT_EQ (about.versionLabel.getText(), "Version 2.0.9");

        about.setSize (1282, 702);
        about.setVisible (true);
        // top = 351 - 207 = 144, so the version line is expected at y = 144 + 258 = 402, full
        // width and 24 high.
        const int top = 702 / 2 - 414 / 2;
        EXPECT_EQ (about.versionLabel.getBounds(), juce::Rectangle<int> (0, top + 258, 1282, 24));

        // The editor below is dimmed, the picture drawn at the centre.
        juce::Image image (juce::Image::ARGB, 1282, 702, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::white);
            // The overlay paints over white; at a corner this gives three-quarter red, equal red
            // and blue, fully opaque: a grey dimming.
            about.paintEntireComponent (g, false);
        }
        const auto dimmed = image.getPixelAt (10, 10);
        EXPECT_NEAR (dimmed.getRed(), 255 * 3 / 4, 1);
        EXPECT_EQ (dimmed.getRed(), dimmed.getBlue());
        EXPECT_TRUE (dimmed.isOpaque());
        // left = 641 - 140 = 501, so picture pixel (140, 20) lands at (641, 164).
        const int left = 1282 / 2 - 281 / 2;
        ASSERT_TRUE (about.picture.getPixelAt (140, 20).isOpaque());
        EXPECT_EQ (image.getPixelAt (left + 140, top + 20), about.picture.getPixelAt (140, 20));
        // Column 500, just left of the picture, matches the dimmed corner: nothing but the dimming
        // there.
        EXPECT_EQ (image.getPixelAt (left - 1, top + 20), image.getPixelAt (10, 10)) << "left of the picture";

        // Presses on the picture and on the version line are the overlay's own.
        int clicks = 0;
        about.onClick = [&] { ++clicks; };
        // A corner, a point in the picture at (641, 244) and one on the version line at (641, 414)
        // all hit the overlay itself, not a child, so every press reaches its mouseDown.
        for (const auto where : { juce::Point<int> (10, 10), juce::Point<int> (641, top + 100), juce::Point<int> (641, top + 270) })
            EXPECT_EQ (about.getComponentAt (where), &about) << where.toString();

        // (641, 360) lies inside the picture; a direct mouseDown there calls onClick exactly once.
        about.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 641.0f, 360.0f }, {}, 0.0f, 0.0f,
                                           0.0f, 0.0f, 0.0f, &about, &about, juce::Time::getCurrentTime(), { 641.0f, 360.0f },
                                           juce::Time::getCurrentTime(), 1, false));
        EXPECT_EQ (clicks, 1);
    }
}
