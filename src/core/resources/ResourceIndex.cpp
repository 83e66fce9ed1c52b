#include "core/resources/ResourceIndex.h"

#include <BinaryData.h>

namespace ResourceIndex
{
    namespace
    {
        // The generated lookup switches on a hash of the name alone, so an
        // unknown name that happens to share a hash would get another
        // resource's bytes. Matching the name against the list first makes a
        // lookup exact.
        const char* findListedName (const juce::String& name)
        {
            for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
                if (name == BinaryData::namedResourceList[i])
                    return BinaryData::namedResourceList[i];

            return nullptr;
        }
    }

    Entry find (const juce::String& name)
    {
        Entry entry;

        if (auto* listed = findListedName (name))
            entry.data = BinaryData::getNamedResource (listed, entry.size);

        if (entry.data == nullptr)
            entry.size = 0;

        return entry;
    }

    juce::String getOriginalFileName (const juce::String& name)
    {
        if (auto* listed = findListedName (name))
            if (auto* original = BinaryData::getNamedResourceOriginalFilename (listed))
                return juce::String::fromUTF8 (original);

        return {};
    }

    juce::StringArray getAllNames()
    {
        juce::StringArray names;

        for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
            names.add (BinaryData::namedResourceList[i]);

        return names;
    }
}
