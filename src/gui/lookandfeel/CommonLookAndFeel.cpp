#include "gui/lookandfeel/CommonLookAndFeel.h"

#include "core/resources/ResourceIndex.h"
#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/FileListTexts.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/lookandfeel/TextButtonText.h"
#include "gui/widgets/PastedText.h"
#include "platform/UserLanguage.h"

using juce::Colour;
using juce::Graphics;
using juce::Justification;

namespace
{
    const Colour accent { 0xffdce442 };
    const Colour controlBody { 0xff404040 };
    const Colour darkBody { 0xff2d2d2d };
    const Colour buttonHover { 0xffacb334 };
    const Colour disabledButtonText { 0xff646464 };
    const Colour disabledLabelText { 0xff8e8e8e };

    constexpr float uiFontHeight = 16.0f;
    constexpr float labelFontHeight = 15.0f; ///< the pages' labels, and the framework's default label font

    // An alert window's message, kept on it as createAlertWindow made it.
    constexpr const char* alertMessageProperty = "plavionAlertMessage";

    // The framework's ids for the colours set below, as the theme's colour list
    // names them.
    static_assert (juce::TreeView::backgroundColourId == 0x1000500);
    static_assert (juce::TextButton::textColourOnId == 0x1000103);
    static_assert (juce::CaretComponent::caretColourId == 0x1000204);
    static_assert (juce::TextEditor::backgroundColourId == 0x1000200);
    static_assert (juce::TextEditor::textColourId == 0x1000201);
    static_assert (juce::TextEditor::highlightedTextColourId == 0x1000203);
    static_assert (juce::TextEditor::outlineColourId == 0x1000205);
    static_assert (juce::TextEditor::highlightColourId == 0x1000202);
    static_assert (juce::LassoComponent<int>::lassoFillColourId == 0x1000440);
    static_assert (juce::LassoComponent<int>::lassoOutlineColourId == 0x1000441);
    static_assert (juce::ListBox::backgroundColourId == 0x1002800);

    juce::Font uiFont()
    {
        return getLanguageTypeface().withHeight (uiFontHeight);
    }

    /** What a text editor's font was before it got one for the text typed
        into it, and the one it got. */
    struct OwnFont : juce::ReferenceCountedObject
    {
        OwnFont (juce::Font ownFont, juce::Font givenFont) : own (std::move (ownFont)), given (std::move (givenFont)) {}
        juce::Font own, given;
    };

    juce::Identifier ownFontProperty()
    {
        return "textEditorOwnFont";
    }

    /** Gives an editor whose face lacks some of the typed characters a face
        that has them, and its own font back once the text no longer needs
        another. */
    void fitFontToTypedText (juce::TextEditor& editor)
    {
        auto& properties = editor.getProperties();
        auto* kept = dynamic_cast<OwnFont*> (properties[ownFontProperty()].getObject());

        // A font the program set since is the editor's own from then on.
        if (kept != nullptr && editor.getFont() != kept->given)
        {
            properties.remove (ownFontProperty());
            kept = nullptr;
        }

        const auto own = kept != nullptr ? kept->own : editor.getFont();
        const auto wanted = getFontForText (own, editor.getText());
        if (wanted == editor.getFont())
            return;

        if (wanted == own)
            properties.remove (ownFontProperty());
        else if (kept != nullptr)
            kept->given = wanted;
        else
            properties.set (ownFontProperty(), new OwnFont (own, wanted));
        editor.applyFontToAllText (wanted);
    }

    juce::Image loadTabImage (const char* resourceName)
    {
        const auto entry = ResourceIndex::find (resourceName);
        if (! entry.exists() || entry.size <= 0)
            return {};
        return juce::ImageCache::getFromMemory (entry.data, entry.size);
    }
} // namespace

CommonLookAndFeel::CommonLookAndFeel()
    : frontTabLeft (loadTabImage ("tab_enabled_edge_left_png")),
      frontTabRight (loadTabImage ("tab_enabled_edge_right_png")),
      rearTabLeft (loadTabImage ("tab_disabled_edge_left_png")),
      rearTabRight (loadTabImage ("tab_disabled_edge_right_png"))
{
    const auto& table = *ColorTable::getInstance();
    setColour (juce::TreeView::backgroundColourId, table[ColorTable::darkBackground]);
    setColour (juce::TextButton::textColourOnId, table[ColorTable::text]);
    setColour (juce::CaretComponent::caretColourId, Colour (0xff000000));
    setColour (juce::TextEditor::backgroundColourId, Colour (0xffffffff));
    setColour (juce::TextEditor::textColourId, Colour (0xffffffff));
    setColour (juce::TextEditor::highlightedTextColourId, Colour (0xff000000));
    setColour (juce::TextEditor::outlineColourId, Colour (0x00000000));
    setColour (juce::TextEditor::highlightColourId, accent);
    setColour (juce::LassoComponent<int>::lassoFillColourId, Colour (0x66dddddd));
    setColour (juce::LassoComponent<int>::lassoOutlineColourId, Colour (0x99111111));
    setColour (juce::ListBox::backgroundColourId, darkBody);
}

