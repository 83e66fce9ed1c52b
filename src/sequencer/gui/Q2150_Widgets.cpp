/*
 * Widgets for the step sequencer's pages: page tabs, flat text buttons, a name label with an
 * "Unset" placeholder, an editable title line, a scrolling view of the global grid and an about
 * overlay. Embedded pictures are found by resource name and loaded through the framework's image
 * cache; tabs and the overlay load theirs once, at construction. The widgets keep only display
 * state and report user actions through callbacks (onRename, onClick) or change messages, which
 * the owning pages handle.
 */
#include "sequencer/gui/Q2150_Widgets.h"

#include "core/resources/ResourceIndex.h"
#include "core/util/CoreUtilities.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/widgets/DocumentTextEditor.h"
#include "sequencer/gui/Q2150_GlobalComponent.h"

namespace
{
    juce::Rectangle<int> insetBy3 (juce::Rectangle<int> area)
    {
        // Each side shrinks by 3 pixels, but never by more than half the size, so the result
        // cannot go negative: a width of 4 is reduced by 2 on each side, leaving 0.
        return area.reduced (juce::jmin (3, area.getWidth() / 2), juce::jmin (3, area.getHeight() / 2));
    }
}

juce::Image getQ2150Picture (const char* resourceName)
{
    const auto entry = ResourceIndex::find (resourceName);
    // An unknown name gives a null image, whose width and height are 0.
    return entry.exists() ? juce::ImageCache::getFromMemory (entry.data, entry.size) : juce::Image();
}

//==============================================================================
Q2150_TabButton::Q2150_TabButton (const juce::String& name)
    : juce::TextButton (name),
      leftEdge (getQ2150Picture ("q2150_tab_enabled_edge_left_png")),
      rightEdge (getQ2150Picture ("q2150_tab_enabled_edge_right_png"))
{
}

void Q2150_TabButton::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    repaint();
}

