// The debug window's focus page. The keyboard focus is the display's: this
// runs on a display of its own, where no other test's window takes it away
// between a grab and its check.

#include "gui/debug/DebugPages.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    /** The focus page's text with its line ends as the editor keeps them. */
    juce::String textOf (DebugFocusComponent& page) { return page.getText().getText().replace ("\r\n", "\n"); }
}

TEST (DebugFocusPage, NamesTheFocusedComponentItsTargetAndTheModalOne)
{
    DebugFocusComponent page;
    EXPECT_EQ (page.getText().getName(), "FocusedComponents");
    EXPECT_TRUE (page.getText().isReadOnly());
    EXPECT_TRUE (page.getText().isMultiLine());
    EXPECT_FALSE (page.getText().isCaretVisible());
    EXPECT_FALSE (page.getText().isPopupMenuEnabled());

    struct Target : juce::Component, juce::ApplicationCommandTarget
    {
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>&) override {}
        void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
        bool perform (const InvocationInfo&) override { return false; }
    } target;
    target.setName ("CommandTarget");
    target.setSize (300, 200);

    juce::TextEditor typist ("Typist");
    typist.setBounds (10, 10, 200, 30);
    target.addAndMakeVisible (typist);
    target.addToDesktop (0);
    target.setVisible (true);

    typist.grabKeyboardFocus();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return typist.hasKeyboardFocus (false); }));
    page.refresh();
    EXPECT_EQ (textOf (page), "<Typist>\nFocused: CommandTarget\n") << "the nearest command target";

    // The same component still focused: the text stays, whatever happened to it.
    page.getText().setText ("kept");
    page.refresh();
    EXPECT_EQ (textOf (page), "kept");

    juce::Label plain ("Plain", "x");
    plain.setBounds (10, 50, 100, 20);
    plain.setWantsKeyboardFocus (true);
    target.addAndMakeVisible (plain);
    target.enterModalState (false);
    plain.grabKeyboardFocus();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return plain.hasKeyboardFocus (false); }));
    page.refresh();
    EXPECT_EQ (textOf (page), "<Plain>\nFocused: CommandTarget\nModal: CommandTarget\n");
    target.exitModalState (0);
    target.removeFromDesktop();
}
