#include "models/q2130/Q2130SceneData.h"

#include "models/families/dunmar/DunmarScene.h"

namespace
{
    // The device leaves every byte it does not use erased.
    constexpr auto makeDefaultImage()
    {
        auto image = dunmar::erasedKeyboardScene();
        dunmar::putModWheel (image);
        image[41] = 64; // the pedal sends the damper's CC 64,
        image[45] = 0; // with its polarity found automatically
        dunmar::putWireless (image);
        return image;
    }

    constexpr auto factoryImage = makeDefaultImage();
    static_assert (factoryImage.size() == (size_t) model_traits::q2130.sceneSize);
}

const std::array<juce::uint8, (size_t) model_traits::q2130.sceneSize>& q2130::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2130SceneData::Q2130SceneData() : ImageSceneData (factoryImage) {}

Q2130SceneSet::Q2130SceneSet() : StandardSceneSet (model_traits::q2130, factoryImage) {}
