/*
 * Derives a lower-case language code from locale variable values, falling back to "en".
 * getUserLanguageCode passes in the process environment, and isJapaneseUserLanguage compares the
 * result with "ja".
 */
#include "platform/UserLanguage.h"

#include "platform/OutsideText.h"

#include <cstdlib>

namespace platform
{
    juce::String languageCodeFromLocaleVariables (const char* lcAll,
                                                  const char* lcMessages,
                                                  const char* lang)
    {
        const char* chosen = nullptr;

        // The order is the priority: a set LC_ALL hides the other two. An empty string counts as
        // unset, so LANG=ja_JP with LC_ALL="" still gives "ja".
        for (auto* value : { lcAll, lcMessages, lang })
        {
            if (value != nullptr && *value != 0)
            {
                chosen = value;
                break;
            }
        }

        if (chosen == nullptr)
            return "en";

        const auto locale = textFromOutsideString (chosen);
        const auto end = locale.indexOfAnyOf ("_.@");
        // Language codes are lower case; a stray "JA_JP" still means Japanese.
        const auto code = (end < 0 ? locale : locale.substring (0, end)).toLowerCase();

        // For example, "ja_JP.UTF-8" gives "ja". "C.UTF-8" gives "c", which becomes "en", and
        // "_US" gives an empty code, which is also "en".
        if (code.isEmpty() || code == "c" || code == "posix")
            return "en";

        return code;
    }

    juce::String getUserLanguageCode()
    {
        return languageCodeFromLocaleVariables (std::getenv ("LC_ALL"),
                                                std::getenv ("LC_MESSAGES"),
                                                std::getenv ("LANG"));
    }

    bool isJapaneseUserLanguage()
    {
        return getUserLanguageCode() == "ja";
    }
}
