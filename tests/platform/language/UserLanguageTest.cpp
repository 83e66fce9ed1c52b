/*
 * Tests how platform::languageCodeFromLocaleVariables reduces LC_ALL, LC_MESSAGES and LANG to a
 * lower-case language code, and how getUserLanguageCode and isJapaneseUserLanguage read them from
 * the process environment. The table shows the rules: the first of the three that is set and not
 * empty decides, and the code is the part before any "_", "." or "@", lower-cased. C, POSIX and
 * their variants give "en", as does nothing set.
 */
#include "platform/UserLanguage.h"

#include "platform/language/EnvironmentGuard.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

namespace
{
    struct LocaleCase
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };

    // Each row gives LC_ALL, LC_MESSAGES, LANG and the code expected; null means unset.
    const LocaleCase localeCases[] = {
        { nullptr, nullptr, nullptr, "en" },
        { "", "", "", "en" },
        { nullptr, nullptr, "ja_JP.UTF-8", "ja" },
        { nullptr, nullptr, "ja_JP", "ja" },
        { nullptr, nullptr, "ja", "ja" },
        { nullptr, nullptr, "ja.UTF-8", "ja" },
        { nullptr, nullptr, "de_DE.UTF-8", "de" },
        { nullptr, nullptr, "C", "en" },
        { nullptr, nullptr, "C.UTF-8", "en" },
        { nullptr, nullptr, "POSIX", "en" },
        { nullptr, nullptr, "sr_RS@latin", "sr" },
        { nullptr, nullptr, "ca@valencia", "ca" },
        { nullptr, nullptr, "JA_JP.UTF-8", "ja" },
        // The first variable that is set and not empty decides.
        { "de_DE.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "de" },
        { "C", nullptr, "ja_JP.UTF-8", "en" },
        { "", "ja_JP.eucJP", "en_US.UTF-8", "ja" },
        { nullptr, "", "ja_JP.UTF-8", "ja" },
        { "", "", "fr_FR", "fr" },
    };
}

TEST (UserLanguage, CodeFromLocaleVariables)
{
    for (const auto& c : localeCases)
    {
        // The trace prints all three values, so a failing row can be found.
        SCOPED_TRACE (juce::String ("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)")
                      + " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "(unset)")
                      + " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ (platform::languageCodeFromLocaleVariables (c.lcAll, c.lcMessages, c.lang),
                   juce::String (c.expected));
    }
}

// A variable may hold any bytes: they read as outside text, so a locale
// that is no UTF-8 is some other language than Japanese, never a crash.
TEST (UserLanguage, LocalesOfBytesThatAreNoUtf8ReadAsOutsideText)
{
    for (const auto& c : test_support::outsideBytesCases())
    {
        // Only LANG is set to the raw bytes; the expected code is the case's shownToZero text,
        // lower-cased.
        const auto code = platform::languageCodeFromLocaleVariables (nullptr, nullptr, c.bytes.c_str());
        EXPECT_EQ (code, test_support::textOf (c.shownToZero).toLowerCase()) << c.what;
    }
    EXPECT_EQ (platform::languageCodeFromLocaleVariables (nullptr, nullptr, "ja\xe9_JP.UTF-8"), test_support::textOf (U"ja\ufffd"));
}

TEST (UserLanguage, ReadsTheProcessEnvironment)
{
    EnvironmentGuard env;

    // setLocale clears LC_ALL and LC_MESSAGES, so LANG alone decides here.
    env.setLocale ("ja_JP.UTF-8");
    EXPECT_EQ (platform::getUserLanguageCode(), "ja");
    EXPECT_TRUE (platform::isJapaneseUserLanguage());

    env.setLocale ("de_DE.UTF-8");
    EXPECT_EQ (platform::getUserLanguageCode(), "de");
    EXPECT_FALSE (platform::isJapaneseUserLanguage());

    env.setLocale ("C");
    EXPECT_EQ (platform::getUserLanguageCode(), "en");

    // LC_MESSAGES now outranks LANG=C.
    env.set ("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ (platform::getUserLanguageCode(), "ja");

    // LC_ALL outranks the LC_MESSAGES set just before.
    env.set ("LC_ALL", "en_GB.UTF-8");
    EXPECT_EQ (platform::getUserLanguageCode(), "en");
}
