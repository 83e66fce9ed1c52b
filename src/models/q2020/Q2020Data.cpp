#include "models/q2020/Q2020Data.h"

namespace
{
    using namespace q2020;

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2020.sceneSize>;
    using GlobalImage = std::array<juce::uint8, (size_t) model_traits::q2020.globalSize>;

    constexpr juce::uint8 globalChannel = 16; ///< "Global": the channel of the global data

    constexpr SceneImage makeDefaultScene()
    {
        SceneImage image {};

        for (int i = 0; i < sceneNameLength; ++i)
            image[(size_t) i] = ' ';

        image[16] = globalChannel; // X-Y pad channel
        image[axisBase + axisAssignType] = axisAssignPitchBend; // X axis: pitch bend, CC 0, normal
        image[axisBase + axisStride + axisAssignType] = assignControlChange; // Y axis: CC 1, normal
        image[axisBase + axisStride + axisCcNumber] = 1;
        image[24] = 16; // touch/release: disabled, CC 16, off 0, on 127, no attack or release time
        image[26] = 127;

        // Number 1 of each pad plays a note of the drum kit; numbers 2-8 are not used.
        constexpr juce::uint8 padNotes[numPads] { 39, 48, 45, 43, 51, 49, 36, 38, 40, 42, 44, 46 };
        for (int p = 0; p < numPads; ++p)
        {
            const auto base = (size_t) (padBase + p * padStride);
            image[base + padMidiChannel] = globalChannel;
            image[base + padAssignType] = padAssignNote;
            image[base + firstNumber] = padNotes[p];
            for (int n = 1; n < numNumbers; ++n)
                image[base + (size_t) (firstNumber + n)] = numberNotUsed;
            image[base + padBehaviour] = 0; // momentary
            image[base + padOffValue] = 0;
            image[base + padOnValue] = 127;
            image[base + rollFlamEnable] = 1;
        }

        return image;
    }

    constexpr GlobalImage makeDefaultGlobal()
    {
        GlobalImage image {};
        image[globalMidiChannel] = 0; // channel 1
        image[velocityCurve] = 1; // curve 2
        image[constVelocity] = 127;
        return image;
    }

    constexpr SceneImage factoryScene = makeDefaultScene();
    constexpr GlobalImage factoryGlobal = makeDefaultGlobal();
}

const std::array<juce::uint8, (size_t) model_traits::q2020.sceneSize>& q2020::getDefaultSceneImage() noexcept
{
    return factoryScene;
}

const std::array<juce::uint8, (size_t) model_traits::q2020.globalSize>& q2020::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2020SceneData::Q2020SceneData() : ImageSceneData (factoryScene) {}

Q2020SceneSet::Q2020SceneSet() : StandardSceneSet (model_traits::q2020, factoryScene) {}

Q2020GlobalData::Q2020GlobalData() : ImageGlobalData (factoryGlobal) {}