CommonLookAndFeel::~CommonLookAndFeel() = default;

//==============================================================================
juce::Typeface::Ptr CommonLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The framework asks the default look-and-feel for every font it draws
    // with (its own window titles, tab bars, combo boxes and default label
    // fonts too), and on Linux it never falls back to another face for a
    // missing glyph. So the face follows the user's language, not the name:
    // for Japanese users every font is the Japanese face, which also has the
    // Latin letters; Roboto has no Japanese glyphs at all.
    const bool languageFace = platform::isJapaneseUserLanguage()
        || font.getTypefaceName() == EmbeddedTypefaces::japaneseFontName;
    auto typeface = languageFace ? EmbeddedTypefaces::getLanguageTypeface() : EmbeddedTypefaces::getRoboto();

    // Only when the program was built without its fonts.
    if (typeface == nullptr)
        return LookAndFeel_V4::getTypefaceForFont (font);
    return typeface;
}

//==============================================================================
void CommonLookAndFeel::drawScrollbar (Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                       bool, bool)
{
    const auto thumb = isScrollbarVertical
        ? juce::Rectangle<int> (x + 1, thumbStartPosition + 1,
                                juce::jmax (0, width - 2), juce::jmax (0, thumbSize - 2))
        : juce::Rectangle<int> (thumbStartPosition + 1, y + 1,
                                juce::jmax (0, thumbSize - 2), juce::jmax (0, height - 2));
    g.setColour (controlBody);
    g.fillRoundedRectangle (thumb.toFloat(), 4.0f);
}

//==============================================================================
void CommonLookAndFeel::drawButtonBackground (Graphics& g, juce::Button& button, const Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.setColour (shouldDrawButtonAsDown ? accent : shouldDrawButtonAsHighlighted ? buttonHover
                                                                                 : darkBody);
    g.fillRect (button.getLocalBounds());
}

void CommonLookAndFeel::drawButtonText (Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.isEnabled() ? juce::Colours::white : disabledButtonText);
    drawTextButtonText (g, button, uiFont());
}

void CommonLookAndFeel::drawToggleButton (Graphics& g, juce::ToggleButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto tickSize = uiFontHeight * 1.1f;
    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickSize) * 0.5f, tickSize, tickSize,
                 button.getToggleState(), button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (uiFont());
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickSize) + 10).withTrimmedRight (2),
                      Justification::centredLeft, 10);
}

//==============================================================================
void CommonLookAndFeel::fillTextEditorBackground (Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // What the user types may be in any language (a file's name in the file
    // dialogs): here, before the text is drawn, its characters choose the
    // face. A read-only editor shows the program's own texts.
    if (! editor.isReadOnly())
        fitFontToTypedText (editor);

    if (! editor.isEnabled())
        return;

    const bool focused = editor.hasKeyboardFocus (true);
    g.setColour (focused ? juce::Colours::white : controlBody);
    g.fillRect (0, 0, width, height);

    // Only when it changes: re-colouring repaints the editor.
    const auto textColour = focused ? juce::Colours::black : juce::Colours::white;
    if (editor.findColour (juce::TextEditor::textColourId) != textColour)
        editor.applyColourToAllText (textColour, true);
}

void CommonLookAndFeel::drawTextEditorOutline (Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (accent);
        g.drawRect (0, 0, width, height, 2);
        g.setOpacity (1.0f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId).withMultipliedAlpha (0.75f);
        drawBevel (g, 0, 0, width, height + 2, 4, shadow, shadow);
    }
    else
    {
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
        g.drawRect (0, 0, width, height);
        g.setOpacity (1.0f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);
        drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
    }
}

