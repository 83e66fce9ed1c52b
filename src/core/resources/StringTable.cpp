/*
 * Holds an XML document whose children are named lists of "Item_<n>" elements. Lookups descend
 * list then item and answer empty or 0 when any level is missing.
 */
#include "core/resources/StringTable.h"

#include "core/resources/CVWBResource.h"

StringTable::StringTable (const juce::String& resourceName)
{
    // Without the resource object, root stays null and the table is empty.
    if (auto* resource = CVWBResource::peek())
        root = resource->LoadXml (resourceName, "xml");
}

StringTable::StringTable (std::unique_ptr<juce::XmlElement> document)
    : root (std::move (document))
{
}

StringTable::~StringTable() = default;

juce::String StringTable::getText (const juce::String& list, int n) const
{
    if (root == nullptr)
        return {};

    if (auto* items = root->getChildByName (list))
        if (auto* item = items->getChildByName ("Item_" + juce::String (n)))
            return item->getStringAttribute ("Text");

    return {};
}

int StringTable::getNumItems (const juce::String& list) const
{
    if (root == nullptr)
        return 0;

    if (auto* items = root->getChildByName (list))
        return items->getNumChildElements();

    return 0;
}
