/*
 * Creates a model's data blocks from its traits and factory images. The scene set holds one
 * image-backed scene for each of the traits' scenes, and the global block exists only where the
 * traits report global data.
 */
#include "models/kit/StandardData.h"

StandardSceneSet::StandardSceneSet (const ModelTraits& traits, std::span<const juce::uint8> sceneImage)
{
    // The factory scene image has to be exactly the traits' scene size.
    jassert ((int) sceneImage.size() == traits.sceneSize);

    for (int i = 0; i < traits.numScenes; ++i)
        addScene (std::make_unique<ImageSceneData> (sceneImage));
}

StandardDataCenter::StandardDataCenter (const ModelTraits& traitsToUse, ModelImages imagesToUse)
    : traits (traitsToUse), images (imagesToUse)
{
    jassert ((int) images.global.size() == traits.globalSize);

    sceneSet = createSceneSet();
    // Without global data, the constructor does not create a global block.
    if (traits.hasGlobalData())
        globalData = std::make_unique<ImageGlobalData> (images.global);
}

std::unique_ptr<SceneData> StandardDataCenter::createSceneData() const
{
    return std::make_unique<ImageSceneData> (images.scene);
}

std::unique_ptr<SceneSet> StandardDataCenter::createSceneSet() const
{
    return std::make_unique<StandardSceneSet> (traits, images.scene);
}
