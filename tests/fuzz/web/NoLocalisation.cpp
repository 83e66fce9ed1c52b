// The fuzz build carries no localisation table; without one the editor's
// lookup answers with the key itself, and so does this stand-in.

#include "core/resources/CVWBResource.h"

juce::String getLocalizedString (const juce::String& key)
{
    return key;
}
