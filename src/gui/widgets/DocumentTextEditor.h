#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A text field whose text belongs to the document (a scene's name, the
    device's name): every change of it is a step of the program's undo
    manager, so its undo and redo are the document's. Ctrl+Z undoes the
    document's last step and Ctrl+Y or Ctrl+Shift+Z redoes one, as Edit >
    Undo and Edit > Redo do, and so do the Undo and Redo items of its pop-up
    menu, which follow what the document can undo and redo.

    The field's own undo never runs: it would take back a whole burst of
    typing at once and hand the text it brings back to the owner as one more
    change, a new step that drops the steps there were to redo.

    In a label's editor (forLabel) the text typed so far is kept first, as a
    click on the menu keeps it, and the undo or redo follows. What is pasted
    is read as outside text (PastedText.h). Message thread only.
*/
class DocumentTextEditor : public juce::TextEditor
{
public:
    explicit DocumentTextEditor (const juce::String& nameToUse = {});

    /** An editor for a label being edited, set up as the label's own would be
        (its font and colours); for a label's createEditorComponent. */
    static DocumentTextEditor* forLabel (juce::Label& label);

    static bool isUndoKey (const juce::KeyPress& key);
    static bool isRedoKey (const juce::KeyPress& key);

    bool keyPressed (const juce::KeyPress& key) override;
    void addPopupMenuItems (juce::PopupMenu& menu, const juce::MouseEvent* event) override;
    void performPopupMenuAction (int menuItemId) override;

private:
    void undoOrRedoDocument (bool redo);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DocumentTextEditor)
};
