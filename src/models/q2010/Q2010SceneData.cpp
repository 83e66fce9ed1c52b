/*
 * Builds the factory-default scene image at compile time. New scenes and scene sets receive it as
 * their starting contents.
 */
#include "models/q2010/Q2010SceneData.h"

namespace
{
    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2010.sceneSize>;

    // Fills one five-byte key block starting at base, using the key parameter ids as offsets. The
    // Mod key (base 16) and key k (base 24 + 8k) therefore share one layout; for example, key 2's
    // CC number lands at byte 41.
    constexpr void putKeyBlock (SceneImage& image, int base, juce::uint8 ccNumber)
    {
        image[(size_t) base + q2010::assignType] = 1; // control change
        image[(size_t) base + q2010::ccNumber] = ccNumber;
        image[(size_t) base + q2010::keyBehaviour] = 0; // momentary
        image[(size_t) base + q2010::offValue] = 0;
        image[(size_t) base + q2010::onValue] = 127;
    }

    constexpr SceneImage makeDefaultImage()
    {
        // The image is value-initialised, so every byte not set below stays zero: bytes 3-7,
        // 11-15, 21-23, and the three bytes after each key's block.
        SceneImage image {};

        image[0] = 0; // global MIDI channel 1
        image[1] = 0; // CC-mode MIDI channel 1
        image[2] = 2; // pitch-bend speed "3"
        image[8] = 64; // transpose 0
        image[9] = 1; // velocity curve "Normal"
        image[10] = 100; // constant velocity

        putKeyBlock (image, q2010::modKeyBase, 1);

        // Keys 0-17 send CC 14-31, the top seven keys 80-87 without 84.
        constexpr juce::uint8 topKeys[] { 80, 81, 82, 83, 85, 86, 87 };
        // For example, key 17 gets CC 14 + 17 = 31, key 18 gets topKeys[0] = 80, and key 24 gets
        // topKeys[6] = 87.
        for (int k = 0; k < q2010::numKeys; ++k)
            putKeyBlock (image, q2010::keyBase + k * q2010::keyStride,
                         k < 18 ? (juce::uint8) (14 + k) : topKeys[k - 18]);

        return image;
    }

    constexpr SceneImage factoryImage = makeDefaultImage();
}

const std::array<juce::uint8, (size_t) model_traits::q2010.sceneSize>& q2010::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2010SceneData::Q2010SceneData() : ImageSceneData (factoryImage) {}

Q2010SceneSet::Q2010SceneSet() : StandardSceneSet (model_traits::q2010, factoryImage) {}