//==============================================================================
void CommonLookAndFeel::drawFileBrowserRow (Graphics& g, int width, int height, const juce::File& file,
                                            const juce::String& filename, juce::Image*,
                                            const juce::String& fileSizeDescription,
                                            const juce::String& fileTimeDescription, bool isDirectory,
                                            bool isItemSelected, int itemIndex, juce::DirectoryContentsDisplayComponent& display)
{
    if (isItemSelected)
        g.fillAll ((*ColorTable::getInstance())[ColorTable::highlight]);

    const auto font = getLanguageTypeface().withHeight ((float) height * 0.7f);
    g.setColour (juce::Colours::white);
    // The name is the user's, in any language: a face that has its letters.
    g.setFont (getFontForText (font, filename));

    if (width > 450 && ! isDirectory)
    {
        const int sizeX = juce::roundToInt ((float) width * 0.7f);
        const int dateX = juce::roundToInt ((float) width * 0.8f);

        g.drawFittedText (filename, 4, 0, sizeX - 4, height, Justification::centredLeft, 1);

        // The framework's two texts are English; the listing they were made
        // from gives them in the user's language. A row of a tree's inner
        // folder counts in a listing of its own, which this one is not.
        auto sizeText = fileSizeDescription;
        auto timeText = fileTimeDescription;
        juce::DirectoryContentsList::FileInfo info;
        if (display.directoryContentsList.getFileInfo (itemIndex, info) && info.filename == file.getFileName())
        {
            sizeText = file_list_texts::describeSize (info.fileSize);
            timeText = file_list_texts::describeTime (info.modificationTime);
        }

        g.setFont (font.withHeight ((float) height * 0.5f));
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.drawFittedText (sizeText, sizeX, 0, dateX - sizeX - 8, height, Justification::centredRight, 1);
        g.drawFittedText (timeText, dateX, 0, width - dateX - 8, height, Justification::centredRight, 1);
    }
    else
    {
        g.drawFittedText (filename, 4, 0, width - 4, height, Justification::centredLeft, 1);
    }
}

//==============================================================================
juce::AlertWindow* CommonLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                         const juce::String& button1, const juce::String& button2,
                                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                                         int numButtons, juce::Component* associatedComponent)
{
    // As the framework's own, but a button gets its first letter as a
    // shortcut only when a key types that letter. A letter no key types
    // ("は", "キ") has no key code: the framework looks up key code 0 in its
    // copy of the keyboard's state, whose first byte Xlib leaves as it found
    // it, and a button so "held" clicked itself (Cancel, in the Japanese
    // write warning answered with Return).
    const auto letterShortcut = [] (const juce::String& text) {
        const auto first = juce::CharacterFunctions::toLowerCase (text[0]);
        return first > ' ' && first < 0x7f ? juce::KeyPress ((int) first, 0, 0) : juce::KeyPress();
    };

    auto* alert = new juce::AlertWindow (title, message, iconType, associatedComponent);
    // The framework keeps no way to read it back; drawAlertBox needs it.
    alert->getProperties().set (alertMessageProperty, message);

    // A window with no buttons (a transfer's progress) is ended by the
    // program alone: no key and no request of the window manager may close
    // it while what it waits for goes on.
    if (numButtons <= 0)
    {
        alert->setEscapeKeyCancels (false);
        return alert;
    }

    if (numButtons == 1)
    {
        alert->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
        return alert;
    }

    const auto first = letterShortcut (button1);
    auto second = letterShortcut (button2);
    if (second == first)
        second = juce::KeyPress();

    if (numButtons == 2)
    {
        alert->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), first);
        alert->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), second);
    }
    else if (numButtons == 3)
    {
        alert->addButton (button1, 1, first);
        alert->addButton (button2, 2, second);
        alert->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    }
    return alert;
}

