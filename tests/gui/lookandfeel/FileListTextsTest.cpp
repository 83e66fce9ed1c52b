/*
 * Checks the file list's size and time texts in two languages. Each test installs a resource
 * factory for one language code and holds the resource object for its whole length. describeSize
 * and describeTime are then compared with the framework's own English output or with fixed
 * Japanese strings.
 */
#include "gui/lookandfeel/FileListTexts.h"

#include "core/resources/CVWBResource.h"

#include <gtest/gtest.h>

namespace
{
    /** The resource table of one language, for as long as it lives. */
    struct Language
    {
        explicit Language (const char* code)
        {
            // The factory must be set before acquire so that the acquired object is built for this
            // language. The destructor releases first and clears the factory after, so later tests
            // get the default again.
            CVWBResource::setFactoryForTesting ([languageCode = juce::String (code)] { return new CVWBResource (languageCode); });
            CVWBResource::acquire();
        }

        ~Language()
        {
            CVWBResource::release();
            CVWBResource::setFactoryForTesting (nullptr);
        }
    };

    const juce::int64 kilo = 1024, mega = kilo * kilo, giga = mega * kilo;

    /** 16 December 2026, 10:30 local time. */
    const juce::Time sixteenthOfDecember (2026, 11, 16, 10, 30, 0, 0, true);
}

TEST (FileListTexts, InEnglishTheFrameworksOwnTexts)
{
    const Language english ("en");

    // Sizes either side of each unit step (1023 against 1024, and so on) expose any rounding or
    // unit choice that differs from the framework's own.
    for (const auto bytes : { (juce::int64) 0, (juce::int64) 1, (juce::int64) 2, kilo - 1, kilo, (juce::int64) 1126, mega - 1, mega, giga - 1, giga, 5 * giga })
        EXPECT_EQ (file_list_texts::describeSize (bytes), juce::File::descriptionOfSizeInBytes (bytes)) << bytes;

    EXPECT_EQ (file_list_texts::describeSize (1126), "1.1 KB");
    EXPECT_EQ (file_list_texts::describeTime (sixteenthOfDecember), "16 Dec '26 10:30");
}

TEST (FileListTexts, InJapaneseBytesAndTheDateAreWrittenTheJapaneseWay)
{
    const Language japanese ("ja");

    struct Case
    {
        juce::int64 bytes;
        const char* text;
    };
    // Below 1024 the Japanese text keeps the exact byte count with its own unit word. From 1024 on
    // it uses the same one-decimal unit form as English, for example 1126 bytes gives 1.1 KB.
    const Case cases[] = {
        { 0, "0 バイト" },
        { 1, "1 バイト" },
        { 1023, "1023 バイト" },
        { 1126, "1.1 KB" },
        { 3 * mega, "3.0 MB" },
        { 5 * giga, "5.0 GB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (file_list_texts::describeSize (c.bytes), juce::String::fromUTF8 (c.text)) << c.bytes;

    EXPECT_EQ (file_list_texts::describeTime (sixteenthOfDecember), "2026/12/16 10:30");
}
