/*
 * Reads resources that ResourceIndex embeds under the name "<name>_<type>". At construction it
 * also builds a key-to-text map from the localisation table of the language code. The default
 * constructor takes the code from the platform, and the free functions reach the object through
 * peek.
 */
#include "core/resources/CVWBResource.h"

#include "core/resources/ResourceIndex.h"
#include "platform/UserLanguage.h"

namespace
{
    // ("LocalizableStrings", "xml") becomes "LocalizableStrings_xml".
    juce::String resourceName (const juce::String& name, const juce::String& type)
    {
        return name + "_" + type;
    }
}

CVWBResource::CVWBResource()
    : CVWBResource (platform::getUserLanguageCode())
{
}

CVWBResource::CVWBResource (const juce::String& code)
    : languageCode (code)
{
    // The Japanese table is the second file of that name in the index.
    table = LoadXml ("LocalizableStrings", languageCode == "ja" ? "xml2" : "xml");

    // The contains check keeps the first text when a tag name repeats. With no table, texts stays
    // empty and every GetString answers empty.
    if (table != nullptr)
        for (auto* entry : table->getChildIterator())
            if (! texts.contains (entry->getTagName()))
                texts.set (entry->getTagName(), entry->getStringAttribute ("Text"));
}

CVWBResource::~CVWBResource() = default;

juce::String CVWBResource::GetString (const juce::String& key) const
{
    // The HashMap gives a default, empty string for a key it lacks.
    return texts[key];
}

int CVWBResource::GetResource (const juce::String& name, const juce::String& type,
                               juce::MemoryBlock* destination, int& sizeOut) const
{
    const auto entry = ResourceIndex::find (resourceName (name, type));

    // -1 keeps a missing resource apart from an embedded empty file, which reports size 0.
    if (! entry.exists())
    {
        sizeOut = -1;
        return -1;
    }

    if (destination != nullptr)
        destination->replaceAll (entry.data, (size_t) entry.size);

    sizeOut = entry.size;
    return entry.size;
}

// The embedded bytes are already in memory and read-only, so they are decoded
// in place rather than copied into a buffer first.
std::unique_ptr<juce::XmlElement> CVWBResource::LoadXml (const juce::String& name, const juce::String& type) const
{
    const auto entry = ResourceIndex::find (resourceName (name, type));

    // An empty embedded file gives null as well, without an attempt to parse it.
    if (! entry.exists() || entry.size <= 0)
        return nullptr;

    return juce::XmlDocument::parse (juce::String::fromUTF8 (entry.data, entry.size));
}

juce::Image CVWBResource::LoadImage (const juce::String& name, const juce::String& type) const
{
    const auto entry = ResourceIndex::find (resourceName (name, type));

    if (! entry.exists() || entry.size <= 0)
        return {};

    return juce::ImageFileFormat::loadFrom (entry.data, (size_t) entry.size);
}

juce::String getLocalizedString (const juce::String& key)
{
    if (auto* resource = CVWBResource::peek())
        return resource->GetString (key);

    // Without the resource object the key comes back unchanged, whereas GetString answers empty
    // for a key the table lacks.
    return key;
}

juce::Font getLocalizedFont (const juce::String& key, float height, int styleFlags)
{
    // The localised text is the typeface name, so a missing key gives an empty name.
    return juce::Font (getLocalizedString (key), height, styleFlags);
}
