#include "platform/clipboard/ClipboardStore.h"
#include "platform/clipboard/DisplayKeeper.h"
#include "support/MessageLoop.h"
#include "support/OutsideBytes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Text another program put on the clipboard as UTF-8 is bytes from outside:
// what a text box pastes of it is text, with a mark for each stretch that is
// not UTF-8. The framework took the bytes as they stand, and a text box then
// read an overlong "/" as a slash (a pasted "a" C0 AF "b" named a file in
// folder "a") and a Latin-1 letter as nothing. Needs an X display.
TEST (PastedText, AnotherProgramsUtf8TextIsPastedWithAMarkWhereItsBytesAreNotText)
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        GTEST_SKIP() << "no X display";

    // The other program: a connection of its own that owns the clipboard.
    const auto other = platform::createX11Clipboard();
    ASSERT_NE (other, nullptr);

    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (other->put (platform::ClipboardStore::plainTextTarget, juce::MemoryBlock (c.bytes.data(), c.bytes.size())));

        // The framework asks the owner and gives up after a fifth of a
        // second; asking again is harmless, and a busy machine may need it.
        juce::String pasted;
        test_support::pumpUntil ([&] {
            juce::TextEditor box;
            box.paste();
            pasted = box.getText();
            return pasted.isNotEmpty();
        });
        EXPECT_EQ (pasted, test_support::textOf (c.shown));
    }
}
