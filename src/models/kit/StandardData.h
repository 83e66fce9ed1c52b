#pragma once

#include "core/data/DataCenter.h"
#include "core/registry/ModelTraits.h"

#include <span>

/** A model's factory images; the global image is empty for models without
    global data. The bytes must outlive every block made from them (models
    keep them in static arrays). */
struct ModelImages
{
    std::span<const juce::uint8> scene;
    std::span<const juce::uint8> global;
};

/** One scene holding a model's image, the factory image when new or
    initialised. A model's scene class names its image. */
class ImageSceneData : public DefaultImageData<SceneData>
{
public:
    explicit ImageSceneData (std::span<const juce::uint8> image)
        : DefaultImageData (image.data(), (int) image.size()) {}
};

/** The global data, likewise. */
class ImageGlobalData : public DefaultImageData<GlobalData>
{
public:
    explicit ImageGlobalData (std::span<const juce::uint8> image)
        : DefaultImageData (image.data(), (int) image.size()) {}
};

/** All scenes of a model: as many factory scenes as its traits give. */
class StandardSceneSet : public SceneSet
{
public:
    StandardSceneSet (const ModelTraits& traits, std::span<const juce::uint8> sceneImage);
};

/**
    A model's data centre made from its traits and factory images: the scene
    set of its scene count and, for a model with global data, the global
    block. New scenes and sets hold the factory images.
*/
class StandardDataCenter : public DataCenter
{
public:
    StandardDataCenter (const ModelTraits& traits, ModelImages images);

    std::unique_ptr<SceneData> createSceneData() const override;
    std::unique_ptr<SceneSet> createSceneSet() const override;

private:
    const ModelTraits& traits;
    ModelImages images;
};
