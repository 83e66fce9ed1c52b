#pragma once

// Stands in for the editor's resource header in the fuzz build, which has no
// graphics module: of it, the web-page settings need only the text lookup.
// The include path puts this folder before src/.

#include <juce_core/juce_core.h>

juce::String getLocalizedString (const juce::String& key);
