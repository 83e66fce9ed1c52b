#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    /** The ISO 639 language of the user's locale ("ja", "en", "de", ...).

        Read from LC_ALL, LC_MESSAGES and LANG, the first one that is set and
        not empty; the code is what comes before the first '_', '.' or '@', in
        lower case.
        "C", "POSIX" and an empty value mean English. No locale needs to be
        installed for this.

        Every place that chooses between the Japanese and the English texts
        asks this one function: Japanese when it answers "ja", English
        otherwise. Safe to call from any thread.
    */
    juce::String getUserLanguageCode();

    /** The rule behind getUserLanguageCode, on given variable values (null or
        empty meaning unset), so it can be checked without touching the
        process environment. */
    juce::String languageCodeFromLocaleVariables (const char* lcAll,
                                                  const char* lcMessages,
                                                  const char* lang);

    /** True when the user's language is Japanese. */
    bool isJapaneseUserLanguage();
}
