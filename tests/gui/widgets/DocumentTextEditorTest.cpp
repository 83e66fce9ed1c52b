// The pop-up menu of a field whose text belongs to the document: its Undo and
// Redo are the document's, whatever the field itself could take back.

#include "gui/widgets/DocumentTextEditor.h"
#include "core/environment/CurrentEnvironment.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnWhole.h"
#include "support/OutsideBytes.h"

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

// A paste inserts at the caret what the framework read from the X selection:
// the owner's bytes as they stand, up to a zero byte (the selection's
// property read into a string). The tests insert that string themselves: the
// display's clipboard is shared by every test on the display. Bytes that are no UTF-8 show as a mark,
// drawn, and the letters around them stay; in a page's name field they are
// then refused as any letter beyond ASCII is.
TEST_F (DocumentTextEditorTest, PastedBytesThatAreNoUtf8ShowMarksAndKeepTheirLetters)
{
    ParameterLookAndFeel programLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&programLook);
    juce::Typeface::clearTypefaceCache();
    field.setBounds (0, 0, 300, 24);
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        field.clear();
        field.insertTextAtCaret (test_support::asTheFrameworkReadsTheSelection (c.bytes));
        EXPECT_EQ (field.getText(), test_support::textOf (c.shownToZero));
        drawn_faces::expectDrawnWhole (field, field.getText(), "the field");
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

TEST (SliderValueBox, PastedBytesThatAreNoUtf8ShowMarks)
{
    ParameterLookAndFeel programLook;
    juce::Slider slider;
    slider.setLookAndFeel (&programLook);
    slider.setRange (0, 127, 1);
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 80, 20);
    slider.setBounds (0, 0, 200, 20);
    juce::Label* box = nullptr;
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;
    ASSERT_NE (box, nullptr);

    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        box->showEditor();
        auto* editor = box->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->selectAll();
        editor->insertTextAtCaret (test_support::asTheFrameworkReadsTheSelection (c.bytes));
        EXPECT_EQ (editor->getText(), test_support::textOf (c.shownToZero));
        box->hideEditor (true);
    }
    slider.setLookAndFeel (nullptr);
}
