/*
 * Chooses the embedded translation text by language code, parses it into a LocalisedStrings, and
 * gives it to the framework.
 */
#include "core/resources/FrameworkTranslation.h"

#include "core/resources/ResourceIndex.h"
#include "platform/UserLanguage.h"

std::unique_ptr<juce::LocalisedStrings> createFrameworkTranslation (const juce::String& languageCode)
{
    // Every code except "ja" gets the English text.
    const auto entry = ResourceIndex::find (languageCode == "ja" ? "jaJP_txt" : "enUS_txt");

    if (! entry.exists() || entry.size <= 0)
        return nullptr;

    return std::make_unique<juce::LocalisedStrings> (juce::String::fromUTF8 (entry.data, entry.size), false);
}

bool installFrameworkTranslation()
{
    auto translation = createFrameworkTranslation (platform::getUserLanguageCode());

    if (translation == nullptr)
        return false;

    // The framework takes ownership of the table.
    juce::LocalisedStrings::setCurrentMappings (translation.release());
    return true;
}
