#include "models/q2040/Q2040SceneData.h"

#include "models/families/dunmar/DunmarScene.h"

namespace
{
    // The device leaves every byte it does not use erased (0xFF); a new
    // document looks the same, so a fresh file matches what the device
    // sends.
    constexpr auto makeDefaultImage()
    {
        auto image = dunmar::erasedKeyboardScene();
        dunmar::putModWheel (image);
        return image;
    }

    constexpr auto factoryImage = makeDefaultImage();
    static_assert (factoryImage.size() == (size_t) model_traits::q2040.sceneSize);
}

const std::array<juce::uint8, (size_t) model_traits::q2040.sceneSize>& q2040::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2040SceneData::Q2040SceneData() : ImageSceneData (factoryImage) {}

Q2040SceneSet::Q2040SceneSet() : StandardSceneSet (model_traits::q2040, factoryImage) {}
