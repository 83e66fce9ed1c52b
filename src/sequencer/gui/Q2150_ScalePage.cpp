/*
 * Builds the SCALE page: a rename title, twelve note components and a lower part with the TEMPLATE
 * preset menu and six scale rows. Nothing is cached: every value is read through the host's scale
 * editor, and the helpers below return 0 or write nothing while there is no host. Each edit opens
 * a new undo transaction before it writes: a typed value, a drag, a wheel step, a click toggle, a
 * preset or a rename. The page refreshes on every resize and whenever the host's current scale
 * changes, through a listener that checks the page still exists.
 */
#include "sequencer/gui/Q2150_ScalePage.h"

#include "gui/lookandfeel/FontLibrary.h"
#include "gui/lookandfeel/TextButtonText.h"
#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"

#include <optional>

namespace
{
    using plavion_editor::q2150::ApplicationHost;
    using plavion_editor::q2150::beginNewUndoTransaction;
    using plavion_editor::q2150::scale::Q2150_ScaleEditor;

    /** The host's scale editor; none while no editor runs. */
    Q2150_ScaleEditor* scaleEditor()
    {
        // peekInstance can return null; callers take the null result as "no data", reading 0 and
        // dropping writes.
        auto* host = ApplicationHost::peekInstance();
        return host != nullptr ? &host->scaleEditor : nullptr;
    }

    int currentValue (int note)
    {
        const auto* editor = scaleEditor();
        return editor != nullptr ? editor->getCurrentScaleValue (note) : 0;
    }

    void setCurrentValue (int note, int value)
    {
        if (auto* editor = scaleEditor())
            editor->setCurrentScaleValue (note, value);
    }

    bool isInRange (int value)
    {
        // Inclusive on both ends, so -50 and 49 are accepted and 50 is not.
        return value >= Q2150_ScaleComponent::minimumValue && value <= Q2150_ScaleComponent::maximumValue;
    }

    /** A typed value: an optional minus and the digits up to the first other
        character (none read: 0). Text with a character outside "-0123456789"
        gives nothing. Long digit runs stop growing once they are far out of
        range, so they cannot overflow. */
    std::optional<int> parseTypedValue (const juce::String& text)
    {
        // Minus signs pass this check anywhere, but parsing stops at the first non-digit after the
        // optional leading one: "1-2" gives 1, "--5" gives 0, and "12a" gives nothing.
        if (! text.containsOnly ("-0123456789"))
            return std::nullopt;

        auto p = text.getCharPointer();
        const bool negative = *p == '-';
        if (negative)
            ++p;

        int magnitude = 0;
        for (; juce::CharacterFunctions::isDigit (*p); ++p)
            magnitude = juce::jmin (1000, magnitude * 10 + (int) (*p - '0'));

        return negative ? -magnitude : magnitude;
    }

    // clang-format off
    constexpr const char* noteNames[Q2150_ScalePage::numNotes] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Left edges of C to B used by the constructor; resized later replaces them with evenly spaced
    // columns.
    constexpr int noteX[Q2150_ScalePage::numNotes] = { 8, 80, 160, 248, 336, 424, 504, 600, 688, 776, 864, 952 };
    // clang-format on

    constexpr int titleHeight = 87;
    // resized places the lower part at the page's bottom with this height.
    constexpr int bottomHeight = 407;
}

//==============================================================================
void ScaleBottomComponentLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                            bool, bool shouldDrawButtonAsDown)
{
    // The passed colour and the highlight flag are ignored; only the pressed state changes the
    // block's colour.
    g.setColour (juce::Colour (shouldDrawButtonAsDown ? buttonDownColour : buttonColour));
    g.fillRect (button.getLocalBounds());
}

void ScaleBottomComponentLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (juce::Colour (buttonTextColour));
    drawTextButtonText (g, button, getDefaultTypeface().withHeight (16.0f));
}

//==============================================================================
void ScaleLabelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (juce::Colour (backgroundColour));

    const auto font = getLabelFont (label);
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    g.setColour (juce::Colour (textColour));
    g.setFont (font);
    // Allows as many lines as whole font heights fit in the area, at least one; for example, a
    // 17-pixel area with an 8-pixel font allows 2.
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

