/*
 * Sends undo and redo in a text field to the program's undo manager instead of the field's own
 * history. There are three ways in: keyPressed, the pop-up menu's Undo and Redo items (enabled
 * from that same manager), and the menu action. All three end in undoOrRedoDocument, which first
 * closes an open label editor and then calls the manager. forLabel builds such a field with a
 * label's font and colours.
 */
#include "gui/widgets/DocumentTextEditor.h"

#include "core/environment/CurrentEnvironment.h"
#include "gui/widgets/PastedText.h"

DocumentTextEditor::DocumentTextEditor (const juce::String& nameToUse)
    : juce::TextEditor (nameToUse)
{
    // The filter is installed in the constructor, so the field's single input-filter slot is taken
    // from the start; a later setInputFilter would replace it.
    pasted_text::readAsOutsideText (*this);
}

DocumentTextEditor* DocumentTextEditor::forLabel (juce::Label& label)
{
    // As the framework's label makes its editor.
    auto* editor = new DocumentTextEditor (label.getName());
    editor->applyFontToAllText (label.getLookAndFeel().getLabelFont (label));
    label.copyAllExplicitColoursTo (*editor);

    // Each label editing colour is copied to the matching editor colour only when the label or its
    // look-and-feel sets it. Otherwise the editor keeps its own default rather than the label's
    // fallback.
    const std::pair<int, int> editingColours[] {
        { juce::Label::textWhenEditingColourId, juce::TextEditor::textColourId },
        { juce::Label::backgroundWhenEditingColourId, juce::TextEditor::backgroundColourId },
        { juce::Label::outlineWhenEditingColourId, juce::TextEditor::focusedOutlineColourId },
    };
    for (const auto& [labelColour, editorColour] : editingColours)
        if (label.isColourSpecified (labelColour) || label.getLookAndFeel().isColourSpecified (labelColour))
            editor->setColour (editorColour, label.findColour (labelColour));

    return editor;
}

bool DocumentTextEditor::isUndoKey (const juce::KeyPress& key)
{
    // An exact match, so Ctrl+Z with an extra modifier such as Shift is not undo; Ctrl+Shift+Z is
    // one of the redo keys below.
    return key == juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0);
}

bool DocumentTextEditor::isRedoKey (const juce::KeyPress& key)
{
    return key == juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0)
        || key == juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
}

bool DocumentTextEditor::keyPressed (const juce::KeyPress& key)
{
    // A read-only field leaves even undo and redo keys to the base class. Otherwise these keys
    // never reach the field's own undo.
    if (isReadOnly() || ! (isUndoKey (key) || isRedoKey (key)))
        return juce::TextEditor::keyPressed (key);

    // For Ctrl+Shift+Z, isUndoKey is false and isRedoKey is true, so this redoes.
    undoOrRedoDocument (isRedoKey (key));
    return true;
}

void DocumentTextEditor::addPopupMenuItems (juce::PopupMenu& menu, const juce::MouseEvent* event)
{
    juce::TextEditor::addPopupMenuItems (menu, event);

    // Read once before the loop; with no undo manager, both Undo and Redo are disabled.
    const auto* document = getCurrentUndoManager();
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        auto& item = items.getItem();
        if (item.itemID == juce::StandardApplicationCommandIDs::undo)
            item.isEnabled = document != nullptr && document->canUndo();
        else if (item.itemID == juce::StandardApplicationCommandIDs::redo)
            item.isEnabled = document != nullptr && document->canRedo();
    }
}

void DocumentTextEditor::performPopupMenuAction (int menuItemId)
{
    if (menuItemId == juce::StandardApplicationCommandIDs::undo || menuItemId == juce::StandardApplicationCommandIDs::redo)
        undoOrRedoDocument (menuItemId == juce::StandardApplicationCommandIDs::redo);
    else
        juce::TextEditor::performPopupMenuAction (menuItemId);
}

void DocumentTextEditor::undoOrRedoDocument (bool redo)
{
    // A label keeps what was typed before the document moves (its owner
    // stores it as a step of its own); that deletes this editor, so nothing
    // of it is touched after.
    if (auto* label = dynamic_cast<juce::Label*> (getParentComponent()); label != nullptr && label->getCurrentTextEditor() == this)
        label->hideEditor (false);

    if (auto* document = getCurrentUndoManager())
    {
        if (redo)
            document->redo();
        else
            document->undo();
    }
}
