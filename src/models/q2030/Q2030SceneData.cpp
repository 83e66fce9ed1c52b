/*
 * Builds the Q2030 factory scene image at compile time. getDefaultSceneImage returns a reference
 * to that one static image. Q2030SceneData and Q2030SceneSet start from the same image. Offsets
 * and parameter ids come from Q2030Layout.h.
 */
#include "models/q2030/Q2030SceneData.h"

namespace
{
    using namespace q2030;

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2030.sceneSize>;

    constexpr SceneImage makeDefaultImage()
    {
        // The reserved bytes (13-15, 223, 255) stay 0.
        SceneImage image {};

        // The name fills bytes 0-11 with spaces; the channel at byte 12 follows it.
        for (int i = 0; i < sceneNameLength; ++i)
            image[(size_t) i] = ' ';
        image[sceneMidiChannel] = 0; // channel 1

        constexpr juce::uint8 sliderCc[numGroups] { 2, 3, 4, 5, 6, 8, 9, 12, 13 };
        constexpr juce::uint8 knobCc[numGroups] { 14, 15, 16, 17, 18, 19, 20, 21, 22 };
        constexpr juce::uint8 button1Cc[numGroups] { 23, 24, 25, 26, 27, 28, 29, 30, 31 };
        constexpr juce::uint8 button2Cc[numGroups] { 33, 34, 35, 36, 37, 38, 39, 40, 41 };

        for (size_t g = 0; g < (size_t) numGroups; ++g)
        {
            // Group g starts at 16 + 23g. For g = 2, base 62 holds the channel, the slider uses
            // 63-66, the knob 67-70, button 1 71-77 and button 2 78-84. The last group ends at
            // byte 222.
            const auto base = (size_t) groupBase + g * (size_t) groupStride;
            // Each group's channel defaults to following the scene's channel.
            image[base] = (juce::uint8) followScene;

            // Slider (+1) and knob (+5): enabled, their CC, from 0 to 127.
            for (auto [at, cc] : { std::pair { base + 1, sliderCc[g] }, std::pair { base + 5, knobCc[g] } })
            {
                image[at + enable] = 1;
                image[at + ccNumber] = cc;
                image[at + lowerValue] = 0;
                image[at + upperValue] = 127;
            }

            // Buttons (+9, +16): control change, off 0, on 127, no attack or
            // release time, momentary.
            for (auto [at, cc] : { std::pair { base + 9, button1Cc[g] }, std::pair { base + 16, button2Cc[g] } })
            {
                image[at + buttonAssign] = (juce::uint8) assignControlChange;
                image[at + buttonNumber] = cc;
                image[at + offValue] = 0;
                image[at + onValue] = 127;
                image[at + attackTime] = 0;
                image[at + releaseTime] = 0;
                image[at + buttonBehaviour] = 0;
            }
        }

        // The transport buttons' channel also follows the scene.
        image[transportChannelByte] = (juce::uint8) followScene;

        // REW, PLAY, FF, LOOP, STOP, REC: control change with these CCs; for
        // MMC Rewind, Deferred Play, Fast Forward, Play, Stop, Record Strobe
        // to every device (127); momentary.
        constexpr juce::uint8 transportCc[numTransportButtons] { 47, 45, 48, 49, 46, 44 };
        constexpr juce::uint8 transportMmc[numTransportButtons] { 4, 2, 3, 1, 0, 5 };
        for (size_t t = 0; t < (size_t) numTransportButtons; ++t)
        {
            // Button t starts at 225 + 5t, so REC (t = 5) fills bytes 250-254.
            const auto base = (size_t) transportBase + t * (size_t) transportStride;
            image[base + transportAssign] = (juce::uint8) assignControlChange;
            image[base + transportCcNumber] = transportCc[t];
            image[base + mmcCommand] = transportMmc[t];
            image[base + mmcDeviceId] = 127;
            image[base + transportBehaviour] = 0;
        }

        return image;
    }

    // Making it constexpr forces evaluation at compile time, and its static storage keeps the
    // returned reference valid.
    constexpr SceneImage factoryImage = makeDefaultImage();
}

const std::array<juce::uint8, (size_t) model_traits::q2030.sceneSize>& q2030::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

Q2030SceneData::Q2030SceneData() : ImageSceneData (factoryImage) {}

Q2030SceneSet::Q2030SceneSet() : StandardSceneSet (model_traits::q2030, factoryImage) {}