//==============================================================================
void LabelLike::paint (juce::Graphics& g)
{
    constexpr float fontHeight = 30.0f;
    // A scale's name may come from the device or a file made elsewhere: a
    // face that has its letters.
    g.setFont (getFontForText (getDefaultTypeface().withHeight (fontHeight), text));
    // Current wins over everything else; a row that is not current is white when its scale has an
    // enabled note and grey otherwise.
    g.setColour (juce::Colour (current ? currentColour : (hasEnabledNotes ? enabledColour : emptyColour)));
    // fontHeight sets both the font and the line count: a 37-pixel row fits one line of 30.
    g.drawFittedText (text, getLocalBounds(), juce::Justification::left,
                      juce::jmax (1, (int) ((float) getHeight() / fontHeight)), 0.0f);
}

void LabelLike::setText (const juce::String& newText)
{
    text = newText;
    // The row paints its text itself: as its title, what reads the page
    // without its pixels (the test hook) reads it too.
    setTitle (newText);
    repaint();
}

void LabelLike::mouseDown (const juce::MouseEvent&)
{
    // -1 marks a row bound to no scale; the lower part's constructor gives its rows 0 to 5.
    if (scaleIndex == -1)
        return;

    // The page registers a listener on currentScale in its constructor, which is how a row press
    // reaches the page's refresh.
    if (auto* host = ApplicationHost::peekInstance())
        host->currentScale.set (scaleIndex);
}

//==============================================================================
Q2150_ScaleComponent::Q2150_ScaleComponent (int noteIndex, const juce::String& noteName)
    : note (noteIndex), name (noteName)
{
    valueLabel.setLookAndFeel (&labelLookAndFeel);
    // Edits start on a single or a double click, and losing focus discards the typed text instead
    // of committing it.
    valueLabel.setEditable (true, true, true);
    valueLabel.setText ("0", juce::dontSendNotification);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.onTextChange = [this] { valueEntered(); };
    addAndMakeVisible (valueLabel);
    // Replaces the "0" placeholder with the stored value, or with 0 while there is no editor.
    refreshValue();
}

Q2150_ScaleComponent::~Q2150_ScaleComponent()
{
    // Detaches the label from the member look-and-feel before the members are destroyed.
    valueLabel.setLookAndFeel (nullptr);
}

void Q2150_ScaleComponent::refreshValue()
{
    valueLabel.setText (juce::String (currentValue (note)), juce::dontSendNotification);
    repaint();
}

void Q2150_ScaleComponent::valueEntered()
{
    // Reads the editor's contents if it is still open, otherwise the committed text.
    const auto typed = parseTypedValue (valueLabel.getText (true));
    if (typed.has_value() && isInRange (*typed))
    {
        beginNewUndoTransaction();
        // The label is not rewritten here, so text such as "07" stays as typed until the next
        // refreshValue.
        setCurrentValue (note, *typed);
        return;
    }

    // Refused text, such as "50" or "x", is replaced by the stored value; dontSendNotification
    // keeps onTextChange from firing again.
    valueLabel.setText (juce::String (currentValue (note)), juce::dontSendNotification);
}

void Q2150_ScaleComponent::paint (juce::Graphics& g)
{
    const auto* editor = scaleEditor();
    const bool enabled = editor != nullptr && editor->isCurrentScaleStepEnabled (note);

    g.setFont (getDefaultTypeface().withHeight (60.0f));
    // The pressed colour shows only for a press that has not become a drag; during a drag the note
    // shows its enabled state.
    g.setColour (juce::Colour (pressed && ! dragging ? pressedColour : (enabled ? enabledColour : disabledColour)));
    g.drawText (name, getLocalBounds(), juce::Justification::centredTop, true);
}

void Q2150_ScaleComponent::resized()
{
    valueLabel.setBounds (getWidth() / 2 - 15, getHeight() - 17, 30, 17);
}