void CommonLookAndFeel::drawAlertBox (Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                      juce::TextLayout& textLayout)
{
    // The framework's box, but its icon is drawn inside the column the
    // framework leaves for it left of the text (the framework's own icon
    // starts outside the box and reaches into the text).
    constexpr int iconColumnWidth = 80, textTop = 30, iconMargin = 12;
    constexpr float cornerSize = 4.0f;

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    int iconSpaceUsed = 0;
    const int side = juce::jmin (iconColumnWidth - 2 * iconMargin,
                                 bounds.getHeight() - textTop - getAlertWindowButtonHeight() - iconMargin);
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon && side > 0)
    {
        const juce::Rectangle<float> area ((float) (bounds.getX() + iconMargin), (float) textTop, (float) side, (float) side);

        juce::Path icon;
        juce::juce_wchar character;
        Colour colour;
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            character = '!';
            icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
            icon = icon.createPathWithRoundedCorners (3.0f);
            colour = Colour (0x66ff2a00);
        }
        else
        {
            character = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (area);
            colour = Colour (0xff00b0b9).withAlpha (0.4f);
        }

        // The sign is cut out of the shape.
        juce::GlyphArrangement sign;
        sign.addFittedText (juce::Font (area.getHeight() * 0.9f, juce::Font::bold), juce::String::charToString (character),
                            area.getX(), area.getY(), area.getWidth(), area.getHeight(), Justification::centred, 1);
        sign.createPath (icon);
        icon.setUsingNonZeroWinding (false);

        g.setColour (colour);
        g.fillPath (icon);
        iconSpaceUsed = iconColumnWidth;
    }

    const juce::Rectangle<int> textArea (bounds.getX() + iconSpaceUsed, textTop, bounds.getWidth(), bounds.getHeight() - getAlertWindowButtonHeight() - 20);

    // A message may name a file, in any language: the framework laid it out
    // in the interface's font, which may lack its letters. It is laid out
    // again, as the framework does, in a face that has them.
    const auto titleFont = getAlertWindowTitleFont(), messageFont = getAlertWindowMessageFont();
    const auto titleFace = getFontForText (titleFont, alert.getName());
    const auto message = alert.getProperties()[alertMessageProperty].toString();
    const auto messageFace = getFontForText (messageFont, message);
    if (titleFace != titleFont || messageFace != messageFont)
    {
        juce::AttributedString text;
        text.append (alert.getName(), titleFace);
        if (message.isNotEmpty())
            text.append ("\n\n" + message, messageFace);
        text.setColour (alert.findColour (juce::AlertWindow::textColourId));
        text.setJustification (alert.getAlertType() == juce::MessageBoxIconType::NoIcon ? Justification::centredTop : Justification::topLeft);

        juce::TextLayout inFaces;
        inFaces.createLayoutWithBalancedLineLengths (text, juce::jmax (textLayout.getWidth(), (float) (textArea.getWidth() - iconSpaceUsed - 40)));
        inFaces.draw (g, textArea.toFloat());
        return;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textArea.toFloat());
}

juce::Font CommonLookAndFeel::getAlertWindowTitleFont() { return uiFont(); }
juce::Font CommonLookAndFeel::getAlertWindowMessageFont() { return uiFont(); }
juce::Font CommonLookAndFeel::getAlertWindowFont() { return uiFont(); }

//==============================================================================
void CommonLookAndFeel::drawPopupMenuBackground (Graphics& g, int, int)
{
    g.fillAll ((*ColorTable::getInstance())[ColorTable::menuBackground]);
}

juce::Font CommonLookAndFeel::getPopupMenuFont()
{
    return uiFont();
}

void CommonLookAndFeel::drawPopupMenuItem (Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const Colour* textColour)
{
    const auto& table = *ColorTable::getInstance();

    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto r = area.reduced (1);
    const auto colour = textColour != nullptr ? *textColour : table[ColorTable::text];

    if (isHighlighted && isActive)
    {
        g.setColour (table[ColorTable::highlight]);
        g.fillRect (r);
        g.setColour (juce::Colours::white);
    }
    else
    {
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    const auto font = getPopupMenuFont();
    g.setFont (font);

    constexpr int iconColumn = 16;
    const auto iconArea = r.removeFromLeft (iconColumn).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (iconColumn / 2);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        const auto arrowHeight = 0.6f * font.getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowHeight).getX();
        const auto centreY = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, centreY - arrowHeight * 0.5f);
        arrow.lineTo (x + arrowHeight * 0.6f, centreY);
        arrow.lineTo (x, centreY + arrowHeight * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    // An item may be the user's (a recent folder's path).
    g.setFont (getFontForText (font, text));
    g.drawFittedText (text, r, Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, Justification::centredRight, true);
    }
}

void CommonLookAndFeel::drawMenuBarBackground (Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    g.fillAll ((*ColorTable::getInstance())[ColorTable::menuBackground]);
}

void CommonLookAndFeel::drawMenuBarItem (Graphics& g, int width, int height, int itemIndex,
                                         const juce::String& itemText, bool, bool, bool,
                                         juce::MenuBarComponent& menuBar)
{
    g.fillAll ((*ColorTable::getInstance())[ColorTable::menuBackground]);
    g.setColour (juce::Colours::white);
    g.setFont (getMenuBarFont (menuBar, itemIndex, itemText));
    g.drawText (itemText, 0, 0, width, height, Justification::centred, true);
}

juce::Font CommonLookAndFeel::getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&)
{
    return uiFont();
}

