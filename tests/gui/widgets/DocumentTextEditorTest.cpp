// The pop-up menu of a field whose text belongs to the document: its Undo and
// Redo are the document's, whatever the field itself could take back.

#include "gui/widgets/DocumentTextEditor.h"
#include "core/environment/CurrentEnvironment.h"

#include <gtest/gtest.h>

namespace
{
    /** One step of the document: a counter moved by one. */
    struct Count : juce::UndoableAction
    {
        explicit Count (int& counterToMove) : counter (counterToMove) {}
        bool perform() override { return ++counter > 0; }
        bool undo() override { return --counter >= 0; }
        int& counter;
    };

    struct PopupItems
    {
        bool undo = false, redo = false;
    };

    PopupItems enabledItems (DocumentTextEditor& field)
    {
        juce::PopupMenu menu;
        field.addPopupMenuItems (menu, nullptr);
        PopupItems items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            if (it.getItem().itemID == juce::StandardApplicationCommandIDs::undo)
                items.undo = it.getItem().isEnabled;
            if (it.getItem().itemID == juce::StandardApplicationCommandIDs::redo)
                items.redo = it.getItem().isEnabled;
        }
        return items;
    }

    struct DocumentTextEditorTest : ::testing::Test
    {
        DocumentTextEditorTest() { setCurrentUndoManager (&document); }
        ~DocumentTextEditorTest() override { setCurrentUndoManager (nullptr); }

        juce::UndoManager document;
        int steps = 0;
        DocumentTextEditor field { "Name" };
    };
}

TEST_F (DocumentTextEditorTest, ThePopupMenusUndoAndRedoAreTheDocuments)
{
    // The field has typing of its own to take back; the document has nothing.
    field.insertTextAtCaret ("typed");
    EXPECT_FALSE (enabledItems (field).undo);
    EXPECT_FALSE (enabledItems (field).redo);

    document.beginNewTransaction();
    document.perform (new Count (steps));
    document.beginNewTransaction();
    document.perform (new Count (steps));
    EXPECT_TRUE (enabledItems (field).undo);
    EXPECT_FALSE (enabledItems (field).redo);

    field.performPopupMenuAction (juce::StandardApplicationCommandIDs::undo);
    EXPECT_EQ (steps, 1);
    EXPECT_EQ (field.getText(), "typed") << "the field's own undo did not run";
    EXPECT_TRUE (enabledItems (field).redo);

    field.performPopupMenuAction (juce::StandardApplicationCommandIDs::redo);
    EXPECT_EQ (steps, 2);
    EXPECT_FALSE (enabledItems (field).redo);
}