void Q2150_ScaleComponent::mouseDown (const juce::MouseEvent& event)
{
    // Each drag step is measured from this y, which mouseDrag moves along with the pointer.
    lastY = event.getMouseDownY();
    pressed = true;
    repaint();
}

void Q2150_ScaleComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! dragging)
    {
        // Movement that is only horizontal never starts a drag, so mouseUp still treats the press
        // as a click and toggles the note.
        if (event.getDistanceFromDragStartY() == 0)
            return;

        dragging = true;
        // Opened once per drag, so every value step of one drag undoes together.
        beginNewUndoTransaction();
    }

    const int y = event.getPosition().y;
    // Moving up raises the value: with 10 stored, lastY 40 and y 37, the value becomes 13. lastY
    // moves even when the step is dropped, so the next step counts from the pointer's new
    // position.
    const int value = currentValue (note) + lastY - y;
    lastY = y;

    // A step that would leave the range is dropped, not clamped.
    if (isInRange (value))
        setCurrentValue (note, value);
}

void Q2150_ScaleComponent::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    if (dragging)
    {
        dragging = false;
    }
    else
    {
        // A press with no vertical drag is a click: it toggles the note's step in its own
        // transaction.
        beginNewUndoTransaction();
        if (auto* editor = scaleEditor())
            editor->toggleCurrentScaleStep (note);
    }
    repaint();
}

void Q2150_ScaleComponent::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const int current = currentValue (note);
    // Wheel up lowers the value by one and wheel down raises it. At a limit the clamped value
    // equals the current one, for example 49 stays 49, so the method returns without opening a
    // transaction.
    const int value = juce::jlimit (minimumValue, maximumValue, wheel.deltaY > 0.0f ? current - 1 : current + 1);
    if (value == current)
        return;

    beginNewUndoTransaction();
    setCurrentValue (note, value);
}

//==============================================================================
Q2150_ScaleBottomComponent::Q2150_ScaleBottomComponent()
{
    templateButton.setButtonText ("TEMPLATE");
    templateButton.setBounds (34, 10, 200, 30);
    templateButton.setLookAndFeel (&lookAndFeel);
    templateButton.onClick = [this] { showPresetMenu(); };
    addAndMakeVisible (templateButton);

    for (int i = 0; i < numRows; ++i)
    {
        auto& row = rows[(size_t) i];
        row.scaleIndex = i;
        row.setName ("Scale " + juce::String (i + 1));
        row.setText (juce::String (i + 1));
        // Rows are 49 pixels apart, at y 67, 116 and so on up to 312.
        row.setBounds (44, 67 + 49 * i, 428, 37);
        addAndMakeVisible (row);
    }
}

Q2150_ScaleBottomComponent::~Q2150_ScaleBottomComponent()
{
    templateButton.setLookAndFeel (nullptr);
}

void Q2150_ScaleBottomComponent::refresh()
{
    const auto* host = ApplicationHost::peekInstance();
    const auto* scales = plavion_editor::q2150::data::getScales();

    for (int i = 0; i < numRows; ++i)
    {
        auto& row = rows[(size_t) i];
        row.current = host != nullptr && host->currentScale.get() == i;

        row.hasEnabledNotes = false;
        if (scales != nullptr)
            for (int note = 0; note < plavion_editor::q2150::ScaleRecord::numNotes; ++note)
                row.hasEnabledNotes = row.hasEnabledNotes || scales[i].isNoteEnabled (note);

        // The row's number comes first, then the editor's name for that scale; the row at index 2
        // reads "3 " followed by the name, or "3 " alone without a host.
        row.setText (juce::String (i + 1) + " " + (host != nullptr ? host->scaleEditor.getScaleName (i) : juce::String()));
    }
    repaint();
}

juce::PopupMenu Q2150_ScaleBottomComponent::makePresetMenu()
{
    juce::PopupMenu menu;
    for (int i = 0; i < plavion_editor::q2150::scale::numScalePresets; ++i)
        menu.addItem (i + 1, Q2150_ScaleEditor::getPresetName (i), true, false);
    return menu;
}

