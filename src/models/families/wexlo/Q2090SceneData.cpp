#include "models/families/wexlo/Q2090SceneData.h"

#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2090.sceneSize>;

    constexpr void put (SceneImage& image, size_t at, std::initializer_list<int> bytes)
    {
        for (const int byte : bytes)
            image[at++] = (juce::uint8) byte;
    }

    constexpr SceneImage makeDefaultScene()
    {
        // What no row addresses is erased (FF); the name is twelve zero bytes.
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff;

        put (image, 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }); // the name, target DAW "Cubase"
        put (image, 16, { globalChannel, 1 }); // the keys, arpeggiator on
        put (image, 20, { 1, 1, 0, 127 }); // the wheel: CC 1 from 0 to 127

        // Every pad plays its note on the global channel, no further notes,
        // momentary, arpeggiator on; bank A from C#2 and C2 in whole tones,
        // bank B a drum kit's notes.
        constexpr int bankA[numPads] { 37, 39, 41, 43, 45, 47, 49, 51, 36, 38, 40, 42, 44, 46, 48, 50 };
        constexpr int bankB[numPads] { 60, 61, 75, 56, 55, 54, 81, 80, 63, 62, 64, 69, 66, 65, 74, 73 };
        for (size_t pad = 0; pad < (size_t) numPads; ++pad)
        {
            put (image, 24 + 8 * pad, { globalChannel, assign::padNote, bankA[pad], noNumber, noNumber, noNumber, 0, 1 });
            put (image, 152 + 8 * pad, { globalChannel, assign::padNote, bankB[pad], noNumber, noNumber, noNumber, 0, 1 });
        }

        image[280] = globalChannel; // the chord scale

        // The touch pad: touch CC 92 (0/127), X CC 12, Y CC 13, each over its
        // whole range; the touch scale: gate arpeggiator on, Y CC 3.
        put (image, 284, { globalChannel, 1, 92, 0, 127 });
        put (image, 290, { 1, 12, 0, 127 });
        put (image, 295, { 1, 13, 0, 127 });
        put (image, 300, { globalChannel, 1, 1, 3, 0, 127 });

        // Knobs CC 16-23, sliders CC 24-31; the Solo, Mute and Rec buttons CC
        // 32-39, 48-55 and 83-90, momentary; all over their whole range.
        for (size_t i = 0; i < (size_t) numKnobs; ++i)
        {
            put (image, 308 + 5 * i, { globalChannel, 1, 16 + (int) i, 0, 127 });
            put (image, 348 + 5 * i, { globalChannel, 1, 24 + (int) i, 0, 127 });
            put (image, 388 + 6 * i, { globalChannel, 1, 32 + (int) i, 0, 127, 0 });
            put (image, 436 + 6 * i, { globalChannel, 1, 48 + (int) i, 0, 127, 0 });
            put (image, 484 + 6 * i, { globalChannel, 1, 83 + (int) i, 0, 127, 0 });
        }

        // Each transport button plays the DAW function of its name (the track
        // buttons the bank functions), with a CC number for the other assigns.
        constexpr int dawFunction[numTransportButtons] { 0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 10 };
        constexpr int ccNumber[numTransportButtons] { 41, 42, 45, 43, 44, 46, 60, 61, 62, 58, 59 };
        for (size_t i = 0; i < (size_t) numTransportButtons; ++i)
            put (image, 532 + 7 * i, { globalChannel, assign::transportDaw, dawFunction[i], ccNumber[i], 0, 127, 0 });

        put (image, 609, { globalChannel, assign::pedalControlChange, 0, 64, 0, 127, 0 }); // the damper's CC
        put (image, 616, { globalChannel, 1, 11, 0, 127 }); // expression

        return image;
    }

    constexpr SceneImage factoryScene = makeDefaultScene();
}

const std::array<juce::uint8, (size_t) model_traits::q2090.sceneSize>& wexlo::getQ2090DefaultScene() noexcept
{
    return factoryScene;
}

Q2090SceneData::Q2090SceneData() : ImageSceneData (factoryScene) {}
