/*
 * Maps each file extension to the model that registered it, with a comparator that ignores letter
 * case. Every query goes through getModel, which turns an empty or unknown extension into null.
 * The three kind checks then compare the extension with that model's own extension of each kind.
 */
#include "core/registry/SupportedFileFormats.h"

#include "core/roles/ModelInformation.h"

void SupportedFileFormats::addExtension (const juce::String& extension, const ModelInformation* model)
{
    if (extension.isEmpty() || model == nullptr)
        return;

    // emplace leaves the map unchanged when an equal key exists, and ".ABC" counts as equal to
    // ".abc", so the first model to add an extension keeps it.
    extensions.emplace (extension, model); // keeps an entry already present
}

const ModelInformation* SupportedFileFormats::getModel (const juce::String& extension) const
{
    if (extension.isEmpty())
        return nullptr;

    const auto it = extensions.find (extension);
    return it != extensions.end() ? it->second : nullptr;
}

bool SupportedFileFormats::isSupported (const juce::String& extension) const
{
    return getModel (extension) != nullptr;
}

int SupportedFileFormats::getModelId (const juce::String& extension) const
{
    const auto* model = getModel (extension);
    return model != nullptr ? model->getModelId() : -1;
}

bool SupportedFileFormats::isSceneDataFile (const juce::String& extension) const
{
    const auto* model = getModel (extension);
    // A model answers only for its scene-data extension, so its scene-set extension gives false
    // here even though getModel finds the model.
    return model != nullptr && model->getSceneDataExtension().equalsIgnoreCase (extension);
}

bool SupportedFileFormats::isSceneSetFile (const juce::String& extension) const
{
    const auto* model = getModel (extension);
    return model != nullptr && model->getSceneSetExtension().equalsIgnoreCase (extension);
}

bool SupportedFileFormats::isGlobalDataFile (const juce::String& extension) const
{
    const auto* model = getModel (extension);
    return model != nullptr && model->getGlobalDataExtension().equalsIgnoreCase (extension);
}
