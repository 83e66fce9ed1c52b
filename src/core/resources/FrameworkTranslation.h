#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    The framework's translation table: the texts that go through juce::translate
    (edit-page labels, the write warning, the step-sequencer editor, the
    framework's own texts). A key without an entry translates to itself.
*/

/** Parses the embedded translation text of a language: "jaJP.txt" for "ja",
    "enUS.txt" for every other code. Keys are case-sensitive. Null only when
    the text is missing from the program. */
std::unique_ptr<juce::LocalisedStrings> createFrameworkTranslation (const juce::String& languageCode);

/** Installs the translation of the user's language as the framework's current
    one (Host calls it once at start-up, on the message thread). Returns false,
    leaving the texts untranslated, when the embedded text is missing. */
bool installFrameworkTranslation();
