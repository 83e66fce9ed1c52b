#pragma once

#include "core/roles/ModelInformation.h"

/** Everything one model's description says, as constant text and numbers.
    Texts are keys of the localisation table or resource names, not the
    texts shown. Null stands for "none" (an empty extension or key). */
struct ModelDescription
{
    int modelId;
    const char* code; ///< "Q2010" ...; the name key is "DeviceName_<code>"
    const char* smallImageName;
    const char* listIconName;
    int numScenes;
    bool hasGlobalData;
    const char* sceneDataExtension;
    const char* sceneSetExtension;
    const char* globalDataExtension;
    const char* sceneDataDescriptionKey;
    const char* sceneSetDescriptionKey;
    const char* globalDataDescriptionKey;
};

/**
    A ModelInformation answered from a constant ModelDescription. Stateless
    apart from that constant, so every model's information class is just a
    subclass naming its description.
*/
class StaticModelInformation : public ModelInformation
{
public:
    explicit StaticModelInformation (const ModelDescription& descriptionToUse) noexcept
        : description (descriptionToUse) {}

    int getModelId() const override { return description.modelId; }

    /** The text of "DeviceName_<code>" in the user's language (the key itself
        while no localisation is loaded). */
    juce::String getDeviceName() const override;

    /** The embedded pictures of the model; null images while the resources are
        not loaded or where the model has no such picture. */
    juce::Image getSmallImage() const override;
    juce::Image getListIcon() const override;

    int getNumScenes() const override { return description.numScenes; }
    bool hasGlobalData() const override { return description.hasGlobalData; }

    juce::String getSceneDataExtension() const override { return text (description.sceneDataExtension); }
    juce::String getSceneSetExtension() const override { return text (description.sceneSetExtension); }
    juce::String getGlobalDataExtension() const override { return text (description.globalDataExtension); }

    /** Descriptions come straight from the localisation table: empty while
        no table is loaded. */
    juce::String getSceneDataDescription() const override { return localised (description.sceneDataDescriptionKey); }
    juce::String getSceneSetDescription() const override { return localised (description.sceneSetDescriptionKey); }
    juce::String getGlobalDataDescription() const override { return localised (description.globalDataDescriptionKey); }

    /** The keys and resource names behind the answers above. */
    juce::String getModelCode() const { return text (description.code); }
    juce::String getDeviceNameKey() const { return "DeviceName_" + getModelCode(); }
    juce::String getSmallImageName() const { return text (description.smallImageName); }
    juce::String getListIconName() const { return text (description.listIconName); }
    juce::String getSceneDataDescriptionKey() const { return text (description.sceneDataDescriptionKey); }
    juce::String getSceneSetDescriptionKey() const { return text (description.sceneSetDescriptionKey); }
    juce::String getGlobalDataDescriptionKey() const { return text (description.globalDataDescriptionKey); }

private:
    static juce::String text (const char* s) { return s != nullptr ? juce::String (s) : juce::String(); }
    static juce::String localised (const char* key);

    const ModelDescription& description;
};
