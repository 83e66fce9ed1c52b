/*
 * Checks CVWBClipboard, which maps format names to numbers and holds one format's data at a time.
 * The fixture builds it on the in-process store from platform::createProcessClipboard, so the
 * tests do not touch the desktop clipboard. The last test default-constructs one with DISPLAY
 * unset and expects it to stay in the process too.
 */
#include "core/clipboard/CVWBClipboard.h"
#include "platform/clipboard/ClipboardStore.h"

#include <gtest/gtest.h>

namespace
{
    struct ClipboardTest : ::testing::Test
    {
        CVWBClipboard clipboard { platform::createProcessClipboard() };
    };

    // Two scene format names, used as given as clipboard format names.
    const juce::String scene2050 ("Brasko2  - SceneData");
    const juce::String scene2010 ("Brasko - SceneData");
}

TEST_F (ClipboardTest, FormatNumbersAreStablePerName)
{
    // The name TEXT maps to the predefined unicodeTextFormat number; other names get distinct,
    // non-zero numbers.
    EXPECT_EQ (clipboard.GetFormat ("TEXT"), CVWBClipboard::unicodeTextFormat);
    const auto a = clipboard.GetFormat (scene2050);
    const auto b = clipboard.GetFormat (scene2010);
    EXPECT_NE (a, 0u);
    EXPECT_NE (a, b);
    EXPECT_NE (a, CVWBClipboard::unicodeTextFormat);
    // Asking again for a name gives the same number as the first time.
    EXPECT_EQ (clipboard.GetFormat (scene2050), a);
    EXPECT_EQ (clipboard.GetFormat (scene2010), b);
}

TEST_F (ClipboardTest, PuttingDataReplacesWhateverWasThere)
{
    const juce::MemoryBlock scene ("\x01\x00\x02", 3);
    EXPECT_FALSE (clipboard.IsFormatAvailable (scene2050));

    // Before this the format is absent; after it, only the format just set is present.
    ASSERT_TRUE (clipboard.SetData (scene2050, scene));
    EXPECT_TRUE (clipboard.IsFormatAvailable (scene2050));
    EXPECT_FALSE (clipboard.IsFormatAvailable (scene2010));

    juce::MemoryBlock out;
    ASSERT_TRUE (clipboard.GetData (scene2050, out));
    EXPECT_EQ (out, scene);

    // A format that is not there: false, nothing read.
    out = juce::MemoryBlock ("left", 4);
    EXPECT_FALSE (clipboard.GetData (scene2010, out));
    // A failed read empties the output block instead of leaving its old four bytes.
    EXPECT_EQ (out.getSize(), 0u);

    ASSERT_TRUE (clipboard.SetData ("TEXT", juce::MemoryBlock ("text", 4)));
    // Setting TEXT drops the scene data, since the clipboard holds one format at a time.
    EXPECT_FALSE (clipboard.IsFormatAvailable (scene2050));
    EXPECT_TRUE (clipboard.IsFormatAvailable ("TEXT"));
}

TEST (ClipboardSingletonTest, WithoutADisplayTheClipboardStaysInTheProcess)
{
    // Saves DISPLAY so it can be put back afterwards; an unset variable is saved as empty and left
    // unset at the end.
    const juce::String saved (std::getenv ("DISPLAY") != nullptr ? std::getenv ("DISPLAY") : "");
    unsetenv ("DISPLAY");
    {
        // Scoped so the clipboard is destroyed before DISPLAY is restored.
        CVWBClipboard clipboard;
        EXPECT_FALSE (clipboard.IsSystemClipboard());
        ASSERT_TRUE (clipboard.SetData (scene2050, juce::MemoryBlock ("x", 1)));
        EXPECT_TRUE (clipboard.IsFormatAvailable (scene2050));
    }
    if (saved.isNotEmpty())
        setenv ("DISPLAY", saved.toRawUTF8(), 1);
}
