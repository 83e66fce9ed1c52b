#include "models/q2080/Q2080SceneData.h"

namespace
{
    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2080.sceneSize>;

    constexpr void putButton (SceneImage& image, size_t base, juce::uint8 ccNumber)
    {
        image[base + q2080::buttonAssign] = 1; // control change
        image[base + q2080::buttonCcNumber] = ccNumber;
        image[base + q2080::buttonBehaviour] = 0; // momentary
        image[base + q2080::offValue] = 0;
        image[base + q2080::onValue] = 127;
    }

    constexpr SceneImage makeDefaultImage()
    {
        // The device leaves every byte it does not use erased.
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff;

        image[0] = 0; // MIDI channel 1
        image[8] = 64; // transpose 0
        image[9] = 3; // "Curve 4"
        image[10] = 100; // constant velocity

        // The joystick's directions send CC 1 (up) and CC 2 (down) from 0 at
        // the centre to 127 at the end; bytes 18 and 26 are unused.
        image[16] = 1;
        image[17] = 1;
        image[19] = 0;
        image[20] = 127;
        image[24] = 1;
        image[25] = 2;
        image[27] = 0;
        image[28] = 127;

        putButton (image, 32, 67); // the joystick button: soft pedal
        putButton (image, 40, 64); // the sustain button: damper

        image[128] = 2; // 1/16
        image[129] = 0; // one octave
        image[130] = 1; // key sync on
        image[131] = (juce::uint8) q2080::swingCentre; // no swing
        image[132] = 0; // played by the joystick
        image[136] = 0; // MIDI clock "Auto"
        image[137] = 0xb0; // 120.0 BPM = 1200 tenths = 0x04B0, low byte first
        image[138] = 0x04;

        return image;
    }

    constexpr SceneImage factoryImage = makeDefaultImage();
}

const std::array<juce::uint8, (size_t) model_traits::q2080.sceneSize>& q2080::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2080SceneData::Q2080SceneData() : ImageSceneData (factoryImage) {}

Q2080SceneSet::Q2080SceneSet() : StandardSceneSet (model_traits::q2080, factoryImage) {}
