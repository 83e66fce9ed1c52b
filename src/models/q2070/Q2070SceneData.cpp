/*
 * Builds the Q2070's factory scene image at compile time and serves it to new scenes and to the
 * scene set. makeDefaultImage fills the eight groups and eleven transport buttons, using putButton
 * for every button. reapplyDawFunctions rewrites the code bytes at the end of a scene from the
 * DAW-function items of the transport buttons.
 */
#include "models/q2070/Q2070SceneData.h"

namespace
{
    using namespace q2070;

    // Writes the five button fields at consecutive offsets from base: Control Change, momentary,
    // the number, off 0 and on 127.
    constexpr void putButton (SceneImage& image, size_t base, int numberToSend)
    {
        image[base + assignType] = controlChange;
        image[base + behaviour] = 0; // momentary
        image[base + number] = (juce::uint8) numberToSend;
        image[base + offValue] = 0;
        image[base + onValue] = 127;
    }

    constexpr SceneImage makeDefaultImage()
    {
        SceneImage image {}; // scene channel 1, CC mode, internal LEDs, reserved bytes 0

        for (int g = 0; g < numGroups; ++g)
        {
            // For example, g = 2 starts at 3 + 62 = 65, so its slider field is at 66 and its knob
            // field at 72.
            const auto base = (size_t) (groupBase + groupStride * g);
            image[base] = 16; // "Global"

            // Sliders send CC 0-7, knobs CC 16-23, over the whole range.
            image[base + sliderField] = 1;
            image[base + sliderField + 2] = (juce::uint8) g;
            image[base + sliderField + 4] = 127;
            image[base + knobField] = 1;
            image[base + knobField + 2] = (juce::uint8) (16 + g);
            image[base + knobField + 4] = 127;

            // Solo buttons send CC 32-39, mute 48-55 and rec 64-71.
            putButton (image, base + soloField, 32 + g);
            putButton (image, base + muteField, 48 + g);
            putButton (image, base + recField, 64 + g);
        }

        image[transportChannelByte] = 16; // "Global"

        // The numbers for transport buttons 0 to 10, in order.
        constexpr int transportNumbers[numTransportButtons] { 58, 59, 46, 60, 61, 62, 43, 44, 42, 41, 45 };
        for (int b = 0; b < numTransportButtons; ++b)
            putButton (image, (size_t) (transportBase + transportStride * b), transportNumbers[b]); // DAW function "Default"

        // putButton leaves every function item at 0, so code bytes 318-322 get the code of
        // function 0 to match.
        for (size_t i = 0; i < dawButtons.size(); ++i)
            image[(size_t) firstDawCodeByte + i] = (juce::uint8) dawFunctionCodes[0];

        return image;
    }

    constexpr SceneImage factoryImage = makeDefaultImage();
}

const q2070::SceneImage& q2070::getDefaultSceneImage() noexcept
{
    return factoryImage;
}

void q2070::reapplyDawFunctions (Data& scene)
{
    auto* bytes = scene.getData();
    // A missing buffer, or one shorter than the factory image, is left untouched, because the
    // indexes below reach up to byte 322.
    if (bytes == nullptr || scene.getSize() < (int) factoryImage.size())
        return;

    for (const int button : dawButtons)
    {
        // For example, button 3's item is at 252 + 18 + 5 = 275, and its code byte is 320.
        const auto item = bytes[transportBase + transportStride * button + dawFunction];
        // An item of 9 or more yields no code, so the code byte keeps its old value.
        if (const auto code = dawCodeOf (item))
            bytes[*dawCodeByteOf (button)] = (juce::uint8) *code;
    }
}

Q2070SceneData::Q2070SceneData() : ImageSceneData (factoryImage) {}

Q2070SceneSet::Q2070SceneSet() : StandardSceneSet (model_traits::q2070, factoryImage) {}
