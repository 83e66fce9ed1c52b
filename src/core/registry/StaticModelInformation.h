#pragma once

#include "core/registry/ModelTraits.h"
#include "core/roles/ModelInformation.h"

/**
    A ModelInformation answered from a model's constant traits record.
    Stateless apart from that constant, so every model's information class is
    just a subclass naming its record.
*/
class StaticModelInformation : public ModelInformation
{
public:
    explicit StaticModelInformation (const ModelTraits& traitsToUse) noexcept
        : traits (traitsToUse) {}

    int getModelId() const override { return traits.modelId; }

    /** The text of "DeviceName_<code>" in the user's language (the key itself
        while no localisation is loaded). */
    juce::String getDeviceName() const override;

    /** The embedded pictures of the model; null images while the resources are
        not loaded or where the model has no such picture. */
    juce::Image getSmallImage() const override;
    juce::Image getListIcon() const override;

    int getNumScenes() const override { return traits.numScenes; }
    bool hasGlobalData() const override { return traits.hasGlobalData(); }

    juce::String getSceneDataExtension() const override { return text (traits.sceneData.extension); }
    juce::String getSceneSetExtension() const override { return text (traits.sceneSet.extension); }
    juce::String getGlobalDataExtension() const override { return text (traits.globalData.extension); }

    /** Descriptions come straight from the localisation table: empty while
        no table is loaded. */
    juce::String getSceneDataDescription() const override { return localised (traits.sceneData.descriptionKey); }
    juce::String getSceneSetDescription() const override { return localised (traits.sceneSet.descriptionKey); }
    juce::String getGlobalDataDescription() const override { return localised (traits.globalData.descriptionKey); }

    const ModelTraits& getTraits() const noexcept { return traits; }

    /** The keys and resource names behind the answers above. */
    juce::String getModelCode() const { return text (traits.code); }
    juce::String getDeviceNameKey() const { return "DeviceName_" + getModelCode(); }
    juce::String getSmallImageName() const { return text (traits.images.smallImage); }
    juce::String getListIconName() const { return text (traits.images.listIcon); }
    juce::String getSceneDataDescriptionKey() const { return text (traits.sceneData.descriptionKey); }
    juce::String getSceneSetDescriptionKey() const { return text (traits.sceneSet.descriptionKey); }
    juce::String getGlobalDataDescriptionKey() const { return text (traits.globalData.descriptionKey); }

private:
    static juce::String text (const char* s) { return s != nullptr ? juce::String (s) : juce::String(); }
    static juce::String localised (const char* key);

    const ModelTraits& traits;
};
