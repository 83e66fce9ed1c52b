#pragma once

#include <juce_core/juce_core.h>

#include <map>

class ModelInformation;

/**
    The file extensions the program opens, each with the model that owns it.
    Extensions carry their dot. Lookups ignore letter case, so a file renamed
    to capitals still opens with its model; every registered extension is in
    lower case, so no two clash.
*/
class SupportedFileFormats
{
public:
    /** Inserts a non-empty extension not yet present; the first model keeps it.
        The model is not owned. */
    void addExtension (const juce::String& extension, const ModelInformation* model);

    bool isSupported (const juce::String& extension) const;

    /** The owning model's id; -1 when no model has the extension. */
    int getModelId (const juce::String& extension) const;

    /** The owning model, or null. */
    const ModelInformation* getModel (const juce::String& extension) const;

    /** The extension is that model's extension of that kind. */
    bool isSceneDataFile (const juce::String& extension) const;
    bool isSceneSetFile (const juce::String& extension) const;
    bool isGlobalDataFile (const juce::String& extension) const;

    /** Number of known extensions. */
    int size() const noexcept { return (int) extensions.size(); }

private:
    struct IgnoringCase
    {
        bool operator() (const juce::String& a, const juce::String& b) const
        {
            return a.compareIgnoreCase (b) < 0;
        }
    };

    std::map<juce::String, const ModelInformation*, IgnoringCase> extensions;
};