//==============================================================================
void CommonLookAndFeel::drawComboBox (Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    // The enabled state is not looked at: a disabled combo box looks the same.
    g.setColour (controlBody);
    g.fillRect (0, 0, width - 11, height);

    g.setColour (box.isPopupActive() ? (*ColorTable::getInstance())[ColorTable::currentScene] : controlBody);
    g.fillRect (width - 10, 0, 10, height);

    const auto w = (float) width;
    const auto c = (float) (height / 2);
    juce::Path chevrons;
    chevrons.startNewSubPath (w - 8.0f, c - 2.0f);
    chevrons.lineTo (w - 5.0f, c - 6.0f);
    chevrons.lineTo (w - 2.0f, c - 2.0f);
    chevrons.startNewSubPath (w - 8.0f, c + 2.0f);
    chevrons.lineTo (w - 5.0f, c + 6.0f);
    chevrons.lineTo (w - 2.0f, c + 2.0f);
    g.setColour (darkBody);
    g.strokePath (chevrons, juce::PathStrokeType (1.0f));
}

void CommonLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text may use the whole body left of the strip. (The framework's
    // place for it stops 30 pixels short of the right edge, room for a wider
    // arrow than this strip.)
    label.setBounds (1, 1, juce::jmax (0, box.getWidth() - 13), juce::jmax (0, box.getHeight() - 2));
    label.setFont (getComboBoxFont (box));
}

void CommonLookAndFeel::drawLabelText (Graphics& g, juce::Label& label, Colour textColour)
{
    // A label may show what the user gave (a folder's path in a folder box):
    // the text's characters may ask for another face than the label's.
    auto font = getFontForText (label.getFont(), label.getText());
    const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const int maximumLines = juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));

    if (maximumLines == 1 && font.getHeight() > labelFontHeight)
    {
        const auto leastScale = label.getMinimumHorizontalScale() > 0.0f ? label.getMinimumHorizontalScale()
                                                                         : juce::Font::getDefaultMinimumHorizontalScaleFactor();
        if (font.getStringWidthFloat (label.getText().trim()) * leastScale > (float) textArea.getWidth())
            font = font.withHeight (labelFontHeight);
    }

    g.setColour (textColour);
    g.setFont (font);
    g.drawFittedText (label.getText(), textArea, label.getJustificationType(), maximumLines, label.getMinimumHorizontalScale());
}

void CommonLookAndFeel::drawLabel (Graphics& g, juce::Label& label)
{
    // The framework's alert windows lay an invisible copy of their message over
    // the box for screen readers, made invisible by a transparent text colour;
    // painting it white would print the message twice.
    if (label.isColourSpecified (juce::Label::textColourId)
        && label.findColour (juce::Label::textColourId).isTransparent())
        return;

    if (! label.isBeingEdited())
        drawLabelText (g, label, label.isEnabled() ? juce::Colours::white : disabledLabelText);
}

//==============================================================================
juce::Button* CommonLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    auto* button = new juce::TextButton (isIncrement ? "+" : "-");
    button->setBounds (0, 0, 17, 17);
    button->setWantsKeyboardFocus (false);
    button->setLookAndFeel (&IncDecSliderLookAndFeel::getSharedInstance());
    return button;
}

juce::Label* CommonLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setLookAndFeel (&IncDecSliderLookAndFeel::getSharedInstance());
    // A value may be pasted into the box from another program.
    pasted_text::readAsOutsideText (*label);
    return label;
}

juce::Slider::SliderLayout CommonLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto layout = LookAndFeel_V4::getSliderLayout (slider);
    if (slider.getSliderStyle() == juce::Slider::IncDecButtons)
    {
        layout.textBoxBounds.setY (0);
        layout.textBoxBounds.setHeight (slider.getHeight());
        layout.textBoxBounds.setWidth (slider.getTextBoxWidth() + 1);
    }
    return layout;
}

//==============================================================================
int CommonLookAndFeel::getTabButtonOverlap (int)
{
    return 26;
}

void CommonLookAndFeel::drawTabButton (juce::TabBarButton& button, Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto& table = *ColorTable::getInstance();
    const bool front = button.isFrontTab();
    const auto& left = front ? frontTabLeft : rearTabLeft;
    const auto& right = front ? frontTabRight : rearTabRight;
    const int w = button.getWidth(), h = button.getHeight();
    const int leftWidth = left.getWidth(), rightWidth = right.getWidth();

    g.setColour (table[front ? ColorTable::editorArea : ColorTable::rearTab]);
    g.fillRect (leftWidth - 6, 0, w - leftWidth - rightWidth + 12, h);
    g.drawImageAt (left, -6, 0);
    g.drawImageAt (right, w - leftWidth + 6, 0);

    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

void CommonLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, Graphics&, int, int)
{
}

