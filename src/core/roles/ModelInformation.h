#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/**
    The static description of one supported model: registry id, display name,
    pictures, scene count, global data and its three file kinds.

    Extensions carry their dot and are empty where the model has no file of
    that kind. The registry creates one object per model and keeps it for the
    run; the objects hold no state, so any thread may ask them.
*/
class ModelInformation
{
public:
    virtual ~ModelInformation() = default;

    /** Registry id, 0 to 14. */
    virtual int getModelId() const = 0;

    /** Localised display name. */
    virtual juce::String getDeviceName() const = 0;

    /** The model's small picture; a null image in the base. */
    virtual juce::Image getSmallImage() const { return {}; }

    /** The model's list icon; a null image in the base. */
    virtual juce::Image getListIcon() const { return {}; }

    /** Scenes per scene set. */
    virtual int getNumScenes() const = 0;

    virtual bool hasGlobalData() const = 0;

    virtual juce::String getSceneDataExtension() const = 0;
    virtual juce::String getSceneDataDescription() const = 0;
    virtual juce::String getSceneSetExtension() const = 0;
    virtual juce::String getSceneSetDescription() const = 0;
    virtual juce::String getGlobalDataExtension() const = 0;
    virtual juce::String getGlobalDataDescription() const = 0;

protected:
    ModelInformation() = default;
};
