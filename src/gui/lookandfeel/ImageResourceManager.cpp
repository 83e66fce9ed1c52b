/*
 * Looks up embedded PNG pictures by name through the resource object and keeps each valid one in a
 * map for later calls.
 */
#include "gui/lookandfeel/ImageResourceManager.h"

#include "core/resources/CVWBResource.h"

juce::Image ImageResourceManager::getImage (const juce::String& name)
{
    auto* resources = CVWBResource::peek();
    // Without the resource object nothing is returned, not even a picture that is already cached.
    if (resources == nullptr)
        return {};

    if (const auto found = images.find (name); found != images.end())
        return found->second;

    auto image = resources->LoadImage (name, "png");
    if (image.isValid())
        images.emplace (name, image);
    return image;
}
