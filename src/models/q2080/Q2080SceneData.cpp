#include "models/q2080/Q2080SceneData.h"

#include "models/families/dunmar/DunmarScene.h"

namespace
{
    // The device leaves every byte it does not use erased.
    constexpr auto makeDefaultImage()
    {
        auto image = dunmar::erasedKeyboardScene();
        dunmar::putJoystickAndButtons (image);
        dunmar::putArpeggiator (image);
        return image;
    }

    constexpr auto factoryImage = makeDefaultImage();
    static_assert (factoryImage.size() == (size_t) model_traits::q2080.sceneSize);
}

const std::array<juce::uint8, (size_t) model_traits::q2080.sceneSize>& q2080::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2080SceneData::Q2080SceneData() : ImageSceneData (factoryImage) {}

Q2080SceneSet::Q2080SceneSet() : StandardSceneSet (model_traits::q2080, factoryImage) {}
