/*
 * Builds the Q2060's factory images at compile time and hands out references to them. The scene,
 * scene-set and global data classes start from these same arrays.
 */
#include "models/q2060/Q2060Data.h"

namespace
{
    using namespace q2060;

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2060.sceneSize>;
    using GlobalImage = std::array<juce::uint8, (size_t) model_traits::q2060.globalSize>;

    constexpr SceneImage makeDefaultScene()
    {
        SceneImage image {};

        // Every pad plays a note with the gate arpeggiator, momentary, on the
        // global channel; the upper row starts at C#2, the lower one at C2.
        for (int p = 0; p < numPads; ++p)
        {
            const auto base = (size_t) (p * padStride);
            // Read through the pad's bit fields, 0x48 is assign type 2 (note), gate arpeggiator 1,
            // behaviour 0 and touch-scale gate arpeggiator 0.
            image[base] = 0x48;
            // Pad 0 gets 37 and pad 7 gets 51; pad 8 gets 36 and pad 15 gets 50. So the upper row
            // holds the odd notes and the lower row the even ones.
            image[base + 1] = (juce::uint8) (p < padsPerRow ? 37 + 2 * p : 36 + 2 * (p - padsPerRow));
            // Numbers 2-4 start off, and number 1 keeps the note.
            for (size_t n = 2; n <= 4; ++n)
                image[base + n] = numberOff;
            image[base + 5] = globalChannel;
        }

        return image;
    }

    constexpr SceneImage factoryScene = makeDefaultScene();

    // clang-format off
    constexpr GlobalImage factoryGlobal {
        0x00, 0x01, 0x64, 0x04, 0xB0, 0x00, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x01, 0x02, 0x00, 0x10, 0x01,
        0x10, 0x00, 0x7F, 0xFF, 0xFF, 0x64, 0x01, 0x02, 0x00, 0x10, 0xFF, 0x02, 0xFF, 0xFF, 0x0C, 0x00,
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF
    };
    // clang-format on
}

const std::array<juce::uint8, (size_t) model_traits::q2060.sceneSize>& q2060::getDefaultSceneImage() noexcept
{
    return factoryScene;
}

const std::array<juce::uint8, (size_t) model_traits::q2060.globalSize>& q2060::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2060SceneData::Q2060SceneData() : ImageSceneData (factoryScene) {}

Q2060SceneSet::Q2060SceneSet() : StandardSceneSet (model_traits::q2060, factoryScene) {}

Q2060GlobalData::Q2060GlobalData() : ImageGlobalData (factoryGlobal) {}