void Q2150_ScaleBottomComponent::applyPresetChoice (int result)
{
    // 0 means the menu was closed without a choice.
    if (result == 0)
        return;

    // One transaction, so one Undo takes the whole preset back.
    beginNewUndoTransaction();
    if (auto* editor = scaleEditor())
        editor->applyPresetToCurrentScale (result - 1);
}

void Q2150_ScaleBottomComponent::showPresetMenu()
{
    // The callback calls a static function, so it needs no pointer to the component.
    makePresetMenu().showMenuAsync (juce::PopupMenu::Options().withMousePosition(), [] (int result) {
        applyPresetChoice (result);
    });
}

void Q2150_ScaleBottomComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

//==============================================================================
Q2150_ScalePage::Q2150_ScalePage()
{
    title.setBounds (0, 10, 1240, 24);
    addAndMakeVisible (title);
    // Component::setName names the component itself; the title's own setName sets the shown name,
    // as below.
    title.Component::setName ("new component");

    for (int i = 0; i < numNotes; ++i)
    {
        // Each note keeps its 75 x 84 size; resized only moves its top-left corner.
        notes[(size_t) i] = std::make_unique<Q2150_ScaleComponent> (i, noteNames[i]);
        addAndMakeVisible (*notes[(size_t) i]);
        notes[(size_t) i]->setName (juce::String ("Note ") + noteNames[i]);
        notes[(size_t) i]->setBounds (noteX[i], 243, 75, 84);
    }

    addAndMakeVisible (bottom);
    bottom.setName ("new component");
    bottom.setBounds (0, 292, 1104, 406);

    title.setCaption ("USER SCALE:");
    // Clears the page's component name.
    setName (juce::String());
    title.onRename = [this] { renamed(); };

    if (auto* host = ApplicationHost::peekInstance())
        host->currentScale.addListener ([safe = juce::Component::SafePointer<Q2150_ScalePage> (this)] (int) {
            if (auto* page = safe.getComponent())
                page->refresh();
        });

    // Fills the page as refresh does, without counting a refresh.
    if (const auto* editor = scaleEditor())
        title.setName (editor->getCurrentScaleName());
    for (auto& note : notes)
        note->refreshValue();
    bottom.refresh();

    // setSize changes the size from zero and runs resized, which calls refresh, so refreshCount is
    // 1 once construction ends.
    setSize (600, 400);
}

Q2150_ScalePage::~Q2150_ScalePage() = default;

void Q2150_ScalePage::refresh()
{
    ++refreshCount;

    const auto* editor = scaleEditor();
    // Without an editor the shown name is cleared.
    title.setName (editor != nullptr ? editor->getCurrentScaleName() : juce::String());
    for (auto& note : notes)
        note->refreshValue();
    bottom.refresh();
}

void Q2150_ScalePage::renamed()
{
    // The text is read first; the refresh after the write shows the name as the editor stored it.
    const auto text = title.nameLabel.getText();
    beginNewUndoTransaction();
    if (auto* editor = scaleEditor())
        editor->renameCurrentScale (text);
    refresh();
}

void Q2150_ScalePage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void Q2150_ScalePage::resized()
{
    const int width = getWidth(), height = getHeight();

    title.setBounds (0, 10, width, titleHeight);

    // Placed from the bottom part's height before it is resized below, as
    // the notes always were.
    const int column = (width - 144) / 12;
    const int noteHeight = notes[0]->getHeight();
    const int top = title.getHeight();
    // At a height of 800 with a 407-pixel lower part: 87 + (800 - 407 - 87) / 2 - 42 = 198.
    const int y = top + (height - bottom.getHeight() - top) / 2 - noteHeight / 2;
    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = *notes[(size_t) i];
        note.setTopLeftPosition (72 + i * column + note.getWidth() / 2, y);
    }

    // Every resize counts as a refresh.
    refresh();

    // The lower part spans the full width, from height - 407 down to the bottom.
    bottom.setBounds (0, height - bottomHeight, width, bottomHeight);
}
