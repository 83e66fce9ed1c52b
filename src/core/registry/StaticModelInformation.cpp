#include "core/registry/StaticModelInformation.h"

#include "core/resources/CVWBResource.h"

namespace
{
    // The registry sits below the GUI's image manager, so it loads the
    // embedded pictures itself and lets the framework's image cache keep
    // them while they are in use.
    juce::Image loadEmbeddedImage (const juce::String& name)
    {
        const auto* resources = CVWBResource::peek();
        if (name.isEmpty() || resources == nullptr)
            return {};

        const auto hash = ("ModelInformation/" + name).hashCode64();
        auto image = juce::ImageCache::getFromHashCode (hash);
        if (image.isNull())
        {
            image = resources->LoadImage (name, "png");
            if (image.isValid())
                juce::ImageCache::addImageToCache (image, hash);
        }

        return image;
    }
}

juce::String StaticModelInformation::getDeviceName() const
{
    return getLocalizedString (getDeviceNameKey());
}

juce::Image StaticModelInformation::getSmallImage() const
{
    return loadEmbeddedImage (getSmallImageName());
}

juce::Image StaticModelInformation::getListIcon() const
{
    return loadEmbeddedImage (getListIconName());
}

juce::String StaticModelInformation::localised (const char* key)
{
    const auto* resources = CVWBResource::peek();
    if (key == nullptr || *key == 0 || resources == nullptr)
        return {};

    return resources->GetString (key);
}