void Q2150_TabButton::paintButton (juce::Graphics& g, bool, bool)
{
    const int width = getWidth(), height = getHeight();

    if (selected)
    {
        g.drawImageAt (leftEdge, 0, 0);
        // The right edge picture sits flush with the button's right side, whatever its own width.
        g.drawImageAt (rightEdge, width - rightEdge.getWidth(), 0);
        g.setColour (juce::Colour (selectedColour));
        // The fill covers only the span between the two edge pictures: a 100-pixel tab with
        // 10-pixel edges gets an 80-pixel fill starting at x = 10.
        g.fillRect (leftEdge.getWidth(), 0, width - leftEdge.getWidth() - rightEdge.getWidth(), height);
    }
    else
    {
        g.fillAll (juce::Colour (stripColour));
    }

    constexpr float fontHeight = 16.0f;
    // Colours are swapped against the background: white text on the selected grey, and selected
    // grey text on the dark strip.
    g.setColour (juce::Colour (selected ? 0xffffffff : selectedColour));
    g.setFont (juce::Font (fontHeight, juce::Font::plain));

    // The framework's text-button placement.
    const int yIndent = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    const int cornerSize = juce::jmin (width, height) / 2;
    const int fontPart = juce::roundToInt (fontHeight * 0.6f);
    // For a height of 30 and a width of at least 30, the corner size is 15 and the font part is
    // 10. The left indent is then min (10, 2 + 7) = 9, or min (10, 2 + 3) = 5 when the tab is
    // connected on the left.
    const int leftIndent = juce::jmin (fontPart, 2 + cornerSize / (isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontPart, 2 + cornerSize / (isConnectedOnRight() ? 4 : 2));
    const int textWidth = width - leftIndent - rightIndent;

    // On a button narrower than both indents together, no text is drawn.
    if (textWidth > 0)
        g.drawFittedText (getButtonText(), leftIndent, yIndent, textWidth, height - yIndent * 2,
                          juce::Justification::centred, 2);
}

//==============================================================================
Q2150_SlotButton::Q2150_SlotButton (const juce::String& textToShow)
    : juce::Button (textToShow),
      text (textToShow)
{
}

int Q2150_SlotButton::getTextWidth() const
{
    return getDefaultTypeface().withHeight ((float) getHeight()).getStringWidth (text);
}

void Q2150_SlotButton::paint (juce::Graphics& g)
{
    // The selected colour is fixed. Otherwise the owner's textColour member is used, read at each
    // paint.
    g.setColour (selected ? juce::Colour (selectedTextColour) : textColour);
    g.setFont (g.getCurrentFont().withHeight (16.0f));
    // Text that does not fit is cut short with an ellipsis.
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
Q2150_TitleLabel::Q2150_TitleLabel()
    : juce::Label (juce::String(), juce::String())
{
}

void Q2150_TitleLabel::setText (const juce::String& newText, juce::NotificationType notification)
{
    // The flag changes only here, so a text the user commits in the editor leaves the placeholder
    // state as it was.
    textIsEmpty = newText.isEmpty();
    juce::Label::setText (newText, notification);
}

juce::TextEditor* Q2150_TitleLabel::createEditorComponent()
{
    return DocumentTextEditor::forLabel (*this);
}

void Q2150_TitleLabel::paint (juce::Graphics& g)
{
    if (! textIsEmpty)
    {
        juce::Label::paint (g);
        return;
    }

    // While the editor is open, the placeholder is not drawn, so it cannot show through behind the
    // edited text.
    if (isBeingEdited())
        return;

    g.setColour (juce::Colour (unsetColour));
    g.setFont (getFont());
    g.drawText ("Unset", insetBy3 (getLocalBounds()), juce::Justification::centredLeft, false);
}

//==============================================================================
Q2150_TitleWithRenameComponent::Q2150_TitleWithRenameComponent()
{
    captionLabel.setText (TRANS ("TITLE"), juce::dontSendNotification);
    captionLabel.setFont (juce::Font (30.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    captionLabel.setJustificationType (juce::Justification::centredLeft);
    captionLabel.setEditable (false, false, false);
    captionLabel.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    captionLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    captionLabel.setBounds (40, 32, 336, 40);
    addAndMakeVisible (captionLabel);

    nameLabel.setFont (getLanguageTypeface().withHeight (36.0f));
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    // The name is edited on a single or double click, and losing focus keeps the typed text rather
    // than discarding it.
    nameLabel.setEditable (true, true, false);
    nameLabel.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    nameLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    // The listener is removed in the destructor, before the member labels go.
    nameLabel.addListener (this);
    nameLabel.setBounds (244, 30, 335, 40);
    addAndMakeVisible (nameLabel);

    setSize (1000, 87);
}

Q2150_TitleWithRenameComponent::~Q2150_TitleWithRenameComponent()
{
    nameLabel.removeListener (this);
}

void Q2150_TitleWithRenameComponent::setCaption (const juce::String& caption)
{
    captionLabel.setText (caption, juce::dontSendNotification);
    repaint();
}

void Q2150_TitleWithRenameComponent::setName (const juce::String& name)
{
    // Without a notification this does not reach labelTextChanged, so setting the name from code
    // never calls onRename.
    nameLabel.setText (name, juce::dontSendNotification);
    repaint();
}

void Q2150_TitleWithRenameComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void Q2150_TitleWithRenameComponent::labelTextChanged (juce::Label* label)
{
    // Only edits of the name call back; onRename may be empty.
    if (label == &nameLabel && onRename)
        onRename();
}

//==============================================================================
Q2150_Viewport::Q2150_Viewport()
    : juce::Viewport (juce::String())
{
}

void Q2150_Viewport::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The grid never scrolls sideways, so its x is the event's.
    if (auto* grid = dynamic_cast<Q2150_GlobalComponent*> (getViewedComponent()))
        if (grid->isOverComboBox ({ (int) event.position.x, getViewPositionY() + (int) event.position.y }))
            return;

    juce::Viewport::mouseWheelMove (event, wheel);
}

void Q2150_Viewport::visibleAreaChanged (const juce::Rectangle<int>&)
{
    // Every visible-area change broadcasts a change message; the framework sends these
    // asynchronously and merges several into one.
    sendChangeMessage();
}

//==============================================================================
Q2150_AboutComponent::Q2150_AboutComponent()
    : picture (getQ2150Picture ("AboutScreen_png"))
{
    versionLabel.setText (getVersionString(), juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::centred);

    // A press on the version line is a press on the overlay.
    versionLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (versionLabel);
}

void Q2150_AboutComponent::mouseDown (const juce::MouseEvent&)
{
    // Without an onClick, a press on the overlay does nothing.
    if (onClick)
        onClick();
}

void Q2150_AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimColour));
    g.drawImageAt (picture, getWidth() / 2 - picture.getWidth() / 2, getHeight() / 2 - picture.getHeight() / 2);
}

void Q2150_AboutComponent::resized()
{
    // This uses the same top as paint, so the version line stays 258 pixels below the picture's
    // top edge. For a height of 600 and a 400-pixel picture, the top is 100 and the label sits at
    // y = 358.
    const int top = getHeight() / 2 - picture.getHeight() / 2;
    versionLabel.setBounds (0, top + 258, getWidth(), 24);
}
