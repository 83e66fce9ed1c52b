#include "models/q2040/Q2040SceneData.h"

namespace
{
    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2040.sceneSize>;

    constexpr SceneImage makeDefaultImage()
    {
        // The device leaves every byte it does not use erased (0xFF); a new
        // document looks the same, so a fresh file matches what the device
        // sends.
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff;

        image[0] = 0; // MIDI channel 1
        image[8] = 64; // transpose 0
        image[9] = 3; // velocity curve "Curve 4"
        image[10] = 100; // constant velocity
        image[16] = 1; // wheel enabled
        image[17] = 1; // sends CC 1
        image[19] = 0; // bottom value
        image[20] = 127; // top value
        return image;
    }

    constexpr SceneImage factoryImage = makeDefaultImage();
}

const std::array<juce::uint8, (size_t) model_traits::q2040.sceneSize>& q2040::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2040SceneData::Q2040SceneData() : ImageSceneData (factoryImage) {}

Q2040SceneSet::Q2040SceneSet() : StandardSceneSet (model_traits::q2040, factoryImage) {}