//==============================================================================
void CommonLookAndFeel::drawGroupComponentOutline (Graphics& g, int width, int height, const juce::String& text,
                                                   const Justification& position, juce::GroupComponent& group)
{
    const auto font = uiFont();
    const float textH = uiFontHeight;
    const float indent = 3.0f;
    const float textEdgeGap = 4.0f;

    const auto x = indent;
    const auto y = font.getAscent() - 3.0f;
    const auto w = juce::jmax (0.0f, (float) width - x * 2.0f);
    const auto h = juce::jmax (0.0f, (float) height - y - indent);
    const auto cs = juce::jmin (5.0f, w * 0.5f, h * 0.5f);
    const auto cs2 = 2.0f * cs;

    const auto textW = text.isEmpty() ? 0.0f
                                      : juce::jlimit (0.0f, juce::jmax (0.0f, w - cs2 - textEdgeGap * 2.0f),
                                                      font.getStringWidthFloat (text) + textEdgeGap * 2.0f);
    auto textX = cs + textEdgeGap;
    if (position.testFlags (Justification::horizontallyCentred))
        textX = cs + (w - cs2 - textW) * 0.5f;
    else if (position.testFlags (Justification::right))
        textX = w - cs - textW - textEdgeGap;

    constexpr auto pi = juce::MathConstants<float>::pi;
    juce::Path p;
    p.startNewSubPath (x + textX + textW, y);
    p.lineTo (x + w - cs, y);
    p.addArc (x + w - cs2, y, cs2, cs2, 0.0f, pi * 0.5f);
    p.lineTo (x + w, y + h - cs);
    p.addArc (x + w - cs2, y + h - cs2, cs2, cs2, pi * 0.5f, pi);
    p.lineTo (x + cs, y + h);
    p.addArc (x, y + h - cs2, cs2, cs2, pi, pi * 1.5f);
    p.lineTo (x, y + cs);
    p.addArc (x, y, cs2, cs2, pi * 1.5f, pi * 2.0f);
    p.lineTo (x + textX, y);

    const auto alpha = group.isEnabled() ? 1.0f : 0.5f;
    g.setColour (group.findColour (juce::GroupComponent::outlineColourId).withMultipliedAlpha (alpha));
    g.strokePath (p, juce::PathStrokeType (2.0f));

    g.setColour (group.findColour (juce::GroupComponent::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    g.drawText (text, juce::roundToInt (x + textX), 0, juce::roundToInt (textW), juce::roundToInt (textH),
                Justification::centred, true);
}

//==============================================================================
IncDecSliderLookAndFeel* IncDecSliderLookAndFeel::sharedInstance = nullptr;

IncDecSliderLookAndFeel& IncDecSliderLookAndFeel::getSharedInstance()
{
    if (sharedInstance == nullptr)
        sharedInstance = new IncDecSliderLookAndFeel(); // owned by the framework's shut-down list
    return *sharedInstance;
}

IncDecSliderLookAndFeel::~IncDecSliderLookAndFeel()
{
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

void IncDecSliderLookAndFeel::drawButtonBackground (Graphics& g, juce::Button& button, const Colour&, bool,
                                                    bool shouldDrawButtonAsDown)
{
    g.setColour (shouldDrawButtonAsDown ? accent : controlBody);
    g.fillRect (0, 0, button.getWidth() - 1, button.getHeight());
}

void IncDecSliderLookAndFeel::drawButtonText (Graphics& g, juce::TextButton& button, bool,
                                              bool shouldDrawButtonAsDown)
{
    const auto colour = shouldDrawButtonAsDown ? controlBody : juce::Colours::white;
    g.setColour (colour.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (getDefaultTypeface());

    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int leftIndent = juce::jmin (16, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (16, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));

    if (button.getWidth() - leftIndent - rightIndent > 0)
        g.drawText (button.getButtonText(), button.getLocalBounds(), Justification::centred, true);
}

void IncDecSliderLookAndFeel::drawLabel (Graphics& g, juce::Label& label)
{
    g.fillAll (controlBody);
    if (! label.isBeingEdited())
        drawLabelText (g, label, label.isEnabled() ? juce::Colours::white : controlBody);
}
