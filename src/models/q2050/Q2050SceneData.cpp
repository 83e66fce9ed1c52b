#include "models/q2050/Q2050SceneData.h"

namespace
{
    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2050.sceneSize>;

    constexpr void putButtonBlock (SceneImage& image, int base, juce::uint8 ccNumber, juce::uint8 speed)
    {
        image[(size_t) base + q2050::assignType] = 1; // control change
        image[(size_t) base + q2050::ccNumber] = ccNumber;
        image[(size_t) base + q2050::buttonBehaviour] = 0; // momentary
        image[(size_t) base + q2050::offValue] = 0;
        image[(size_t) base + q2050::onValue] = 127;
        image[(size_t) base + q2050::switchSpeed] = speed;
    }

    constexpr SceneImage makeDefaultImage()
    {
        // Bytes the device does not use stay erased (0xFF).
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff;

        image[0] = 0; // key-mode MIDI channel 1
        image[2] = 2; // pitch-bend response "Normal"
        image[8] = 64; // transpose 0
        image[9] = 1; // velocity curve "Normal"
        image[10] = 127; // constant velocity

        putButtonBlock (image, q2050::modButtonBase, 1, 2); // modulation, "Normal"
        putButtonBlock (image, q2050::sustainButtonBase, 64, 0); // sustain pedal, "Immediate"
        return image;
    }

    constexpr SceneImage factoryImage = makeDefaultImage();
}

const std::array<juce::uint8, (size_t) model_traits::q2050.sceneSize>& q2050::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2050SceneData::Q2050SceneData() : ImageSceneData (factoryImage) {}

Q2050SceneSet::Q2050SceneSet() : StandardSceneSet (model_traits::q2050, factoryImage) {}
